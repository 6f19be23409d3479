#pragma once
// A started core module on a time system that the test moves by hand, with the console recorded, and test
// loaders that note every file they are handed. Data files live under data/Core.
#include "Core/CommandLineOptions.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Time/VornTimeSystem.h"
#include "Core/VornCore.h"
#include "Core/Xml/XMLNode.h"

#include "support/CommandLineForTest.h"
#include "support/ConsoleCapture.h"
#include "support/ConsoleLine.h"
#include "support/ManualTimeSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// What a test loader was handed.
struct LoadedFile
{
    std::string loader;
    std::string rootName;
    std::string nameAttribute;
    std::string value; // the text of the root's Value child
    VornPath file;
};

// The files the test loaders were handed, and how long each load takes on the test's clock.
struct TestLoaders
{
    static std::vector<LoadedFile>& Loaded()
    {
        static std::vector<LoadedFile> loaded;
        return loaded;
    }
    static ManualTimeSystem*& LoadClock()
    {
        static ManualTimeSystem* clock = nullptr;
        return clock;
    }
    static int& MillisecondsPerLoad()
    {
        static int milliseconds = 0;
        return milliseconds;
    }

    // Reads the root's name attribute and its Value child (so both count as read), takes its time and
    // returns what it was told.
    static bool Note(const char* loader, const XMLNode& root, const VornPath& file, bool result)
    {
        root.SetUsed(true);
        LoadedFile loaded;
        loaded.loader = loader;
        loaded.rootName = root.GetName() ? root.GetName() : "";
        loaded.nameAttribute = root.GetAttribute("name") ? root.GetAttribute("name") : "";
        XMLNode value = root.GetChildNodeByName("Value");
        loaded.value = value.GetText() ? value.GetText() : "";
        loaded.file = file;
        Loaded().push_back(loaded);
        if (LoadClock()) {
            LoadClock()->Advance(MillisecondsPerLoad());
        }
        return result;
    }

    static bool First(const XMLNode& root, const VornPath& file) { return Note("First", root, file, true); }
    static bool Second(const XMLNode& root, const VornPath& file) { return Note("Second", root, file, true); }
    static bool Refusing(const XMLNode& root, const VornPath& file) { return Note("Refusing", root, file, false); }
};

inline VornPath CoreDataFile(const std::string& name)
{
    return VornPath(PATH_KIND_DATA, "Core/" + name);
}

inline bool HasColor(const CapturedConsoleLine& line, const Rgba& color)
{
    return line.hasColor && line.color.r == color.r && line.color.g == color.g && line.color.b == color.b &&
           line.color.a == color.a;
}

class CoreTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TestLoaders::Loaded().clear();
        TestLoaders::MillisecondsPerLoad() = 0;
        auto time = std::make_unique<ManualTimeSystem>();
        m_time = time.get();
        TestLoaders::LoadClock() = m_time;
        m_core = std::make_unique<VornCore>(std::move(time));
        m_core->Startup();
        m_startupLines = m_console.lines;
        m_console.Clear();
    }

    void TearDown() override
    {
        TestLoaders::LoadClock() = nullptr;
        if (m_core) {
            m_core->Shutdown();
            m_core.reset();
        }
    }

    int RunLine(const std::string& line) { return FireConsoleLine(VornEventSystem::GetInstance(), line); }

    int FireWithPath(const std::string& eventName, const char* propertyName, const VornPath& path)
    {
        NamedProperties properties;
        properties.Set(propertyName, path);
        return VornEventSystem::GetInstance().FireEvent(eventName, properties);
    }

    std::vector<std::string> PrintedTexts() const
    {
        std::vector<std::string> texts;
        for (const CapturedConsoleLine& line : m_console.lines) {
            texts.push_back(line.text);
        }
        return texts;
    }

    std::vector<std::string> LoadedNames() const
    {
        std::vector<std::string> names;
        for (const LoadedFile& loaded : TestLoaders::Loaded()) {
            names.push_back(loaded.nameAttribute);
        }
        return names;
    }

    // Declared first, so that it hears the core's start-up and outlives its shut-down.
    ConsoleCapture m_console;
    std::vector<CapturedConsoleLine> m_startupLines;
    ManualTimeSystem* m_time = nullptr;
    std::unique_ptr<VornCore> m_core;
};
