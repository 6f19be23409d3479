/*
 * Edits the key frames of an animatable bound through an AnimatableDataSource, for seven value
 * types that split into one to three dimensions, as one row of marks per dimension on the graph
 * child; only the current dimension's row is hovered, dragged or widened. The animatable is kept
 * both as its base pointer and as a variant of its typed form (m_edited), and every value read and
 * write goes through KeyFrameDimensions; with nothing editable bound, reads answer fallbacks.
 * Pointer moves and input first bring the marks in step with the animatable, then hover, press,
 * drag, add, delete or adjust, and each change rebuilds the marks and fires the changed event. In
 * the edit-panel mode, pointer moves and input go to the children, and the panel made from layout
 * definitions answers through events whose names carry the editor's handle.
 */
#include "UI/VornUIBasic/Editors/Vector2AnimatableEditorWidget.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Interfaces/VornUIInterface.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Variables/VornExpression.h"
#include "Motion/Animation/Animatable.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/DataSources/AnimatableDataSource.h"
#include "UI/VornUIBasic/Layouts/VornUIBasicLayout.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/VornUIBasic.h"
#include "UI/VornUIBasic/Widgets/BasicWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetRegistry.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <type_traits>

namespace {

// The class name the constructor looks up its defaults under.
constexpr const char* ANIMATABLE_EDITOR_CLASS_NAME = "Vector2AnimatableEditorWidget";
// Set as a class default in RegisterClassDefaults and again on the focused, selected and disabled
// states in the constructor, so those states hold the same value.
constexpr float ANIMATABLE_EDITOR_TINT_GRADIENT = 0.2f;
constexpr const char* NOT_AN_ANIMATABLE_SOURCE_MESSAGE =
    "ERROR: DataSource set on AnimatableEditorWidget, but it does not appear to be an Animatable data source.\n";
constexpr const char* RANGE_GET_CAPTION = "GetValueRangeForFrameIndex";
constexpr const char* RANGE_GET_MESSAGE = "Invalid dimension index when getting the value for key frame.";
constexpr const char* RANGE_SET_CAPTION = "Vector2AnimatableEditorWidget::SetValueRangeForFrameIndex";
constexpr const char* RANGE_SET_FORMAT = "Invalid dimension index: %d\n";
constexpr const char* RANGE_SET_CONDITION = "IsValidDimensionIndex( dimensionIndex )";

// The dimension buttons sit this far above the graph, this far apart and this large.
constexpr float BUTTON_ROW_RISE = 20.0f;
constexpr float BUTTON_STRIDE = 20.0f;
constexpr float BUTTON_SIZE = 16.0f;
// The "Source" and "Edit" buttons follow the dimension buttons at these offsets from their end.
constexpr float SOURCE_BUTTON_GAP = 40.0f;
constexpr float SOURCE_BUTTON_WIDTH = 136.0f;
constexpr float EDIT_BUTTON_GAP = 196.0f;
constexpr float EDIT_BUTTON_WIDTH = 50.0f;
// The snap is the value range over this, and never more than 1.
constexpr float SNAP_DIVISIONS_OF_RANGE = 100.0f;
constexpr const char* NOTHING_TO_ADD_TO_MESSAGE =
    "ERROR: Unable to add key-frame because there isn't a valid animation registered with the widget.  The path "
    "could be wrong, or wrong data-type.\n";
// One wheel notch widens or narrows a key frame's range by this share of the value range on each side.
constexpr float WHEEL_RANGE_SHARE = 0.01f;
// Compared with the key code in HandleCommandKey: X and Y choose the dimension, S fires the
// edit-source event and M opens the edit panel.
constexpr int KEY_SELECT_X = 'X';
constexpr int KEY_SELECT_Y = 'Y';
constexpr int KEY_EDIT_SOURCE = 'S';
constexpr int KEY_EDIT_PANEL = 'M';
// The edit panel: its definitions, the events it talks back through (each with the editor's handle) and
// the variables its definitions read.
constexpr const char* EDIT_PANEL_DEFINITION = "AnimatableEditPanel";
constexpr const char* DATA_PANEL_DEFINITION = "KeyFrameDataPanel";
constexpr const char* DIMENSION_LINE_DEFINITION = "KeyFrameDimensionEditLine";
constexpr const char* KEY_FRAME_LIST_FORMAT = "KeyFrameList%d";
constexpr const char* MIN_CHANGED_FORMAT = "AnimatableEditorWidgetMinChanged%d";
constexpr const char* MAX_CHANGED_FORMAT = "AnimatableEditorWidgetMaxChanged%d";
constexpr const char* GRID_CHANGED_FORMAT = "AnimatableEditorWidgetGridChanged%d";
constexpr const char* PANEL_CLOSED_FORMAT = "AnimatableEditorWidgetEditPanelClosed%d";
constexpr const char* DESTROY_LIST_FORMAT = "AnimatableEditorWidgetDestroyList%d";
constexpr const char* TIME_CHANGED_FORMAT = "AnimatableEditorWidgetTimeChanged%d";
constexpr const char* DATA_CHANGED_FORMAT = "AnimatableEditorWidgetDataChanged%d";
constexpr const char* FRAME_REMOVED_FORMAT = "AnimatableEditorWidgetFrameRemoved%d";
constexpr const char* EDIT_PANEL_EXPRESSION_FORMAT =
    "[NAME]|[MIN]|[MIN_CHANGED_EVENT]|[MAX]|[MAX_CHANGED_EVENT]|"
    "[SNAP_MIN]|[SNAP_MIN_CHANGED_EVENT]|[CLOSE_EVENT]|[DESTROY_EVENT]";
constexpr const char* KEY_FRAME_EXPRESSION_FORMAT =
    "[FRAME_INDEX]|[TIME]|[TIME_CHANGED_EVENT]|[REMOVE_EVENT]|[VALUE]|[VALUE_CHANGED_EVENT]|[DIMENSION_INDEX]";
constexpr const char* ENTERED_TEXT_ARGUMENT = "OnActivationEventNameProperty";
constexpr const char* SENDER_EXPRESSION_ARGUMENT = "ExpressionArgument";
// The interval reader refuses texts this long as a failed check; the panel ignores them instead.
constexpr size_t LONGEST_VALUE_TEXT = 30;
constexpr const char* VALUE_TEXT_TOO_LONG_FORMAT =
    "ERROR: AnimatableEditorWidget ignored the key-frame value \"%s\": a value holds at most %d characters.\n";
// The readers take "nan" and "inf" as numbers, and numbers past the float range as infinite: none of them
// is a value a key frame or the graph's range can hold.
constexpr const char* VALUE_NOT_FINITE_FORMAT =
    "ERROR: AnimatableEditorWidget ignored the value \"%s\": it is not a finite number.\n";
// Alpha of the current dimension's button and curve colours; the other dimensions get 100, so the
// edited row stands apart.
constexpr unsigned char CURRENT_DIMENSION_ALPHA = 255;
constexpr unsigned char OTHER_DIMENSION_ALPHA = 100;

// Each row is registered by RegisterClassDefaults. The four range and timeline rows are the only
// ones flagged CALLBACK_FLOAT, and they are exactly the names in MARK_SPACE_PROPERTIES, so the
// float callback and the staleness check cover the same properties.
constexpr UIPropertyRow ANIMATABLE_EDITOR_PROPERTIES[] = {
    {"KeyFrameEditor", "KeyFrameEditorDataType", PROPERTY_TYPE_STRING, "Vector2Interval", 0, 0},
    {"KeyFrameEditor", "KeyFrameEditorRangeFloatMin", PROPERTY_TYPE_FLOAT, "0", 0, CALLBACK_FLOAT},
    {"KeyFrameEditor", "KeyFrameEditorRangeFloatMax", PROPERTY_TYPE_FLOAT, "1", 0, CALLBACK_FLOAT},
    {"KeyFrameEditor", "KeyFrameEditorSnapMin", PROPERTY_TYPE_FLOAT, "0", 0, 0},
    {"KeyFrameEditor", "KeyFrameEditorTimelineFloatMin", PROPERTY_TYPE_FLOAT, "0", 0, CALLBACK_FLOAT},
    {"KeyFrameEditor", "KeyFrameEditorTimelineFloatMax", PROPERTY_TYPE_FLOAT, "1", 0, CALLBACK_FLOAT},
    {"KeyFrameEditor", "KeyFrameEditorChangedEvent", PROPERTY_TYPE_STRING, "", 0, 0},
    {"KeyFrameEditor", "KeyFrameEditorKeyFrameWidth", PROPERTY_TYPE_FLOAT, "2", 0, 0},
    {"KeyFrameEditor", "KeyFrameEditorForegroundColor", PROPERTY_TYPE_RGBA, "255,180,0,255", 0, 0},
    {"KeyFrameEditor", "KeyFrameEditorBackgroundTexture", PROPERTY_TYPE_TEXTURE, "", PROPERTY_TEXTURE, 0},
    {"KeyFrameEditor", "KeyFrameEditorBackgroundColor", PROPERTY_TYPE_RGBA, "0,0,0,255", 0, 0},
    {"KeyFrameEditor", "KeyFrameEditorBorderColor", PROPERTY_TYPE_RGBA, "128,128,128,255", 0, 0},
    {"KeyFrameEditor", "KeyFrameEditorBorderThickness", PROPERTY_TYPE_FLOAT, "1", 0, 0},
    {"KeyFrameEditor", "KeyFrameEditorNumberOfMajorRangeDivisionLines", PROPERTY_TYPE_INT, "3", 0, 0},
    {"KeyFrameEditor", "KeyFrameEditorNumberOfMinorRangeDivisionLines", PROPERTY_TYPE_INT, "7", 0, 0},
    {"KeyFrameEditor", "KeyFrameEditorMajorRangeDivisionLineColor", PROPERTY_TYPE_RGBA, "128,128,128,128", 0, 0},
    {"KeyFrameEditor", "KeyFrameEditorMinorRangeDivisionLineColor", PROPERTY_TYPE_RGBA, "64,64,64,128", 0, 0},
    {"KeyFrameEditor", "KeyFrameEditorRenderBackground", PROPERTY_TYPE_BOOL, "false", 0, 0},
    {"KeyFrameEditor", "KeyFrameEditorEditSourceEvent", PROPERTY_TYPE_STRING, "", 0, 0},
};

// The names whose change moves the marks.
constexpr const char* MARK_SPACE_PROPERTIES[] = {"KeyFrameEditorRangeFloatMin", "KeyFrameEditorRangeFloatMax",
                                                 "KeyFrameEditorTimelineFloatMin", "KeyFrameEditorTimelineFloatMax"};

// A dimension's button and marker colour, and the colour of its curve.
struct DimensionColors
{
    Rgba marker;
    Rgba curve;
};
// Indexed by dimension: 0 to 3 have their own colours, and ColorsOfDimension gives any other index
// OTHER_DIMENSION_COLORS.
constexpr DimensionColors DIMENSION_COLORS[] = {
    {{255, 0, 0}, {200, 0, 0}},
    {{0, 220, 0}, {0, 180, 0}},
    {{0, 0, 255}, {0, 200, 255}},
    {{255, 255, 0}, {200, 200, 0}},
};
constexpr DimensionColors OTHER_DIMENSION_COLORS{{0, 255, 255}, {0, 200, 200}};
constexpr char DIMENSION_LABELS[] = {'X', 'Y', 'Z', 'W'};
constexpr char OTHER_DIMENSION_LABEL = '?';

// Toward zero; a value that is not a number gives 0 and one beyond the integers their end, where a plain
// conversion would be undefined.
int TruncateToInt(float value)
{
    // NaN fails every comparison, so std::clamp could not hold it; it is caught first.
    if (std::isnan(value)) {
        return 0;
    }
    // Done in double, which holds INT_MIN and INT_MAX exactly, so the bounds are not rounded past
    // the int range: -2.7f gives -2 and 3e10f gives INT_MAX.
    return static_cast<int>(
        std::clamp(std::trunc(static_cast<double>(value)), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// How each edited value type splits into dimensions: the number, the range of dimension d and the
// storing of a range into it. A dimension a type lacks answers false.
template <typename T> struct KeyFrameDimensions;

template <> struct KeyFrameDimensions<float>
{
    static constexpr int COUNT = 1;
    // The scalar types report a range with equal ends and ignore the dimension, so any index reads
    // the one value; Store keeps only range.x.
    static Vector2 Range(const float& value, int /*dimension*/) { return Vector2(value, value); }
    static void Store(float& value, const Vector2& range, int /*dimension*/) { value = range.x; }
};

template <> struct KeyFrameDimensions<int>
{
    static constexpr int COUNT = 1;
    static Vector2 Range(const int& value, int /*dimension*/)
    {
        return Vector2(static_cast<float>(value), static_cast<float>(value));
    }
    // A range end of 4.9 stores 4, and -4.9 stores -4.
    static void Store(int& value, const Vector2& range, int /*dimension*/) { value = TruncateToInt(range.x); }
};

template <> struct KeyFrameDimensions<FloatInterval>
{
    static constexpr int COUNT = 1;
    // The one single-dimension type whose two ends can differ: min and max become x and y.
    static Vector2 Range(const FloatInterval& value, int /*dimension*/) { return Vector2(value.min, value.max); }
    static void Store(FloatInterval& value, const Vector2& range, int /*dimension*/)
    {
        value = FloatInterval(range.x, range.y);
    }
};

template <> struct KeyFrameDimensions<Vector2>
{
    static constexpr int COUNT = 2;
    // Each component is a one-value range; dimension 0 reads x and any other index reads y.
    static Vector2 Range(const Vector2& value, int dimension)
    {
        const float component = dimension == 0 ? value.x : value.y;
        return Vector2(component, component);
    }
    static void Store(Vector2& value, const Vector2& range, int dimension)
    {
        (dimension == 0 ? value.x : value.y) = range.x;
    }
};

template <> struct KeyFrameDimensions<Vector2Interval>
{
    static constexpr int COUNT = 2;
    static Vector2 Range(const Vector2Interval& value, int dimension)
    {
        // Dimension 1 of min (1,2) and max (3,4) reads (2,4); Store writes range.x to min and
        // range.y to max of that component, leaving the other dimension alone.
        return dimension == 0 ? Vector2(value.min.x, value.max.x) : Vector2(value.min.y, value.max.y);
    }
    static void Store(Vector2Interval& value, const Vector2& range, int dimension)
    {
        (dimension == 0 ? value.min.x : value.min.y) = range.x;
        (dimension == 0 ? value.max.x : value.max.y) = range.y;
    }
};

template <> struct KeyFrameDimensions<IntVector2>
{
    static constexpr int COUNT = 2;
    static Vector2 Range(const IntVector2& value, int dimension)
    {
        const float component = static_cast<float>(dimension == 0 ? value.x : value.y);
        return Vector2(component, component);
    }
    static void Store(IntVector2& value, const Vector2& range, int dimension)
    {
        (dimension == 0 ? value.x : value.y) = TruncateToInt(range.x);
    }
};

template <> struct KeyFrameDimensions<IntVector3>
{
    static constexpr int COUNT = 3;
    // Index 0 is x, 1 is y, and any other index falls to z.
    static int& Component(IntVector3& value, int dimension)
    {
        return dimension == 0 ? value.x : (dimension == 1 ? value.y : value.z);
    }
    static Vector2 Range(const IntVector3& value, int dimension)
    {
        // Component needs a writable reference, so the const value is read through a copy.
        IntVector3 copy = value;
        const float component = static_cast<float>(Component(copy, dimension));
        return Vector2(component, component);
    }
    static void Store(IntVector3& value, const Vector2& range, int dimension)
    {
        Component(value, dimension) = TruncateToInt(range.x);
    }
};

template <typename T> constexpr bool HasDimension(int dimension)
{
    // For the two-dimension types 0 and 1 pass and 2 fails; for the scalar types only 0 passes.
    return dimension >= 0 && dimension < KeyFrameDimensions<T>::COUNT;
}

// A new key frame's value: every component v, integers truncated toward zero.
template <typename T> T KeyFrameValueFromNumber(float v);
template <> float KeyFrameValueFromNumber<float>(float v)
{
    return v;
}
template <> FloatInterval KeyFrameValueFromNumber<FloatInterval>(float v)
{
    return FloatInterval(v, v);
}
template <> Vector2 KeyFrameValueFromNumber<Vector2>(float v)
{
    return Vector2(v, v);
}
template <> Vector2Interval KeyFrameValueFromNumber<Vector2Interval>(float v)
{
    return Vector2Interval(Vector2(v, v), Vector2(v, v));
}
// Used when adding a key frame: a snapped value of 2.75 becomes 2 for int, (2,2) for IntVector2
// and (2,2,2) for IntVector3.
template <> int KeyFrameValueFromNumber<int>(float v)
{
    return TruncateToInt(v);
}
template <> IntVector2 KeyFrameValueFromNumber<IntVector2>(float v)
{
    return IntVector2(TruncateToInt(v), TruncateToInt(v));
}
template <> IntVector3 KeyFrameValueFromNumber<IntVector3>(float v)
{
    return IntVector3(TruncateToInt(v), TruncateToInt(v), TruncateToInt(v));
}

// The text's leading decimal number; 0 without one.
float LeadingFloat(const std::string& text)
{
    // Text after the number is ignored, so "2.5cm" reads 2.5; callers check the result with
    // std::isfinite.
    return std::strtof(text.c_str(), nullptr);
}

// The text's leading integer, held to the int range; 0 without one.
int LeadingInt(const std::string& text)
{
    // strtol gives a long, which may be wider than int: "99999999999" is held to INT_MAX before
    // the cast instead of wrapping.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp(value, static_cast<long>(INT_MIN), static_cast<long>(INT_MAX)));
}

// The integer an expression's variable holds; 0 without one.
int GetExpressionInt(const VornExpression& expression, const char* name)
{
    std::string text;
    expression.GetVariableValue(name, text);
    return LeadingInt(text);
}

void SetExpressionValue(VornExpression& expression, const char* name, const std::string& value)
{
    expression.SetVariableValue(name, value, false, VornExpression());
}

// Creates a widget from the definition under the parent with a copy of the expression; -1 without a UI.
int CreateFromDefinition(const char* definition, int parent, const VornExpression& expression)
{
    VornUIInterface* ui = VornUIInterface::GetCurrentInstance();
    if (!ui) {
        return -1;
    }
    NamedProperties properties;
    properties.Set<std::string>("WidgetDefinitionName", definition);
    properties.Set<int>("Parent", parent);
    properties.Set<VornExpression>("Expression", expression);
    return ui->CreateWidgetFromDefinition(properties);
}

// The bound animatable as the first of the edited types it is; none when it is of another type.
EditedAnimatable FindEditedType(AnimatableBase* animatable)
{
    // Stays monostate until one cast succeeds; once filled, later types are not tried, so the
    // first type in the list that matches wins.
    EditedAnimatable edited;
    // A template lambda's T cannot be named at the call, so each call passes a null Animatable<T>*
    // whose type carries T.
    auto tryType = [&]<typename T>(Animatable<T>*) {
        if (std::holds_alternative<std::monostate>(edited)) {
            if (auto* typed = dynamic_cast<Animatable<T>*>(animatable)) {
                edited = typed;
            }
        }
    };
    tryType(static_cast<Animatable<float>*>(nullptr));
    tryType(static_cast<Animatable<FloatInterval>*>(nullptr));
    tryType(static_cast<Animatable<Vector2>*>(nullptr));
    tryType(static_cast<Animatable<Vector2Interval>*>(nullptr));
    tryType(static_cast<Animatable<int>*>(nullptr));
    tryType(static_cast<Animatable<IntVector2>*>(nullptr));
    tryType(static_cast<Animatable<IntVector3>*>(nullptr));
    return edited;
}

// Calls the action with the typed animatable, or answers the fallback when nothing editable is bound.
template <typename Result, typename Action>
Result VisitEditedAnimatable(const EditedAnimatable& edited, Result fallback, Action&& action)
{
    // std::visit instantiates the lambda once per alternative, and if constexpr keeps the action
    // out of the monostate branch, where there is no pointer to dereference.
    return std::visit(
        [&]<typename Pointer>(Pointer typed) -> Result {
            if constexpr (std::is_same_v<Pointer, std::monostate>) {
                return fallback;
            } else {
                return action(*typed);
            }
        },
        edited);
}

bool IsMarkSpaceProperty(const std::string& name)
{
    // An exact, case-sensitive comparison with each of the four names.
    return std::any_of(std::begin(MARK_SPACE_PROPERTIES), std::end(MARK_SPACE_PROPERTIES),
                       [&name](const char* candidate) { return name == candidate; });
}

const DimensionColors& ColorsOfDimension(int dimension)
{
    // Negative indexes and indexes 4 and up share OTHER_DIMENSION_COLORS.
    const int known = static_cast<int>(std::size(DIMENSION_COLORS));
    return dimension >= 0 && dimension < known ? DIMENSION_COLORS[dimension] : OTHER_DIMENSION_COLORS;
}

} // namespace

WidgetClassDefaults& Vector2AnimatableEditorWidget::RegisterClassDefaults(const std::string& className,
                                                                          WidgetClassDefaults& record)
{
    // The container's defaults come first, so the rows and the two overrides below are laid over
    // them.
    ContainerWidget::RegisterClassDefaults(className, record);
    for (const UIPropertyRow& row : ANIMATABLE_EDITOR_PROPERTIES) {
        RegisterWidgetPropertyFromRow(row, className, record);
    }
    record.defaults.Set<int>("BorderThickness", 0);
    record.defaults.Set<float>("TintGradient", ANIMATABLE_EDITOR_TINT_GRADIENT);
    return record;
}

Vector2AnimatableEditorWidget::Vector2AnimatableEditorWidget(const std::string& name, BaseWidget* parent)
    : ContainerWidget(name, *FindWidgetClassDefaults(ANIMATABLE_EDITOR_CLASS_NAME), parent,
                      UI_WIDGET_TYPE_ANIMATABLE_EDITOR)
{
    // The tint gradient is also stored on the own properties of the focused, selected and disabled
    // states, so reading it in those states gives the class value.
    for (UIState state : {UI_STATE_FOCUSED, UI_STATE_SELECTED, UI_STATE_DISABLED}) {
        GetPropertyStore().GetOwnStateProperties(state).Set<float>("TintGradient", ANIMATABLE_EDITOR_TINT_GRADIENT);
    }
    // The children exist before any bounds or data source arrive, since SetBounds and
    // DataSourceCallback read m_graphGroup.
    MakeChildren();
}

void Vector2AnimatableEditorWidget::MakeChildren()
{
    m_topGroup = MakeChild("Top", DOCKING_STYLE_TOP, Vector2(100.0f, 24.0f), 0.0f);
    m_timelineAreaGroup = MakeChild("TimelineArea", DOCKING_STYLE_BOTTOM, Vector2(100.0f, 20.0f), 0.0f);
    m_valueAreaGroup = MakeChild("ValueArea", DOCKING_STYLE_LEFT, Vector2(32.0f, 10.0f), 0.0f);
    // The graph is docked as fill and made last; it alone gets a right margin.
    m_graphGroup = MakeChild("Graph", DOCKING_STYLE_FILL, Vector2(100.0f, 10.0f), 10.0f);
}

BasicWidget* Vector2AnimatableEditorWidget::MakeChild(const std::string& suffix, UIDockingStyle docking,
                                                      const Vector2& size, float marginRight)
{
    auto* child = new BasicWidget(GetName() + suffix, this);
    TakeAsPart(*child);
    NamedProperties properties;
    properties.Set<UIDockingStyle>("DockingStyle", docking);
    properties.Set<Vector2>("Size", size);
    // A margin of 0 is left unset, so only the graph gets one.
    if (marginRight != 0.0f) {
        properties.Set<float>("ExteriorMarginRight", marginRight);
    }
    child->SetProperties(properties, false);
    AddDynamicChild(child);
    return child;
}

void Vector2AnimatableEditorWidget::SetBounds(const AABB2& bounds)
{
    // Marked stale because the graph's bounds move with the widget's, and marks built from the old
    // bounds would sit in the wrong place.
    m_marksStale = true;
    BaseWidget::SetBounds(bounds);
    // After the base call, so the buttons are placed from the graph's bounds as they stand after
    // it.
    LayOutDimensionButtons();
}

// Rebinding leaves marks and a hovered index of the earlier animatable behind; both are dropped so that
// nothing reads them against the new one.
void Vector2AnimatableEditorWidget::DataSourceCallback(const std::string& name, DataSource* dataSource)
{
    // Only a property named DataSource, in any letter case, binds; every other name goes straight
    // to the base.
    if (CompareStringsCaseInsensitive(name, "DataSource") == 0) {
        // A source of another kind leaves the bound animatable as it was; the base callback below
        // still runs.
        if (auto* source = dynamic_cast<AnimatableDataSource*>(dataSource)) {
            m_animatable = source->m_animatable;
            m_edited = FindEditedType(m_animatable);
            m_marksStale = true;
            m_hoveredKeyFrame = -1;
            // An animatable of none of the seven types stays bound as m_animatable with m_edited
            // empty: key frame counts come from it, but values read as fallbacks.
            if (std::holds_alternative<std::monostate>(m_edited)) {
                ConsolePrintfColored(ConsoleColors::ERROR_RED, "%s", NOT_AN_ANIMATABLE_SOURCE_MESSAGE);
            } else {
                LayOutDimensionButtons();
            }
        }
    }
    BaseWidget::DataSourceCallback(name, dataSource);
}

void Vector2AnimatableEditorWidget::FloatCallback(const std::string& name, float /*value*/)
{
    // Only the four range and timeline names mark the marks stale; the new value is read from the
    // properties when the marks are next built.
    if (IsMarkSpaceProperty(name)) {
        m_marksStale = true;
    }
}

int Vector2AnimatableEditorWidget::GetNumberOfDimensions() const
{
    // 1 when nothing editable is bound, so one dimension button is laid out and the X key still
    // selects a valid dimension.
    return VisitEditedAnimatable(m_edited, 1, []<typename T>(Animatable<T>&) { return KeyFrameDimensions<T>::COUNT; });
}

bool Vector2AnimatableEditorWidget::IsValidDimensionIndex(int dimension) const
{
    return dimension >= 0 && dimension < GetNumberOfDimensions();
}

int Vector2AnimatableEditorWidget::GetNumberOfKeyFrames() const
{
    return m_animatable ? m_animatable->GetKeyFrameCount() : 0;
}

Vector2 Vector2AnimatableEditorWidget::GetValueRangeForFrameIndex(int frame, int dimension) const
{
    // (0,0) when nothing editable is bound.
    return VisitEditedAnimatable(m_edited, Vector2(0.0f, 0.0f), [&]<typename T>(Animatable<T>& animatable) {
        // An index the type lacks is reported, and the read goes on: the scalars ignore the index,
        // the two-dimension types read y for any index but 0, and IntVector3 reads z for any index
        // above 1.
        if (!HasDimension<T>(dimension)) {
            VORN_ERROR(RANGE_GET_CAPTION, RANGE_GET_MESSAGE);
        }
        return KeyFrameDimensions<T>::Range(animatable.GetValueAtIndex(frame, nullptr, 0), dimension);
    });
}

bool Vector2AnimatableEditorWidget::SetValueRangeForFrameIndex(const Vector2& range, int frame, int dimension)
{
    // Checked against the bound type's dimension count, which is 1 with nothing bound.
    VORN_ASSERT_AS(IsValidDimensionIndex(dimension), RANGE_SET_CONDITION, RANGE_SET_CAPTION,
                   Stringf(RANGE_SET_FORMAT, dimension));
    return VisitEditedAnimatable(m_edited, false, [&]<typename T>(Animatable<T>& animatable) {
        // Read, modify, write: the whole value is read, one dimension's range is stored into it
        // and the whole value is written back, so the other dimensions keep theirs; IntVector2
        // (5,6) with range (2.9,7) in dimension 0 becomes (2,6).
        T value = animatable.GetValueAtIndex(frame, nullptr, 0);
        KeyFrameDimensions<T>::Store(value, range, dimension);
        return animatable.SetValueAtIndex(frame, value);
    });
}

float Vector2AnimatableEditorWidget::SnapValue(float value) const
{
    // A function-local static: the id is looked up on the first call and shared by every instance
    // afterwards.
    static const PropertyId s_snapId = GetPropertyId("KeyFrameEditorSnapMin");
    const float snap = ReadProperty<float>(s_snapId);
    // A snap of 0 or less, or NaN, leaves the value as it is.
    if (snap > 0.0f) {
        // Rounds to the nearest multiple, halves upward: with a snap of 0.25, 0.6 gives floor(2.4
        // + 0.5) = 2, so 0.5, and -0.125 gives floor(0) = 0.
        return std::floor(value / snap + 0.5f) * snap;
    }
    return value;
}

void Vector2AnimatableEditorWidget::RebuildKeyFrameMarks()
{
    // With nothing bound, the marks and the stale flag are left as they were.
    if (!m_animatable) {
        return;
    }
    static const PropertyId s_timelineMinId = GetPropertyId("KeyFrameEditorTimelineFloatMin");
    static const PropertyId s_timelineMaxId = GetPropertyId("KeyFrameEditorTimelineFloatMax");
    KeyFrameMarkSpace space;
    space.graph = m_graphGroup->GetAnimatedBounds();
    // Grown before the marks are made, so every key frame's range lies within the value axis the
    // marks are scaled to.
    GrowValueRange(space);
    // The time axis starts at the timeline's start or at 0, whichever is earlier: a start of 0.5
    // gives 0, and a start of -1 gives -1.
    space.timelineStart = std::min(static_cast<double>(ReadProperty<float>(s_timelineMinId)), 0.0);
    // It ends at the timeline's end or at the duration, whichever is later: a timeline end of 1
    // with a duration of 3 gives 3.
    space.timelineEnd =
        std::max(static_cast<double>(ReadProperty<float>(s_timelineMaxId)), m_animatable->GetDuration());

    // Rebuilt as one row per dimension with one mark per key frame, indexed [dimension][frame];
    // SyncMarksWithAnimatable checks exactly this shape.
    m_keyFrameMarks.clear();
    const int dimensions = GetNumberOfDimensions();
    const int frames = GetNumberOfKeyFrames();
    for (int dimension = 0; dimension < dimensions; ++dimension) {
        std::vector<KeyFrameMark>& marks = m_keyFrameMarks.emplace_back();
        marks.reserve(frames);
        for (int frame = 0; frame < frames; ++frame) {
            marks.push_back(ComputeKeyFrameMark(frame, dimension, space));
        }
    }
    // Only a full rebuild clears the flag; UpdateHoveredKeyFrame starts no new hover while it is
    // set.
    m_marksStale = false;
}

// Straight into the instance properties: the range only grows here, and the callback would make the marks
// being built stale.
void Vector2AnimatableEditorWidget::GrowValueRange(KeyFrameMarkSpace& space)
{
    static const PropertyId s_rangeMinId = GetPropertyId("KeyFrameEditorRangeFloatMin");
    static const PropertyId s_rangeMaxId = GetPropertyId("KeyFrameEditorRangeFloatMax");
    // The range starts from the properties and only grows: a key frame whose range reaches past an
    // edge pushes that edge out, never in.
    space.rangeMin = ReadProperty<float>(s_rangeMinId);
    space.rangeMax = ReadProperty<float>(s_rangeMaxId);
    NamedProperties& own = GetPropertyStore().GetOwnProperties();
    const int dimensions = GetNumberOfDimensions();
    const int frames = GetNumberOfKeyFrames();
    for (int dimension = 0; dimension < dimensions; ++dimension) {
        for (int frame = 0; frame < frames; ++frame) {
            const Vector2 range = GetValueRangeForFrameIndex(frame, dimension);
            // With range properties 0 and 1 and a key frame at (-0.5, 1.5), both the space and the
            // properties end with -0.5 and 1.5.
            if (range.x < space.rangeMin) {
                space.rangeMin = range.x;
                own.Set<float>("KeyFrameEditorRangeFloatMin", space.rangeMin);
            }
            if (range.y > space.rangeMax) {
                space.rangeMax = range.y;
                own.Set<float>("KeyFrameEditorRangeFloatMax", space.rangeMax);
            }
        }
    }
    // The snap is rewritten on every rebuild, replacing a value entered in the panel: the range
    // above gives 2 / 100 = 0.02, and a range of 500 gives 5, held to 1.
    own.Set<float>("KeyFrameEditorSnapMin",
                   std::min((space.rangeMax - space.rangeMin) / SNAP_DIVISIONS_OF_RANGE, 1.0f));
}

KeyFrameMark Vector2AnimatableEditorWidget::ComputeKeyFrameMark(int frame, int dimension,
                                                                const KeyFrameMarkSpace& space) const
{
    // The mark takes the key frame's time and its range in the given dimension; MakeKeyFrameMark
    // places it in the space.
    return MakeKeyFrameMark(frame, m_animatable->GetTimeAtIndex(frame), GetValueRangeForFrameIndex(frame, dimension),
                            space);
}

void Vector2AnimatableEditorWidget::LayOutDimensionButtons()
{
    const AABB2 graph = m_graphGroup->GetAnimatedBounds();
    const float left = graph.minX;
    // The row sits BUTTON_ROW_RISE above the graph's minY.
    const float top = graph.minY - BUTTON_ROW_RISE;
    const int dimensions = GetNumberOfDimensions();

    m_dimensionButtons.clear();
    for (int dimension = 0; dimension < dimensions; ++dimension) {
        DimensionButton button;
        button.dimension = dimension;
        // With the graph's minX at 40 and minY at 100, two dimensions give buttons (40,80)-(56,96)
        // and (60,80)-(76,96).
        const float x = left + BUTTON_STRIDE * static_cast<float>(dimension);
        button.bounds = AABB2(x, top, x + BUTTON_SIZE, top + BUTTON_SIZE);
        button.centre = button.bounds.GetCenter();
        // Dimensions past the fourth are labelled '?'.
        button.label = dimension < static_cast<int>(std::size(DIMENSION_LABELS)) ? DIMENSION_LABELS[dimension]
                                                                                 : OTHER_DIMENSION_LABEL;
        button.color = GetDimensionColor(dimension);
        m_dimensionButtons.push_back(button);
    }
    // With end = 80 from that example, the source button spans x 120 to 256 and the edit button x
    // 276 to 326, at the same height as the dimension buttons.
    const float end = left + BUTTON_STRIDE * static_cast<float>(dimensions);
    m_sourceButtonBounds =
        AABB2(end + SOURCE_BUTTON_GAP, top, end + SOURCE_BUTTON_GAP + SOURCE_BUTTON_WIDTH, top + BUTTON_SIZE);
    m_editButtonBounds =
        AABB2(end + EDIT_BUTTON_GAP, top, end + EDIT_BUTTON_GAP + EDIT_BUTTON_WIDTH, top + BUTTON_SIZE);
}

Rgba Vector2AnimatableEditorWidget::GetDimensionColor(int dimension) const
{
    Rgba color = ColorsOfDimension(dimension).marker;
    color.a = dimension == m_currentDimension ? CURRENT_DIMENSION_ALPHA : OTHER_DIMENSION_ALPHA;
    return color;
}

Rgba Vector2AnimatableEditorWidget::GetDimensionCurveColor(int dimension) const
{
    Rgba color = ColorsOfDimension(dimension).curve;
    color.a = dimension == m_currentDimension ? CURRENT_DIMENSION_ALPHA : OTHER_DIMENSION_ALPHA;
    return color;
}

void Vector2AnimatableEditorWidget::FireChangedEvent()
{
    FireWidgetEventWithPointer("KeyFrameEditorChangedEvent", "", NamedProperties());
}

bool Vector2AnimatableEditorWidget::HandlePointerMoveEvent(const Vector2& point)
{
    if (!IsVisible()) {
        return false;
    }
    // While the edit panel is open, the panel's children get the move, and the graph neither
    // hovers nor drags.
    if (m_interactionMode == EDITOR_MODE_EDIT_PANEL) {
        return ContainerWidget::HandlePointerMoveEvent(point);
    }
    return RoutePointerMoveToOwnSpace(point, [this](const Vector2& local) { return TrackPointer(local); });
}

bool Vector2AnimatableEditorWidget::TrackPointer(const Vector2& point)
{
    // Focus follows the pointer first; an editor still without focus afterwards leaves the move
    // unhandled, so only the focused editor hovers or drags.
    if (!FollowPointerWithFocus(point) || !HasFocus()) {
        return false;
    }
    // The marks are brought in step first, since the hover lookup indexes them by the current
    // dimension and the hovered key frame.
    SyncMarksWithAnimatable();
    // Depending on the mode, the move either updates the hover or drags the hovered key frame by
    // its travel from m_dragAnchor.
    FollowKeyFramePointer(
        point, m_interactionMode, m_dragAnchor, [this](const Vector2& at) { UpdateHoveredKeyFrame(at); },
        [this](const Vector2& travel) { return DragKeyFrame(travel); });
    return true;
}

void Vector2AnimatableEditorWidget::UpdateHoveredKeyFrame(const Vector2& point)
{
    // When the current dimension has no row (marks never built, or fewer rows than dimensions),
    // nothing can be hovered.
    if (!IsValidDimensionIndex(m_currentDimension) || m_currentDimension >= static_cast<int>(m_keyFrameMarks.size())) {
        ClearHoveredKeyFrame();
        return;
    }
    std::vector<KeyFrameMark>& marks = m_keyFrameMarks[m_currentDimension];
    // While the pointer stays inside the hovered mark's hit box, the hover and its anchor are
    // kept, so a small move does not reset the drag origin.
    if (m_hoveredKeyFrame >= 0 && marks[m_hoveredKeyFrame].hitBox.IsPointInside(point)) {
        return;
    }
    ClearHoveredKeyFrame();
    // Stale marks may sit where the key frames no longer are, so no new hover starts until they
    // are rebuilt.
    if (m_marksStale) {
        return;
    }
    if (KeyFrameMark* mark = FindKeyFrameMarkAt(marks, point)) {
        mark->highlighted = true;
        m_hoveredKeyFrame = mark->index;
        // The anchor starts where the hover began; a press moves it to the press point.
        m_dragAnchor = point;
    }
}

void Vector2AnimatableEditorWidget::ClearHoveredKeyFrame()
{
    // Highlights are cleared in every dimension's row, not only the current one, and only where
    // the row is long enough for the index.
    if (m_hoveredKeyFrame >= 0) {
        for (std::vector<KeyFrameMark>& marks : m_keyFrameMarks) {
            if (m_hoveredKeyFrame < static_cast<int>(marks.size())) {
                marks[m_hoveredKeyFrame].highlighted = false;
            }
        }
    }
    m_hoveredKeyFrame = -1;
}

void Vector2AnimatableEditorWidget::SyncMarksWithAnimatable()
{
    // After rebinding to a type with fewer dimensions, a current dimension of 1 falls back to 0.
    if (!IsValidDimensionIndex(m_currentDimension)) {
        m_currentDimension = 0;
    }
    // With nothing bound, the marks stay as they are, but nothing stays hovered.
    if (!m_animatable) {
        ClearHoveredKeyFrame();
        return;
    }
    const int frames = GetNumberOfKeyFrames();
    // Out of step when the row count differs from the dimension count, or any row's length from
    // the key frame count: rows of 4 after a fifth key frame is added elsewhere trigger a rebuild.
    // Moved positions with unchanged counts are left to the stale flag.
    const bool outOfStep = static_cast<int>(m_keyFrameMarks.size()) != GetNumberOfDimensions() ||
                           std::any_of(m_keyFrameMarks.begin(), m_keyFrameMarks.end(), [frames](const auto& marks) {
                               return static_cast<int>(marks.size()) != frames;
                           });
    if (outOfStep) {
        RebuildKeyFrameMarks();
    }
    // A hovered index past the last key frame, after removals, is dropped: index 4 with 4 key
    // frames is cleared.
    if (m_hoveredKeyFrame >= frames) {
        ClearHoveredKeyFrame();
    }
}

bool Vector2AnimatableEditorWidget::HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra)
{
    // Only the focused editor takes input; focus follows the pointer in TrackPointer.
    if (!HasFocus()) {
        return false;
    }
    // The event carries no point, so the frame's pointer position serves every hit test below.
    const Vector2 pointer = GetContext().GetFrame().pointerPosition;
    // While the edit panel is open, every input goes to the children, the command keys included.
    if (m_interactionMode == EDITOR_MODE_EDIT_PANEL) {
        return ContainerWidget::HandleInputEvent(kind, key, handledBy, extra);
    }
    // Synced before handling, so the hovered index the branches below read names an existing key
    // frame.
    SyncMarksWithAnimatable();
    // Command keys are tried first, whether or not a key frame is hovered.
    if (kind == INPUT_EVENT_KEYDOWN && HandleCommandKey(key)) {
        return true;
    }
    // The hover chooses the branch: with nothing hovered the press, release and click act on the
    // graph and the buttons; with a key frame hovered they act on it.
    const InputOutcome outcome =
        m_hoveredKeyFrame < 0 ? HandleInputOffKeyFrames(kind, key, pointer) : HandleInputOnKeyFrame(kind, key, pointer);
    // A release over a button or off the graph ends a press or drag as well.
    if (kind == INPUT_EVENT_KEYUP && key == KEY_LEFT_MOUSE_BUTTON) {
        EndPointerGesture();
    }
    // Three outcomes: TAKEN names this editor in handledBy, CONSUMED answers true without naming
    // it, and PASSED_ON lets the container's children try.
    if (outcome == InputOutcome::TAKEN) {
        handledBy = this;
    }
    if (outcome != InputOutcome::PASSED_ON) {
        return true;
    }
    return ContainerWidget::HandleInputEvent(kind, key, handledBy, extra);
}

void Vector2AnimatableEditorWidget::OnPointerGestureEnded()
{
    // EndKeyFrameGesture gets the mode and the anchor and ends the press or drag with them.
    EndKeyFrameGesture(m_interactionMode, m_dragAnchor);
}

// The dimension keys select and let the key go on; a dimension the animatable lacks is not taken.
bool Vector2AnimatableEditorWidget::HandleCommandKey(int key)
{
    // X selects dimension 0 without a check, since every bound type has it; Y needs a second
    // dimension.
    if (key == KEY_SELECT_X) {
        m_currentDimension = 0;
    } else if (key == KEY_SELECT_Y && IsValidDimensionIndex(1)) {
        m_currentDimension = 1;
    } else if (key == KEY_EDIT_SOURCE) {
        return FireEditSourceEvent();
    } else if (key == KEY_EDIT_PANEL) {
        return OpenEditPanel();
    }
    return false;
}

Vector2AnimatableEditorWidget::InputOutcome Vector2AnimatableEditorWidget::HandleInputOffKeyFrames(int kind, int key,
                                                                                                   const Vector2& point)
{
    const bool leftButton = key == KEY_LEFT_MOUSE_BUTTON;
    // Within the graph no button is tested; a release over the graph adds a key frame only after a
    // press that began on the graph while idle.
    if (m_graphGroup->ContainsPoint(point)) {
        if (kind == INPUT_EVENT_KEYDOWN && leftButton && m_interactionMode == EDITOR_MODE_IDLE) {
            m_interactionMode = EDITOR_MODE_GRAPH_PRESSED;
            BeginPointerGesture();
            return InputOutcome::TAKEN;
        }
        // A release after a key frame press or drag, which set another mode, resets to idle and
        // passes on without adding.
        if (kind == INPUT_EVENT_KEYUP && leftButton) {
            const bool pressed = m_interactionMode == EDITOR_MODE_GRAPH_PRESSED;
            m_interactionMode = EDITOR_MODE_IDLE;
            if (pressed) {
                AddKeyFrameAtPointer(point);
                return InputOutcome::TAKEN;
            }
        }
        return InputOutcome::PASSED_ON;
    }
    // Outside the graph, the buttons are tested by the point alone, for any event kind and key.
    for (const DimensionButton& button : m_dimensionButtons) {
        if (button.bounds.IsPointInside(point)) {
            m_currentDimension = button.dimension;
            return InputOutcome::CONSUMED;
        }
    }
    if (m_sourceButtonBounds.IsPointInside(point)) {
        FireEditSourceEvent();
        return InputOutcome::CONSUMED;
    }
    // When the panel fails to open, the event goes on to the container.
    if (m_editButtonBounds.IsPointInside(point) && OpenEditPanel()) {
        return InputOutcome::CONSUMED;
    }
    return InputOutcome::PASSED_ON;
}

Vector2AnimatableEditorWidget::InputOutcome Vector2AnimatableEditorWidget::HandleInputOnKeyFrame(int kind, int key,
                                                                                                 const Vector2& point)
{
    // GetHoveredKeyFrameAction maps the event to one action on the hovered key frame; NONE leaves
    // it to the container.
    switch (GetHoveredKeyFrameAction(kind, key)) {
    case HoveredKeyFrameAction::PRESS:
        // A press during another press, drag or graph press is passed on and changes nothing.
        if (m_interactionMode != EDITOR_MODE_IDLE) {
            return InputOutcome::PASSED_ON;
        }
        m_interactionMode = EDITOR_MODE_KEY_FRAME_PRESSED;
        // The anchor moves to the press point, so the drag's travel counts from where the button
        // went down.
        m_dragAnchor = point;
        BeginPointerGesture();
        break;
    case HoveredKeyFrameAction::RELEASE:
        m_interactionMode = EDITOR_MODE_IDLE;
        // A release clears the anchor, while the key frame stays hovered.
        m_dragAnchor = Vector2(0.0f, 0.0f);
        break;
    case HoveredKeyFrameAction::REMOVE:
        // Deleting clears the hover; the next move hovers whatever is under the pointer.
        DeleteHoveredKeyFrame();
        break;
    case HoveredKeyFrameAction::WIDEN:
        AdjustKeyFrameRange(WHEEL_RANGE_SHARE);
        break;
    case HoveredKeyFrameAction::NARROW:
        AdjustKeyFrameRange(-WHEEL_RANGE_SHARE);
        break;
    case HoveredKeyFrameAction::NONE:
        return InputOutcome::PASSED_ON;
    }
    return InputOutcome::TAKEN;
}

void Vector2AnimatableEditorWidget::OnAnimatableChanged()
{
    // Every change made from the graph or the wheel ends here: the marks are rebuilt at once
    // rather than marked stale, and then the changed event fires.
    RebuildKeyFrameMarks();
    FireChangedEvent();
}

// The time is the pointer's share of the graph's width itself: the timeline properties do not enter.
bool Vector2AnimatableEditorWidget::AddKeyFrameAtPointer(const Vector2& point)
{
    const AABB2 graph = m_graphGroup->GetAnimatedBounds();
    // No key frame is added over a hovered one, nor on a graph without area.
    if (m_hoveredKeyFrame != -1 || !HasGraphArea(graph)) {
        return false;
    }
    static const PropertyId s_rangeMinId = GetPropertyId("KeyFrameEditorRangeFloatMin");
    static const PropertyId s_rangeMaxId = GetPropertyId("KeyFrameEditorRangeFloatMax");
    const Vector2 fraction = GetGraphFractionAt(graph, point);
    const float rangeMin = ReadProperty<float>(s_rangeMinId);
    const float rangeMax = ReadProperty<float>(s_rangeMaxId);
    // With a range of 0 to 10 and fraction.y at 0.25, the value is 0 + 10 * 0.75 = 7.5 before
    // snapping, and a fraction.x of 0.4 inserts it at time 0.4.
    const float value = SnapValue(rangeMin + (rangeMax - rangeMin) * (1.0f - fraction.y));
    // With no data source set, ApplyDataSourcePath runs before m_edited is read.
    if (!GetDataSource()) {
        ApplyDataSourcePath();
    }
    const bool inserted = VisitEditedAnimatable(m_edited, false, [&]<typename T>(Animatable<T>& animatable) {
        return animatable.InsertKeyFrame(KeyFrameValueFromNumber<T>(value), fraction.x, false);
    });
    // Insertion fails both when nothing editable is bound and when InsertKeyFrame refuses; either
    // way the same error is printed.
    if (!inserted) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "%s", NOTHING_TO_ADD_TO_MESSAGE);
        return false;
    }
    OnAnimatableChanged();
    return true;
}

