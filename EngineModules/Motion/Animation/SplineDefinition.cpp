/*
 * Loads spline files into SplineDefinition2D objects, keeps each loaded one in a static owning
 * list beside the name registry of its resource base, and writes a spline back as XML. Loading
 * goes from the root element to CurveSections to each HermiteCurve, appending one section per
 * element. Save builds the same tree from the sections and refuses to write when any section
 * length is not positive. The lookups turn the caller's parameter into the natural one through the
 * declared total length, then ask the HermiteCurve helpers for position or velocity. Reload clears
 * the sections, rereads the same path and fires an event named after the spline.
 */
#include "Motion/Animation/SplineDefinition.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLTypedAccess.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// The first string lists optional attributes and the second the required ones;
// ValidateXMLAttributes takes them as separate arguments, and the curve pair below is used the
// same way.
constexpr const char* ROOT_ATTRIBUTES = "version,totalParametricLength";
constexpr const char* ROOT_REQUIRED_ATTRIBUTES = "name";
constexpr const char* CURVE_SECTIONS_ELEMENT = "CurveSections";
constexpr const char* CURVE_ELEMENT = "HermiteCurve";
constexpr const char* CURVE_ATTRIBUTES = "startVelocity,endVelocity,parametricLength";
constexpr const char* CURVE_REQUIRED_ATTRIBUTES = "startPos,endPos";
constexpr const char* GLOBAL_PREFIX = "global:";
constexpr const char* RELOADED_EVENT_SUFFIX = "Reloaded";

constexpr float NEARLY_ZERO_VELOCITY_PROBE_START = 1.0f / 1024.0f;
constexpr float VELOCITY_PROBE_LIMIT = 1.01f;
constexpr float VELOCITY_PROBE_GROWTH = 4.0f;
constexpr double DEGREES_PER_RADIAN = 57.29577951308232;

constexpr const char* MISSING_NAME_FORMAT = "Missing or empty attribute 'name' in spline definition file %s.\n";
constexpr const char* LOAD_FAILED_FORMAT = "Unable to successfully load SplineDefinition2D file: %s\n";
constexpr const char* NOT_FOUND_FORMAT = "ERROR: SplineDefinition2D::FindSplineDefinitionByName() failed for name "
                                         "\"%s\" (%d global, %d contextual registered splines total)\n";
constexpr const char* INVALID_CURVE_FORMAT =
    "Invalid curve %d: Parametric Length is 0!  Try moving the nearby start point along the blue bar at bottom.\n";
constexpr const char* INVALID_SPLINE_FORMAT = "Cannot save spline %s.  It is invalid!\n";
constexpr const char* WRITE_FAILED_FORMAT = "Something went wrong when writing to %s...is the file not checked out?\n";
constexpr const char* WROTE_FORMAT = "Wrote out spline XML file %s\n";

// Every spline the loader kept, for as long as it is registered.
std::vector<std::unique_ptr<SplineDefinition2D>>& GetLoadedSplines()
{
    // Owning by unique_ptr keeps each spline's address fixed while the vector grows, so the
    // pointers RegisterSplineDefinition returns and the registry holds stay valid until
    // UnloadSplineDefinitions clears the list.
    static std::vector<std::unique_ptr<SplineDefinition2D>> splines;
    return splines;
}

std::string FormatFloat(float value)
{
    std::string text;
    GetTypeNameAndValueString<float>(value, nullptr, text);
    return text;
}

std::string FormatVector2(const Vector2& value)
{
    std::string text;
    GetTypeNameAndValueString<Vector2>(value, nullptr, text);
    return text;
}

void AddCurveElement(const XMLNode& curveSections, const HermiteCurve& curve)
{
    // All five attributes are written, the optional velocities and length included, so a saved
    // file does not fall back on ReadCurve's defaults when read again.
    XMLNode element = curveSections.AddChild(CURVE_ELEMENT);
    element.AddAttribute("parametricLength", FormatFloat(curve.parametricLength).c_str());
    element.AddAttribute("startPos", FormatVector2(curve.startPos).c_str());
    element.AddAttribute("endPos", FormatVector2(curve.endPos).c_str());
    element.AddAttribute("startVelocity", FormatVector2(curve.startVelocity).c_str());
    element.AddAttribute("endVelocity", FormatVector2(curve.endVelocity).c_str());
}

} // namespace

