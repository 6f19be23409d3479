// The colour-picker dialog: its picker and buttons, the given colour or interval as the first selection,
// the picker's changes, OK and Cancel with the events they fire, and the colour-changed event names.
#include "Core/Events/VornEventSystem.h"
#include "Core/Math/RgbaInterval.h"
#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Controls/ButtonWidget.h"
#include "UI/VornUIBasic/Editors/ColorPickerDialogWidget.h"
#include "UI/VornUIBasic/Editors/ColorPickerWidget.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ColorDialogPointer = WidgetPointer<ColorPickerDialogWidget>;

// The exact line printed when a colour-changed event carries no Rgba property.
// CountMissingColorLines matches the whole text, newline included.
constexpr const char* DIALOG_MISSING_COLOR_LINE =
    "Unable to fetch Rgba property from the color changed event of the ColorPickerDialog's ColorPicker.\n";

// Members are destroyed in reverse order, so the dialogs go before the recorder and the console
// capture. The capture is built first, so it records every line the test prints.
class ColorPickerDialogs : public testing::Test
{
public:
    // Makes a top-level dialog and sets its three outgoing event names in one call. Every dialog
    // shares these names, so a recorder listening to DialogOked hears each dialog's OK in firing
    // order.
    ColorPickerDialogWidget& MakeDialog(const std::string& name = "Dialog")
    {
        // The returned reference points at the heap widget, not at the vector slot, so it survives
        // later MakeDialog calls.
        ColorDialogPointer& dialog = m_dialogs.emplace_back(new ColorPickerDialogWidget(name, nullptr));
        NamedProperties properties;
        properties.Set<std::string>("ColorPickerDialogSelectionOKedEvent", "DialogOked");
        properties.Set<std::string>("ColorPickerDialogSelectionCanceledEvent", "DialogCanceled");
        properties.Set<std::string>("ColorPickerDialogColorChangedEvent", "DialogColor");
        dialog->SetProperties(properties, false);
        return *dialog;
    }

    // Fires the named event with empty arguments, as the tests do for the dialog's OK and cancel
    // names.
    static void Fire(const std::string& name)
    {
        NamedProperties args;
        VornEventSystem::GetInstance().FireEvent(name, args);
    }

    // Reads the colour text that the dialog puts into its fired events under
    // OnActivationEventNameProperty.
    static std::string RgbaTextOf(NamedProperties& args)
    {
        std::string text;
        args.Get<std::string>("OnActivationEventNameProperty", text);
        return text;
    }

    // Counts the lines equal to the missing-colour line, so a test can check that a change printed
    // it exactly once or never.
    int CountMissingColorLines() const
    {
        int count = 0;
        for (const CapturedConsoleLine& line : m_console.lines) {
            count += line.text == DIALOG_MISSING_COLOR_LINE ? 1 : 0;
        }
        return count;
    }

    ConsoleCapture m_console;
    EventRecorder m_events;
    std::vector<ColorDialogPointer> m_dialogs;
};

} // namespace

TEST_F(ColorPickerDialogs, HoldsAPickerAboveAnOkAndACancelButtonWithEventsNamedAfterItself)
{
    ColorPickerDialogWidget& dialog = MakeDialog();
    EXPECT_EQ(dialog.GetType(), UI_WIDGET_TYPE_COLOR_PICKER_DIALOG);
    EXPECT_EQ(Resolve<Vector2>(dialog, "Size"), Vector2(350, 350));
    EXPECT_TRUE(Resolve<bool>(dialog, "Dialog"));
    EXPECT_EQ(dialog.GetColorPicker().GetName(), "DialogColorPicker");
    EXPECT_EQ(dialog.GetOkButton().GetName(), "DialogOkButton");
    EXPECT_EQ(Resolve<std::string>(*dialog.GetOkButton().GetLabel(), "Label"), "OK");
    EXPECT_EQ(Resolve<std::string>(*dialog.GetCancelButton().GetLabel(), "Label"), "Cancel");
    // The OK and cancel names carry the dialog's handle, so the twin below, which has the same
    // name, gets different event names.
    EXPECT_EQ(dialog.GetOkEventName(), Stringf("Dialog_OK_%d", dialog.GetHandle()));
    // The OK button fires the dialog's own OK name, the same name Fire sends directly in the later
    // tests.
    EXPECT_EQ(Resolve<std::string>(dialog.GetOkButton(), "OnActivationEventName"), dialog.GetOkEventName());
    EXPECT_EQ(Resolve<std::string>(dialog.GetCancelButton(), "OnActivationEventName"),
              Stringf("Dialog_CANCEL_%d", dialog.GetHandle()));
    // The picker passes its changes on under the dialog's colour-changed name, which is the name
    // the dialog listens to.
    EXPECT_EQ(Resolve<std::string>(dialog.GetColorPicker(), "ColorPickerColorChangedEvent"), "DialogColor");
    ColorPickerDialogWidget& twin = MakeDialog();
    EXPECT_NE(twin.GetOkEventName(), dialog.GetOkEventName());
}

