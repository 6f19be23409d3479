#pragma once
// The user interface's small enumerations (widget types, widget states, docking, anchoring, child resizing
// and layout algorithms), their keywords in both directions, and the operations the whole UI shares: a
// point transform, a box blend and texture lookups from text.
//
// Every enumeration is a 32-bit type of its own, so that a property holding one is never taken for an
// int property. Keywords are read without regard to ASCII case and without trimming; each enumeration has
// one keyword table, which its parser and its printer both walk.
#include "Core/Math/AABB2.h"
#include "Core/Math/Alignment.h"
#include "Core/Math/Matrix4.h"
#include "Core/Math/Vector2.h"
#include "Core/Properties/TypedProperty.h"

#include <cstdint>
#include <string>

class Clock;
class Texture;
class XMLNode;

// The widget classes the widget factory builds. Codes outside 0-31 print as "BaseWidget".
enum UIWidgetType : int32_t
{
    UI_WIDGET_TYPE_INVALID = -1,
    UI_WIDGET_TYPE_BUTTON = 0,
    UI_WIDGET_TYPE_LABEL = 1,
    UI_WIDGET_TYPE_WINDOW = 2,
    UI_WIDGET_TYPE_SPINNER = 3,
    UI_WIDGET_TYPE_SLIDER = 4,
    UI_WIDGET_TYPE_CHECKBOX = 5,
    UI_WIDGET_TYPE_GROUP = 6,
    UI_WIDGET_TYPE_SPLITTER = 7,
    UI_WIDGET_TYPE_EDITLINE = 8,
    UI_WIDGET_TYPE_PROGRESS_BAR = 9,
    UI_WIDGET_TYPE_LINE_GRAPH = 10,
    UI_WIDGET_TYPE_PIE_GRAPH = 11,
    UI_WIDGET_TYPE_SCROLLBAR = 12,
    UI_WIDGET_TYPE_SCROLLABLE_REGION = 13,
    UI_WIDGET_TYPE_MENU_BAR = 14,
    UI_WIDGET_TYPE_MENU = 15,
    UI_WIDGET_TYPE_TABLE = 16,
    UI_WIDGET_TYPE_TAB_VIEW = 17,
    UI_WIDGET_TYPE_LAYOUT = 18,
    UI_WIDGET_TYPE_TREE_VIEW = 19,
    UI_WIDGET_TYPE_STACKED_BAR = 20,
    UI_WIDGET_TYPE_LEGEND = 21,
    UI_WIDGET_TYPE_BASIC = 22,
    UI_WIDGET_TYPE_ROLLUP = 23,
    UI_WIDGET_TYPE_FLOAT_ANIMATABLE_EDITOR = 24,
    UI_WIDGET_TYPE_ANIMATABLE_EDITOR = 25,
    UI_WIDGET_TYPE_COLOR_PICKER = 26,
    UI_WIDGET_TYPE_COLOR_PICKER_DIALOG = 27,
    UI_WIDGET_TYPE_COLOR_ANIMATABLE_EDITOR = 28,
    UI_WIDGET_TYPE_RADIO_BUTTON = 29,
    UI_WIDGET_TYPE_RADIO_BOX = 30,
    UI_WIDGET_TYPE_GALLERY = 31
};

// The twelve states of a widget; every per-state property set is indexed by them. UI_STATE_NONE names the
// state-independent set.
enum UIState : int32_t
{
    UI_STATE_NONE = -1,
    UI_STATE_HIDDEN = 0,
    UI_STATE_HIDING = 1,
    UI_STATE_APPEARING = 2,
    UI_STATE_ENABLING = 3,
    UI_STATE_IDLE = 4,
    UI_STATE_GAINING_FOCUS = 5,
    UI_STATE_FOCUSED = 6,
    UI_STATE_SELECTED = 7,
    UI_STATE_ACTIVATED = 8,
    UI_STATE_LOSING_FOCUS = 9,
    UI_STATE_DISABLING = 10,
    UI_STATE_DISABLED = 11
};
constexpr int NUM_UI_STATES = 12;

enum UIDockingStyle : int32_t
{
    DOCKING_STYLE_INVALID = -1,
    DOCKING_STYLE_UNDOCKED = 0,
    DOCKING_STYLE_TOP = 1,
    DOCKING_STYLE_LEFT = 2,
    DOCKING_STYLE_BOTTOM = 3,
    DOCKING_STYLE_RIGHT = 4,
    DOCKING_STYLE_FILL = 5
};

enum UIAnchoringType : int32_t
{
    ANCHORING_INVALID = -1,
    ANCHORING_ATTACHED = 0,
    ANCHORING_FREE = 1,
    ANCHORING_PROPORTIONAL = 2
};

