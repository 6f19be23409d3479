#pragma once
// A named path in the plane made of joined Hermite sections, read from its own file (*.Spline.xml, root
// SplineDefinition) and written back there by the spline editor. Animatables follow a spline's position or
// heading at their time; the editor shows and edits its sections.
//
// Users of a spline pass a parameter. When the spline declares a positive totalParametricLength, parameters
// from 0 to that length cover the whole spline whatever its sections' lengths; otherwise the parameter is
// the natural one (see HermiteCurve.h).
//
// The spline registry holds every loaded spline by name and owns it until the core shuts down (or the
// splines are unloaded); animatables and the editor only point at them.
#include "Core/ContextManagedResource.h"
#include "Core/Files/VornPath.h"
#include "Motion/Animation/HermiteCurve.h"

#include <memory>
#include <string>

class XMLNode;

class SplineDefinition2D : public ContextManagedResource<SplineDefinition2D>
{
public:
    static constexpr const char* RESOURCE_TYPE_NAME = "SplineDefinition2D";
    static constexpr const char* ROOT_ELEMENT_NAME = "SplineDefinition";
    static constexpr const char* FILE_ENDING = ".Spline.xml";

    // Read from the file's root element; the path is where Save writes and Reload reads.
    SplineDefinition2D(const XMLNode& root, const VornPath& filePath);
    // A copy under a new name, to be saved beside the source as <new name>.Spline.xml. Not registered.
    SplineDefinition2D(const SplineDefinition2D& source, const std::string& newName);
    virtual ~SplineDefinition2D();

    // The loader of the root element SplineDefinition. A valid spline is registered and kept (true); one
    // without a name, or one whose name is taken, is reported and dropped (false).
    static bool LoadSplineDefinition(const XMLNode& root, const VornPath& filePath);
    // Registers the spline under its name and keeps it; null, after the registry's report, when the name is
    // taken (the spline is dropped then).
    static SplineDefinition2D* RegisterSplineDefinition(std::unique_ptr<SplineDefinition2D> spline);
    // The registered spline of that name (any case, "global:" allowed), or null after a red line.
    static SplineDefinition2D* FindSplineDefinitionByName(const std::string& name);
    // Unregisters and deletes every spline the loader kept.
    static void UnloadSplineDefinitions();

    // Reads the file's root into this spline (sections are appended); attributes it leaves out keep their
    // present values. Errors in the file's structure end the load; an empty name makes the spline invalid.
    void PopulateFromXML(const XMLNode& root);
    // Writes the spline to its file; false, with the old file left whole, when a section's length is not
    // positive or the file cannot be written (both reported).
    bool Save() const;
    // Reads the file again in place and fires "<name>Reloaded"; animatables see the new sections at once.
    bool Reload() override;

    Vector2 GetPositionAtParameter(float parameter) const;
    // The direction of travel in degrees, from +x towards +y, in (-180, 180]. Where the velocity vanishes,
    // points ever further around the parameter tell the direction; failing that, the spline's start-to-end
    // direction; failing that, 0.
    float GetHeadingDegreesAtParameter(float parameter) const;

    // "global:" and the name for a global spline.
    std::string GetQualifiedName() const;
    const std::string& GetName() const { return m_name; }
    // Renaming keeps the registry entry under the name it was registered with.
    void SetName(const std::string& name) { m_name = name; }
    bool IsGlobal() const { return m_isGlobal; }
    bool IsValid() const { return m_isValid; }
    const VornPath& GetFilePath() const { return m_filePath; }
    float GetTotalParametricLength() const { return m_totalParametricLength; }
    void SetTotalParametricLength(float length) { m_totalParametricLength = length; }
    const HermiteCurves& GetCurves() const { return m_curves; }
    HermiteCurves& GetCurves() { return m_curves; }

private:
    // The user parameter as a natural one.
    float GetNaturalParameter(float parameter) const;
    void ReadCurveSections(const XMLNode& curveSections);
    void ReadCurve(const XMLNode& curveElement);

    std::string m_name;
    bool m_isGlobal = false;
    VornPath m_filePath;
    bool m_isValid = false;
    float m_totalParametricLength = -1.0f;
    HermiteCurves m_curves;
};
