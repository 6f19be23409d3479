// Console lines and bindings held in an XML element, as a console script or a game's load script holds them.
#include "ConsoleFixture.h"

#include "Core/Xml/XMLNode.h"

#include "support/VornFailure.h"

#include <algorithm>

namespace {

// Hears the bindings a script hands over, and how often the script's command had run by then.
class BindingsListener : public EventRecipient
{
public:
    // Listens on "ProcessBindingsEvent" from construction on. The command passed in must outlive
    // the listener, which holds only a reference to it.
    explicit BindingsListener(const RecordingCommand& command) : m_command(command)
    {
        RegisterEvent("ProcessBindingsEvent", this, &BindingsListener::OnBindings);
    }
    void OnBindings(NamedProperties& args)
    {
        XMLNode bindings;
        args.Get("bindings", bindings);
        // Records the key attribute of each bindings element handed over, or "(none)" when it has
        // none.
        m_keys.push_back(bindings.GetAttribute("key") ? bindings.GetAttribute("key") : "(none)");
        // How often the command has run when the bindings arrive; a 0 means the bindings came
        // before any Execute line ran.
        m_commandRunsSoFar.push_back(static_cast<int>(m_command.calls.size()));
    }

    const RecordingCommand& m_command;
    std::vector<std::string> m_keys;
    std::vector<int> m_commandRunsSoFar;
};

// A parse error fails the test through EXPECT but does not stop it, and the root is returned
// either way.
XMLNode Parse(const char* text)
{
    XMLResults results;
    XMLNode root = XMLNode::ParseString(text, &results);
    EXPECT_EQ(results.error, XML_ERROR_NONE);
    return root;
}

using ConsoleScript = ConsoleTest;

} // namespace

// Element names match in any case (<execute>, <BINDINGS>). Both bindings elements are handed over
// before any line runs (0, 0). Each Execute is then shown in yellow with "> " and run, in document
// order, including the empty one.
TEST_F(ConsoleScript, BindingsAreHandedOverFirstThenEachLineIsShownAndRun)
{
    RecordingCommand probe("Probe");
    BindingsListener listener(probe);
    XMLNode script = Parse("<GameLoadScript>\n"
                           "  <Execute>Probe first; Echo first</Execute>\n"
                           "  <Bindings key=\"1\"/>\n"
                           "  <execute>Nonsense</execute>\n"
                           "  <BINDINGS key=\"2\"/>\n"
                           "  <Execute/>\n"
                           "  <Execute>Probe last</Execute>\n"
                           "  <Other/>\n"
                           "</GameLoadScript>");
    m_console->ProcessBindings(script);

    // Both keys come before the first Probe line runs, though the first Execute comes earlier in
    // the document.
    EXPECT_EQ(listener.m_keys, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(listener.m_commandRunsSoFar, (std::vector<int>{0, 0}));
    EXPECT_EQ(probe.calls.size(), 2u);
    std::vector<StoredConsoleLine> lines = TakeNewLines();
    std::vector<std::string> texts;
    for (const StoredConsoleLine& line : lines) {
        texts.push_back(line.text);
    }
    // An unknown command gives an error line, the empty Execute shows only the prompt, and
    // <Other/> is skipped.
    EXPECT_EQ(texts, (std::vector<std::string>{"> Probe first; Echo first", "first", "> Nonsense",
                                               "ERROR: Unknown command \"Nonsense\"; type HELP for a list of commands.",
                                               "> ", "> Probe last"}));
    EXPECT_EQ(ColorText(lines[0].color), "255,255,0,255");
    // Echo's output uses the console's default colour 192,192,192, unlike the yellow echoed
    // command.
    EXPECT_EQ(ColorText(lines[1].color), "192,192,192,255");

    // Each Execute and Bindings child, whatever its letter case, is marked used, and <Other> is
    // not.
    EXPECT_TRUE(script.IsUsed());
    for (int i = 0; i < script.GetChildCount(); ++i) {
        XMLNode child = script.GetChildNode(i);
        EXPECT_EQ(child.IsUsed(), std::string(child.GetName()) != "Other") << child.GetName();
    }
}

// Exec looks for its path under "data/". The expected lines show the include being reported, then
// the included file's Echo running before the main file's Echo. The single bindings element is
// handed over before those lines run.
TEST_F(ConsoleScript, ExecRunsAScriptFileWithItsIncludesBindingsFirst)
{
    RecordingCommand probe("Probe");
    BindingsListener listener(probe);
    m_console->ExecuteCommandString("Exec Console/WithInclude.ExecuteScript.xml");
    EXPECT_EQ(listener.m_keys, (std::vector<std::string>{"k"}));
    EXPECT_EQ(TakeNewTexts(),
              (std::vector<std::string>{"Executing command file \"data/Console/WithInclude.ExecuteScript.xml\"...",
                                        "Found Include element: path=Console/Parts/Included.xml root=",
                                        "> Echo included", "included", "> Echo main", "main"}));
}

// The script runs Exec on itself until the depth reaches 32, as the error text says. Then one
// error is printed and the chain stops.
TEST_F(ConsoleScript, AScriptThatExecutesItselfStopsAtTheNestingLimit)
{
    m_console->ExecuteCommandString("Exec Console/SelfExecuting.ExecuteScript.xml; Echo rest of the line");
    std::vector<StoredConsoleLine> lines = TakeNewLines();
    int echoes = 0;
    std::vector<std::string> errors;
    for (const StoredConsoleLine& line : lines) {
        echoes += line.text == "again" ? 1 : 0;
        // rfind with position 0 checks whether the text starts with "ERROR".
        if (line.text.rfind("ERROR", 0) == 0) {
            errors.push_back(line.text);
        }
    }
    // The first script's lines run one level below the Exec line, and each script's Exec one level deeper.
    EXPECT_EQ(echoes, CommandSystem::MAX_NESTING_DEPTH - 1);
    EXPECT_EQ(errors, (std::vector<std::string>{"ERROR: Console lines nested more than 32 deep (an alias that uses "
                                                "itself, or a script that executes itself?); stopped before "
                                                "\"Echo again\"."}));
    // After the limit, the rest of the first line ("Echo rest of the line") does not run.
    EXPECT_NE(lines.back().text, "rest of the line");

    // The depth starts again from nothing, so the next command runs normally.
    m_console->ExecuteCommandString("Echo the next line runs");
    EXPECT_EQ(TakeNewTexts(), (std::vector<std::string>{"the next line runs"}));
}

// A wrong root element ends in a VornFailure with the XML data-file caption, caught here.
TEST_F(ConsoleScript, AScriptWhoseRootIsNotExecuteScriptEndsWithTheDataFileError)
{
    VornException failure =
        CatchVornFailure([&] { m_console->ExecuteCommandString("Exec Console/WrongRoot.ExecuteScript.xml"); });
    EXPECT_EQ(failure.m_caption, "XML Data File Error");
    EXPECT_NE(failure.m_message.find("was expecting a root node\n type of <ExecuteScript>, but found <Script>"),
              std::string::npos)
        << failure.m_message;
    std::vector<std::string> texts = TakeNewTexts();
    // None of the wrong-rooted script's lines ran.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "never"), 0);
}