// The new time stays within the time axis, which runs to the duration when that is longer than the
// timeline: clamped to the timeline alone, a key frame beyond it would jump back at the least move.
bool Vector2AnimatableEditorWidget::DragKeyFrame(const Vector2& delta)
{
    const AABB2 graph = m_graphGroup->GetAnimatedBounds();
    // Needs a hovered key frame, a bound animatable and a graph with area, since the travel is
    // divided by the graph's size.
    if (m_hoveredKeyFrame < 0 || !m_animatable || !HasGraphArea(graph)) {
        return false;
    }
    static const PropertyId s_rangeMinId = GetPropertyId("KeyFrameEditorRangeFloatMin");
    static const PropertyId s_rangeMaxId = GetPropertyId("KeyFrameEditorRangeFloatMax");
    static const PropertyId s_timelineMinId = GetPropertyId("KeyFrameEditorTimelineFloatMin");
    static const PropertyId s_timelineMaxId = GetPropertyId("KeyFrameEditorTimelineFloatMax");
    const Vector2 size = graph.GetSize();
    const float rangeMin = ReadProperty<float>(s_rangeMinId);
    const float rangeMax = ReadProperty<float>(s_rangeMaxId);
    const float timelineMin = ReadProperty<float>(s_timelineMinId);
    const float timelineMax = ReadProperty<float>(s_timelineMaxId);
    // The travel is scaled from the graph's size to the spans of the properties: 20 units of a
    // height of 200, with a value range of 0 to 10, give a value step of 1.
    const float valueStep = delta.y / size.y * std::abs(rangeMax - rangeMin);
    // Likewise, 50 units of a width of 500, with a timeline of 0 to 2, give a time step of 0.2;
    // std::abs leaves the step's sign to the travel alone when min exceeds max.
    const double timeStep = static_cast<double>(delta.x / size.x * std::abs(timelineMax - timelineMin));

    const int frame = m_hoveredKeyFrame;
    const double axisEnd = std::max(static_cast<double>(timelineMax), m_animatable->GetDuration());
    const double time = DragKeyFrameTime(m_animatable->GetTimeAtIndex(frame), timeStep, axisEnd);
    // The current dimension's range is shifted by the value step within the value range
    // properties.
    const Vector2 range =
        ShiftKeyFrameRange(GetValueRangeForFrameIndex(frame, m_currentDimension), valueStep, rangeMin, rangeMax);
    // Both the time and the value are attempted; either one succeeding counts as a change and
    // rebuilds the marks once.
    const bool moved = m_animatable->SetTimeAtIndex(frame, time);
    const bool changed =
        SetValueRangeForFrameIndex(Vector2(SnapValue(range.x), SnapValue(range.y)), frame, m_currentDimension);
    if (moved || changed) {
        OnAnimatableChanged();
    }
    return moved || changed;
}

