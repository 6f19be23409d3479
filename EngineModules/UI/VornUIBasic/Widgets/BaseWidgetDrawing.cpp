// Rendering a widget tree: every widget builds its render matrices (its own transform on top of its
// ancestors'), clips itself and its subtree to the rectangle its parent assigned when asked to, skips the
// whole subtree when it lies outside the current clip rectangle, fires its render events around Draw and
// renders its children, later ones over earlier ones. Draw paints the base layer (a texture, or a colour
// with feathered edges, a colour interval or a tint gradient), the overlay texture and the border.
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Math/RgbaInterval.h"
#include "Core/Profiling/VornProfilingSystem.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Properties/VornUIShared.h"
#include "UI/VornUIBasic/Widgets/BaseWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetTraces.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

namespace {

using Matrix4 = LibMatrix::tmat4<float>;

constexpr Rgba RENDER_PROFILE_COLOR{0, 0, 255, 255};
constexpr Rgba DRAW_PROFILE_COLOR{80, 255, 80, 255};
constexpr const char* PUSH_SCISSOR_TRACE = "%.*s BaseWidget PushScissor... %s (for #%d %s)\n";
constexpr const char* POP_SCISSOR_TRACE = "%.*s BaseWidget PopScissor %s... %s (for #%d %s)\n";

struct ProfileLabel
{
    const char* name;
    Rgba color;
    int budgetMs;
};
enum ProfileSlot
{
    PROFILE_RENDER,
    PROFILE_RENDER_EVENTS,
    PROFILE_DRAW,
    PROFILE_DRAW_FETCHES,
    PROFILE_TEXTURE_DRAW,
    PROFILE_NON_TEXTURED,
    PROFILE_DRAW_OTHER,
    PROFILE_SLOT_COUNT
};
constexpr ProfileLabel PROFILE_LABELS[PROFILE_SLOT_COUNT] = {
    {"UI.BaseWidget.Render", RENDER_PROFILE_COLOR, 5},  {"UI.BaseWidget.PreRenderFireEvents", RENDER_PROFILE_COLOR, 5},
    {"UI.Widget.Render", DRAW_PROFILE_COLOR, 10},       {"UI.Widget.DrawPropertyFetches", RENDER_PROFILE_COLOR, 5},
    {"UI.Widget.TextureDraw", RENDER_PROFILE_COLOR, 8}, {"UI.Widget.DrawNonTextured", RENDER_PROFILE_COLOR, 4},
    {"UI.Widget.DrawOther", RENDER_PROFILE_COLOR, 2},
};

// Each label is looked up once, on first use.
int ProfileIndex(ProfileSlot slot)
{
    static const auto s_indexes = [] {
        std::array<int, PROFILE_SLOT_COUNT> indexes{};
        for (int index = 0; index < PROFILE_SLOT_COUNT; ++index) {
            const ProfileLabel& label = PROFILE_LABELS[index];
            indexes[index] =
                VornProfilingSystem::GetInstance().GetProfileIndex(label.color, label.name, label.budgetMs);
        }
        return indexes;
    }();
    return s_indexes[slot];
}

void StartProfile(ProfileSlot slot)
{
    VornProfilingSystem::GetInstance().StartProfileSample(ProfileIndex(slot));
}

void EndProfile(ProfileSlot slot)
{
    VornProfilingSystem::GetInstance().EndProfileSample(ProfileIndex(slot));
}

class ProfileSection
{
public:
    explicit ProfileSection(ProfileSlot slot) : m_scope(ProfileIndex(slot)) {}

private:
    ProfilingScope m_scope;
};

std::string RectText(const AABB2& rect)
{
    std::string text;
    GetTypeNameAndValueString(rect, nullptr, text);
    return text;
}

Matrix4 Translation(const Vector2& offset)
{
    Matrix4 matrix;
    matrix.MakeTranslation(offset.x, offset.y, 0.0f);
    return matrix;
}

// The product of the matrices, the last applied to a point first.
Matrix4 Product(std::initializer_list<Matrix4> matrices)
{
    const Matrix4* matrix = matrices.begin();
    Matrix4 result = *matrix;
    while (++matrix != matrices.end()) {
        result.MultiplyMatrix(*matrix);
    }
    return result;
}

} // namespace

