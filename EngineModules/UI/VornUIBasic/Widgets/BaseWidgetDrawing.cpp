// Rendering a widget tree: every widget builds its render matrices (its own transform on top of its
// ancestors'), clips itself and its subtree to the rectangle its parent assigned when asked to, skips the
// whole subtree when it lies outside the current clip rectangle, fires its render events around Draw and
// renders its children, later ones over earlier ones. Draw paints the base layer (a texture, or a colour
// with feathered edges, a colour interval or a tint gradient), the overlay texture and the border.
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Math/RgbaInterval.h"
#include "Core/Profiling/VornProfilingSystem.h"
#include "UI/VornUIBasic/Properties/VornUIShared.h"
#include "UI/VornUIBasic/VornUIBasic.h"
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
    Matrix4 result;
    for (const Matrix4& matrix : matrices) {
        result.MultiplyMatrix(matrix);
    }
    return result;
}

} // namespace

// ---- Render ----

// The class default's matrix never counts, whatever it holds; a matrix set anywhere else always does.
BaseWidget::RenderTransformInputs BaseWidget::ReadRenderTransformInputs() const
{
    static const PropertyId s_rotationId = GetPropertyId("RotationDegrees");
    static const PropertyId s_scaleXId = GetPropertyId("ScaleX");
    static const PropertyId s_scaleYId = GetPropertyId("ScaleY");
    static const PropertyId s_matrixId = GetPropertyId("TransformMatrix");
    RenderTransformInputs in;
    in.degrees = ReadProperty<float>(s_rotationId);
    in.scaleX = ReadProperty<float>(s_scaleXId);
    in.scaleY = ReadProperty<float>(s_scaleYId);
    in.matrixCounts = GetProperty<Matrix4>(s_matrixId, &in.matrix) != PROPERTY_LAYER_CLASS_DEFAULT;
    in.hasTransform = in.degrees != 0.0f || in.scaleX != 1.0f || in.scaleY != 1.0f || in.matrixCounts;
    return in;
}

void BaseWidget::BuildLocalTransform(const RenderTransformInputs& in)
{
    static const PropertyId s_pivotAlignmentId = GetPropertyId("RotationPivotAlignment");
    static const PropertyId s_pivotOffsetId = GetPropertyId("RotationPivotOffset");
    const Vector2 pivot = GetAnimatedBounds().GetPointForAlignment(ReadProperty<Alignment2D>(s_pivotAlignmentId)) +
                          ReadProperty<Vector2>(s_pivotOffsetId);
    const Matrix4 extra = in.matrixCounts ? in.matrix : Matrix4();
    Matrix4 rotation;
    rotation.MakeRotation(in.degrees, 0.0f, 0.0f, 1.0f);
    Matrix4 scale;
    scale.MakeScale(in.scaleX, in.scaleY, 1.0f);
    const Vector2 negativePivot(-pivot.x, -pivot.y);
    m_renderTransforms.local = Product({Translation(pivot), rotation, scale, Translation(negativePivot), extra});

    // A scale of 0 or a singular matrix flattens the widget: no point maps back into it.
    Matrix4 extraInverse;
    m_renderTransforms.hasLocalInverse = in.scaleX != 0.0f && in.scaleY != 0.0f && extra.GetInverse(extraInverse);
    if (!m_renderTransforms.hasLocalInverse) {
        return;
    }
    Matrix4 rotationInverse;
    rotationInverse.MakeRotation(-in.degrees, 0.0f, 0.0f, 1.0f);
    Matrix4 scaleInverse;
    scaleInverse.MakeScale(1.0f / in.scaleX, 1.0f / in.scaleY, 1.0f);
    m_renderTransforms.localInverse =
        Product({extraInverse, Translation(pivot), scaleInverse, rotationInverse, Translation(negativePivot)});
}