bool Vector2AnimatableEditorWidget::AdjustKeyFrameRange(float fraction)
{
    if (m_hoveredKeyFrame < 0 || !m_animatable) {
        return false;
    }
    static const PropertyId s_rangeMinId = GetPropertyId("KeyFrameEditorRangeFloatMin");
    static const PropertyId s_rangeMaxId = GetPropertyId("KeyFrameEditorRangeFloatMax");
    const float rangeMin = ReadProperty<float>(s_rangeMinId);
    const float rangeMax = ReadProperty<float>(s_rangeMaxId);
    // With a value range of 0 to 10, one notch gives a step of 0.1, which is passed to
    // WidenKeyFrameRange with the range bounds; a negative share narrows.
    const float step = std::abs(rangeMax - rangeMin) * fraction;
    const Vector2 range =
        WidenKeyFrameRange(GetValueRangeForFrameIndex(m_hoveredKeyFrame, m_currentDimension), step, rangeMin, rangeMax);
    const bool changed = SetValueRangeForFrameIndex(Vector2(SnapValue(range.x), SnapValue(range.y)), m_hoveredKeyFrame,
                                                    m_currentDimension);
    if (changed) {
        OnAnimatableChanged();
    }
    return changed;
}

bool Vector2AnimatableEditorWidget::DeleteHoveredKeyFrame()
{
    // Nothing is cleared when the removal is refused.
    if (m_hoveredKeyFrame < 0 || !m_animatable || !m_animatable->RemoveKeyFrame(m_hoveredKeyFrame)) {
        return false;
    }
    // Cleared before the rebuild, since the index now names the following key frame or none.
    m_hoveredKeyFrame = -1;
    OnAnimatableChanged();
    return true;
}

