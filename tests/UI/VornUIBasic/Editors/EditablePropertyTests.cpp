// The property editor's lines: which type codes get which editor, the text a line shows for each value
// type, and what a committed text fires: the converted value, or nothing (with a line saying why) for a
// text the editor refuses.
#include "Core/Properties/HashedCaseInsensitiveString.h"
#include "UI/VornUIBasic/Containers/RollupWidget.h"
#include "UI/VornUIBasic/Controls/EditLineWidget.h"
#include "UI/VornUIBasic/Editors/EditableProperty.h"
#include "UI/VornUIBasic/Editors/EditablePropertyRegistry.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <typeinfo>

namespace {

using Matrix = LibMatrix::tmat4<float>;

// A property of its own per type code, registered in the test's context.
std::string EditorProbeName(UIPropertyType code)
{
    // Builds the probe's name from the code's integer value. PROPERTY_TYPE_STRING gives
    // "EditorProbe3", as the line test's names show.
    return "EditorProbe" + std::to_string(static_cast<int>(code));
}

class EditableProperties : public UIModuleTest
{
protected:
    // The rollup is the parent of every line the tests make. The recorder listens to
    // "SetPropertyOnWidgetBeingEditedEvent", the event a committed line fires with its converted
    // value.
    EditableProperties()
    {
        m_rollup = new RollupWidget("ProbeGroup", &GetRoot());
        GetRoot().AddDynamicChild(m_rollup);
        GetRoot().InitializeDynamicChild(m_rollup);
        m_recorder.Listen("SetPropertyOnWidgetBeingEditedEvent");
    }

    // Registers the probe under its type code, then looks the definition up by the hash of its
    // case-insensitive name, which is also the key the registry uses.
    const UIPropertyDefinitionBase& Define(UIPropertyType code)
    {
        const std::string name = EditorProbeName(code);
        RegisterUIPropertyDefinition(name, "", "Probes", code, 0, 0, "", "");
        return *FindUIPropertyDefinition(HashedCaseInsensitiveString::CalculateHash(name));
    }

    // Returns null for type codes that get no editor.
    BaseEditableProperty* Make(UIPropertyType code) { return CreateEditableProperty(Define(code), *m_rollup); }

    std::string ShownText(const BaseEditableProperty& property) { return property.GetValueEditLine()->GetText(); }

    // Commits the text in the line as its edit field does; what the line fired, if anything.
    std::optional<NamedProperties> Enter(BaseEditableProperty& property, const std::string& text)
    {
        m_recorder.firings.clear();
        NamedProperties args;
        args.Set<std::string>("OnActivationEventNameProperty", text);
        VornEventSystem::GetInstance().FireEvent(property.GetEventName(), args);
        if (m_recorder.firings.empty()) {
            return std::nullopt;
        }
        return m_recorder.firings.front().second;
    }

    RollupWidget* m_rollup = nullptr;
    EventRecorder m_recorder;
};

// One row of the table that maps each type code to the editor class it must get.
struct EditorClassCase
{
    UIPropertyType code;
    const std::type_info* editor; // null: no line
};

} // namespace