void BaseWidget::BuildWorldTransform()
{
    if (!m_parent) {
        m_renderTransforms.world = Matrix4();
        m_renderTransforms.worldInverse = Matrix4();
        m_renderTransforms.hasWorldInverse = m_renderTransforms.hasLocalInverse;
        return;
    }
    const WidgetRenderTransforms& parent = m_parent->m_renderTransforms;
    m_renderTransforms.world = Product({parent.world, m_renderTransforms.local});
    m_renderTransforms.worldInverse = Product({m_renderTransforms.localInverse, parent.worldInverse});
    m_renderTransforms.hasWorldInverse = m_renderTransforms.hasLocalInverse && parent.hasWorldInverse;
}

bool BaseWidget::MapPointFromParent(const Vector2& parentPoint, Vector2& localPoint) const
{
    if (!m_renderTransforms.hasLocalInverse) {
        return false;
    }
    localPoint = TransformPoint(parentPoint, m_renderTransforms.localInverse);
    return true;
}

void BaseWidget::FireRenderEvent(PropertyId nameId, PropertyId companionId)
{
    EndProfile(PROFILE_RENDER);
    {
        ProfileSection section(PROFILE_RENDER_EVENTS);
        FireWidgetEvent(nameId, companionId, "", EmptyNamedProperties);
    }
    StartProfile(PROFILE_RENDER);
}

void BaseWidget::Render()
{
    static const PropertyId s_preRenderId = GetPropertyId("PreRenderEventToFire");
    static const PropertyId s_preRenderCompanionId = GetPropertyId("PreRenderEventToFireProperty");
    static const PropertyId s_postRenderId = GetPropertyId("PostRenderEventToFire");
    static const PropertyId s_postRenderCompanionId = GetPropertyId("PostRenderEventToFireProperty");
    StartProfile(PROFILE_RENDER);
    const double start = GetSecondsNow();

    const RenderTransformInputs transformInputs = ReadRenderTransformInputs();
    m_hasRenderTransform = transformInputs.hasTransform;
    m_renderTransforms.local = Matrix4();
    m_renderTransforms.localInverse = Matrix4();
    m_renderTransforms.hasLocalInverse = true;
    if (m_hasRenderTransform) {
        BuildLocalTransform(transformInputs);
        PushTransform();
    }
    BuildWorldTransform();

    double childrenSeconds = 0.0;
    const bool clipped = PushScissor(true);
    if (!IsOnScreen()) {
        if (clipped) {
            PopScissor(true);
        }
    } else {
        if (!m_periodicDefinitionLines.empty()) {
            UpdatePeriodicDefinitionLines();
        }
        if (IsVisible() && !IsTransparent()) {
            FireRenderEvent(s_preRenderId, s_preRenderCompanionId);
            if (IsUIRenderingEnabled()) {
                Draw();
            }
            FireRenderEvent(s_postRenderId, s_postRenderCompanionId);
        }
        const double childrenStart = GetSecondsNow();
        RenderChildren();
        childrenSeconds = GetSecondsNow() - childrenStart;
        if (clipped) {
            PopScissor(true);
        }
    }
    if (m_hasRenderTransform) {
        PopTransform();
    }
    const double total = GetSecondsNow() - start;
    m_updateSeconds += total;
    m_ownUpdateSeconds += total - childrenSeconds;
    EndProfile(PROFILE_RENDER);
}

