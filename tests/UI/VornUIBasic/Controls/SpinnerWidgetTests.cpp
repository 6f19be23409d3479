// The spinner: its four parts built in place and kept outside the child lists, their layout, the events
// its buttons fire, the order in which they are offered input, its focus and hiding, and its drawing.
#include "UI/VornUIBasic/Controls/SpinnerWidget.h"
#include "UI/VornUIBasic/Widgets/RecordingRenderer.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include "Renderer/Texture.h"

#include "Core/Interfaces/InputEvent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using SpinnerPointer = WidgetPointer<SpinnerWidget>;

// Returns a shown spinner, 200 by 20 at the given offset, with the 1024 by 768 screen as its
// parent bounds. Update turns Size and Offset into bounds, which the parts then take as their
// parent bounds.
SpinnerPointer MakeSpinner(const Vector2& offset = Vector2(0, 0))
{
    SpinnerPointer spinner(new SpinnerWidget("Volume", nullptr));
    NamedProperties properties;
    properties.Set<Vector2>("Size", Vector2(200, 20));
    properties.Set<Vector2>("Offset", offset);
    spinner->SetProperties(properties, false);
    spinner->Show();
    AABB2 screen(0, 0, 1024, 768);
    spinner->SetParentBounds(screen);
    spinner->Update();
    return spinner;
}

class Spinners : public testing::Test
{
protected:
    ConsoleCapture m_console;
};

// Press and release of the left button, offered to the spinner.
void ClickThroughSpinner(SpinnerWidget& spinner)
{
    // Which widget took the input is not checked here; callers look only at the events that
    // follow.
    BaseWidget* handledBy = nullptr;
    spinner.HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON, handledBy, false);
    spinner.HandleInputEvent(INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON, handledBy, false);
}

} // namespace

TEST_F(Spinners, BuildsFourCentredPartsThatNoChildListHolds)
{
    SpinnerPointer spinner = MakeSpinner();
    // The spinner builds the four parts itself and names them after its own name. Each has the
    // spinner as parent, yet none is in its child list.
    EXPECT_TRUE(spinner->GetInternalChildList().empty());
    const std::vector<std::pair<BaseWidget*, std::string>> parts = {
        {&spinner->GetCaptionLabel(), "VolumeLabel"},
        {&spinner->GetValueLabel(), "VolumeCurrentValueLabel"},
        {&spinner->GetIncreaseButton(), "VolumeIncrease"},
        {&spinner->GetDecreaseButton(), "VolumeDecrease"},
    };
    for (const auto& [part, name] : parts) {
        EXPECT_EQ(part->GetName(), name);
        EXPECT_EQ(part->GetParent(), spinner.get()) << name;
        EXPECT_TRUE(part->IsVisible()) << name;
    }
    // Both labels centre their text both ways and carry their own FontColor for the focused state.
    for (LabelWidget* label : {&spinner->GetCaptionLabel(), &spinner->GetValueLabel()}) {
        EXPECT_EQ(Resolve<HorizontalAlignment>(*label, "HorizontalTextAlignment"), HALIGN_CENTER);
        EXPECT_EQ(Resolve<VerticalAlignment>(*label, "VerticalTextAlignment"), VALIGN_CENTER);
        Rgba focused;
        ASSERT_EQ(label->GetPropertyStore().GetOwnStateProperties(UI_STATE_FOCUSED).Get("FontColor", focused),
                  PROPERTY_FETCH_OK);
        EXPECT_EQ(ColorText(focused), "255,255,0,255");
    }
    // Each button carries a border thickness of zero as its own property.
    for (ButtonWidget* button : {&spinner->GetIncreaseButton(), &spinner->GetDecreaseButton()}) {
        int border = -1;
        EXPECT_EQ(button->GetOwnProperties().Get("BorderThickness", border), PROPERTY_FETCH_OK);
        EXPECT_EQ(border, 0);
    }
}

TEST_F(Spinners, LaysItsPartsOutByFractionsOfItsSize)
{
    SpinnerPointer spinner = MakeSpinner(Vector2(100, 50));
    struct Row
    {
        BaseWidget* part;
        Vector2 size;
        Vector2 offset;
        AABB2 bounds;
    };
    // Parts run left to right as caption, decrease, value and increase, at 40%, 10%, 40% and 10%
    // of the 200 width (80, 20, 80, 20). Their offsets are 0, 80, 100 and 180, all at full height,
    // so with the spinner at (100,50) the caption spans 100 to 180.
    const Row rows[] = {
        {&spinner->GetCaptionLabel(), {80, 20}, {0, 0}, {100, 50, 180, 70}},
        {&spinner->GetDecreaseButton(), {20, 20}, {80, 0}, {180, 50, 200, 70}},
        {&spinner->GetValueLabel(), {80, 20}, {100, 0}, {200, 50, 280, 70}},
        {&spinner->GetIncreaseButton(), {20, 20}, {180, 0}, {280, 50, 300, 70}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Resolve<Vector2>(*row.part, "Size"), row.size) << row.part->GetName();
        EXPECT_EQ(Resolve<Vector2>(*row.part, "Offset"), row.offset) << row.part->GetName();
        EXPECT_EQ(row.part->GetParentBounds(), spinner->GetBounds()) << row.part->GetName();
        // A part's bounds exist only after its own Update, which uses the spinner's bounds as its
        // parent bounds.
        row.part->Update();
        EXPECT_EQ(row.part->GetBounds(), row.bounds) << row.part->GetName();
    }
}