TEST_F(EditableProperties, EachTypeCodeGetsItsEditorOrNone)
{
    const EditorClassCase cases[] = {
        {PROPERTY_TYPE_WIDGET_TYPE, nullptr},
        {PROPERTY_TYPE_WIDGET_HANDLE, nullptr},
        {PROPERTY_TYPE_STATE, nullptr},
        {PROPERTY_TYPE_STRING, &typeid(EditableProperty<std::string>)},
        {PROPERTY_TYPE_BOOL, &typeid(EditableProperty<bool>)},
        {PROPERTY_TYPE_INT, &typeid(EditableProperty<int>)},
        {PROPERTY_TYPE_FLOAT, &typeid(EditableProperty<float>)},
        {PROPERTY_TYPE_DOUBLE, &typeid(EditableProperty<double>)},
        {PROPERTY_TYPE_VECTOR2, &typeid(EditableProperty<Vector2>)},
        {PROPERTY_TYPE_INT_VECTOR2, &typeid(EditableProperty<IntVector2>)},
        {PROPERTY_TYPE_MATRIX4, &typeid(EditableProperty<Matrix>)},
        {PROPERTY_TYPE_AABB2, &typeid(EditableProperty<AABB2>)},
        {PROPERTY_TYPE_RGBA, &typeid(EditableProperty<Rgba>)},
        {PROPERTY_TYPE_RGBA_INTERVAL, &typeid(EditableProperty<RgbaInterval>)},
        {PROPERTY_TYPE_DOCKING_STYLE, &typeid(EditableProperty<UIDockingStyle>)},
        {PROPERTY_TYPE_ANCHORING_TYPE, &typeid(EditableProperty<UIAnchoringType>)},
        {PROPERTY_TYPE_CHILD_RESIZE_BEHAVIOR, &typeid(EditableProperty<UIChildResizeBehavior>)},
        {PROPERTY_TYPE_TEXTURE, &typeid(EditableProperty<Texture*>)},
        {PROPERTY_TYPE_BLEND_FACTOR, &typeid(EditableProperty<BlendFactor>)},
        {PROPERTY_TYPE_SOUND_HANDLE, &typeid(EditableProperty<int>)},
        {PROPERTY_TYPE_HORIZONTAL_ALIGNMENT, &typeid(EditableProperty<HorizontalAlignment>)},
        {PROPERTY_TYPE_VERTICAL_ALIGNMENT, &typeid(EditableProperty<VerticalAlignment>)},
        {PROPERTY_TYPE_ALIGNMENT2D, &typeid(EditableProperty<Alignment2D>)},
        {PROPERTY_TYPE_FONT, nullptr},
        {PROPERTY_TYPE_EXPRESSION, nullptr},
        {PROPERTY_TYPE_WIDGET_DEFINITION, &typeid(EditableProperty<VornUIBasicWidgetDefinition*>)},
        {PROPERTY_TYPE_TABLE_HEADER, nullptr},
        {PROPERTY_TYPE_DATA_SOURCE, nullptr},
        {PROPERTY_TYPE_PROPERTIES, nullptr},
        {PROPERTY_TYPE_LAYOUT_ALGORITHM, &typeid(EditableProperty<UILayoutAlgorithm>)},
        {PROPERTY_TYPE_OBJECT_INTERFACE, nullptr},
        {PROPERTY_TYPE_TEXT_DRAW_MODE, &typeid(EditableProperty<TextDrawMode>)},
    };
    // The table must hold exactly one row for each type code, so a new code cannot go unchecked.
    ASSERT_EQ(std::size(cases), static_cast<size_t>(NUM_UI_PROPERTY_TYPES));
    int withEditor = 0;
    for (const EditorClassCase& entry : cases) {
        SCOPED_TRACE(EditorProbeName(entry.code));
        BaseEditableProperty* property = Make(entry.code);
        const unsigned hash = HashedCaseInsensitiveString::CalculateHash(EditorProbeName(entry.code));
        // The registry must hold what Make returned under the probe's hash, null included.
        EXPECT_EQ(GetEditablePropertyRegistry().Find(hash), property);
        if (!entry.editor) {
            EXPECT_EQ(property, nullptr);
            continue;
        }
        ++withEditor;
        ASSERT_NE(property, nullptr);
        // Compares the type of the created object with the row's class. PROPERTY_TYPE_SOUND_HANDLE
        // shares EditableProperty<int>.
        EXPECT_EQ(typeid(*property), *entry.editor);
    }
    // 23 of the 32 rows have an editor; the other 9 must give null.
    EXPECT_EQ(withEditor, 23);
}