bool Vector2AnimatableEditorWidget::FireEditSourceEvent()
{
    if (!GetDataSource()) {
        ApplyDataSourcePath();
    }
    NamedProperties properties;
    // The pointer is null when nothing is bound; it is passed as it stands.
    properties.Set<AnimatableBase*>("Animatable", m_animatable);
    return FireWidgetEventWithPointer("KeyFrameEditorEditSourceEvent", "", properties);
}

std::string Vector2AnimatableEditorWidget::MakeEventName(const char* format) const
{
    // Handle 7 with MIN_CHANGED_FORMAT gives "AnimatableEditorWidgetMinChanged7", so each editor's
    // panel talks to its own events.
    return Stringf(format, GetHandle());
}

// The mode is entered only once a panel stands: without the definition, or when making the panel fails,
// the graph goes on reacting.
bool Vector2AnimatableEditorWidget::OpenEditPanel()
{
    // Opening is refused when the panel is already open, and when no active layout defines the
    // panel.
    if (m_interactionMode == EDITOR_MODE_EDIT_PANEL ||
        !FindWidgetDefinitionInActiveLayouts(EDIT_PANEL_DEFINITION, GetExpressionContext())) {
        return false;
    }
    static const PropertyId s_rangeMinId = GetPropertyId("KeyFrameEditorRangeFloatMin");
    static const PropertyId s_rangeMaxId = GetPropertyId("KeyFrameEditorRangeFloatMax");
    static const PropertyId s_snapId = GetPropertyId("KeyFrameEditorSnapMin");
    const std::string minChanged = MakeEventName(MIN_CHANGED_FORMAT);
    const std::string maxChanged = MakeEventName(MAX_CHANGED_FORMAT);
    const std::string gridChanged = MakeEventName(GRID_CHANGED_FORMAT);
    const std::string panelClosed = MakeEventName(PANEL_CLOSED_FORMAT);
    // Registered before the panel is made, since the panel receives these names to fire.
    RegisterEvent(minChanged, this, &Vector2AnimatableEditorWidget::OnMinChanged);
    RegisterEvent(maxChanged, this, &Vector2AnimatableEditorWidget::OnMaxChanged);
    RegisterEvent(panelClosed, this, &Vector2AnimatableEditorWidget::OnEditPanelClosed);
    RegisterEvent(gridChanged, this, &Vector2AnimatableEditorWidget::OnGridChanged);

    // The panel reads its start values and event names from this expression; the three numbers are
    // formatted with %g.
    VornExpression expression;
    expression.ParseFormatString(EDIT_PANEL_EXPRESSION_FORMAT);
    SetExpressionValue(expression, "NAME", Stringf("%d", GetHandle()));
    SetExpressionValue(expression, "MIN", Stringf("%g", ReadProperty<float>(s_rangeMinId)));
    SetExpressionValue(expression, "MIN_CHANGED_EVENT", minChanged);
    SetExpressionValue(expression, "MAX", Stringf("%g", ReadProperty<float>(s_rangeMaxId)));
    SetExpressionValue(expression, "MAX_CHANGED_EVENT", maxChanged);
    SetExpressionValue(expression, "SNAP_MIN", Stringf("%g", ReadProperty<float>(s_snapId)));
    SetExpressionValue(expression, "SNAP_MIN_CHANGED_EVENT", gridChanged);
    SetExpressionValue(expression, "CLOSE_EVENT", panelClosed);
    SetExpressionValue(expression, "DESTROY_EVENT", MakeEventName(DESTROY_LIST_FORMAT));
    m_editPanelHandle = CreateFromDefinition(EDIT_PANEL_DEFINITION, GetHandle(), expression);
    // A failed creation returns before the mode changes, so the graph keeps reacting.
    if (m_editPanelHandle == -1) {
        return false;
    }
    // The hover is dropped, since the graph reacts to nothing while the panel is open.
    ClearHoveredKeyFrame();
    m_interactionMode = EDITOR_MODE_EDIT_PANEL;
    // Built after the panel exists, since the list widget is looked up by name.
    BuildKeyFrameList();
    return true;
}