// ---- Render ----

namespace {

// What a widget's own transform is made of.
struct RenderTransformInputs
{
    float degrees = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    Matrix4 matrix;
    bool matrixCounts = false;
    bool hasTransform = false;
};

// The class default's matrix never counts, whatever it holds; a matrix set anywhere else always does.
RenderTransformInputs ReadRenderTransformInputs(const BaseWidget& widget)
{
    static const PropertyId s_rotationId = GetPropertyId("RotationDegrees");
    static const PropertyId s_scaleXId = GetPropertyId("ScaleX");
    static const PropertyId s_scaleYId = GetPropertyId("ScaleY");
    static const PropertyId s_matrixId = GetPropertyId("TransformMatrix");
    RenderTransformInputs in;
    in.degrees = widget.ReadProperty<float>(s_rotationId);
    in.scaleX = widget.ReadProperty<float>(s_scaleXId);
    in.scaleY = widget.ReadProperty<float>(s_scaleYId);
    in.matrixCounts = widget.GetProperty<Matrix4>(s_matrixId, &in.matrix) != PROPERTY_LAYER_CLASS_DEFAULT;
    in.hasTransform = in.degrees != 0.0f || in.scaleX != 1.0f || in.scaleY != 1.0f || in.matrixCounts;
    return in;
}

void BuildLocalTransform(const BaseWidget& widget, const RenderTransformInputs& in, WidgetRenderTransforms& out)
{
    static const PropertyId s_pivotAlignmentId = GetPropertyId("RotationPivotAlignment");
    static const PropertyId s_pivotOffsetId = GetPropertyId("RotationPivotOffset");
    const Vector2 pivot =
        widget.GetAnimatedBounds().GetPointForAlignment(widget.ReadProperty<Alignment2D>(s_pivotAlignmentId)) +
        widget.ReadProperty<Vector2>(s_pivotOffsetId);
    Matrix4 rotation;
    rotation.MakeRotation(in.degrees, 0.0f, 0.0f, 1.0f);
    Matrix4 scale;
    scale.MakeScale(in.scaleX, in.scaleY, 1.0f);
    const Vector2 negativePivot(-pivot.x, -pivot.y);
    // Without a matrix of its own the widget's extra factor is the identity, left out of both products.
    out.local = Product({Translation(pivot), rotation, scale, Translation(negativePivot)});
    if (in.matrixCounts) {
        out.local.MultiplyMatrix(in.matrix);
    }

    // A scale of 0 or a singular matrix flattens the widget: no point maps back into it.
    Matrix4 extraInverse;
    out.hasLocalInverse =
        in.scaleX != 0.0f && in.scaleY != 0.0f && (!in.matrixCounts || in.matrix.GetInverse(extraInverse));
    if (!out.hasLocalInverse) {
        return;
    }
    Matrix4 rotationInverse;
    rotationInverse.MakeRotation(-in.degrees, 0.0f, 0.0f, 1.0f);
    Matrix4 scaleInverse;
    scaleInverse.MakeScale(1.0f / in.scaleX, 1.0f / in.scaleY, 1.0f);
    out.localInverse =
        in.matrixCounts
            ? Product({extraInverse, Translation(pivot), scaleInverse, rotationInverse, Translation(negativePivot)})
            : Product({Translation(pivot), scaleInverse, rotationInverse, Translation(negativePivot)});
}

// A widget without a transform of its own (local the identity) takes its parent's matrices as they are.
void BuildWorldTransform(const BaseWidget* parent, bool hasOwnTransform, WidgetRenderTransforms& out)
{
    if (!parent) {
        out.world = Matrix4();
        out.worldInverse = Matrix4();
        out.hasWorldInverse = out.hasLocalInverse;
        return;
    }
    const WidgetRenderTransforms& above = parent->GetRenderTransforms();
    out.world = hasOwnTransform ? Product({above.world, out.local}) : above.world;
    out.worldInverse = hasOwnTransform ? Product({out.localInverse, above.worldInverse}) : above.worldInverse;
    out.hasWorldInverse = out.hasLocalInverse && above.hasWorldInverse;
}

// Most widgets name no render event: for them the frame costs one read, and no switch of profile samples.
void FireRenderEvent(BaseWidget& widget, PropertyId nameId, PropertyId companionId)
{
    std::string names;
    widget.GetProperty<std::string>(nameId, &names);
    if (names.empty()) {
        return;
    }
    EndProfile(PROFILE_RENDER);
    {
        ProfileSection section(PROFILE_RENDER_EVENTS);
        widget.FireWidgetEvent(nameId, companionId, "", EmptyNamedProperties);
    }
    StartProfile(PROFILE_RENDER);
}

// Takes the top clip off the frame's stack, and off the renderer's with it.
void PopClip(UIFrameState& frame, bool withRenderer)
{
    std::vector<AABB2>& stack = frame.clipStack;
    if (!stack.empty()) {
        stack.pop_back();
    }
    frame.clipRect = stack.empty() ? frame.screenRect : stack.back();
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    if (withRenderer && renderer) {
        renderer->PopClipRect();
    }
}

// What a render pushed, taken off again for a widget that a handler of its own render events deleted.
void EndRenderOfDeletedWidget(UIFrameState& frame, bool isClipped, bool isTransformed)
{
    if (isClipped) {
        PopClip(frame, true);
    }
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    if (isTransformed && renderer) {
        renderer->PopMatrix();
    }
    EndProfile(PROFILE_RENDER);
}

} // namespace