TEST_F(EditableProperties, ALineIsAHiddenGroupOfNameAndFieldWithAnEventOfItsOwn)
{
    BaseEditableProperty& first = *Make(PROPERTY_TYPE_STRING);
    BaseEditableProperty& second = *Make(PROPERTY_TYPE_BOOL);

    GroupWidget& line = *first.GetLine();
    // The group, label and field are named after the probe with the suffixes
    // "PropertyEditorGroup", "PropertyLabel" and "PropertyValue". The group starts unable to be
    // visible, at 100 by 12.
    EXPECT_EQ(line.GetName(), "EditorProbe3PropertyEditorGroup");
    EXPECT_EQ(line.GetType(), UI_WIDGET_TYPE_GROUP);
    EXPECT_FALSE(Resolve<bool>(line, "AbleToBeVisible"));
    EXPECT_EQ(Resolve<Vector2>(line, "Size"), Vector2(100.0f, 12.0f));
    EXPECT_EQ(first.GetLabel()->GetName(), "EditorProbe3PropertyLabel");
    EXPECT_EQ(Resolve<std::string>(*first.GetLabel(), "Label"), "EditorProbe3");
    EXPECT_EQ(ColorText(Resolve<Rgba>(*first.GetLabel(), "FontColor")), "255,128,0,255");
    EXPECT_EQ(Resolve<Vector2>(*first.GetLabel(), "Size"), Vector2(150.0f, 12.0f));
    EXPECT_EQ(first.GetValueEditLine()->GetName(), "EditorProbe3PropertyValue");
    // The event name is built from the group's handle, so every line fires its own event. The
    // field's activation event name is set to it, which is how a commit reaches the line.
    EXPECT_EQ(first.GetEventName(), "EditableProperty" + std::to_string(line.GetHandle()) + "ChangedEvent");
    EXPECT_EQ(Resolve<std::string>(*first.GetValueEditLine(), "OnActivationEventName"), first.GetEventName());
    EXPECT_NE(first.GetEventName(), second.GetEventName());
}

TEST_F(EditableProperties, ShowsEachValueTypeInItsTextForm)
{
    Matrix matrix;
    // The expected text shows the default matrix as the identity; element 12 set to 2.5 appears as
    // the 13th of the 16 parts joined by '|'.
    matrix[12] = 2.5f;
    auto widget = MakeProbe("Shown");
    NamedProperties& own = widget->GetPropertyStore().GetOwnProperties();
    // Stores each value under its probe's name with the value's own C++ type, as the widget's own
    // property.
    auto set = [&](UIPropertyType code, auto value) { own.Set(EditorProbeName(code), value); };
    set(PROPERTY_TYPE_STRING, std::string("hello there"));
    set(PROPERTY_TYPE_BOOL, true);
    set(PROPERTY_TYPE_INT, -7);
    set(PROPERTY_TYPE_FLOAT, 1.5f);
    set(PROPERTY_TYPE_DOUBLE, 0.25);
    set(PROPERTY_TYPE_VECTOR2, Vector2(3.0f, 4.5f));
    set(PROPERTY_TYPE_INT_VECTOR2, IntVector2(-2, 9));
    set(PROPERTY_TYPE_MATRIX4, matrix);
    set(PROPERTY_TYPE_AABB2, AABB2(1.0f, 2.0f, 3.5f, 4.0f));
    set(PROPERTY_TYPE_DOCKING_STYLE, DOCKING_STYLE_RIGHT);
    set(PROPERTY_TYPE_TEXTURE, static_cast<Texture*>(nullptr));
    set(PROPERTY_TYPE_WIDGET_DEFINITION, static_cast<VornUIBasicWidgetDefinition*>(nullptr));
    set(PROPERTY_TYPE_LAYOUT_ALGORITHM, LAYOUT_ALGORITHM_TOP_TO_BOTTOM);

    const std::pair<UIPropertyType, std::string> cases[] = {
        {PROPERTY_TYPE_STRING, "hello there"},
        {PROPERTY_TYPE_BOOL, "true"},
        {PROPERTY_TYPE_INT, "-7"},
        {PROPERTY_TYPE_FLOAT, "1.5"},
        {PROPERTY_TYPE_DOUBLE, "0.25"},
        {PROPERTY_TYPE_VECTOR2, "3,4.5"},
        {PROPERTY_TYPE_INT_VECTOR2, "-2,9"},
        {PROPERTY_TYPE_MATRIX4, "1|0|0|0|0|1|0|0|0|0|1|0|2.5|0|0|1"},
        {PROPERTY_TYPE_AABB2, "(1,2),(3.5,4)"},
        {PROPERTY_TYPE_DOCKING_STYLE, "Right"},
        {PROPERTY_TYPE_TEXTURE, "Unknown texture name; size is 0x0"},
        {PROPERTY_TYPE_WIDGET_DEFINITION, "?"},
        {PROPERTY_TYPE_LAYOUT_ALGORITHM, "TopToBottom"},
    };
    for (const auto& [code, expected] : cases) {
        SCOPED_TRACE(EditorProbeName(code));
        BaseEditableProperty& property = *Make(code);
        // UpdateFromWidget reads the widget's value for the line's property and writes its text
        // into the field.
        EXPECT_TRUE(property.UpdateFromWidget(*widget));
        EXPECT_EQ(ShownText(property), expected);
    }
}