enum UIChildResizeBehavior : int32_t
{
    CHILD_RESIZE_INVALID = -1,
    CHILD_RESIZE_DENY = 0,
    CHILD_RESIZE_IGNORE = 1,
    CHILD_RESIZE_GROW_ONLY = 2,
    CHILD_RESIZE_GROW_AND_SHRINK = 3
};

// An unrecognised algorithm reads as Free.
enum UILayoutAlgorithm : int32_t
{
    LAYOUT_ALGORITHM_FREE = 0,
    LAYOUT_ALGORITHM_LEFT_TO_RIGHT = 1,
    LAYOUT_ALGORITHM_TOP_TO_BOTTOM = 2
};

inline constexpr EnumKeyword<UIWidgetType> UI_WIDGET_TYPE_KEYWORDS[] = {
    {UI_WIDGET_TYPE_BUTTON, "Button"},
    {UI_WIDGET_TYPE_LABEL, "Label"},
    {UI_WIDGET_TYPE_WINDOW, "Window"},
    {UI_WIDGET_TYPE_SPINNER, "Spinner"},
    {UI_WIDGET_TYPE_SLIDER, "Slider"},
    {UI_WIDGET_TYPE_CHECKBOX, "Checkbox"},
    {UI_WIDGET_TYPE_GROUP, "Group"},
    {UI_WIDGET_TYPE_SPLITTER, "Splitter"},
    {UI_WIDGET_TYPE_EDITLINE, "Editline"},
    {UI_WIDGET_TYPE_PROGRESS_BAR, "ProgressBar"},
    {UI_WIDGET_TYPE_LINE_GRAPH, "LineGraph"},
    {UI_WIDGET_TYPE_PIE_GRAPH, "PieGraph"},
    {UI_WIDGET_TYPE_SCROLLBAR, "ScrollBar"},
    {UI_WIDGET_TYPE_SCROLLABLE_REGION, "ScrollableRegion"},
    {UI_WIDGET_TYPE_MENU_BAR, "MenuBar"},
    {UI_WIDGET_TYPE_MENU, "Menu"},
    {UI_WIDGET_TYPE_TABLE, "Table"},
    {UI_WIDGET_TYPE_TAB_VIEW, "TabView"},
    {UI_WIDGET_TYPE_LAYOUT, "Layout"},
    {UI_WIDGET_TYPE_TREE_VIEW, "TreeView"},
    {UI_WIDGET_TYPE_STACKED_BAR, "StackedBar"},
    {UI_WIDGET_TYPE_LEGEND, "Legend"},
    {UI_WIDGET_TYPE_BASIC, "Basic"},
    {UI_WIDGET_TYPE_ROLLUP, "Rollup"},
    {UI_WIDGET_TYPE_FLOAT_ANIMATABLE_EDITOR, "FloatAnimatableEditor"},
    {UI_WIDGET_TYPE_ANIMATABLE_EDITOR, "AnimatableEditor"},
    {UI_WIDGET_TYPE_COLOR_PICKER, "ColorPicker"},
    {UI_WIDGET_TYPE_COLOR_PICKER_DIALOG, "ColorPickerDialog"},
    {UI_WIDGET_TYPE_COLOR_ANIMATABLE_EDITOR, "ColorAnimatableEditor"},
    {UI_WIDGET_TYPE_RADIO_BUTTON, "RadioButton"},
    {UI_WIDGET_TYPE_RADIO_BOX, "RadioBox"},
    {UI_WIDGET_TYPE_GALLERY, "Gallery"}};

inline constexpr EnumKeyword<UIState> UI_STATE_KEYWORDS[] = {
    {UI_STATE_HIDDEN, "Hidden"},       {UI_STATE_HIDING, "Hiding"},
    {UI_STATE_APPEARING, "Appearing"}, {UI_STATE_ENABLING, "Enabling"},
    {UI_STATE_IDLE, "Idle"},           {UI_STATE_GAINING_FOCUS, "GainingFocus"},
    {UI_STATE_FOCUSED, "Focused"},     {UI_STATE_SELECTED, "Selected"},
    {UI_STATE_ACTIVATED, "Activated"}, {UI_STATE_LOSING_FOCUS, "LosingFocus"},
    {UI_STATE_DISABLING, "Disabling"}, {UI_STATE_DISABLED, "Disabled"}};

inline constexpr EnumKeyword<UIDockingStyle> UI_DOCKING_STYLE_KEYWORDS[] = {
    {DOCKING_STYLE_UNDOCKED, "Undocked"}, {DOCKING_STYLE_TOP, "Top"},     {DOCKING_STYLE_LEFT, "Left"},
    {DOCKING_STYLE_BOTTOM, "Bottom"},     {DOCKING_STYLE_RIGHT, "Right"}, {DOCKING_STYLE_FILL, "Fill"}};