bool BaseWidget::MapPointFromParent(const Vector2& parentPoint, Vector2& localPoint) const
{
    if (!m_renderTransforms.hasLocalInverse) {
        return false;
    }
    localPoint = TransformPoint(parentPoint, m_renderTransforms.localInverse);
    return true;
}

void BaseWidget::Render()
{
    static const PropertyId s_preRenderId = GetPropertyId("PreRenderEventToFire");
    static const PropertyId s_preRenderCompanionId = GetPropertyId("PreRenderEventToFireProperty");
    static const PropertyId s_postRenderId = GetPropertyId("PostRenderEventToFire");
    static const PropertyId s_postRenderCompanionId = GetPropertyId("PostRenderEventToFireProperty");
    StartProfile(PROFILE_RENDER);
    const double start = GetSecondsNow();

    const RenderTransformInputs transformInputs = ReadRenderTransformInputs(*this);
    m_flags.hasRenderTransform = transformInputs.hasTransform;
    m_renderTransforms.local = Matrix4();
    m_renderTransforms.localInverse = Matrix4();
    m_renderTransforms.hasLocalInverse = true;
    if (m_flags.hasRenderTransform) {
        BuildLocalTransform(*this, transformInputs, m_renderTransforms);
        PushTransform();
    }
    BuildWorldTransform(m_parent, m_flags.hasRenderTransform, m_renderTransforms);

    double childrenSeconds = 0.0;
    const bool clipped = PushScissor(true);
    if (!IsOnScreen()) {
        if (clipped) {
            PopScissor(true);
        }
    } else {
        if (!m_propertyStore.GetPeriodicDefinitionLines().empty()) {
            UpdatePeriodicDefinitionLines();
        }
        if (IsVisible() && !IsTransparent()) {
            // A handler of the widget's own render events may delete it: the render ends there.
            UIFrameState& frame = GetContext().GetFrame();
            const bool isTransformed = m_flags.hasRenderTransform;
            const WidgetDeletionWatch deletionWatch(GetContext().GetWidgets(), m_handle, this);
            FireRenderEvent(*this, s_preRenderId, s_preRenderCompanionId);
            if (deletionWatch.HasBeenDeleted()) {
                EndRenderOfDeletedWidget(frame, clipped, isTransformed);
                return;
            }
            if (frame.renderingEnabled) {
                Draw();
            }
            FireRenderEvent(*this, s_postRenderId, s_postRenderCompanionId);
            if (deletionWatch.HasBeenDeleted()) {
                EndRenderOfDeletedWidget(frame, clipped, isTransformed);
                return;
            }
        }
        const double childrenStart = GetSecondsNow();
        RenderChildren();
        childrenSeconds = GetSecondsNow() - childrenStart;
        if (clipped) {
            PopScissor(true);
        }
    }
    if (m_flags.hasRenderTransform) {
        PopTransform();
    }
    const double total = GetSecondsNow() - start;
    m_updateTiming.updateSeconds += total;
    m_updateTiming.ownUpdateSeconds += total - childrenSeconds;
    EndProfile(PROFILE_RENDER);
}

