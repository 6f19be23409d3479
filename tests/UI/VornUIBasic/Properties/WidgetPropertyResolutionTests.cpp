// How a widget finds a property's value through its layers, and the failures only the class defaults'
// outcome decides.
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include "support/VornFailure.h"

#include <gtest/gtest.h>

namespace {

// The caption shared by every GetProperty failure in this file.
constexpr const char* CAPTION = "BaseWidget::GetProperty Error";

struct Resolved
{
    int layer;
    Vector2 value;
    bool operator==(const Resolved& other) const { return layer == other.layer && value == other.value; }
};

// GetProperty returns the layer that supplied the value, or PROPERTY_NOT_FOUND, and writes the
// value through the pointer. The zero start shows whether anything was written.
Resolved ResolveSize(const BaseWidget& widget)
{
    Resolved resolved{0, Vector2()};
    resolved.layer = widget.GetProperty<Vector2>(GetPropertyId("Size"), &resolved.value);
    return resolved;
}

} // namespace

TEST(WidgetPropertyResolution, TheCurrentStatesOwnValueComesBeforeTheStateIndependentOneAndTheClassDefault)
{
    ProbePointer widget = MakeProbe();

    // With nothing set on the widget, Size comes from the probe's class default of 100,50.
    EXPECT_EQ(ResolveSize(*widget), (Resolved{PROPERTY_LAYER_CLASS_DEFAULT, Vector2(100.0f, 50.0f)}));
    SetOne<Vector2>(*widget, "Size", Vector2(5.0f, 5.0f));
    EXPECT_EQ(ResolveSize(*widget), (Resolved{PROPERTY_LAYER_INSTANCE, Vector2(5.0f, 5.0f)}));
    NamedProperties hiddenOnly;
    hiddenOnly.Set<Vector2>("Size", Vector2(7.0f, 7.0f));
    hiddenOnly.Set<UIState>("ForState", UI_STATE_HIDDEN);
    widget->SetProperties(hiddenOnly, false);
    // A ForState of Hidden routes the values to the state-instance set. That layer wins here
    // because the probe is in Hidden at this point.
    EXPECT_EQ(ResolveSize(*widget), (Resolved{PROPERTY_LAYER_STATE_INSTANCE, Vector2(7.0f, 7.0f)}));

    widget->SetState(UI_STATE_IDLE);

    // After the switch to Idle, the Hidden set no longer applies, and the lookup falls to the
    // state-independent instance value of 5,5.
    EXPECT_EQ(ResolveSize(*widget), (Resolved{PROPERTY_LAYER_INSTANCE, Vector2(5.0f, 5.0f)}));
}

// Kept as it has always been: Disabled's grey class default beats the widget's own BaseColor.
TEST(WidgetPropertyResolution, TheCurrentStatesClassDefaultBeatsTheWidgetsOwnStateIndependentValue)
{
    ProbePointer widget = MakeProbe();
    SetOne<Rgba>(*widget, "BaseColor", Rgba(255, 0, 0));
    widget->SetState(UI_STATE_DISABLED);

    Rgba color;
    // The layer reported is the state class default, ahead of the instance layer that holds the
    // red value.
    EXPECT_EQ(widget->GetProperty<Rgba>(GetPropertyId("BaseColor"), &color), PROPERTY_LAYER_STATE_CLASS_DEFAULT);
    EXPECT_EQ(ColorText(color), "128,128,128,255");
}

TEST(WidgetPropertyResolution, PassesOverAWrongTypedValueAboveTheClassDefaultSilently)
{
    ConsoleCapture console;
    ProbePointer widget = MakeProbe();
    widget->OwnValues().Set<std::string>("Size", "wide");

    // A string stored under Size cannot be read as a Vector2. The lookup passes over it to the
    // class default and prints nothing to the console.
    EXPECT_EQ(ResolveSize(*widget), (Resolved{PROPERTY_LAYER_CLASS_DEFAULT, Vector2(100.0f, 50.0f)}));
    EXPECT_TRUE(console.lines.empty());
}

// The read's own type against the class default's, whatever `required` says.
TEST(WidgetPropertyResolution, AClassDefaultOfAnotherTypeIsAFailureEvenWhenNotRequired)
{
    ProbePointer widget = MakeProbe();
    int value = 3;

    // The read fails even with required set to false, and the value keeps its 3.
    VornException failure = CatchVornFailure([&] { widget->GetProperty<int>(GetPropertyId("Size"), &value, false); });

    EXPECT_EQ(failure.m_caption, CAPTION);
    EXPECT_EQ(failure.m_message, "BaseWidget couldn't get its property for \"Size\", since the Set/Get types were "
                                 "mismatched!");
    EXPECT_EQ(value, 3);
}

