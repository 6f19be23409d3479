/*
 * Builds the default record for a widget class. The record is reset and given one empty state set
 * per UI state. Each row of the property table is then registered in order, under the class name.
 * Last, a few per-state overrides are written as typed values: grey BaseColor and BorderColor for
 * the disabled state, and a negative TintGradient for the selected state. The state sets must
 * exist before those overrides, because the overrides index the state vector directly. The same
 * record that was passed in is filled and returned.
 */
#include "Core/Math/Rgba.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Properties/VornUIShared.h"
#include "UI/VornUIBasic/Widgets/BaseWidget.h"

namespace {

// Every widget's properties, in registration order. Defaults are written as the property setter reads
// text; Style's (null) is the class name. The first registration of a name fixes its definition, and the
// base record is built first, so this table is the definition of each of these names.
constexpr UIPropertyRow BASE_WIDGET_PROPERTIES[] = {
    // Core
    {"Core", "Type", PROPERTY_TYPE_WIDGET_TYPE, "", 0, 0},
    {"Core", "FromStyle", PROPERTY_TYPE_BOOL, "false", 0x3, 0},
    {"Core", "Parent", PROPERTY_TYPE_WIDGET_HANDLE, "-1", 0, 0},
    {"Core", "Name", PROPERTY_TYPE_STRING, "", 0, 0x10},
    {"Core", "ForState", PROPERTY_TYPE_STATE, "Hidden", 0x3, 0},
    {"Core", "Enabled", PROPERTY_TYPE_BOOL, "true", 0x100, 0},
    {"Core", "AbleToBeVisible", PROPERTY_TYPE_BOOL, "true", 0x200, 0},
    {"Core", "SetPaused", PROPERTY_TYPE_BOOL, "false", 0x402, 0},
    {"Core", "SetState", PROPERTY_TYPE_STRING, "", 0x802, 0},
    {"Core", "WidgetDefinition", PROPERTY_TYPE_WIDGET_DEFINITION, "", 0x1002, 0x200000},
    {"Core", "DelayChildCreationUntilShown", PROPERTY_TYPE_BOOL, "false", 0x2, 0x1},
    {"Core", "AssociatedWidgetName", PROPERTY_TYPE_STRING, "", 0, 0},
    {"Core", "Style", PROPERTY_TYPE_STRING, nullptr, 0x1002, 0x100000},
    // Drawing
    {"Drawing", "Transparent", PROPERTY_TYPE_BOOL, "false", 0, 0},
    {"Drawing", "ExternalRenderOffset", PROPERTY_TYPE_VECTOR2, "0,0", 0, 0},
    {"Drawing", "ExternalRenderInset", PROPERTY_TYPE_VECTOR2, "0,0", 0, 0},
    {"Drawing", "BaseColor", PROPERTY_TYPE_RGBA, "80,80,200,255", 0, 0},
    {"Drawing", "BaseColorInterval", PROPERTY_TYPE_RGBA_INTERVAL, "255,255,255,255~255,255,255,255", 0, 0},
    {"Drawing", "UseBaseColorInterval", PROPERTY_TYPE_BOOL, "false", 0, 0},
    {"Drawing", "BorderColor", PROPERTY_TYPE_RGBA, "0,0,0,255", 0, 0},
    {"Drawing", "TintGradient", PROPERTY_TYPE_FLOAT, "0.5", 0, 0},
    {"Drawing", "FeatherFractionLeft", PROPERTY_TYPE_FLOAT, "0", 0, 0},
    {"Drawing", "FeatherFractionRight", PROPERTY_TYPE_FLOAT, "0", 0, 0},
    {"Drawing", "BaseTexture", PROPERTY_TYPE_TEXTURE, "", 0x40000, 0},
    {"Drawing", "BaseTextureName", PROPERTY_TYPE_STRING, "", 0x2, 0x10},
    {"Drawing", "OverlayTexture", PROPERTY_TYPE_TEXTURE, "", 0x40000, 0},
    {"Drawing", "OverlayTextureName", PROPERTY_TYPE_STRING, "", 0x2, 0x10},
    {"Drawing", "BorderThickness", PROPERTY_TYPE_INT, "1", 0, 0},
    {"Drawing", "BaseAlpha", PROPERTY_TYPE_FLOAT, "1", 0, 0},
    {"Drawing", "BorderAlpha", PROPERTY_TYPE_FLOAT, "1", 0, 0},
    {"Drawing", "MinBaseTextureCoords", PROPERTY_TYPE_VECTOR2, "0,0", 0, 0},
    {"Drawing", "MaxBaseTextureCoords", PROPERTY_TYPE_VECTOR2, "1,1", 0, 0},
    {"Drawing", "MinOverlayTextureCoords", PROPERTY_TYPE_VECTOR2, "0,0", 0, 0},
    {"Drawing", "MaxOverlayTextureCoords", PROPERTY_TYPE_VECTOR2, "1,1", 0, 0},
    {"Drawing", "Tint", PROPERTY_TYPE_RGBA, "255,255,255,255", 0, 0},
    {"Drawing", "OverlayTint", PROPERTY_TYPE_RGBA, "255,255,255,255", 0, 0},
    {"Drawing", "TintAlpha", PROPERTY_TYPE_FLOAT, "1", 0x1, 0},
    {"Drawing", "OverlayTintAlpha", PROPERTY_TYPE_FLOAT, "1", 0x1, 0},
    {"Drawing", "IsClippedToParentBounds", PROPERTY_TYPE_BOOL, "false", 0, 0},
    {"Drawing", "BaseColorBlendFactorSrc", PROPERTY_TYPE_BLEND_FACTOR, "SRC_ALPHA", 0, 0},
    {"Drawing", "BaseColorBlendFactorDst", PROPERTY_TYPE_BLEND_FACTOR, "ONE_MINUS_SRC_ALPHA", 0, 0},
    {"Drawing", "BorderBlendFactorSrc", PROPERTY_TYPE_BLEND_FACTOR, "SRC_ALPHA", 0, 0},
    {"Drawing", "BorderBlendFactorDst", PROPERTY_TYPE_BLEND_FACTOR, "ONE_MINUS_SRC_ALPHA", 0, 0},
    {"Drawing", "BaseTextureBlendFactorSrc", PROPERTY_TYPE_BLEND_FACTOR, "SRC_ALPHA", 0, 0},
    {"Drawing", "BaseTextureBlendFactorDst", PROPERTY_TYPE_BLEND_FACTOR, "ONE_MINUS_SRC_ALPHA", 0, 0},
    {"Drawing", "OverlayTextureBlendFactorSrc", PROPERTY_TYPE_BLEND_FACTOR, "SRC_ALPHA", 0, 0},
    {"Drawing", "OverlayTextureBlendFactorDst", PROPERTY_TYPE_BLEND_FACTOR, "ONE_MINUS_SRC_ALPHA", 0, 0},
    // Geometry
    {"Geometry", "Size", PROPERTY_TYPE_VECTOR2, "100,50", 0x50, 0},
    {"Geometry", "MinSize", PROPERTY_TYPE_VECTOR2, "0,0", 0x50, 0},
    {"Geometry", "MaxSize", PROPERTY_TYPE_VECTOR2, "0,0", 0x50, 0},
    {"Geometry", "Offset", PROPERTY_TYPE_VECTOR2, "0,0", 0x50, 0},
    {"Geometry", "OffsetAlignment", PROPERTY_TYPE_ALIGNMENT2D, "TopLeft", 0x50, 0},
    {"Geometry", "RotationDegrees", PROPERTY_TYPE_FLOAT, "0", 0x10, 0},
    {"Geometry", "RotationPivotAlignment", PROPERTY_TYPE_ALIGNMENT2D, "Center", 0x10, 0},
    {"Geometry", "RotationPivotOffset", PROPERTY_TYPE_VECTOR2, "0,0", 0x50, 0},
    {"Geometry", "ScaleX", PROPERTY_TYPE_FLOAT, "1", 0x10, 0},
    {"Geometry", "ScaleY", PROPERTY_TYPE_FLOAT, "1", 0x10, 0},
    {"Geometry", "TransformMatrix", PROPERTY_TYPE_MATRIX4, "1|0|0|0|0|1|0|0|0|0|1|0|0|0|0|1", 0, 0},
    {"Geometry", "VerticalAlignmentWithinParent", PROPERTY_TYPE_VERTICAL_ALIGNMENT, "Unaligned", 0x10, 0},
    {"Geometry", "HorizontalAlignmentWithinParent", PROPERTY_TYPE_HORIZONTAL_ALIGNMENT, "Unaligned", 0x10, 0},
    {"Geometry", "InteriorPaddingTop", PROPERTY_TYPE_FLOAT, "0", 0x10, 0},
    {"Geometry", "InteriorPaddingLeft", PROPERTY_TYPE_FLOAT, "0", 0x10, 0},
    {"Geometry", "InteriorPaddingBottom", PROPERTY_TYPE_FLOAT, "0", 0x10, 0},
    {"Geometry", "InteriorPaddingRight", PROPERTY_TYPE_FLOAT, "0", 0x10, 0},
    {"Geometry", "ExteriorMarginTop", PROPERTY_TYPE_FLOAT, "0", 0x10, 0},
    {"Geometry", "ExteriorMarginLeft", PROPERTY_TYPE_FLOAT, "0", 0x10, 0},
    {"Geometry", "ExteriorMarginBottom", PROPERTY_TYPE_FLOAT, "0", 0x10, 0},
    {"Geometry", "ExteriorMarginRight", PROPERTY_TYPE_FLOAT, "0", 0x10, 0},
    {"Geometry", "DockingStyle", PROPERTY_TYPE_DOCKING_STYLE, "Undocked", 0x50, 0},
    {"Geometry", "AnchoringAtTop", PROPERTY_TYPE_ANCHORING_TYPE, "Attached", 0x10, 0},
    {"Geometry", "AnchoringAtLeft", PROPERTY_TYPE_ANCHORING_TYPE, "Attached", 0x10, 0},
    {"Geometry", "AnchoringAtBottom", PROPERTY_TYPE_ANCHORING_TYPE, "Free", 0x10, 0},
    {"Geometry", "AnchoringAtRight", PROPERTY_TYPE_ANCHORING_TYPE, "Free", 0x10, 0},
    {"Geometry", "ChildResizeBehavior", PROPERTY_TYPE_CHILD_RESIZE_BEHAVIOR, "Ignore", 0x10, 0},
    {"Geometry", "Z", PROPERTY_TYPE_FLOAT, "1", 0, 0},
    // Catch Events
    {"Catch Events", "SetVisibilityEvent", PROPERTY_TYPE_STRING, "", 0, 0x10},
    {"Catch Events", "SubscribeEvent", PROPERTY_TYPE_STRING, "", 0x82, 0x8000},
    {"Catch Events", "UnsubscribeEvent", PROPERTY_TYPE_STRING, "", 0x82, 0x10000},
    {"Catch Events", "OnEvent", PROPERTY_TYPE_PROPERTIES, "", 0x80, 0x8000,
     "Properties to inject into the widget if the event named is fired."},
    {"Catch Events", "EventHandler", PROPERTY_TYPE_PROPERTIES, "", 0x80, 0,
     "Properties to inject into the widget if the event named is fired.  Does not subscribe however (use "
     "SubscribeEvent)"},
    // Fire Events
    {"Fire Events", "FireEvent", PROPERTY_TYPE_PROPERTIES, "", 0x2086, 0},
    {"Fire Events", "FireEventArgs", PROPERTY_TYPE_STRING, "", 0x80, 0},
    {"Fire Events", "FireEventProperty", PROPERTY_TYPE_STRING, "", 0x88, 0},
    {"Fire Events", "PreRenderEventToFire", PROPERTY_TYPE_STRING, "", 0x4, 0},
    {"Fire Events", "PreRenderEventToFireProperty", PROPERTY_TYPE_STRING, "", 0x8, 0},
    {"Fire Events", "PostRenderEventToFire", PROPERTY_TYPE_STRING, "", 0x4, 0},
    {"Fire Events", "PostRenderEventToFireProperty", PROPERTY_TYPE_STRING, "", 0x8, 0},
    {"Fire Events", "ShowEventToFire", PROPERTY_TYPE_STRING, "", 0x4, 0},
    {"Fire Events", "ShowEventToFireProperty", PROPERTY_TYPE_STRING, "", 0x8, 0},
    {"Fire Events", "UpdateEventToFire", PROPERTY_TYPE_STRING, "", 0x4, 0},
    {"Fire Events", "UpdateEventToFireProperty", PROPERTY_TYPE_STRING, "", 0x8, 0},
    {"Fire Events", "HideEventToFire", PROPERTY_TYPE_STRING, "", 0x4, 0},
    {"Fire Events", "HideEventToFireProperty", PROPERTY_TYPE_STRING, "", 0x8, 0},
    {"Fire Events", "EscapeEvent", PROPERTY_TYPE_STRING, "", 0x4, 0},
    {"Fire Events", "EscapeEventProperty", PROPERTY_TYPE_STRING, "", 0x8, 0},
    {"Fire Events", "CreationEventToFire", PROPERTY_TYPE_STRING, "", 0x4, 0},
    {"Fire Events", "CreationEventToFireProperty", PROPERTY_TYPE_STRING, "", 0x8, 0},
    {"Fire Events", "DeletionEventToFire", PROPERTY_TYPE_STRING, "", 0x4, 0},
    {"Fire Events", "DeletionEventToFireProperty", PROPERTY_TYPE_STRING, "", 0x8, 0},
    // Timescale
    {"Timescale", "SetTimeScale", PROPERTY_TYPE_FLOAT, "1", 0x100003, 0},
    {"Timescale", "SetBaseTextureTimeScale", PROPERTY_TYPE_FLOAT, "1", 0x140003, 0},
    {"Timescale", "SetOverlayTextureTimeScale", PROPERTY_TYPE_FLOAT, "1", 0x148003, 0},
    {"Timescale", "SetEmitterTimeScale", PROPERTY_TYPE_FLOAT, "1", 0x110003, 0},
    {"Timescale", "SetShowAnimTimeScale", PROPERTY_TYPE_FLOAT, "1", 0x120003, 0x400000},
    {"Timescale", "SetEnableAnimTimeScale", PROPERTY_TYPE_FLOAT, "1", 0x120003, 0x800000},
    {"Timescale", "SetIdleAnimTimeScale", PROPERTY_TYPE_FLOAT, "1", 0x120003, 0x1000000},
    {"Timescale", "SetGainFocusAnimTimeScale", PROPERTY_TYPE_FLOAT, "1", 0x120003, 0x2000000},
    {"Timescale", "SetFocusedAnimTimeScale", PROPERTY_TYPE_FLOAT, "1", 0x120003, 0x4000000},
    {"Timescale", "SetLoseFocusAnimTimeScale", PROPERTY_TYPE_FLOAT, "1", 0x120003, 0x8000000},
    {"Timescale", "SetDisableAnimTimeScale", PROPERTY_TYPE_FLOAT, "1", 0x120003, 0x10000000},
    {"Timescale", "SetHideAnimTimeScale", PROPERTY_TYPE_FLOAT, "1", 0x120003, 0x20000000},
    // PropertyAnims
    {"PropertyAnims", "AnimOverlayStartTime", PROPERTY_TYPE_DOUBLE, "0", 0x1, 0},
    {"PropertyAnims", "NextAnimOverlayDuration", PROPERTY_TYPE_DOUBLE, "0", 0x1, 0},
    {"PropertyAnims", "PlayOverlayAnim", PROPERTY_TYPE_STRING, "", 0x28003, 0},
    {"PropertyAnims", "OverlayAnimCompletionEvent", PROPERTY_TYPE_STRING, "", 0x8000, 0},
    {"PropertyAnims", "ShowAnim", PROPERTY_TYPE_STRING, "", 0x20003, 0x400000},
    {"PropertyAnims", "EnableAnim", PROPERTY_TYPE_STRING, "", 0x20003, 0x800000},
    {"PropertyAnims", "IdleAnim", PROPERTY_TYPE_STRING, "", 0x20003, 0x1000000},
    {"PropertyAnims", "GainFocusAnim", PROPERTY_TYPE_STRING, "", 0x20003, 0x2000000},
    {"PropertyAnims", "FocusedAnim", PROPERTY_TYPE_STRING, "", 0x20003, 0x4000000},
    {"PropertyAnims", "LoseFocusAnim", PROPERTY_TYPE_STRING, "", 0x20003, 0x8000000},
    {"PropertyAnims", "DisableAnim", PROPERTY_TYPE_STRING, "", 0x20003, 0x10000000},
    {"PropertyAnims", "HideAnim", PROPERTY_TYPE_STRING, "", 0x20003, 0x20000000},
    {"PropertyAnims", "AnimStartTime", PROPERTY_TYPE_DOUBLE, "0", 0x1, 0},
    {"PropertyAnims", "NextAnimDuration", PROPERTY_TYPE_DOUBLE, "0", 0x1, 0},
    {"PropertyAnims", "AnimOffsetX", PROPERTY_TYPE_FLOAT, "0", 0, 0},
    {"PropertyAnims", "AnimOffsetY", PROPERTY_TYPE_FLOAT, "0", 0, 0},
    {"PropertyAnims", "OverlayAnimParametricValue", PROPERTY_TYPE_FLOAT, "-1", 0x1, 0x8},
    {"PropertyAnims", "ShowAnimParametricValue", PROPERTY_TYPE_FLOAT, "-1", 0x1, 0x8},
    {"PropertyAnims", "EnableAnimParametricValue", PROPERTY_TYPE_FLOAT, "-1", 0x1, 0x8},
    {"PropertyAnims", "IdleAnimParametricValue", PROPERTY_TYPE_FLOAT, "-1", 0x1, 0x8},
    {"PropertyAnims", "GainFocusAnimParametricValue", PROPERTY_TYPE_FLOAT, "-1", 0x1, 0x8},
    {"PropertyAnims", "FocusedAnimParametricValue", PROPERTY_TYPE_FLOAT, "-1", 0x1, 0x8},
    {"PropertyAnims", "LoseFocusAnimParametricValue", PROPERTY_TYPE_FLOAT, "-1", 0x1, 0x8},
    {"PropertyAnims", "DisableAnimParametricValue", PROPERTY_TYPE_FLOAT, "-1", 0x1, 0x8},
    {"PropertyAnims", "HideAnimParametricValue", PROPERTY_TYPE_FLOAT, "-1", 0x1, 0x8},
    // Anim2D
    {"Anim2D", "Anim2DDefinitionName", PROPERTY_TYPE_STRING, "", 0, 0},
    {"Anim2D", "Anim2DOffset", PROPERTY_TYPE_VECTOR2, "0,0", 0, 0},
    {"Anim2D", "Anim2DOrientationDegrees", PROPERTY_TYPE_FLOAT, "0", 0, 0},
    {"Anim2D", "Anim2DHorizontalAlignment", PROPERTY_TYPE_HORIZONTAL_ALIGNMENT, "Center", 0, 0},
    {"Anim2D", "Anim2DVerticalAlignment", PROPERTY_TYPE_VERTICAL_ALIGNMENT, "Center", 0, 0},
    {"Anim2D", "Anim2DScale", PROPERTY_TYPE_VECTOR2, "1,1", 0, 0},
    {"Anim2D", "Anim2DStopAnimation", PROPERTY_TYPE_STRING, "", 0x880002, 0},
    {"Anim2D", "Anim2DOverlayAnimation", PROPERTY_TYPE_STRING, "", 0x808082, 0},
    {"Anim2D", "Anim2DShowAnimation", PROPERTY_TYPE_STRING, "", 0x800002, 0x400000},
    {"Anim2D", "Anim2DEnableAnimation", PROPERTY_TYPE_STRING, "", 0x800002, 0x800000},
    {"Anim2D", "Anim2DIdleAnimation", PROPERTY_TYPE_STRING, "", 0x800002, 0x1000000},
    {"Anim2D", "Anim2DGainFocusAnimation", PROPERTY_TYPE_STRING, "", 0x800002, 0x2000000},
    {"Anim2D", "Anim2DFocusedAnimation", PROPERTY_TYPE_STRING, "", 0x800002, 0x4000000},
    {"Anim2D", "Anim2DLoseFocusAnimation", PROPERTY_TYPE_STRING, "", 0x800002, 0x8000000},
    {"Anim2D", "Anim2DDisableAnimation", PROPERTY_TYPE_STRING, "", 0x800002, 0x10000000},
    {"Anim2D", "Anim2DHideAnimation", PROPERTY_TYPE_STRING, "", 0x800002, 0x20000000},
    // Effects
    {"Effects", "PlayOverlayEffect", PROPERTY_TYPE_STRING, "", 0x18082, 0},
    {"Effects", "ShowEffect", PROPERTY_TYPE_STRING, "", 0x410002, 0x400000},
    {"Effects", "EnableEffect", PROPERTY_TYPE_STRING, "", 0x810002, 0x800000},
    {"Effects", "IdleEffect", PROPERTY_TYPE_STRING, "", 0x1010002, 0x1000000},
    {"Effects", "GainFocusEffect", PROPERTY_TYPE_STRING, "", 0x2010002, 0x2000000},
    {"Effects", "FocusedEffect", PROPERTY_TYPE_STRING, "", 0x4010002, 0x4000000},
    {"Effects", "LoseFocusEffect", PROPERTY_TYPE_STRING, "", 0x8010002, 0x8000000},
    {"Effects", "DisableEffect", PROPERTY_TYPE_STRING, "", 0x10010002, 0x10000000},
    {"Effects", "HideEffect", PROPERTY_TYPE_STRING, "", 0x20010002, 0x20000000},
    {"Effects", "StopEffect", PROPERTY_TYPE_STRING, "", 0x90082, 0},
    {"Effects", "EmitterOrientationDegrees", PROPERTY_TYPE_FLOAT, "0", 0, 0},
    {"Effects", "EmitterOffset", PROPERTY_TYPE_VECTOR2, "0,0", 0, 0},
    {"Effects", "EmitterHorizontalAlignment", PROPERTY_TYPE_HORIZONTAL_ALIGNMENT, "Center", 0, 0},
    {"Effects", "EmitterVerticalAlignment", PROPERTY_TYPE_VERTICAL_ALIGNMENT, "Center", 0, 0},
    {"Effects", "ClearEffectQueueOnHide", PROPERTY_TYPE_BOOL, "false", 0, 0},
    // Expressions
    {"Expressions", "Expression", PROPERTY_TYPE_EXPRESSION, "", 0x13, 0x400},
    {"Expressions", "PassAsExpression", PROPERTY_TYPE_EXPRESSION, "", 0, 0},
    {"Expressions", "ExpressionVariable", PROPERTY_TYPE_STRING, "", 0x92, 0x10},
    {"Expressions", "AddExpression", PROPERTY_TYPE_STRING, "", 0x92, 0x10},
    // Sound
    {"Sound", "LoadBank", PROPERTY_TYPE_STRING, "", 0x600082, 0},
    {"Sound", "PlaySound", PROPERTY_TYPE_STRING, "", 0x208082, 0},
    {"Sound", "PlayLoopingSound", PROPERTY_TYPE_STRING, "", 0x208082, 0x40000},
    {"Sound", "PlayStream", PROPERTY_TYPE_STRING, "", 0x208082, 0x80000},
    {"Sound", "PlayLoopingStream", PROPERTY_TYPE_STRING, "", 0x208002, 0xc0000},
    {"Sound", "StopSound", PROPERTY_TYPE_STRING, "", 0x288082, 0},
    {"Sound", "StopAllSounds", PROPERTY_TYPE_STRING, "", 0x288002, 0},
    // Data Source
    {"Data Source", "DataSource", PROPERTY_TYPE_DATA_SOURCE, "", 0x2, 0x1000},
    {"Data Source", "DataSourcePath", PROPERTY_TYPE_STRING, "", 0, 0},
    {"Data Source", "DataSourceIndex", PROPERTY_TYPE_INT, "0", 0, 0x2},
    {"Data Source", "ObjectInterface", PROPERTY_TYPE_OBJECT_INTERFACE, "", 0x2, 0x4000},
    // Debugging
    {"Debugging", "Tracked", PROPERTY_TYPE_BOOL, "false", 0x1, 0},
    {"Debugging", "DebugPrint", PROPERTY_TYPE_STRING, "", 0x82, 0x20000},
    {"Debugging", "DebugPrintColor", PROPERTY_TYPE_RGBA, "80,255,255,255", 0, 0x20000},
};

// One per-state colour override. It is stored as a typed Rgba rather than as the text defaults the
// property table uses, so no parsing is involved.
struct StateDefaultColor
{
    // Indexes record.stateDefaults directly. It must be below NUM_UI_STATES, because the vector
    // holds exactly that many sets and operator[] does no range check.
    UIState state;
    // The property name handed to Set. It points at a string literal, so it stays valid for the
    // program's lifetime, as a constexpr table needs.
    const char* name;
    // Matches the PROPERTY_TYPE_RGBA type that the table gives BaseColor and BorderColor. That is
    // why the loop below writes it with Set<Rgba>.
    Rgba value;
};

// Stored straight into the state sets, with no definition involved.
constexpr StateDefaultColor STATE_DEFAULT_COLORS[] = {{UI_STATE_DISABLED, "BaseColor", Rgba(128, 128, 128)},
                                                      {UI_STATE_DISABLED, "BorderColor", Rgba(140, 140, 140)}};
// The state set that receives the TintGradient override. It is indexed the same way as the colour
// rows, so it carries the same bound below NUM_UI_STATES.
constexpr UIState SELECTED_TINT_GRADIENT_STATE = UI_STATE_SELECTED;
// Held as a float because the table declares TintGradient as PROPERTY_TYPE_FLOAT. Its class-wide
// text default there is "0.5", so the selected state's set holds -0.3 alongside it. It is a plain
// typed value, not text to be parsed.
constexpr float SELECTED_TINT_GRADIENT = -0.3f;

} // namespace