TEST_F(EditableProperties, AnEnteredTextFiresItsConvertedValueOrNothing)
{
    BaseEditableProperty& truth = *Make(PROPERTY_TYPE_BOOL);
    BaseEditableProperty& docking = *Make(PROPERTY_TYPE_DOCKING_STYLE);
    BaseEditableProperty& vector = *Make(PROPERTY_TYPE_VECTOR2);
    BaseEditableProperty& number = *Make(PROPERTY_TYPE_INT);
    BaseEditableProperty& layout = *Make(PROPERTY_TYPE_LAYOUT_ALGORITHM);
    const std::string dockingName = EditorProbeName(PROPERTY_TYPE_DOCKING_STYLE);

    // A commit must fire exactly one argument, keyed by the property's name hash and holding the
    // converted value, and the field keeps the entered text.
    auto fired = [&](BaseEditableProperty& property, const std::string& text, auto expected) {
        SCOPED_TRACE(text);
        std::optional<NamedProperties> args = Enter(property, text);
        ASSERT_TRUE(args.has_value());
        EXPECT_EQ(args->GetCount(), 1u);
        // Value-initialised with the expected value's type, so the fetch fills the same type that
        // was fired.
        decltype(expected) value{};
        EXPECT_EQ(args->GetByHash(property.GetNameHash(), value), PROPERTY_FETCH_OK);
        EXPECT_EQ(value, expected);
        EXPECT_EQ(ShownText(property), text);
    };
    // "TRUE" and "1" read as true, and any other text, such as "x", as false.
    fired(truth, "TRUE", true);
    fired(truth, "1", true);
    fired(truth, "x", false);
    fired(docking, "Right", DOCKING_STYLE_RIGHT);
    // Enum names are matched without regard to case ("fill"), and a vector is read with or without
    // parentheses.
    fired(docking, "fill", DOCKING_STYLE_FILL);
    fired(vector, "(3,4)", Vector2(3.0f, 4.0f));
    fired(vector, "5,6", Vector2(5.0f, 6.0f));
    // An int takes its leading digits, "12abc" giving 12, and text with none gives 0.
    fired(number, "12abc", 12);
    fired(number, "abc", 0);
    // Unlike docking, an unknown layout name is not refused; it fires LAYOUT_ALGORITHM_FREE.
    fired(layout, "Sideways", LAYOUT_ALGORITHM_FREE);
}