TEST(WidgetPropertyResolution, AMissingRequiredPropertyNamesTheWidgetItsTypeAndTheProperty)
{
    ProbePointer widget = MakeProbe("Panel");
    float value = 0.0f;
    // An id that no name was registered for; the message prints "UNKNOWN!" in place of a name.
    const PropertyId neverNamed = 0x6ABCDEF1u;

    EXPECT_EQ(CatchVornFailure([&] { widget->GetProperty<float>(GetPropertyId("Wobble"), &value); }).m_message,
              "Widget Panel, type Group, does not have a property named Wobble");
    EXPECT_EQ(CatchVornFailure([&] { widget->GetProperty<float>(neverNamed, &value); }).m_message,
              "Widget Panel, type Group, does not have a property named UNKNOWN!");
    value = 2.5f;
    // When the read is not required, it returns PROPERTY_NOT_FOUND and leaves the value at 2.5.
    EXPECT_EQ(widget->GetProperty<float>(GetPropertyId("Wobble"), &value, false), PROPERTY_NOT_FOUND);
    EXPECT_EQ(value, 2.5f);
}

// A required name with an extension falls back on its base name with all layers; a read that is not
// required tries nothing more.
TEST(WidgetPropertyResolution, ARequiredNameWithAnExtensionFallsBackOnItsBaseName)
{
    ProbePointer widget = MakeProbe();
    PropertyLineSet lines;
    widget->OwnValues().Set<PropertyLineSet*>("OnEvent", &lines);
    PropertyLineSet* found = nullptr;

    // "OnEvent^Click" itself is in no layer. The required read falls back to "OnEvent" and finds
    // it in the instance layer, even though the last argument reaches as far as the class default.
    EXPECT_EQ(widget->GetProperty<PropertyLineSet*>(GetPropertyId("OnEvent^Click"), &found, true,
                                                    PROPERTY_LAYER_CLASS_DEFAULT),
              PROPERTY_LAYER_INSTANCE);
    EXPECT_EQ(found, &lines);
    found = nullptr;
    EXPECT_EQ(widget->GetProperty<PropertyLineSet*>(GetPropertyId("OnEvent^Click"), &found, false), PROPERTY_NOT_FOUND);
    EXPECT_EQ(found, nullptr);
}

TEST(WidgetPropertyResolution, AClassWithoutDefaultsFailsEveryReadThatReachesTheClassLayer)
{
    // The class defaults are copied, cleared for the two reads, and put back afterwards.
    WidgetClassDefaults record;
    BaseWidget::RegisterClassDefaults("EmptyWidget", record);
    auto widget = WidgetPointer<ProbeWidget>(new ProbeWidget("Empty", nullptr, record));
    const NamedProperties defaults = record.defaults;
    record.defaults.Clear();
    float value = 0.0f;

    VornException failure =
        CatchVornFailure([&] { widget->GetProperty<float>(GetPropertyId("InteriorPaddingTop"), &value, false); });
    // Stopping the search at the instance layer never reaches the missing class defaults, so the
    // read returns PROPERTY_NOT_FOUND instead of failing.
    const int withoutClassLayer =
        widget->GetProperty<float>(GetPropertyId("InteriorPaddingTop"), &value, false, PROPERTY_LAYER_INSTANCE);

    record.defaults = defaults;
    EXPECT_EQ(failure.m_caption, CAPTION);
    EXPECT_EQ(failure.m_message, "This widget does not have class defaults!");
    EXPECT_EQ(withoutClassLayer, PROPERTY_NOT_FOUND);
}

// The style layers count only while the widget has a style; with no theme loaded no widget has one.
TEST(WidgetPropertyResolution, ValuesInTheStyleLayersAreNotReturnedWithoutAStyle)
{
    ProbePointer widget = MakeProbe();
    PropertyLineSet styleDefaults;
    styleDefaults.PopulateFromXML(ParseXML("<Style><Size value='3,4'/></Style>"));
    std::array<const PropertyLineSet*, NUM_UI_STATES> noStateLines{};

    // The style set does receive Size 3,4, as the next check shows. Resolution still ignores it
    // and reports the class default.
    widget->GetPropertyStore().ApplyStyleLineSets(noStateLines, styleDefaults);

    Vector2 stored;
    EXPECT_EQ(widget->GetPropertyStore().GetStyleProperties().Get("Size", stored), PROPERTY_FETCH_OK);
    EXPECT_EQ(stored, Vector2(3.0f, 4.0f));
    EXPECT_EQ(ResolveSize(*widget), (Resolved{PROPERTY_LAYER_CLASS_DEFAULT, Vector2(100.0f, 50.0f)}));
}