void BaseWidget::PushTransform()
{
    if (VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance()) {
        renderer->PushMatrix();
        renderer->MultMatrix(m_renderTransforms.local);
    }
}

void BaseWidget::PopTransform()
{
    if (VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance()) {
        renderer->PopMatrix();
    }
}

// ---- Clipping ----

namespace {

void PrintScissorTrace(const BaseWidget& widget, bool isPush, const AABB2& rect, bool withRenderer)
{
    if (!widget.GetContext().GetFrame().verboseDump) {
        return;
    }
    const int indentation = GetWidgetTraceIndentation(widget.GetHierarchyDepth());
    const Rgba color = widget.IsTracked() ? TRACKED_WIDGET_TRACE_COLOR : WIDGET_TRACE_COLOR;
    if (isPush) {
        ConsolePrintfColored(color, PUSH_SCISSOR_TRACE, indentation, WIDGET_TRACE_INDENTATION, RectText(rect).c_str(),
                             widget.GetHandle(), widget.GetName().c_str());
    } else {
        ConsolePrintfColored(color, POP_SCISSOR_TRACE, indentation, WIDGET_TRACE_INDENTATION,
                             withRenderer ? "and Renderer" : "", RectText(rect).c_str(), widget.GetHandle(),
                             widget.GetName().c_str());
    }
}

} // namespace

bool BaseWidget::PushScissor(bool withRenderer)
{
    static const PropertyId s_clippedId = GetPropertyId("IsClippedToParentBounds");
    if (!ReadProperty<bool>(s_clippedId)) {
        return false;
    }
    UIFrameState& frame = GetContext().GetFrame();
    std::vector<AABB2>& stack = frame.clipStack;
    const AABB2 rect = stack.empty() ? m_parentBounds : AABB2::GetIntersection(stack.back(), m_parentBounds);
    stack.push_back(rect);
    frame.clipRect = rect;
    PrintScissorTrace(*this, true, rect, withRenderer);
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    if (withRenderer && renderer) {
        renderer->PushClipRect(m_parentBounds, true);
    }
    return true;
}

void BaseWidget::PopScissor(bool withRenderer)
{
    UIFrameState& frame = GetContext().GetFrame();
    const std::vector<AABB2>& stack = frame.clipStack;
    // An unmatched pop names the screen rectangle, which is what stays current.
    PrintScissorTrace(*this, false, stack.empty() ? frame.screenRect : stack.back(), withRenderer);
    PopClip(frame, withRenderer);
}

bool BaseWidget::IsOnScreen() const
{
    const AABB2& clip = GetContext().GetFrame().clipRect;
    return m_bounds.maxX >= clip.minX && m_bounds.minX <= clip.maxX && m_bounds.maxY >= clip.minY &&
           m_bounds.minY <= clip.maxY;
}

// ---- Draw ----