TEST_F(EditableProperties, ARefusedTextFiresNothingAndSaysWhy)
{
    BaseEditableProperty& docking = *Make(PROPERTY_TYPE_DOCKING_STYLE);
    BaseEditableProperty& alignment = *Make(PROPERTY_TYPE_HORIZONTAL_ALIGNMENT);
    BaseEditableProperty& matrix = *Make(PROPERTY_TYPE_MATRIX4);
    BaseEditableProperty& box = *Make(PROPERTY_TYPE_AABB2);
    BaseEditableProperty& definition = *Make(PROPERTY_TYPE_WIDGET_DEFINITION);
    auto widget = MakeProbe("Shown");
    widget->GetPropertyStore().GetOwnProperties().Set(EditorProbeName(PROPERTY_TYPE_DOCKING_STYLE), DOCKING_STYLE_TOP);
    // The docking line was last updated to Top, so a refused text puts "Top" back in its field.
    // The alignment and matrix lines were never updated, so theirs are left empty.
    ASSERT_TRUE(docking.UpdateFromWidget(*widget));

    struct RefusedCase
    {
        BaseEditableProperty* property;
        std::string text;
        std::string line;
        std::string shownAfter;
    };
    // Fifteen parts, one short of a 4 by 4 matrix.
    const std::string fifteen = "1|0|0|0|0|1|0|0|0|0|1|0|0|0|0";
    const RefusedCase cases[] = {
        {&docking, "Sideways", "\"Sideways\" is no value of property EditorProbe14", "Top"},
        {&alignment, "middle", "\"middle\" is no value of property EditorProbe20", ""},
        {&matrix, fifteen, "\"" + fifteen + "\" is no value of property EditorProbe10", ""},
        {&box, "(1,2),(3,4)", "", "(1,2),(3,4)"},
        {&definition, "Dialog", "Implicit conversion of property EditorProbe25 not yet supported\n", "Dialog"},
    };
    for (const RefusedCase& entry : cases) {
        SCOPED_TRACE(entry.text);
        // The console is cleared per case so Contains can only match the message of this case's
        // commit.
        m_console.Clear();
        EXPECT_FALSE(Enter(*entry.property, entry.text).has_value());
        EXPECT_EQ(ShownText(*entry.property), entry.shownAfter);
        // An empty expected line means only "fires nothing" and the shown text are checked.
        if (!entry.line.empty()) {
            EXPECT_TRUE(m_console.Contains(entry.line)) << m_console.GetAllText();
        }
    }
    // The matrix's 16 parts are taken.
    EXPECT_TRUE(Enter(matrix, fifteen + "|1").has_value());
}

TEST_F(EditableProperties, ATextThatIsNoStringFiresNothing)
{
    BaseEditableProperty& text = *Make(PROPERTY_TYPE_STRING);
    NamedProperties args;
    // An unsigned value under the text's key takes the place of a string.
    args.Set<unsigned>("OnActivationEventNameProperty", text.GetNameHash());
    VornEventSystem::GetInstance().FireEvent(text.GetEventName(), args);
    EXPECT_TRUE(m_recorder.firings.empty());
}

TEST_F(EditableProperties, AWidgetKeepingTheValueAsAnotherTypeLeavesTheLineHiddenWithAWarning)
{
    // Size is a Vector2 everywhere; a line reading it as an int meets a value of another type.
    RegisterUIPropertyDefinition("Size", "", "Layout", PROPERTY_TYPE_VECTOR2, 0, 0, "", "");
    // A copy of the registered definition, so setting the int type code leaves the registry's Size
    // definition a Vector2.
    UIPropertyDefinitionBase misread = *FindUIPropertyDefinition(HashedCaseInsensitiveString::CalculateHash("Size"));
    misread.typeCode = PROPERTY_TYPE_INT;
    EditableProperty<int> line(misread, *m_rollup);
    auto widget = MakeProbe("Mistyped");

    // The widget keeps Size as a Vector2, so reading it as an int fails and returns false.
    EXPECT_FALSE(line.UpdateFromWidget(*widget));
    EXPECT_TRUE(m_console.Contains("widget Mistyped keeps property Size as a")) << m_console.GetAllText();
    ASSERT_FALSE(m_console.lines.empty());
    // The warning is printed in the same orange, 255,128,0,255, as a line's label.
    EXPECT_EQ(ColorText(m_console.lines.back().color), "255,128,0,255");
}