void BaseWidget::RenderChildren()
{
    ForEachVisibleChild(&BaseWidget::Render);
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

void BaseWidget::PrintScissorTrace(bool isPush, const AABB2& rect, bool withRenderer) const
{
    if (!IsVerboseUIDumpThisFrame()) {
        return;
    }
    const int indentation = GetWidgetTraceIndentation(GetHierarchyDepth());
    const Rgba color = IsTracked() ? TRACKED_WIDGET_TRACE_COLOR : WIDGET_TRACE_COLOR;
    if (isPush) {
        ConsolePrintfColored(color, PUSH_SCISSOR_TRACE, indentation, WIDGET_TRACE_INDENTATION, RectText(rect).c_str(),
                             m_handle, m_name.c_str());
    } else {
        ConsolePrintfColored(color, POP_SCISSOR_TRACE, indentation, WIDGET_TRACE_INDENTATION,
                             withRenderer ? "and Renderer" : "", RectText(rect).c_str(), m_handle, m_name.c_str());
    }
}

bool BaseWidget::PushScissor(bool withRenderer)
{
    static const PropertyId s_clippedId = GetPropertyId("IsClippedToParentBounds");
    if (!ReadProperty<bool>(s_clippedId)) {
        return false;
    }
    std::vector<AABB2>& stack = GetWidgetClipStack();
    const AABB2 rect = stack.empty() ? m_parentBounds : AABB2::GetIntersection(stack.back(), m_parentBounds);
    stack.push_back(rect);
    SetCurrentWidgetClipRect(rect);
    PrintScissorTrace(true, rect, withRenderer);
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    if (withRenderer && renderer) {
        renderer->PushClipRect(m_parentBounds, true);
    }
    return true;
}

void BaseWidget::PopScissor(bool withRenderer)
{
    std::vector<AABB2>& stack = GetWidgetClipStack();
    // An unmatched pop names the screen rectangle, which is what stays current.
    PrintScissorTrace(false, stack.empty() ? GetUIScreenRect() : stack.back(), withRenderer);
    if (!stack.empty()) {
        stack.pop_back();
    }
    SetCurrentWidgetClipRect(stack.empty() ? GetUIScreenRect() : stack.back());
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    if (withRenderer && renderer) {
        renderer->PopClipRect();
    }
}

bool BaseWidget::IsOnScreen() const
{
    const AABB2& clip = GetCurrentWidgetClipRect();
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
};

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

} // namespace