namespace {

struct DrawInputs
{
    BlendFactor baseColorSrc;
    BlendFactor baseColorDst;
    BlendFactor baseTextureSrc;
    BlendFactor baseTextureDst;
    BlendFactor overlaySrc;
    BlendFactor overlayDst;
    BlendFactor borderSrc;
    BlendFactor borderDst;
    bool useColorInterval;
    Texture* baseTexture;
    Texture* overlayTexture;
    int borderThickness;
    float featherLeft;
    float featherRight;
    AABB2 bounds;
    Rgba baseColor;
    Rgba borderColor;
    float tintGradient;
    Rgba tint;
    Rgba overlayTint;
    // The bounds less the feathered bands, and whether anything is left of them.
    AABB2 middle;
    bool hasMiddle;
};

// The properties Draw reads besides those of the colour accessors, each id hashed once.
struct DrawPropertyIds
{
    PropertyId baseColorSrc = GetPropertyId("BaseColorBlendFactorSrc");
    PropertyId baseColorDst = GetPropertyId("BaseColorBlendFactorDst");
    PropertyId baseTextureSrc = GetPropertyId("BaseTextureBlendFactorSrc");
    PropertyId baseTextureDst = GetPropertyId("BaseTextureBlendFactorDst");
    PropertyId overlaySrc = GetPropertyId("OverlayTextureBlendFactorSrc");
    PropertyId overlayDst = GetPropertyId("OverlayTextureBlendFactorDst");
    PropertyId borderSrc = GetPropertyId("BorderBlendFactorSrc");
    PropertyId borderDst = GetPropertyId("BorderBlendFactorDst");
    PropertyId useColorInterval = GetPropertyId("UseBaseColorInterval");
    PropertyId baseTexture = GetPropertyId("BaseTexture");
    PropertyId overlayTexture = GetPropertyId("OverlayTexture");
    PropertyId borderThickness = GetPropertyId("BorderThickness");
    PropertyId featherLeft = GetPropertyId("FeatherFractionLeft");
    PropertyId featherRight = GetPropertyId("FeatherFractionRight");
    PropertyId colorInterval = GetPropertyId("BaseColorInterval");
};

const DrawPropertyIds& GetDrawPropertyIds()
{
    static const DrawPropertyIds s_ids;
    return s_ids;
}

// The base colour without its alpha: what a feathered band fades to.
Rgba ClearColorOf(const Rgba& color)
{
    Rgba clear = color;
    clear.a = 0;
    clear.colorSpace = 0;
    return clear;
}

AABB2 MiddleOf(const AABB2& bounds, float featherLeft, float featherRight)
{
    const float width = bounds.maxX - bounds.minX;
    return AABB2(bounds.minX + width * featherLeft, bounds.minY, bounds.maxX - width * featherRight, bounds.maxY);
}

// A feathered base has no tint gradient. Only what the layers to be drawn use is read: most widgets draw no
// texture, many no border, and every read walks the property layers; the fields of a layer left undrawn
// stay zero.
DrawInputs ReadDrawInputs(const BaseWidget& widget)
{
    const DrawPropertyIds& ids = GetDrawPropertyIds();
    ProfileSection fetchSection(PROFILE_DRAW_FETCHES);
    DrawInputs in{};
    in.baseTexture = widget.ReadProperty<Texture*>(ids.baseTexture);
    in.overlayTexture = widget.ReadProperty<Texture*>(ids.overlayTexture);
    in.borderThickness = widget.ReadProperty<int>(ids.borderThickness);
    in.featherLeft = widget.ReadProperty<float>(ids.featherLeft);
    in.featherRight = widget.ReadProperty<float>(ids.featherRight);
    in.bounds = widget.GetAnimatedBounds();
    in.middle = MiddleOf(in.bounds, std::max(in.featherLeft, 0.0f), std::max(in.featherRight, 0.0f));
    in.hasMiddle = in.featherLeft + in.featherRight < 1.0f;
    if (in.baseTexture) {
        in.baseTextureSrc = widget.ReadProperty<BlendFactor>(ids.baseTextureSrc);
        in.baseTextureDst = widget.ReadProperty<BlendFactor>(ids.baseTextureDst);
        in.tint = widget.GetTintColor();
    } else {
        in.baseColorSrc = widget.ReadProperty<BlendFactor>(ids.baseColorSrc);
        in.baseColorDst = widget.ReadProperty<BlendFactor>(ids.baseColorDst);
        in.useColorInterval = widget.ReadProperty<bool>(ids.useColorInterval);
        in.baseColor = widget.GetBaseColor();
        in.tintGradient = in.featherLeft > 0.0f || in.featherRight > 0.0f ? 0.0f : widget.GetTintGradient();
    }
    if (in.overlayTexture) {
        in.overlaySrc = widget.ReadProperty<BlendFactor>(ids.overlaySrc);
        in.overlayDst = widget.ReadProperty<BlendFactor>(ids.overlayDst);
        in.overlayTint = widget.GetOverlayTintColor();
    }
    if (in.borderThickness > 0 && in.hasMiddle) {
        in.borderSrc = widget.ReadProperty<BlendFactor>(ids.borderSrc);
        in.borderDst = widget.ReadProperty<BlendFactor>(ids.borderDst);
        in.borderColor = widget.GetBorderColor();
    }
    return in;
}

// The base texture, or the base colour: a band fading in on each feathered side, and in the middle a colour
// interval or the colour with its tint gradient.
void DrawBaseLayer(VornRendererInterface& renderer, const BaseWidget& widget, const DrawInputs& in)
{
    const AABB2& b = in.bounds;
    if (in.baseTexture) {
        ProfileSection textureSection(PROFILE_TEXTURE_DRAW);
        renderer.SetBlendFunc(in.baseTextureSrc, in.baseTextureDst);
        renderer.DrawTexturedRect(in.baseTexture, b.GetMin(), b.GetMax(), in.tint, widget.GetMinBaseTextureCoords(),
                                  widget.GetMaxBaseTextureCoords(), 0);
        return;
    }
    ProfileSection colorSection(PROFILE_NON_TEXTURED);
    const Rgba& base = in.baseColor;
    const Rgba clear = ClearColorOf(base);
    const AABB2& middle = in.middle;
    if (in.featherLeft > 0.0f) {
        renderer.SetBlendFunc(in.baseColorSrc, in.baseColorDst);
        renderer.DrawRect(b.GetMin(), Vector2(middle.minX, b.maxY), clear, base, base, clear, true, 1.0f, 0);
    }
    if (in.featherRight > 0.0f) {
        renderer.SetBlendFunc(in.baseColorSrc, in.baseColorDst);
        renderer.DrawRect(Vector2(middle.maxX, b.minY), b.GetMax(), base, clear, clear, base, true, 1.0f, 0);
    }
    if (!in.hasMiddle) {
        return;
    }
    renderer.SetBlendFunc(in.baseColorSrc, in.baseColorDst);
    if (in.useColorInterval) {
        const RgbaInterval interval = widget.ReadProperty<RgbaInterval>(GetDrawPropertyIds().colorInterval);
        renderer.DrawRect(middle.GetMin(), middle.GetMax(), interval.min, interval.max, interval.max, interval.min,
                          true, 0.0f, 0);
    } else {
        renderer.DrawRect(middle, base, true, in.tintGradient, 1.0f, 0);
    }
}

// The overlay texture and the border over the middle, then the usual blending again.
void DrawOverlayAndBorder(VornRendererInterface& renderer, const BaseWidget& widget, const DrawInputs& in)
{
    if (in.overlayTexture) {
        ProfileSection textureSection(PROFILE_TEXTURE_DRAW);
        renderer.SetBlendFunc(in.overlaySrc, in.overlayDst);
        renderer.DrawTexturedRect(in.overlayTexture, in.bounds.GetMin(), in.bounds.GetMax(), in.overlayTint,
                                  widget.GetMinOverlayTextureCoords(), widget.GetMaxOverlayTextureCoords(), 0);
    }
    ProfileSection otherSection(PROFILE_DRAW_OTHER);
    if (in.borderThickness > 0 && in.hasMiddle) {
        renderer.SetBlendFunc(in.borderSrc, in.borderDst);
        renderer.DrawRect(in.middle, in.borderColor, false, 0.0f, static_cast<float>(in.borderThickness), 0);
    }
    renderer.SetBlendFunc(BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA);
}

} // namespace

bool BaseWidget::Draw()
{
    ProfileSection drawSection(PROFILE_DRAW);
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    if (!renderer) {
        return false;
    }
    const DrawInputs in = ReadDrawInputs(*this);
    DrawBaseLayer(*renderer, *this, in);
    // The emitter's place is in layout coordinates and its orientation carries the widget's rotation, so it
    // runs without the widget's own transform.
    if (m_effects.GetEmitter()) {
        if (m_flags.hasRenderTransform) {
            PopTransform();
        }
        UpdateAndRenderEmitter();
        if (m_flags.hasRenderTransform) {
            PushTransform();
        }
    }
    DrawOverlayAndBorder(*renderer, *this, in);
    return true;
}