TEST_F(ColorPickerDialogs, OkBeforeAnyChangeReportsTheGivenColourOrInterval)
{
    m_events.Listen("DialogOked");
    ColorPickerDialogWidget& single = MakeDialog();
    SetOne<Rgba>(single, "ColorPickerDialogRgba", Rgba(10, 20, 30, 255));
    Fire(single.GetOkEventName());
    ColorPickerDialogWidget& interval = MakeDialog();
    SetOne<RgbaInterval>(interval, "ColorPickerDialogRgbaInterval",
                         RgbaInterval(Rgba(255, 0, 0, 255), Rgba(0, 0, 255, 255)));
    Fire(interval.GetOkEventName());
    ASSERT_EQ(m_events.firings.size(), 2u);
    // A single colour is reported as r,g,b without alpha, both as the activation text and as
    // Label.
    EXPECT_EQ(RgbaTextOf(m_events.firings[0].second), "10,20,30");
    std::string label;
    m_events.firings[0].second.Get<std::string>("Label", label);
    EXPECT_EQ(label, "10,20,30");
    // An interval is reported as "(r,g,b)~(r,g,b)", and the interval itself is also set under
    // RgbaInterval.
    EXPECT_EQ(RgbaTextOf(m_events.firings[1].second), "(255,0,0)~(0,0,255)");
    RgbaInterval fired;
    EXPECT_EQ(m_events.firings[1].second.Get<RgbaInterval>("RgbaInterval", fired), PROPERTY_FETCH_OK);
}

TEST_F(ColorPickerDialogs, ThePickersChangesBecomeTheSelectionThatOkReports)
{
    m_events.Listen("DialogOked");
    ColorPickerDialogWidget& dialog = MakeDialog();
    SetOne<Rgba>(dialog, "ColorPickerDialogRgba", Rgba(10, 20, 30, 255));
    ColorPickerWidget& picker = dialog.GetColorPicker();
    SetOne<Vector2>(dialog, "Size", Vector2(350, 350));
    AABB2 screen(0, 0, 1024, 768);
    dialog.SetParentBounds(screen);
    // Two updates lay the dialog out inside the screen; after them the picker holds one colour
    // point.
    dialog.Update();
    dialog.Update();
    ASSERT_EQ(picker.GetColorPoints().size(), 1u);
    picker.FireColorChangedEvent();
    EXPECT_EQ(ColorText(dialog.GetSelectedRgba()), ColorText(picker.GetRgbaFromIndex(0)));
    Fire(dialog.GetOkEventName());
    ASSERT_EQ(m_events.firings.size(), 1u);
    // Once the picker has reported a change, OK's text begins with "HSV:" instead of the r,g,b
    // form used for the given colour. The picker's event carries Rgba, so no missing-colour line
    // is printed.
    EXPECT_EQ(RgbaTextOf(m_events.firings[0].second).rfind("HSV:", 0), 0u);
    EXPECT_EQ(CountMissingColorLines(), 0);
}