SplineDefinition2D::SplineDefinition2D(const XMLNode& root, const VornPath& filePath) : m_filePath(filePath)
{
    PopulateFromXML(root);
}

SplineDefinition2D::SplineDefinition2D(const SplineDefinition2D& source, const std::string& newName)
    : ContextManagedResource(source), m_name(newName), m_isGlobal(source.m_isGlobal), m_filePath(source.m_filePath),
      m_isValid(source.m_isValid), m_totalParametricLength(source.m_totalParametricLength), m_curves(source.m_curves)
{
    // Only the file name changes, so the copy lands in the source's folder: a new name of Loop
    // gives Loop.Spline.xml there.
    m_filePath.SetFileName(newName + FILE_ENDING);
}

SplineDefinition2D::~SplineDefinition2D() = default;

bool SplineDefinition2D::LoadSplineDefinition(const XMLNode& root, const VornPath& filePath)
{
    auto spline = std::make_unique<SplineDefinition2D>(root, filePath);
    // An invalid spline is deleted here as the unique_ptr goes out of scope; validity depends only
    // on the name being non-empty.
    if (!spline->IsValid()) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, LOAD_FAILED_FORMAT, filePath.GetFilePath().c_str());
        return false;
    }
    // The registry has no contexts of its own here: every loaded spline is a global one.
    spline->m_isGlobal = true;
    // false also covers a name that is already registered, in which case RegisterSplineDefinition
    // has deleted the new spline.
    return RegisterSplineDefinition(std::move(spline)) != nullptr;
}

SplineDefinition2D* SplineDefinition2D::RegisterSplineDefinition(std::unique_ptr<SplineDefinition2D> spline)
{
    // The result of RegisterResource is not used; the lookup that follows is the test. If another
    // spline already holds the name, FindResource returns that one, and this spline is deleted
    // with the unique_ptr on the null return.
    RegisterResource(spline->m_name, spline.get());
    if (FindResource(spline->m_name) != spline.get()) {
        return nullptr;
    }
    // The list takes ownership only after the registration succeeded, so every listed spline has
    // had a registry entry.
    GetLoadedSplines().push_back(std::move(spline));
    return GetLoadedSplines().back().get();
}

SplineDefinition2D* SplineDefinition2D::FindSplineDefinitionByName(const std::string& name)
{
    SplineDefinition2D* spline = FindResource(name);
    if (!spline) {
        // The two counts printed are the registry's resource count and a fixed 0 for contextual
        // splines.
        ConsolePrintfColored(ConsoleColors::ERROR_RED, NOT_FOUND_FORMAT, name.c_str(), GetResourceCount(), 0);
    }
    return spline;
}

// A renamed spline stays registered under the name it was registered with, so entries are found by the
// spline they hold.
void SplineDefinition2D::UnloadSplineDefinitions()
{
    std::vector<std::unique_ptr<SplineDefinition2D>>& loaded = GetLoadedSplines();
    std::vector<std::pair<std::string, const SplineDefinition2D*>> entries;
    // Entries are copied out first so that UnregisterResource does not change the registry while
    // it is being walked.
    for (const auto& [key, spline] : GetAllResources()) {
        entries.emplace_back(key.GetText(), spline);
    }
    for (const auto& entry : entries) {
        const SplineDefinition2D* spline = entry.second;
        auto isThisSpline = [spline](const auto& kept) { return kept.get() == spline; };
        // Only splines this list owns are unregistered; any other registered spline keeps its
        // entry.
        if (std::any_of(loaded.begin(), loaded.end(), isThisSpline)) {
            UnregisterResource(entry.first, spline);
        }
    }
    // Clearing deletes every owned spline, each after its registry entry was removed above.
    loaded.clear();
}