// Scaled by 2, the 400-wide spinner's increase button stood at 720: the layout from the scaled size was
// scaled again. The labels' fonts are scaled once too.
TEST_F(Spinners, ScalingScalesEachPartOnce)
{
    SpinnerPointer spinner = MakeSpinner();
    const float fontHeight = Resolve<float>(spinner->GetCaptionLabel(), "FontHeight");
    // Scaling doubles the spinner to 400 by 40 and doubles each part's size and offset exactly
    // once, so the increase button's offset of 180 becomes 360.
    spinner->ScaleSizeAndOffset(2.0f, 2.0f);
    EXPECT_EQ(spinner->GetBounds(), AABB2(0, 0, 400, 40));
    struct Row
    {
        BaseWidget* part;
        Vector2 size;
        Vector2 offset;
    };
    const Row rows[] = {
        {&spinner->GetCaptionLabel(), {160, 40}, {0, 0}},
        {&spinner->GetDecreaseButton(), {40, 40}, {160, 0}},
        {&spinner->GetValueLabel(), {160, 40}, {200, 0}},
        {&spinner->GetIncreaseButton(), {40, 40}, {360, 0}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Resolve<Vector2>(*row.part, "Size"), row.size) << row.part->GetName();
        EXPECT_EQ(Resolve<Vector2>(*row.part, "Offset"), row.offset) << row.part->GetName();
        row.part->Update();
        EXPECT_EQ(row.part->GetBounds(), AABB2(row.offset, row.offset + row.size)) << row.part->GetName();
    }
    for (LabelWidget* label : {&spinner->GetCaptionLabel(), &spinner->GetValueLabel()}) {
        EXPECT_EQ(Resolve<float>(*label, "FontHeight"), 2.0f * fontHeight) << label->GetName();
    }
}

TEST_F(Spinners, ItsButtonsFireTheActivationEventWithIncreaseOrDecrease)
{
    SpinnerPointer spinner = MakeSpinner();
    SetOne<std::string>(*spinner, "OnActivationEventName", "Gain");
    // The second set replaces the first, so only the Volume names fire. The Gain names are
    // listened to as a check that they do not.
    SetOne<std::string>(*spinner, "OnActivationEventName", "Volume");
    EventRecorder recorder;
    for (const char* name : {"Volume", "VolumeIncrease", "VolumeDecrease", "GainIncrease", "GainDecrease"}) {
        recorder.Listen(name);
    }
    // With no button focused the click fires nothing, not even the plain activation name.
    ClickThroughSpinner(*spinner);
    EXPECT_TRUE(recorder.firings.empty()) << "neither button holds the focus";

    // The focused button takes the click and fires the activation name with Increase or Decrease
    // appended.
    spinner->GetIncreaseButton().GrabFocus();
    ClickThroughSpinner(*spinner);
    spinner->GetDecreaseButton().GrabFocus();
    ClickThroughSpinner(*spinner);
    EXPECT_EQ(recorder.GetNames(), (std::vector<std::string>{"VolumeIncrease", "VolumeDecrease"}));
}

TEST_F(Spinners, InputReachesTheDecreaseButtonOnlyWhenTheIncreaseButtonDidNotTakeIt)
{
    SpinnerPointer spinner = MakeSpinner();
    spinner->GetIncreaseButton().GrabFocus();
    spinner->GetDecreaseButton().SetState(UI_STATE_FOCUSED); // both hold the focus
    BaseWidget* handledBy = nullptr;
    // The increase button is offered the press first. It takes the press and becomes selected, so
    // the decrease button is never offered it and stays focused.
    EXPECT_TRUE(spinner->HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON, handledBy, false));
    EXPECT_EQ(handledBy, &spinner->GetIncreaseButton());
    EXPECT_EQ(spinner->GetIncreaseButton().GetState(), UI_STATE_SELECTED);
    EXPECT_EQ(spinner->GetDecreaseButton().GetState(), UI_STATE_FOCUSED);
}

