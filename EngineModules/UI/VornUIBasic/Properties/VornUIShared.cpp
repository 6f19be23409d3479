/*
 * Helpers the UI module shares: keyword lookups between the UI enumerations and their names in
 * both directions, the type names and value texts those enumerations report, screen bounds, point
 * transforms, box interpolation, time readings, bracketed-name resolution and texture loading.
 * Each helper that needs an engine service fetches the current instance on every call. When that
 * service is missing, it gives an empty, zero or null result.
 */
#include "UI/VornUIBasic/Properties/VornUIShared.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/VornApplicationInterface.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Time/Clock.h"
#include "Core/Time/VornTimeSystem.h"
#include "Core/Variables/VornExpression.h"
#include "Core/VornCore.h"
#include "Core/Xml/XMLTypedAccess.h"
#include "UI/VornUIBasic/Context/UIContext.h"

namespace {

constexpr const char* INVALID_NAME = "INVALID!";
constexpr const char* UNKNOWN_NAME = "UNKNOWN!";
constexpr const char* BASE_WIDGET_TYPE_NAME = "BaseWidget";
constexpr const char* INVALID_STATE_CAPTION = "GetVornUINameForState";
constexpr const char* INVALID_STATE_MESSAGE = "Invalid UI widget state enum value %d";

// Both texture lookups create textures with these filters: linear magnification and minification.
constexpr int UI_TEXTURE_FILTER = 1;

// The fallback is chosen before the lookup: a value missing from the table reads as "INVALID!"
// when it is -1 and as "UNKNOWN!" otherwise.
template <typename Enum, size_t Count>
const char* FindNameOrInvalid(const EnumKeyword<Enum> (&table)[Count], Enum value)
{
    return FindKeywordName(table, value, static_cast<int32_t>(value) == -1 ? INVALID_NAME : UNKNOWN_NAME);
}

} // namespace

// Unknown names give the enumeration's invalid value, except for layout algorithms, which fall
// back to FREE.
UIWidgetType GetUIWidgetTypeFromName(const std::string& name)
{
    return FindKeywordValue(UI_WIDGET_TYPE_KEYWORDS, name, UI_WIDGET_TYPE_INVALID);
}

UIState GetUIStateFromName(const std::string& name)
{
    return FindKeywordValue(UI_STATE_KEYWORDS, name, UI_STATE_NONE);
}

UIDockingStyle ParseUIDockingStyle(const std::string& text)
{
    return FindKeywordValue(UI_DOCKING_STYLE_KEYWORDS, text, DOCKING_STYLE_INVALID);
}

UIAnchoringType ParseUIAnchoringType(const std::string& text)
{
    return FindKeywordValue(UI_ANCHORING_TYPE_KEYWORDS, text, ANCHORING_INVALID);
}

UIChildResizeBehavior ParseUIChildResizeBehavior(const std::string& text)
{
    return FindKeywordValue(UI_CHILD_RESIZE_BEHAVIOR_KEYWORDS, text, CHILD_RESIZE_INVALID);
}

UILayoutAlgorithm ParseUILayoutAlgorithm(const std::string& text)
{
    return FindKeywordValue(UI_LAYOUT_ALGORITHM_KEYWORDS, text, LAYOUT_ALGORITHM_FREE);
}

const char* GetUIWidgetTypeName(UIWidgetType type)
{
    // An unlisted type reads as "BaseWidget", not as an error text.
    return FindKeywordName(UI_WIDGET_TYPE_KEYWORDS, type, BASE_WIDGET_TYPE_NAME);
}

const char* GetVornUINameForState(UIState state)
{
    // An unlisted state is reported and the result is null, so callers that format the name must
    // expect null.
    const char* name = FindKeywordName(UI_STATE_KEYWORDS, state, nullptr);
    if (!name) {
        VORN_ERROR(INVALID_STATE_CAPTION, Stringf(INVALID_STATE_MESSAGE, static_cast<int>(state)));
    }
    return name;
}

const char* GetUIDockingStyleName(UIDockingStyle style)
{
    return FindNameOrInvalid(UI_DOCKING_STYLE_KEYWORDS, style);
}

const char* GetUIAnchoringTypeName(UIAnchoringType type)
{
    return FindNameOrInvalid(UI_ANCHORING_TYPE_KEYWORDS, type);
}

const char* GetUIChildResizeBehaviorName(UIChildResizeBehavior behavior)
{
    return FindNameOrInvalid(UI_CHILD_RESIZE_BEHAVIOR_KEYWORDS, behavior);
}

const char* GetUILayoutAlgorithmName(UILayoutAlgorithm algorithm)
{
    // There is no "INVALID!" case here: an unlisted algorithm, -1 included, reads as "UNKNOWN!".
    return FindKeywordName(UI_LAYOUT_ALGORITHM_KEYWORDS, algorithm, UNKNOWN_NAME);
}