inline constexpr EnumKeyword<UIAnchoringType> UI_ANCHORING_TYPE_KEYWORDS[] = {
    {ANCHORING_ATTACHED, "Attached"}, {ANCHORING_FREE, "Free"}, {ANCHORING_PROPORTIONAL, "Proportional"}};

inline constexpr EnumKeyword<UIChildResizeBehavior> UI_CHILD_RESIZE_BEHAVIOR_KEYWORDS[] = {
    {CHILD_RESIZE_DENY, "Deny"},
    {CHILD_RESIZE_IGNORE, "Ignore"},
    {CHILD_RESIZE_GROW_ONLY, "GrowOnly"},
    {CHILD_RESIZE_GROW_AND_SHRINK, "GrowAndShrink"}};

inline constexpr EnumKeyword<UILayoutAlgorithm> UI_LAYOUT_ALGORITHM_KEYWORDS[] = {
    {LAYOUT_ALGORITHM_FREE, "Free"},
    {LAYOUT_ALGORITHM_LEFT_TO_RIGHT, "LeftToRight"},
    {LAYOUT_ALGORITHM_TOP_TO_BOTTOM, "TopToBottom"}};

// Parsers: an unrecognised text gives -1, except a layout algorithm (Free). The text drawing mode's and
// the blend factor's live with their types (ParseTextDrawMode, ParseBlendFactor).
UIWidgetType GetUIWidgetTypeFromName(const std::string& name);
UIState GetUIStateFromName(const std::string& name);
UIDockingStyle ParseUIDockingStyle(const std::string& text);
UIAnchoringType ParseUIAnchoringType(const std::string& text);
UIChildResizeBehavior ParseUIChildResizeBehavior(const std::string& text);
UILayoutAlgorithm ParseUILayoutAlgorithm(const std::string& text);

// Printers. "BaseWidget" for a type outside the table.
const char* GetUIWidgetTypeName(UIWidgetType type);
// Only real states have names: any other value is a failed check.
const char* GetVornUINameForState(UIState state);
// "INVALID!" for -1, "UNKNOWN!" for any other value outside the table.
const char* GetUIDockingStyleName(UIDockingStyle style);
const char* GetUIAnchoringTypeName(UIAnchoringType type);
const char* GetUIChildResizeBehaviorName(UIChildResizeBehavior behavior);
// "UNKNOWN!" for every value outside the table, -1 included.
const char* GetUILayoutAlgorithmName(UILayoutAlgorithm algorithm);

// A UIState property has no text form of its own: it reports the default "Unknown 4-byte type" and "?".
template <>
void GetTypeNameAndValueString<UIWidgetType>(const UIWidgetType& value, std::string* typeName, std::string& valueText);
template <>
void GetTypeNameAndValueString<UIDockingStyle>(const UIDockingStyle& value, std::string* typeName,
                                               std::string& valueText);
template <>
void GetTypeNameAndValueString<UIAnchoringType>(const UIAnchoringType& value, std::string* typeName,
                                                std::string& valueText);
template <>
void GetTypeNameAndValueString<UIChildResizeBehavior>(const UIChildResizeBehavior& value, std::string* typeName,
                                                      std::string& valueText);
template <>
void GetTypeNameAndValueString<UILayoutAlgorithm>(const UILayoutAlgorithm& value, std::string* typeName,
                                                  std::string& valueText);

// (0, 0) to the application's virtual-screen size; all zero without an application.
AABB2 GetScreenBounds();

// The point (x, y, 0, 1) through the matrix; its first two components.
Vector2 TransformPoint(const Vector2& point, const LibMatrix::tmat4<float>& matrix);
// Each of the four floats blended (1 - t) * from + t * to; t is not clamped, so it extrapolates outside 0-1.
AABB2 AABB2Lerp(const AABB2& from, const AABB2& to, float t);

// The time system's seconds since start, which the widgets' frame times count in; the time system's frame
// counter; its application clock's time. Each is 0 without a time system.
double GetSecondsNow();
int GetCurrentFrameNumber();
double GetApplicationClockSeconds();

class VornExpression;
// The text read as a format expression (over the empty context) whose variables take the context's values:
// bracketed names the context gives a value are replaced, the others stay as written.
std::string ResolveExpressionText(const std::string& text, const VornExpression& context);

// The texture of a data path through the current renderer, an animated one on the given clock or, without
// one, on the UI clock (the current context's: the UI module's, below which every top-level widget's clock
// hangs); null for an empty path or when there is no renderer. Nothing is reported here.
Texture* GetOrLoadUITexture(const std::string& path);
Texture* GetOrLoadUITexture(const std::string& path, Clock* clock);
// The same for an element's value (with substitution variables replaced).
Texture* GetXMLTexturePropertyWithVariableLookup(const XMLNode& element, const char* name);