void SplineDefinition2D::PopulateFromXML(const XMLNode& root)
{
    ValidateXMLAttributes(root, ROOT_ATTRIBUTES, m_filePath, ROOT_REQUIRED_ATTRIBUTES);
    ValidateXMLChildElements(root, CURVE_SECTIONS_ELEMENT, m_filePath);
    int version = 0;
    std::sscanf(GetXMLValue(root, "version").c_str(), "%d", &version);
    GetXMLAttributeAsString("name", m_name, root, m_name);
    m_totalParametricLength = GetXMLAttributeAsFloat("totalParametricLength", root, m_totalParametricLength);
    // Without a CurveSections child the spline keeps whatever sections it already has, and it can
    // still be valid.
    XMLNode curveSections = root.GetChildNodeByName(CURVE_SECTIONS_ELEMENT);
    if (!curveSections.IsEmpty()) {
        ReadCurveSections(curveSections);
    }
    // Validity rests on the name alone: a spline with no sections at all loads as valid.
    m_isValid = !m_name.empty();
    if (!m_isValid) {
        ReportSystemMessage(Stringf(MISSING_NAME_FORMAT, m_filePath.GetFilePath().c_str()), "SplineDefinition Error",
                            __FILE_NAME__, __LINE__);
    }
}

void SplineDefinition2D::ReadCurveSections(const XMLNode& curveSections)
{
    ValidateXMLAttributes(curveSections, "", m_filePath);
    ValidateXMLChildElements(curveSections, CURVE_ELEMENT, m_filePath);
    curveSections.SetUsed(true);
    for (int index = 0; index < curveSections.GetChildCount(); ++index) {
        XMLNode child = curveSections.GetChildNode(index);
        child.SetUsed(true);
        // A child with a null name compares as the empty string and is skipped, as is any child
        // not named HermiteCurve in some letter case; each is still marked used.
        if (CompareStringsCaseInsensitive(child.GetName() ? child.GetName() : "", CURVE_ELEMENT) == 0) {
            ReadCurve(child);
        }
    }
}

void SplineDefinition2D::ReadCurve(const XMLNode& curveElement)
{
    ValidateXMLAttributes(curveElement, CURVE_ATTRIBUTES, m_filePath, CURVE_REQUIRED_ATTRIBUTES);
    ValidateXMLChildElements(curveElement, "", m_filePath);
    HermiteCurve curve;
    curve.startPos = GetXMLAttributeAsVector2("startPos", curveElement, Vector2::ZERO);
    curve.endPos = GetXMLAttributeAsVector2("endPos", curveElement, Vector2::ZERO);
    curve.startVelocity = GetXMLAttributeAsVector2("startVelocity", curveElement, Vector2::ZERO);
    curve.endVelocity = GetXMLAttributeAsVector2("endVelocity", curveElement, Vector2::ZERO);
    // A missing length defaults to 1 and missing velocities to zero; a written length of 0 is kept
    // here and only caught by Save.
    curve.parametricLength = GetXMLAttributeAsFloat("parametricLength", curveElement, 1.0f);
    m_curves.push_back(curve);
}

