// Animation sets on arbitrary bytes: the global animatables and the property animations of the set are
// read as the core's loader reads them, then every animatable is evaluated, pushed into a client and
// written back and read again, and every animation runs an instance. A clean load or a refusal with a
// message are both good ends; nothing may read outside its data or leak.
#include "fuzz/support/FuzzSupport.h"

#include "Core/Time/Clock.h"
#include "Core/Xml/XMLNode.h"
#include "Motion/Animation/AnimatableBase.h"
#include "Motion/Animation/AnimatableClientInterface.h"
#include "Motion/Animation/PropertyAnimationDefinition.h"
#include "Motion/Animation/PropertyAnimationInstance.h"
#include "Motion/Animation/PropertyAnimationSystem.h"
#include "Motion/Animation/SplineDefinition.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// A spline the sets can name as a source ("spline:Swoop.xy"), registered once for the whole run.
constexpr const char* SOURCE_SPLINE =
    "<SplineDefinition name=\"Swoop\" totalParametricLength=\"4\"><CurveSections>"
    "<HermiteCurve startPos=\"0,0\" endPos=\"200,-120\" startVelocity=\"300,0\" endVelocity=\"150,-150\"/>"
    "<HermiteCurve parametricLength=\"2\" startPos=\"200,-120\" endPos=\"420,40\" startVelocity=\"150,-150\" "
    "endVelocity=\"200,120\"/></CurveSections></SplineDefinition>";

const double SAMPLE_TIMES[] = {-1.0, 0.0, 0.25, 0.5, 1.0, 2.5, 100.0, std::nan("")};

void RegisterSourceSpline()
{
    static const bool registered = [] {
        XMLResults results;
        XMLNode root = XMLNode::ParseString(SOURCE_SPLINE, &results);
        SplineDefinition2D::LoadSplineDefinition(root, VornPath(PATH_KIND_DATA, "Global/Splines/Swoop.Spline.xml"));
        XMLNode::DeleteNodeContent(root);
        return true;
    }();
    (void)registered;
}

// Takes every value an animatable pushes.
class AcceptingClient : public AnimatableClientInterface
{
public:
    bool GetAnimatableFloat(float* value, const char*, int) override
    {
        *value = 0.5f;
        return true;
    }
};

// Whatever the input did, the registries are empty for the next one.
struct LoadedSet
{
    ~LoadedSet()
    {
        PropertyAnimationSystem::Shutdown();
        PropertyAnimationDefinition::UnloadAnimations();
        AnimatableBase::ClearGlobalAnimatables();
        XMLNode::DeleteNodeContent(root);
    }
    XMLNode root;
};

void ExerciseAnimatable(const AnimatableBase& animatable)
{
    AcceptingClient client;
    std::unique_ptr<AnimatableBase> copy = animatable.Clone();
    for (double time : SAMPLE_TIMES) {
        copy->SetValueOnClient(time, &client, 7);
    }
    XMLNode written = XMLNode::CreateSplineDefinitionRoot();
    copy->WriteXML(written);
    XMLNode element = written.GetChildNode(0);
    if (!element.IsEmpty()) {
        std::unique_ptr<AnimatableBase> readBack = AnimatableBase::CreateAnimatableFromXMLNode(element, "float");
        if (readBack) {
            readBack->SetValueOnClient(0.5, &client, 7);
        }
    }
    XMLNode::DeleteNodeContent(written);
}

void RunEveryAnimation()
{
    Clock root;
    AcceptingClient client;
    std::vector<std::string> names;
    for (const auto& [key, definition] : PropertyAnimationDefinition::GetAllResources()) {
        names.push_back(key.GetText());
    }
    for (const std::string& name : names) {
        PropertyAnimationInstance* instance = PropertyAnimationSystem::CreateInstance(name, &root, 1);
        instance->SetStartTimeAndDuration(0.25, 1.0);
        root.Update(0.5);
        instance->Update(PropertyAnimationInstance::FOLLOW_CLOCK);
        instance->ModifyClient(&client);
        instance->Update(0.75);
        instance->ModifyClient(&client);
        PropertyAnimationSystem::DestroyInstance(instance);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return RunReader([&] {
        RegisterSourceSpline();
        LoadedSet set;
        XMLResults results;
        set.root = XMLNode::ParseString(reinterpret_cast<const char*>(data), size, &results);
        AnimatableBase::LoadGlobalAnimatables(set.root);
        PropertyAnimationDefinition::LoadAnimations(set.root);
        for (const auto& [name, animatable] : AnimatableBase::s_globalAnimatables) {
            ExerciseAnimatable(*animatable);
        }
        RunEveryAnimation();
    });
}
