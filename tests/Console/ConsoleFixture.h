#pragma once
// A started console, driven as a user drives it: lines typed as key events, the stored lines read back after
// each frame. Around it: an application whose user-data folder is a fresh temporary folder and whose window
// size a test sets, a core module (made, not started) whose time system's clock a test sets and whose
// settings a test reads and writes, and the variable system.
#include "Console/VornCommandConsoleBasic.h"
#include "Core/Events/EventRecipient.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Time/VornTimeSystem.h"
#include "Core/Variables/VornAlgebraicExpression.h"
#include "Core/Variables/VornVariables.h"
#include "Core/VornCore.h"

#include "support/StubApplication.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The window and the user-data folder; nothing else of an application is asked for.
class ConsoleTestApplication : public StubApplication
{
public:
    explicit ConsoleTestApplication(const std::string& userDataPathToAnswer) : StubApplication(userDataPathToAnswer)
    {
        clientSize = IntVector2(800, 600);
        desktopSize = clientSize;
        virtualScreenSize = IntVector2(1024, 768);
        virtualUnitsPerPixel = Vector2(1.0f, 1.0f);
    }
};

// Real time replaced by a clock the test sets; BeginFrame carries it to the master clock.
class ConsoleTestTimeSystem : public VornTimeSystem
{
public:
    double GetSecondsSinceStart() override { return m_now; }
    int GetMillisecondsSinceStart() override { return static_cast<int>(m_now * 1000.0); }
    void AdvanceTo(double seconds)
    {
        m_now = seconds;
        BeginFrame();
    }

    double m_now = 0.0;
};

// A console command of the test's own that records how it was called.
class RecordingCommand : public EventRecipient
{
public:
    struct Call
    {
        std::string args;
        std::vector<std::string> argList;
    };

    explicit RecordingCommand(const std::string& name, const std::string& description = "")
    {
        RegisterEvent(name, this, &RecordingCommand::OnFired, description, true);
    }

    void OnFired(NamedProperties& args)
    {
        Call call;
        args.Get("args", call.args);
        args.Get("argList", call.argList);
        calls.push_back(call);
    }

    std::vector<Call> calls;
};

// "r,g,b,a", so colours compare in one expectation.
inline std::string ColorText(const Rgba& color)
{
    return std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b) + "," +
           std::to_string(color.a);
}

// The colours of printed lines and of errors, as ColorText writes them.
constexpr const char* DEFAULT_COLOR = "192,192,192,255";
constexpr const char* ERROR_COLOR = "255,0,0,255";

struct StoredConsoleLine
{
    std::string text;
    Rgba color;
};

class ConsoleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        VornVariable::InitializeVariableSystem();
        VornAlgebraicExpression::RegisterDefaultFunctions();
        VornEventSystem::GetInstance().RegisterConsoleCommands();
        m_timeSystem.Startup();
        m_application = std::make_unique<ConsoleTestApplication>(m_userData.GetPath("share/Quillon/"));
        StartConsole();
    }

    void TearDown() override
    {
        StopConsole();
        m_application.reset();
        VornVariable::ShutdownVariableSystem();
    }

    void StartConsole()
    {
        m_console = std::make_unique<VornCommandConsoleBasic>();
        m_console->Startup();
        m_readLineCount = m_console->GetTotalLineCount();
        TakeNewLines();
    }

    void StopConsole()
    {
        if (m_console) {
            m_console->Shutdown();
            m_console.reset();
        }
    }

    // Key events as the input module hands them over.
    bool Send(int eventType, int code) { return m_console->HandleInputEvent(eventType, code); }
    void Press(unsigned char key) { Send(INPUT_EVENT_KEYDOWN, key); }
    void Type(const std::string& text)
    {
        for (char character : text) {
            Send(INPUT_EVENT_CHAR, static_cast<unsigned char>(character));
        }
    }
    // Opens the command line unless it is open, types the line and presses RETURN.
    void Enter(const std::string& line)
    {
        if (!m_console->IsCommandLineOpen()) {
            m_console->SetCommandLineMode(true, false);
        }
        Type(line);
        Press(KEY_RETURN);
    }

    const CommandSystem& Line() const { return m_console->GetCommandSystem(); }

    // Runs a frame's BeginFrame and returns the lines stored since the last call, oldest first.
    std::vector<StoredConsoleLine> TakeNewLines()
    {
        m_console->BeginFrame();
        std::vector<StoredConsoleLine> lines;
        for (int index = m_readLineCount; index < m_console->GetTotalLineCount(); ++index) {
            const ConsoleLineEntry* entry = m_console->GetStoredLine(index);
            EXPECT_NE(entry, nullptr) << index;
            if (entry) {
                lines.push_back({entry->m_line.GetText(), entry->m_line.m_runs.front().m_color});
            }
        }
        m_readLineCount = m_console->GetTotalLineCount();
        return lines;
    }

    std::vector<std::string> TakeNewTexts()
    {
        std::vector<std::string> texts;
        for (const StoredConsoleLine& line : TakeNewLines()) {
            texts.push_back(line.text);
        }
        return texts;
    }

    std::string UserDataFile(const std::string& name) const { return m_userData.GetPath("share/Quillon/" + name); }

    static std::string ReadFile(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        std::stringstream contents;
        contents << file.rdbuf();
        return contents.str();
    }

    TemporaryFolder m_userData;
    std::unique_ptr<VornCore> m_core = std::make_unique<VornCore>(std::make_unique<ConsoleTestTimeSystem>());
    ConsoleTestTimeSystem& m_timeSystem = static_cast<ConsoleTestTimeSystem&>(m_core->GetTimeSystem());
    NamedProperties& m_coreProperties = m_core->GetProperties();
    std::unique_ptr<ConsoleTestApplication> m_application;
    std::unique_ptr<VornCommandConsoleBasic> m_console;
    int m_readLineCount = 0;
};