void Vector2AnimatableEditorWidget::BuildKeyFrameList()
{
    const std::string timeChanged = MakeEventName(TIME_CHANGED_FORMAT);
    const std::string dataChanged = MakeEventName(DATA_CHANGED_FORMAT);
    const std::string frameRemoved = MakeEventName(FRAME_REMOVED_FORMAT);
    // The destroy event, under the name the panel received as DESTROY_EVENT, fires before new rows
    // are made, so whatever listens on it can drop rows built earlier.
    VornEventSystem::GetInstance().FireEventWithCopy(MakeEventName(DESTROY_LIST_FORMAT), NamedProperties());
    RegisterEvent(timeChanged, this, &Vector2AnimatableEditorWidget::OnTimeChanged);
    RegisterEvent(dataChanged, this, &Vector2AnimatableEditorWidget::OnDataChanged);
    RegisterEvent(frameRemoved, this, &Vector2AnimatableEditorWidget::OnFrameRemoved);

    // The list is looked up only under a VornUIBasic instance, by KeyFrameList followed by the
    // handle; without one, no rows are made.
    BaseWidget* list = dynamic_cast<VornUIBasic*>(VornUIInterface::GetCurrentInstance())
                           ? VornUIBasic::FindWidgetByNameOrHandle(MakeEventName(KEY_FRAME_LIST_FORMAT))
                           : nullptr;
    if (!list) {
        return;
    }
    const int listHandle = list->GetHandle();
    // One expression serves every row: the event names are set once, and the frame, time,
    // dimension and value variables are overwritten before each widget is made from it.
    VornExpression expression;
    expression.ParseFormatString(KEY_FRAME_EXPRESSION_FORMAT);
    SetExpressionValue(expression, "REMOVE_EVENT", frameRemoved);
    SetExpressionValue(expression, "VALUE_CHANGED_EVENT", dataChanged);
    SetExpressionValue(expression, "TIME_CHANGED_EVENT", timeChanged);
    const int dimensions = GetNumberOfDimensions();
    for (int frame = 0; frame < GetNumberOfKeyFrames(); ++frame) {
        SetExpressionValue(expression, "FRAME_INDEX", Stringf("%d", frame));
        SetExpressionValue(expression, "TIME", Stringf("%g", m_animatable->GetTimeAtIndex(frame)));
        const int panel = CreateFromDefinition(DATA_PANEL_DEFINITION, listHandle, expression);
        // Each key frame gets a data panel under the list and, inside it, one line per dimension
        // carrying its index and its range as text.
        for (int dimension = 0; dimension < dimensions; ++dimension) {
            SetExpressionValue(expression, "DIMENSION_INDEX", Stringf("%d", dimension));
            SetExpressionValue(expression, "VALUE", FormatKeyFrameRange(GetValueRangeForFrameIndex(frame, dimension)));
            CreateFromDefinition(DIMENSION_LINE_DEFINITION, panel, expression);
        }
    }
}

