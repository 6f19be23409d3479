// The core on the shipped data folder: the global spline files and animation sets load as the game module
// loads them, without a warning or an unread element, and what they loaded goes with the core's shut-down,
// so that a second start-up in the same process loads them again as the first did.
#include "CoreModule/CoreFixture.h"

#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Time/Clock.h"
#include "Motion/Animation/Animatable.h"
#include "Motion/Animation/PropertyAnimationDefinition.h"
#include "Motion/Animation/PropertyAnimationInstance.h"
#include "Motion/Animation/PropertyAnimationSystem.h"
#include "Motion/Animation/SplineDefinition.h"

#include "support/TemporaryFolder.h"

#include <filesystem>

namespace {

constexpr int SHIPPED_GLOBAL_ANIMATABLES = 6;
constexpr int SHIPPED_ANIMATIONS = 8;

// The tests run in tests/; the shipped data folder is the repository's.
std::string GetRepositoryFolder()
{
    return std::filesystem::current_path().parent_path().string();
}

} // namespace

class ShippedAnimationData : public CoreTest
{
protected:
    ShippedAnimationData() : m_workingFolder(GetRepositoryFolder()) {}

    // As the game module's start-up does: the splines first, then the animation sets.
    void LoadGlobalAnimationFiles()
    {
        VornPath::FindFilesMatchingPattern(VornPath(PATH_KIND_DATA, "Global/Splines"), "*.Spline.xml",
                                           "LoadVornCoreFileEvent");
        VornPath::FindFilesMatchingPattern(VornPath(PATH_KIND_DATA, "Global/PropertyAnims"), "*.PropertyAnims.xml",
                                           "LoadVornCoreFileEvent");
    }

    // Red lines, warnings and the report of unread elements.
    std::vector<std::string> ComplaintLines() const
    {
        std::vector<std::string> complaints;
        for (const CapturedConsoleLine& line : m_console.lines) {
            if (HasColor(line, ConsoleColors::ERROR_RED) || HasColor(line, ConsoleColors::WARNING) ||
                HasColor(line, ConsoleColors::UNREAD_ELEMENT)) {
                complaints.push_back(line.text);
            }
        }
        return complaints;
    }

    void ExpectEverythingLoaded()
    {
        EXPECT_EQ(ComplaintLines(), std::vector<std::string>{});
        EXPECT_EQ(SplineDefinition2D::GetResourceCount(), 1);
        EXPECT_EQ(static_cast<int>(AnimatableBase::s_globalAnimatables.size()), SHIPPED_GLOBAL_ANIMATABLES);
        EXPECT_EQ(PropertyAnimationDefinition::GetResourceCount(), SHIPPED_ANIMATIONS);
        for (const char* name : {"WidgetFadeIn", "WidgetFadeOut", "ButtonHighlight", "ButtonPop", "BannerSwoop",
                                 "UIWindowShow", "UIWindowHide", "UIButtonGainFocus"}) {
            EXPECT_TRUE(m_console.Contains(std::string("Added PropertyAnimationDefinition ") + name + "\n")) << name;
        }
    }

    WorkingFolderChange m_workingFolder;
};

TEST_F(ShippedAnimationData, TheGlobalSplinesAndAnimationSetsLoadWithoutAComplaint)
{
    LoadGlobalAnimationFiles();
    ExpectEverythingLoaded();

    SplineDefinition2D* swoop = SplineDefinition2D::FindSplineDefinitionByName("Swoop");
    ASSERT_NE(swoop, nullptr);
    EXPECT_EQ(swoop->GetCurves().size(), 3u);
    EXPECT_EQ(swoop->GetTotalParametricLength(), 4.0f);
    EXPECT_EQ(swoop->GetPositionAtParameter(4.0f), Vector2(520.0f, 0.0f));

    AnimatableBase* path = AnimatableBase::FindGlobalAnimatable("SwoopPath");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->GetSpline(), swoop);
    EXPECT_EQ(path->GetSplineChannel(), SPLINE_CHANNEL_XY);

    PropertyAnimationDefinition* banner = PropertyAnimationDefinition::FindAnimationDefinitionByName("BannerSwoop");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->GetDuration(), 4.0);
    EXPECT_EQ(banner->GetProperties().GetCount(), 3u);
    EXPECT_EQ(PropertyAnimationDefinition::FindAnimationDefinitionByName("ButtonHighlight")->GetStyle(),
              PROPERTY_ANIMATION_STYLE_LOOP);
}

// As the game module does it: the core shut down and deleted, and a new one made and started.
TEST_F(ShippedAnimationData, ShutDownAndASecondStartUpLeaveNothingBehind)
{
    LoadGlobalAnimationFiles();
    Clock* applicationClock = &m_core->GetTimeSystem().GetApplicationClock();
    ASSERT_TRUE(PropertyAnimationSystem::IsInitialized());
    EXPECT_EQ(PropertyAnimationSystem::GetClock()->GetParent(), applicationClock);
    PropertyAnimationInstance* left = PropertyAnimationSystem::CreateInstance("BannerSwoop", nullptr, 0);
    ASSERT_NE(left, nullptr);
    left->SetStartTimeAndDuration(0.0, 2.0);

    m_core->Shutdown();
    EXPECT_FALSE(PropertyAnimationSystem::IsInitialized());
    EXPECT_EQ(PropertyAnimationSystem::GetClock(), nullptr);
    EXPECT_EQ(PropertyAnimationSystem::GetInstanceCount(), 0);
    EXPECT_TRUE(applicationClock->GetChildren().empty());
    EXPECT_EQ(SplineDefinition2D::GetResourceCount(), 0);
    EXPECT_TRUE(AnimatableBase::s_globalAnimatables.empty());
    EXPECT_EQ(PropertyAnimationDefinition::GetResourceCount(), 0);

    m_core.reset();
    m_console.Clear();
    auto time = std::make_unique<ManualTimeSystem>();
    m_time = time.get();
    TestLoaders::LoadClock() = m_time;
    m_core = std::make_unique<VornCore>(std::move(time));
    m_core->Startup();
    ASSERT_TRUE(PropertyAnimationSystem::IsInitialized());
    EXPECT_EQ(m_core->GetTimeSystem().GetApplicationClock().GetChildren(),
              std::vector<Clock*>{PropertyAnimationSystem::GetClock()});
    LoadGlobalAnimationFiles();
    ExpectEverythingLoaded();
    EXPECT_NE(PropertyAnimationSystem::CreateInstance("BannerSwoop", nullptr, 0), nullptr);
}
