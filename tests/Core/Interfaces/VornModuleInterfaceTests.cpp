/*
 * Tests the default behaviour of VornModuleInterface and the live-instance list that
 * VornCollectedClassInterface keeps. TestModuleInterface registers itself on construction and
 * unregisters on destruction, so the list follows object lifetimes. The tests check the order of
 * the list and which instance counts as current as objects come and go.
 */
#include "Core/Interfaces/VornCollectedClassInterface.h"
#include "Core/Interfaces/VornModuleInterface.h"

#include "Core/Files/VornPath.h"
#include "Core/Properties/NamedProperties.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// An interface of its own, so no other test's instances share its list.
class TestModuleInterface : public VornModuleInterface, public VornCollectedClassInterface<TestModuleInterface>
{
public:
    // Registering in the constructor and unregistering in the destructor keep the list equal to
    // the set of live objects. The name defaults to empty.
    explicit TestModuleInterface(const std::string& name = "") : VornModuleInterface(name)
    {
        RegisterLiveInstance(this);
    }
    ~TestModuleInterface() override { UnregisterLiveInstance(this); }

    // Registering one object twice is possible only from inside; unregistering must still take all out.
    void RegisterAgain() { RegisterLiveInstance(this); }
};

using TestModules = VornCollectedClassInterface<TestModuleInterface>;

// Copies the live list so it can be compared with an expected vector, order included.
std::vector<TestModuleInterface*> ListLiveModules()
{
    return std::vector<TestModuleInterface*>(TestModules::GetLiveInstances().begin(),
                                             TestModules::GetLiveInstances().end());
}

} // namespace

TEST(VornModuleInterface, DefaultsDoNothingAndRefuseSettingsAndFiles)
{
    TestModuleInterface module("Core");
    NamedProperties settings;
    settings.Set("Skin", std::string("Default"));

    EXPECT_EQ(module.GetModuleName(), "Core");
    // The default ApplySettings and LoadXMLFile accept nothing and return false.
    EXPECT_FALSE(module.ApplySettings(settings));
    EXPECT_FALSE(module.LoadXMLFile(VornPath(PATH_KIND_DATA, "Global/UI/Editor.Layout.xml")));
    module.Startup();
    module.BeginFrame();
    module.EndFrame();
    module.Shutdown();
    // The defaults leave the settings untouched, so the one property is still there.
    EXPECT_EQ(settings.GetCount(), 1u);
}

TEST(VornCollectedClassInterface, ModuleIsAbsentBeforeCreationAndAfterDestruction)
{
    EXPECT_EQ(TestModules::GetLiveInstanceCount(), 0);
    EXPECT_EQ(TestModules::GetCurrentInstance(), nullptr);
    {
        TestModuleInterface only;
        EXPECT_EQ(TestModules::GetLiveInstanceCount(), 1);
        EXPECT_EQ(TestModules::GetCurrentInstance(), &only);
    }
    EXPECT_EQ(TestModules::GetLiveInstanceCount(), 0);
    EXPECT_EQ(TestModules::GetCurrentInstance(), nullptr);
}

TEST(VornCollectedClassInterface, FirstRegisteredStaysCurrentUntilItIsDestroyed)
{
    auto first = std::make_unique<TestModuleInterface>();
    auto second = std::make_unique<TestModuleInterface>();
    auto third = std::make_unique<TestModuleInterface>();
    // The first object built is current, and the list keeps construction order.
    EXPECT_EQ(TestModules::GetCurrentInstance(), first.get());
    EXPECT_EQ(ListLiveModules(), (std::vector<TestModuleInterface*>{first.get(), second.get(), third.get()}));

    second.reset(); // a later one leaving changes nothing for the current one
    EXPECT_EQ(TestModules::GetCurrentInstance(), first.get());
    EXPECT_EQ(TestModules::GetLiveInstanceCount(), 2);

    first.reset();
    // With the first gone, the current role passes to the third, the only one left.
    EXPECT_EQ(TestModules::GetCurrentInstance(), third.get());
    EXPECT_EQ(ListLiveModules(), (std::vector<TestModuleInterface*>{third.get()}));

    third.reset();
    EXPECT_EQ(TestModules::GetLiveInstanceCount(), 0);
    EXPECT_EQ(TestModules::GetCurrentInstance(), nullptr);
}

TEST(VornCollectedClassInterface, DestroyingTheSecondOfTwoLeavesTheFirstCurrent)
{
    auto first = std::make_unique<TestModuleInterface>();
    auto second = std::make_unique<TestModuleInterface>();
    second.reset();
    EXPECT_EQ(TestModules::GetCurrentInstance(), first.get());
    EXPECT_EQ(TestModules::GetLiveInstanceCount(), 1);
}

TEST(VornCollectedClassInterface, UnregisteringRemovesEveryEntryOfTheInstance)
{
    auto first = std::make_unique<TestModuleInterface>();
    auto second = std::make_unique<TestModuleInterface>();
    first->RegisterAgain();
    // RegisterAgain adds a second entry for first at the end of the list.
    EXPECT_EQ(ListLiveModules(), (std::vector<TestModuleInterface*>{first.get(), second.get(), first.get()}));

    first.reset();
    // Destroying first removes both of its entries.
    EXPECT_EQ(ListLiveModules(), (std::vector<TestModuleInterface*>{second.get()}));
    EXPECT_EQ(TestModules::GetCurrentInstance(), second.get());
}