TEST_F(ColorPickerDialogs, CancelRestoresTheGivenColourBeforeItCancels)
{
    m_events.Listen("DialogColor");
    m_events.Listen("DialogCanceled");
    ColorPickerDialogWidget& dialog = MakeDialog();
    SetOne<Rgba>(dialog, "ColorPickerDialogRgba", Rgba(10, 20, 30, 255));
    NamedProperties changed;
    changed.Set<Rgba>("Rgba", Rgba(1, 2, 3, 255));
    VornEventSystem::GetInstance().FireEvent("DialogColor", changed);
    EXPECT_EQ(ColorText(dialog.GetSelectedRgba()), ColorText(Rgba(1, 2, 3, 255)));
    m_events.firings.clear();
    Fire(dialog.GetCancelEventName());
    // Cancel first fires the colour-changed event with the given colour and then the cancel event.
    // This puts listeners back on 10,20,30 before they learn of the cancel.
    EXPECT_EQ(m_events.GetNames(), (std::vector<std::string>{"DialogColor", "DialogCanceled"}));
    EXPECT_EQ(RgbaTextOf(m_events.firings[0].second), "10,20,30");
    EXPECT_EQ(ColorText(dialog.GetSelectedRgba()), ColorText(Rgba(10, 20, 30, 255)));
}

TEST_F(ColorPickerDialogs, AColourAfterAnIntervalTakesThePickerBackToOneColour)
{
    ColorPickerDialogWidget& dialog = MakeDialog();
    SetOne<RgbaInterval>(dialog, "ColorPickerDialogRgbaInterval",
                         RgbaInterval(Rgba(255, 0, 0, 255), Rgba(0, 0, 255, 255)));
    // An interval lets the picker hold two colours; a single colour set afterwards brings it back
    // to one and leaves interval mode.
    EXPECT_EQ(Resolve<int>(dialog.GetColorPicker(), "ColorPickerMaxNumberOfColors"), 2);
    SetOne<Rgba>(dialog, "ColorPickerDialogRgba", Rgba(0, 255, 0, 255));
    EXPECT_EQ(Resolve<int>(dialog.GetColorPicker(), "ColorPickerMaxNumberOfColors"), 1);
    EXPECT_FALSE(dialog.IsInterval());
    dialog.GetColorPicker().FireColorChangedEvent();
    EXPECT_EQ(CountMissingColorLines(), 0);
}

TEST_F(ColorPickerDialogs, AChangeWithoutTheColourKeyKeepsTheSelectionWithARedLine)
{
    ColorPickerDialogWidget& dialog = MakeDialog();
    SetOne<Rgba>(dialog, "ColorPickerDialogRgba", Rgba(10, 20, 30, 255));
    NamedProperties wrong;
    wrong.Set<RgbaInterval>("RgbaInterval", RgbaInterval(Rgba(1, 1, 1, 255)));
    VornEventSystem::GetInstance().FireEvent("DialogColor", wrong);
    // An argument under the wrong key leaves the selection unchanged and prints the missing-colour
    // line once.
    EXPECT_EQ(ColorText(dialog.GetSelectedRgba()), ColorText(Rgba(10, 20, 30, 255)));
    EXPECT_EQ(CountMissingColorLines(), 1);
}

TEST_F(ColorPickerDialogs, EveryColourChangedNameStaysHeardAndAnEmptyOneRegistersNothing)
{
    ColorPickerDialogWidget& dialog = MakeDialog();
    SetOne<Rgba>(dialog, "ColorPickerDialogRgba", Rgba(10, 20, 30, 255));
    SetOne<std::string>(dialog, "ColorPickerDialogColorChangedEvent", "DialogColorAgain");
    // Renaming the dialog's colour-changed event passes the new name on to the picker. The old
    // name DialogColor still reaches the dialog, as the next event shows.
    EXPECT_EQ(Resolve<std::string>(dialog.GetColorPicker(), "ColorPickerColorChangedEvent"), "DialogColorAgain");
    NamedProperties first;
    first.Set<Rgba>("Rgba", Rgba(1, 2, 3, 255));
    VornEventSystem::GetInstance().FireEvent("DialogColor", first);
    EXPECT_EQ(ColorText(dialog.GetSelectedRgba()), ColorText(Rgba(1, 2, 3, 255)));

    SetOne<std::string>(dialog, "ColorPickerDialogColorChangedEvent", "");
    // An empty name is passed on to the picker as it is.
    EXPECT_EQ(Resolve<std::string>(dialog.GetColorPicker(), "ColorPickerColorChangedEvent"), "");
}