// These pairs give the registry's default texts (GetDefinitionDefaultText) keyword names instead
// of numbers.
template <>
void GetTypeNameAndValueString<UIWidgetType>(const UIWidgetType& value, std::string* typeName, std::string& valueText)
{
    SetTypeName(typeName, "WidgetType");
    valueText = GetUIWidgetTypeName(value);
}

template <>
void GetTypeNameAndValueString<UIDockingStyle>(const UIDockingStyle& value, std::string* typeName,
                                               std::string& valueText)
{
    SetTypeName(typeName, "DockingStyle");
    valueText = GetUIDockingStyleName(value);
}

template <>
void GetTypeNameAndValueString<UIAnchoringType>(const UIAnchoringType& value, std::string* typeName,
                                                std::string& valueText)
{
    SetTypeName(typeName, "AnchoringType");
    valueText = GetUIAnchoringTypeName(value);
}

template <>
void GetTypeNameAndValueString<UIChildResizeBehavior>(const UIChildResizeBehavior& value, std::string* typeName,
                                                      std::string& valueText)
{
    SetTypeName(typeName, "ChildResizeBehavior");
    valueText = GetUIChildResizeBehaviorName(value);
}

template <>
void GetTypeNameAndValueString<UILayoutAlgorithm>(const UILayoutAlgorithm& value, std::string* typeName,
                                                  std::string& valueText)
{
    SetTypeName(typeName, "LayoutAlgorithm");
    valueText = GetUILayoutAlgorithmName(value);
}

AABB2 GetScreenBounds()
{
    VornApplicationInterface* application = VornApplicationInterface::GetCurrentInstance();
    if (!application) {
        // Without an application, the box is the default-constructed one.
        return AABB2();
    }
    // The virtual size is placed at the origin: 1920 by 1080 gives the box (0,0) to (1920,1080).
    const IntVector2 size = application->GetVirtualScreenSize();
    return AABB2(0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y));
}

Vector2 TransformPoint(const Vector2& point, const LibMatrix::tmat4<float>& matrix)
{
    // With z at 0 and w at 1, the matrix's translation applies; x and y are taken as they come
    // out, without dividing by w.
    LibMatrix::tvec4<float> transformed = matrix.TransformVector4({point.x, point.y, 0.0f, 1.0f});
    return Vector2(transformed.x, transformed.y);
}

AABB2 AABB2Lerp(const AABB2& from, const AABB2& to, float t)
{
    // t is not clamped: 0 gives from, 1 gives to, t=0.25 with minX going from 0 to 100 gives 25,
    // and values outside 0..1 extrapolate.
    float keep = 1.0f - t;
    return AABB2(keep * from.minX + t * to.minX, keep * from.minY + t * to.minY, keep * from.maxX + t * to.maxX,
                 keep * from.maxY + t * to.maxY);
}

double GetSecondsNow()
{
    // Each time reading is 0 while no time system exists.
    VornTimeSystem* timeSystem = VornCore::GetCurrentTimeSystem();
    return timeSystem ? timeSystem->GetSecondsSinceStart() : 0.0;
}

int GetCurrentFrameNumber()
{
    VornTimeSystem* timeSystem = VornCore::GetCurrentTimeSystem();
    return timeSystem ? timeSystem->GetFrameNumber() : 0;
}

double GetApplicationClockSeconds()
{
    VornTimeSystem* timeSystem = VornCore::GetCurrentTimeSystem();
    return timeSystem ? timeSystem->GetApplicationClock().m_time : 0.0;
}

std::string ResolveExpressionText(const std::string& text, const VornExpression& context)
{
    // The text is parsed over the empty expression, then only the context's variable values are
    // copied in, so the context's own text plays no part.
    VornExpression expression(text, EMPTY_EXPRESSION);
    expression.CopyVariableValuesFrom(context);
    return expression.GetResolvedString();
}

Texture* GetOrLoadUITexture(const std::string& path)
{
    // Textures loaded by path alone run on the UI context's clock.
    return GetOrLoadUITexture(path, UIContext::Get().GetUIClock());
}

Texture* GetOrLoadUITexture(const std::string& path, Clock* clock)
{
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    // An empty path or a missing renderer gives null without asking the renderer for anything.
    if (path.empty() || !renderer) {
        return nullptr;
    }
    return renderer->GetOrLoadTextureByDataPath(path, clock, UI_TEXTURE_FILTER, UI_TEXTURE_FILTER);
}

Texture* GetXMLTexturePropertyWithVariableLookup(const XMLNode& element, const char* name)
{
    // The value is read through GetXMLValueWithSubstitution and then loaded like any other path,
    // so an empty value gives null.
    return GetOrLoadUITexture(GetXMLValueWithSubstitution(element, name));
}