bool BaseWidget::Draw()
{
    static const PropertyId s_ids[] = {GetPropertyId("BaseColorBlendFactorSrc"),
                                       GetPropertyId("BaseColorBlendFactorDst"),
                                       GetPropertyId("BaseTextureBlendFactorSrc"),
                                       GetPropertyId("BaseTextureBlendFactorDst"),
                                       GetPropertyId("OverlayTextureBlendFactorSrc"),
                                       GetPropertyId("OverlayTextureBlendFactorDst"),
                                       GetPropertyId("BorderBlendFactorSrc"),
                                       GetPropertyId("BorderBlendFactorDst"),
                                       GetPropertyId("UseBaseColorInterval"),
                                       GetPropertyId("BaseTexture"),
                                       GetPropertyId("OverlayTexture"),
                                       GetPropertyId("BorderThickness"),
                                       GetPropertyId("FeatherFractionLeft"),
                                       GetPropertyId("FeatherFractionRight"),
                                       GetPropertyId("BaseColorInterval")};
    ProfileSection drawSection(PROFILE_DRAW);
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    if (!renderer) {
        return false;
    }
    DrawInputs in{};
    {
        ProfileSection fetchSection(PROFILE_DRAW_FETCHES);
        in.baseColorSrc = ReadProperty<BlendFactor>(s_ids[0]);
        in.baseColorDst = ReadProperty<BlendFactor>(s_ids[1]);
        in.baseTextureSrc = ReadProperty<BlendFactor>(s_ids[2]);
        in.baseTextureDst = ReadProperty<BlendFactor>(s_ids[3]);
        in.overlaySrc = ReadProperty<BlendFactor>(s_ids[4]);
        in.overlayDst = ReadProperty<BlendFactor>(s_ids[5]);
        in.borderSrc = ReadProperty<BlendFactor>(s_ids[6]);
        in.borderDst = ReadProperty<BlendFactor>(s_ids[7]);
        in.useColorInterval = ReadProperty<bool>(s_ids[8]);
        in.baseTexture = ReadProperty<Texture*>(s_ids[9]);
        in.overlayTexture = ReadProperty<Texture*>(s_ids[10]);
        in.borderThickness = ReadProperty<int>(s_ids[11]);
        in.featherLeft = ReadProperty<float>(s_ids[12]);
        in.featherRight = ReadProperty<float>(s_ids[13]);
        in.bounds = GetAnimatedBounds();
        in.baseColor = GetBaseColor();
        in.borderColor = GetBorderColor();
        in.tintGradient = GetTintGradient();
        in.tint = GetTintColor();
        in.overlayTint = GetOverlayTintColor();
    }
    const bool feathered = in.featherLeft > 0.0f || in.featherRight > 0.0f;
    if (feathered) {
        in.tintGradient = 0.0f;
    }
    const AABB2& b = in.bounds;
    const AABB2 middle = MiddleOf(b, std::max(in.featherLeft, 0.0f), std::max(in.featherRight, 0.0f));
    const bool hasMiddle = in.featherLeft + in.featherRight < 1.0f;

    if (in.baseTexture) {
        ProfileSection textureSection(PROFILE_TEXTURE_DRAW);
        renderer->SetBlendFunc(in.baseTextureSrc, in.baseTextureDst);
        renderer->DrawTexturedRect(in.baseTexture, b.GetMin(), b.GetMax(), in.tint, GetMinBaseTextureCoords(),
                                   GetMaxBaseTextureCoords(), 0);
    } else {
        ProfileSection colorSection(PROFILE_NON_TEXTURED);
        const Rgba& base = in.baseColor;
        const Rgba clear = ClearColorOf(base);
        if (in.featherLeft > 0.0f) {
            renderer->SetBlendFunc(in.baseColorSrc, in.baseColorDst);
            renderer->DrawRect(b.GetMin(), Vector2(middle.minX, b.maxY), clear, base, base, clear, true, 1.0f, 0);
        }
        if (in.featherRight > 0.0f) {
            renderer->SetBlendFunc(in.baseColorSrc, in.baseColorDst);
            renderer->DrawRect(Vector2(middle.maxX, b.minY), b.GetMax(), base, clear, clear, base, true, 1.0f, 0);
        }
        if (hasMiddle) {
            renderer->SetBlendFunc(in.baseColorSrc, in.baseColorDst);
            if (in.useColorInterval) {
                const RgbaInterval interval = ReadProperty<RgbaInterval>(s_ids[14]);
                renderer->DrawRect(middle.GetMin(), middle.GetMax(), interval.min, interval.max, interval.max,
                                   interval.min, true, 0.0f, 0);
            } else {
                renderer->DrawRect(middle, base, true, in.tintGradient, 1.0f, 0);
            }
        }
    }

    // The emitter's place is in layout coordinates and its orientation carries the widget's rotation, so it
    // runs without the widget's own transform.
    if (m_emitter) {
        if (m_hasRenderTransform) {
            PopTransform();
        }
        UpdateAndRenderEmitter();
        if (m_hasRenderTransform) {
            PushTransform();
        }
    }

    if (in.overlayTexture) {
        ProfileSection textureSection(PROFILE_TEXTURE_DRAW);
        renderer->SetBlendFunc(in.overlaySrc, in.overlayDst);
        renderer->DrawTexturedRect(in.overlayTexture, b.GetMin(), b.GetMax(), in.overlayTint,
                                   GetMinOverlayTextureCoords(), GetMaxOverlayTextureCoords(), 0);
    }

    ProfileSection otherSection(PROFILE_DRAW_OTHER);
    if (in.borderThickness > 0 && hasMiddle) {
        renderer->SetBlendFunc(in.borderSrc, in.borderDst);
        renderer->DrawRect(middle, in.borderColor, false, 0.0f, static_cast<float>(in.borderThickness), 0);
    }
    renderer->SetBlendFunc(BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA);
    return true;
}