bool Vector2AnimatableEditorWidget::StoreEnteredNumber(NamedProperties& args, const char* propertyName)
{
    std::string text;
    if (args.Get<std::string>(ENTERED_TEXT_ARGUMENT, text) != PROPERTY_FETCH_OK) {
        return false;
    }
    // Text after the number is ignored, and text without a number reads 0, which is stored.
    const float value = LeadingFloat(text);
    if (!std::isfinite(value)) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, VALUE_NOT_FINITE_FORMAT, text.c_str());
        return false;
    }
    // Stored straight into the own properties, so the callers mark the marks stale where it
    // matters.
    GetPropertyStore().GetOwnProperties().Set<float>(propertyName, value);
    return true;
}

void Vector2AnimatableEditorWidget::OnMinChanged(NamedProperties& args)
{
    if (StoreEnteredNumber(args, "KeyFrameEditorRangeFloatMin")) {
        m_marksStale = true;
    }
}

void Vector2AnimatableEditorWidget::OnMaxChanged(NamedProperties& args)
{
    if (StoreEnteredNumber(args, "KeyFrameEditorRangeFloatMax")) {
        m_marksStale = true;
    }
}

void Vector2AnimatableEditorWidget::OnGridChanged(NamedProperties& args)
{
    // The snap moves no marks, so nothing is marked stale; the next rebuild of the marks replaces
    // it with a hundredth of the range.
    StoreEnteredNumber(args, "KeyFrameEditorSnapMin");
}