// Fills the caller's record in place and returns that same reference. Every field this function
// touches is cleared or rebuilt first, so calling it again on a filled record starts from empty
// rather than adding to what was there. className is stored as the type name and is also passed to
// every row's registration.
WidgetClassDefaults& BaseWidget::RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record)
{
    // Set before any row is registered, so the record already carries its name while the rows are
    // added.
    record.typeName = className;
    // Empties the defaults, so the rows registered next are the only entries this call adds.
    record.defaults.Clear();
    // Dropped and rebuilt rather than resized, so no override from an earlier call survives in any
    // state's set.
    record.stateDefaults.clear();
    // Gives exactly NUM_UI_STATES sets, one per state value from 0 to NUM_UI_STATES - 1. For
    // example, UI_STATE_DISABLED indexes its own set only if it falls in that range.
    for (int state = 0; state < NUM_UI_STATES; ++state) {
        // Each set starts default-constructed and empty. A state with no override below ends this
        // function with an empty set.
        record.stateDefaults.emplace_back();
    }
    // Walks the array in declaration order: Core first, then Drawing, Geometry and so on, ending
    // with DebugPrintColor. Names therefore reach the registration in that same order.
    for (const UIPropertyRow& row : BASE_WIDGET_PROPERTIES) {
        // Each row is passed unchanged, together with the class name and record, including Style's
        // null default text and the optional description strings on OnEvent and EventHandler.
        // Turning the row's default text into a value for its type is left to this call.
        RegisterWidgetPropertyFromRow(row, className, record);
    }
    // Runs after the sizing above, which the indexed write depends on. Both current rows target
    // UI_STATE_DISABLED, so that single set ends up with two names while the other sets stay
    // empty.
    for (const StateDefaultColor& color : STATE_DEFAULT_COLORS) {
        // Writes the colour under its name into that state's set only. The class-wide defaults
        // registered from the table are left as they are. For instance, the table's BaseColor
        // stays "80,80,200,255", while the disabled set holds Rgba(128, 128, 128).
        record.stateDefaults[color.state].Set<Rgba>(color.name, color.value);
    }
    // A single override kept outside the colour array because its type is float rather than Rgba.
    // It goes into the selected state's set, which is otherwise empty here.
    record.stateDefaults[SELECTED_TINT_GRADIENT_STATE].Set<float>("TintGradient", SELECTED_TINT_GRADIENT);
    // The same object the caller passed in, now holding the type name, the registered rows and the
    // state overrides.
    return record;
}