TEST_F(Spinners, FocusBroadcastsTheRolloverTextAndFocusesTheLabelsWithoutFocusEvents)
{
    SpinnerPointer spinner = MakeSpinner();
    SetOne<std::string>(*spinner, "RolloverText", "Louder or softer");
    SetOne<std::string>(*spinner, "GrabFocusEventToFire", "SpinnerGrabbed");
    SetOne<std::string>(*spinner, "ReleaseFocusEventToFire", "SpinnerReleased");
    EventRecorder recorder;
    for (const char* name : {"RolloverTextChangedEvent", "SpinnerGrabbed", "SpinnerReleased"}) {
        recorder.Listen(name);
    }
    // Grabbing the spinner's focus focuses both labels and fires RolloverTextChangedEvent with the
    // rollover text. Releasing it fires the same event with an empty Label. The spinner's own grab
    // and release events are not fired, and the caption's label is never set to the rollover text.
    spinner->GrabFocus();
    EXPECT_TRUE(spinner->GetCaptionLabel().HasFocus());
    EXPECT_TRUE(spinner->GetValueLabel().HasFocus());
    spinner->ReleaseFocus();
    EXPECT_FALSE(spinner->GetValueLabel().HasFocus());
    ASSERT_EQ(recorder.GetNames(), (std::vector<std::string>{"RolloverTextChangedEvent", "RolloverTextChangedEvent"}));
    EXPECT_EQ(Resolve<std::string>(spinner->GetCaptionLabel(), "Label"), "");
    std::string label;
    recorder.firings[0].second.Get("Label", label);
    EXPECT_EQ(label, "Louder or softer");
    recorder.firings[1].second.Get("Label", label);
    EXPECT_EQ(label, "");
}

TEST_F(Spinners, HidingHidesThePartsOnceAndAHiddenSpinnerTouchesNothing)
{
    SpinnerPointer spinner = MakeSpinner();
    spinner->GrabFocus();
    // The first Hide hides the parts, drops the focus and returns true. The second finds the
    // spinner already hidden, returns false and leaves the increase button's state as the test set
    // it.
    EXPECT_TRUE(spinner->Hide());
    EXPECT_FALSE(spinner->GetCaptionLabel().HasFocus());
    for (BaseWidget* part : {static_cast<BaseWidget*>(&spinner->GetCaptionLabel()),
                             static_cast<BaseWidget*>(&spinner->GetIncreaseButton())}) {
        EXPECT_FALSE(part->IsVisible()) << part->GetName();
    }
    spinner->GetIncreaseButton().SetState(UI_STATE_IDLE);
    EXPECT_FALSE(spinner->Hide());
    EXPECT_EQ(spinner->GetIncreaseButton().GetState(), UI_STATE_IDLE) << "a hidden spinner touches no part";
}

TEST_F(Spinners, PassesTexturesAndTheValueEventToItsParts)
{
    SpinnerPointer spinner = MakeSpinner();
    // The value event is handed to the value label as its SetDefaultLabelEvent.
    SetOne<std::string>(*spinner, "SpinnerValueExternalChangeEvent", "VolumeValueChanged");
    EXPECT_EQ(Resolve<std::string>(spinner->GetValueLabel(), "SetDefaultLabelEvent"), "VolumeValueChanged");
    Texture textures[2];
    // A label set on the button beforehand is cleared once the spinner gives the increase button
    // an overlay texture.
    SetOne<std::string>(spinner->GetIncreaseButton(), "Label", "+");
    SetOne<Texture*>(*spinner, "IncreaseTexture", &textures[0]);
    EXPECT_EQ(Resolve<Texture*>(spinner->GetIncreaseButton(), "OverlayTexture"), &textures[0]);
    EXPECT_EQ(Resolve<std::string>(*spinner->GetIncreaseButton().GetLabel(), "Label"), "");
    // One ButtonEnabledTexture set becomes the BaseTexture of both buttons. Other sets on the
    // spinner, such as FontColor, also reach the parts.
    SetOne<Texture*>(*spinner, "ButtonEnabledTexture", &textures[1]);
    for (ButtonWidget* button : {&spinner->GetIncreaseButton(), &spinner->GetDecreaseButton()}) {
        EXPECT_EQ(Resolve<Texture*>(*button, "BaseTexture"), &textures[1]);
    }
    SetOne<Rgba>(*spinner, "FontColor", Rgba(10, 20, 30, 255));
    EXPECT_EQ(ColorText(spinner->GetCaptionLabel().GetFontColor()), "10,20,30,255") << "sets reach the parts";
}

TEST_F(Spinners, ItsPartsAreDrawnAfterItInMemberOrder)
{
    RecordingRenderer renderer;
    SpinnerPointer spinner = MakeSpinner(Vector2(100, 50));
    renderer.calls.clear();
    spinner->Render();
    // Finds the first call that starts with the prefix, tested with rfind at position 0.
    auto find = [&renderer](const std::string& prefix) {
        return std::find_if(renderer.calls.begin(), renderer.calls.end(),
                            [&prefix](const std::string& call) { return call.rfind(prefix, 0) == 0; });
    };
    const auto increase = find("Rect (280,50)-(300,70) 0,90,0,255 filled");
    const auto decrease = find("Rect (180,50)-(200,70) 0,90,0,255 filled");
    ASSERT_NE(increase, renderer.calls.end());
    ASSERT_NE(decrease, renderer.calls.end());
    // The increase button's fill is drawn before the decrease button's. No call covers the
    // spinner's own 200 by 20 bounds.
    EXPECT_LT(increase, decrease);
    EXPECT_EQ(find("Rect (100,50)-(300,70)"), renderer.calls.end()) << "the spinner itself draws nothing";
}