void Vector2AnimatableEditorWidget::OnEditPanelClosed(NamedProperties& /*args*/)
{
    // A close heard outside the panel mode is ignored.
    if (m_interactionMode != EDITOR_MODE_EDIT_PANEL) {
        return;
    }
    // The panel is queued for deletion rather than deleted at once, and only if its handle still
    // names a live widget.
    if (BaseWidget* panel = FindLiveWidgetByHandle(m_editPanelHandle)) {
        VornUIBasic::QueueComponentForDeletion(panel);
    }
    m_editPanelHandle = -1;
    m_interactionMode = EDITOR_MODE_IDLE;
}

void Vector2AnimatableEditorWidget::OnTimeChanged(NamedProperties& /*args*/) {}

// The frame and dimension come from the sender's expression, which may name ones the animatable no longer
// has (the graph changes it while the list stays): they are taken only once checked.
void Vector2AnimatableEditorWidget::OnDataChanged(NamedProperties& args)
{
    std::string text;
    VornExpression sender;
    if (args.Get<std::string>(ENTERED_TEXT_ARGUMENT, text) != PROPERTY_FETCH_OK ||
        args.Get<VornExpression>(SENDER_EXPRESSION_ARGUMENT, sender) != PROPERTY_FETCH_OK) {
        return;
    }
    if (text.size() > LONGEST_VALUE_TEXT) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, VALUE_TEXT_TOO_LONG_FORMAT, text.c_str(),
                             static_cast<int>(LONGEST_VALUE_TEXT));
        return;
    }
    // Both ends must be finite, since the interval reader may give NaN or infinity.
    const FloatInterval interval = ParseFloatInterval(text);
    if (!std::isfinite(interval.min) || !std::isfinite(interval.max)) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, VALUE_NOT_FINITE_FORMAT, text.c_str());
        return;
    }
    // A missing variable reads as 0, which names the first key frame or dimension.
    const int frame = GetExpressionInt(sender, "FRAME_INDEX");
    const int dimension = GetExpressionInt(sender, "DIMENSION_INDEX");
    if (frame < 0 || frame >= GetNumberOfKeyFrames() || !IsValidDimensionIndex(dimension)) {
        return;
    }
    // The edited key frame becomes the hovered one and its dimension the current one, so the
    // graph's hover and current row follow the edit.
    ClearHoveredKeyFrame();
    m_hoveredKeyFrame = frame;
    m_currentDimension = dimension;
    // Snapped with the current snap: with 0.25, text giving (0.6, 1.9) stores (0.5, 2).
    const Vector2 range(SnapValue(interval.min), SnapValue(interval.max));
    if (SetValueRangeForFrameIndex(range, frame, dimension)) {
        // On success the marks and the list are rebuilt, since the rows show values as text and
        // would otherwise keep the old ones; then the changed event fires.
        RebuildKeyFrameMarks();
        BuildKeyFrameList();
        FireChangedEvent();
    }
}

void Vector2AnimatableEditorWidget::OnFrameRemoved(NamedProperties& args)
{
    VornExpression sender;
    if (args.Get<VornExpression>(SENDER_EXPRESSION_ARGUMENT, sender) != PROPERTY_FETCH_OK) {
        return;
    }
    const int frame = GetExpressionInt(sender, "FRAME_INDEX");
    if (frame < 0 || frame >= GetNumberOfKeyFrames()) {
        return;
    }
    // The frame is made the hovered one, because DeleteHoveredKeyFrame removes the hovered key
    // frame.
    ClearHoveredKeyFrame();
    m_hoveredKeyFrame = frame;
    DeleteHoveredKeyFrame();
    // The list is rebuilt after the removal, since the later rows carry frame indexes that no
    // longer match.
    BuildKeyFrameList();
}
