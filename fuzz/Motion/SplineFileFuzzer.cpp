// Spline files on arbitrary bytes: the file is read as the core's loader reads it, and the spline is
// evaluated along and beyond its length. A clean load or a refusal with a message are both good ends.
#include "fuzz/support/FuzzSupport.h"

#include "Core/Xml/XMLNode.h"
#include "Motion/Animation/SplineDefinition.h"

#include <cmath>

namespace {

const float SAMPLE_PARAMETERS[] = {-1.0f, 0.0f, 0.5f, 1.0f, 3.0f, 1e6f, std::nanf("")};

// The nearest-point search evaluates every section for each of its at most 65554 samples: only splines of
// a few sections are searched, so that one input stays a fraction of a second. Their lengths may be
// anything, infinite and undefined included.
constexpr size_t MOST_SEARCHED_SECTIONS = 4;

struct LoadedSpline
{
    ~LoadedSpline()
    {
        SplineDefinition2D::UnloadSplineDefinitions();
        XMLNode::DeleteNodeContent(root);
    }
    XMLNode root;
};

void ExerciseSpline(const SplineDefinition2D& spline)
{
    for (float parameter : SAMPLE_PARAMETERS) {
        spline.GetPositionAtParameter(parameter);
        spline.GetHeadingDegreesAtParameter(parameter);
    }
    if (spline.GetCurves().size() <= MOST_SEARCHED_SECTIONS) {
        FindNearestNaturalParameter(spline.GetCurves(), Vector2(1.0f, 2.0f));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return RunReader([&] {
        LoadedSpline loaded;
        XMLResults results;
        loaded.root = XMLNode::ParseString(reinterpret_cast<const char*>(data), size, &results);
        SplineDefinition2D::LoadSplineDefinition(loaded.root, VornPath(PATH_KIND_DATA, "Fuzz.Spline.xml"));
        for (const auto& [name, spline] : SplineDefinition2D::GetAllResources()) {
            ExerciseSpline(*spline);
        }
    });
}
