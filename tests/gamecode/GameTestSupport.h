#pragma once
// Games read the way the game module reads them, without the game module: a host with its own game clock
// keeps the loaded-game pointer, a console records what is printed and runs console lines as events, and the
// fixture games live in tests/data/gamecode/ (data paths "gamecode/<Game>"). Single elements are read from
// text, with a file name for the messages.
#include "gamecode/Game/QuillonGame.h"
#include "gamecode/Game/QuillonGameHost.h"

#include "Core/Files/VornPath.h"
#include "Core/Math/VornRandom.h"
#include "Core/Time/Clock.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLNode.h"
#include "Motion/Effects/EffectDefinition.h"
#include "Motion/Effects/EffectInstance.h"
#include "Motion/Effects/Emitter.h"

#include "support/ConsoleCapture.h"
#include "support/ScriptRunningConsole.h"
#include "support/VornFailure.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class TestGameHost : public QuillonGameHost
{
public:
    Clock* GetGameClock() const override { return &m_gameClock; }
    int GetFrameNumber() const override { return 0; }

    mutable Clock m_gameClock;
};

// The first element of the text; the text must parse.
inline XMLNode ParseElement(const std::string& text)
{
    XMLResults results;
    XMLNode document = XMLNode::ParseString(text.c_str(), &results);
    EXPECT_EQ(results.error, XML_ERROR_NONE) << text;
    while (!document.IsEmpty() && !document.GetName() && document.GetChildCount() > 0) {
        document = document.GetChildNode(0);
    }
    return document;
}

inline VornPath TestFile(const std::string& name = "gamecode/Inline.xml")
{
    return VornPath(PATH_KIND_DATA, name);
}

// Registers an effect file given as text, as the core's loader does at start-up.
inline void LoadTestEffect(const std::string& text)
{
    EXPECT_TRUE(EffectDefinition::LoadEffectDefinition(ParseElement(text),
                                                       VornPath(PATH_KIND_DATA, "Global/Effects/Game.Effect.xml")))
        << text;
}

// An effect of one component whose two particles live 100 seconds: it plays until it is stopped.
inline void LoadLongLivedTestEffect(const std::string& name)
{
    LoadTestEffect("<EffectDefinition name=\"" + name +
                   "\"><ComponentDefinition name=\"Dots\" particleLifeSeconds=\"100\"><Commands>"
                   "<SpawnParticles count=\"2\"/></Commands></ComponentDefinition></EffectDefinition>");
}

// The names of the effects an emitter plays, in order; none for no emitter.
inline std::vector<std::string> EffectNamesOf(const Emitter* emitter)
{
    std::vector<std::string> names;
    if (emitter) {
        for (const auto& effect : emitter->m_effects) {
            names.push_back(effect->m_definition->m_name);
        }
    }
    return names;
}

inline bool SameColor(const Rgba& a, const Rgba& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The colour of the detail lines a game prints while it loads.
constexpr Rgba PROGRESS_DETAIL{0, 128, 0};

class GameTest : public testing::Test
{
protected:
    void SetUp() override { VornSrand(1); }
    // The game goes first, with its emitters, then the effects a test registered.
    void TearDown() override
    {
        m_game.reset();
        EffectDefinition::UnloadEffectDefinitions();
    }

    // Reads data/<folder>/Game.xml into a controller, as the game module does.
    QuillonGame& LoadGame(const std::string& folder)
    {
        const VornPath gameFile(PATH_KIND_DATA, folder + "/Game.xml");
        XMLNode root;
        LoadXMLDataFile(root, gameFile, "Game", XML_INCLUDE_TAG, true);
        EXPECT_FALSE(root.IsEmpty()) << gameFile.GetFilePath();
        m_game =
            std::make_unique<QuillonGame>(m_host.GetLoadedGameLocation(), gameFile, root, folder, &m_host.m_gameClock);
        return *m_game;
    }

    // The message of the failed check that loading the game ends with.
    VornException LoadGameExpectingFailure(const std::string& folder)
    {
        return CatchVornFailure([&] { LoadGame(folder); });
    }

    // The printed texts, in order.
    std::vector<std::string> PrintedTexts() const
    {
        std::vector<std::string> texts;
        for (const CapturedConsoleLine& line : m_console.lines) {
            texts.push_back(line.text);
        }
        return texts;
    }

    // The lines that contain the piece, with their colours.
    std::vector<CapturedConsoleLine> LinesContaining(const std::string& piece) const
    {
        std::vector<CapturedConsoleLine> found;
        for (const CapturedConsoleLine& line : m_console.lines) {
            if (line.text.find(piece) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

    ScriptRunningConsole m_console;
    TestGameHost m_host;
    std::unique_ptr<QuillonGame> m_game;
};