// The document goes to a new file that then replaces the old one, so a failed write leaves the old file
// whole.
bool SplineDefinition2D::Save() const
{
    XMLNode root = XMLNode::CreateSplineDefinitionRoot();
    root.AddAttribute("name", m_name.c_str());
    // The version is always written as 1, whatever the file held before.
    root.AddAttribute("version", "1");
    root.AddAttribute("totalParametricLength", FormatFloat(m_totalParametricLength).c_str());
    XMLNode curveSections = root.AddChild(CURVE_SECTIONS_ELEMENT);
    bool isValid = true;
    // Every section is added before the check, and every bad one is reported, not only the first.
    for (size_t index = 0; index < m_curves.size(); ++index) {
        AddCurveElement(curveSections, m_curves[index]);
        // Written as not-greater-than-zero so that a NaN length fails too. Sections are counted
        // from 1 in the message: index 0 prints as curve 1.
        if (!(m_curves[index].parametricLength > 0.0f)) {
            ConsolePrintfColored(ConsoleColors::ERROR_RED, INVALID_CURVE_FORMAT, static_cast<int>(index) + 1);
            isValid = false;
        }
    }
    if (!isValid) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, INVALID_SPLINE_FORMAT, m_name.c_str());
        // The tree is freed on the refusal path here and again after the write below.
        XMLNode::DeleteNodeContent(root);
        return false;
    }
    XMLNode::SetCharacterEncoding(XML_CHAR_ENCODING_UTF8);
    const bool wrote = root.WriteToFile(m_filePath) == XML_ERROR_NONE;
    XMLNode::DeleteNodeContent(root);
    const std::string path = m_filePath.GetFilePath();
    if (!wrote) {
        ReportSystemMessage(Stringf(WRITE_FAILED_FORMAT, path.c_str()), "Spline save error", __FILE_NAME__, __LINE__);
        return false;
    }
    ConsolePrintfColored(ConsoleColors::PROGRESS, WROTE_FORMAT, path.c_str());
    return true;
}

bool SplineDefinition2D::Reload()
{
    // Sections are cleared first because PopulateFromXML appends to them; the other fields are
    // overwritten only by attributes the file has.
    m_curves.clear();
    XMLNode root;
    LoadXMLDataFile(root, m_filePath, ROOT_ELEMENT_NAME, XML_INCLUDE_TAG, false);
    PopulateFromXML(root);
    XMLNode::DeleteNodeContent(root);
    NamedProperties noArguments;
    // The event name uses the name just read, so if the file now holds another name the event
    // fires under that one.
    VornEventSystem::GetInstance().FireEvent(m_name + RELOADED_EVENT_SUFFIX, noArguments);
    return true;
}

Vector2 SplineDefinition2D::GetPositionAtParameter(float parameter) const
{
    return GetPositionAtNaturalParameter(m_curves, GetNaturalParameter(parameter));
}

float SplineDefinition2D::GetHeadingDegreesAtParameter(float parameter) const
{
    const float natural = GetNaturalParameter(parameter);
    Vector2 velocity = GetVelocityAtNaturalParameter(m_curves, natural);
    // The probe grows before each try, so chords of half-width 1/256, 1/64, 1/16, 1/4, 1 and 4 are
    // tried in turn, stopping at the first that is not nearly zero; only its direction is used.
    for (float probe = NEARLY_ZERO_VELOCITY_PROBE_START; velocity.IsNearlyZero() && probe < VELOCITY_PROBE_LIMIT;) {
        probe *= VELOCITY_PROBE_GROWTH;
        velocity = GetPositionAtNaturalParameter(m_curves, natural + probe) -
                   GetPositionAtNaturalParameter(m_curves, natural - probe);
    }
    if (velocity.IsNearlyZero()) {
        // When every chord vanishes, the direction from the first section's start to the last
        // section's end stands in.
        velocity = GetLastCurveEndPos(m_curves) - GetFirstCurveStartPos(m_curves);
    }
    if (velocity.IsNearlyZero()) {
        return 0.0f;
    }
    // Adding 0 turns a y of -0 into +0, so that straight back along x is 180 degrees, never -180.
    const float radians =
        static_cast<float>(std::atan2(static_cast<double>(velocity.y + 0.0f), static_cast<double>(velocity.x)));
    return static_cast<float>(radians * DEGREES_PER_RADIAN);
}

std::string SplineDefinition2D::GetQualifiedName() const
{
    // For a global spline named Loop this gives global:Loop.
    return m_isGlobal ? GLOBAL_PREFIX + m_name : m_name;
}

float SplineDefinition2D::GetNaturalParameter(float parameter) const
{
    // Example: a declared total of 10 over sections whose natural lengths sum to 4 maps parameter
    // 5 to 4 * (5 / 10) = 2. The default of -1, or any total not above 0, passes the parameter
    // through unchanged.
    if (m_totalParametricLength > 0.0f) {
        return GetNaturalTotalLength(m_curves) * (parameter / m_totalParametricLength);
    }
    return parameter;
}
