/*
 * Tests the console commands that Startup registers on an event system: Help, Alias, Aliases,
 * Core.FireEvent and Core.TrackEvents. The fixture builds a fresh system for each test, starts it
 * in SetUp and runs whole command lines through FireConsoleLine. Its ConsoleCapture gathers the
 * printed lines with their colours, so each test checks both the text and the colour. Receiver
 * stands in for an ordinary handler and keeps what a fired event carried in its "args" and
 * "argList" properties.
 */
#include "Core/Events/VornEventSystem.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Text/StringUtilities.h"

#include "support/ConsoleCapture.h"
#include "support/ConsoleLine.h"

#include <gtest/gtest.h>

namespace {

// Counts its calls and keeps the "args" string and "argList" vector from the latest firing.
class Receiver : public EventRecipient
{
public:
    void OnEvent(NamedProperties& args)
    {
        ++m_calls;
        // Both are cleared first, so each call shows only what that firing carried and never a
        // value left over from an earlier one.
        m_args.clear();
        m_argList.clear();
        args.Get("args", m_args);
        args.Get("argList", m_argList);
    }
    int m_calls = 0;
    std::string m_args;
    std::vector<std::string> m_argList;
};

// An event system with its console commands, as the core module starts it.
class EventSystemCommands : public testing::Test
{
protected:
    void SetUp() override { m_events.Startup(); }

    // Hands the whole line, command name first, to the fixture's system and returns what
    // FireConsoleLine reports.
    int RunLine(const std::string& line) { return FireConsoleLine(m_events, line); }

    Receiver m_receiver; // declared first: it must outlive the registrations below
    VornEventSystem m_events;
    // Constructed before SetUp runs, so anything Startup prints would already be captured.
    ConsoleCapture m_console;
};

// ASSERT_TRUE inside a helper returns only from the helper, so the channel checks are skipped when
// a line has no colour.
void ExpectLineColor(const CapturedConsoleLine& line, unsigned char r, unsigned char g, unsigned char b)
{
    ASSERT_TRUE(line.hasColor) << line.text;
    EXPECT_EQ(line.color.r, r) << line.text;
    EXPECT_EQ(line.color.g, g) << line.text;
    EXPECT_EQ(line.color.b, b) << line.text;
}

} // namespace

TEST_F(EventSystemCommands, StartupRegistersTheFiveCommandsSortedIgnoringCase)
{
    std::vector<std::string> names, descriptions;
    // The descriptions vector runs parallel to the names, which is why index 2 is Core.FireEvent
    // and index 4 is Help.
    EXPECT_EQ(m_events.GetRegisteredCommandNames(names, false, "", &descriptions), 5);
    EXPECT_EQ(names, (std::vector<std::string>{"Alias", "Aliases", "Core.FireEvent", "Core.TrackEvents", "Help"}));
    EXPECT_EQ(descriptions[2], "FireEvent <eventName> [<arg1>,...] -- Fires the specified event.");
    EXPECT_EQ(descriptions[4], "List all (or matching subset of) registered command events.  Usage: Help [substring]");
}

TEST_F(EventSystemCommands, CommandNamesMatchByPrefixOrBySubstringIgnoringCase)
{
    // The trailing true marks this registration as a command; the plain registration below is left
    // out of every listing.
    m_events.RegisterEvent("AutoCore.Save", &m_receiver, &Receiver::OnEvent, "", true);
    m_events.RegisterEvent("Core.Internal", &m_receiver, &Receiver::OnEvent); // an event, not a command
    struct Case
    {
        bool prefixOnly;
        const char* text;
        std::vector<std::string> expected;
    };
    // With prefixOnly false, the text may appear anywhere in a name, so "CORE." also finds
    // AutoCore.Save. With true, "elp" finds nothing because Help starts with "Hel". An empty
    // prefix matches every command.
    const Case cases[] = {
        {false, "CORE.", {"AutoCore.Save", "Core.FireEvent", "Core.TrackEvents"}},
        {true, "core.", {"Core.FireEvent", "Core.TrackEvents"}},
        {true, "HEL", {"Help"}},
        {true, "elp", {}},
        {false, "elp", {"Help"}},
        {true, "", {"Alias", "Aliases", "AutoCore.Save", "Core.FireEvent", "Core.TrackEvents", "Help"}},
    };
    for (const Case& c : cases) {
        // The vector starts out holding "stale", which shows that the call replaces its contents
        // rather than appending to them.
        std::vector<std::string> names{"stale"};
        EXPECT_EQ(m_events.GetRegisteredCommandNames(names, c.prefixOnly, c.text, nullptr),
                  static_cast<int>(c.expected.size()));
        EXPECT_EQ(names, c.expected) << c.text;
    }
}

TEST_F(EventSystemCommands, HelpListsMatchingCommandsWithTheirDescriptions)
{
    m_events.RegisterEvent("AutoCore.Save", &m_receiver, &Receiver::OnEvent, "", true);
    m_console.Clear();
    // "core." is matched anywhere in the name, ignoring case, so three commands are found.
    EXPECT_EQ(RunLine("Help core."), 1);

    ASSERT_EQ(m_console.lines.size(), 4u);
    EXPECT_EQ(m_console.lines[0].text, "Found 3 registered command events matching substring \"core.\":\n");
    // The heading has no colour, while each entry below it is white.
    EXPECT_FALSE(m_console.lines[0].hasColor);
    // Each entry reads "name  -  description", and an empty description is shown as "(no
    // description)".
    EXPECT_EQ(m_console.lines[1].text, "  AutoCore.Save  -  (no description)\n");
    EXPECT_EQ(m_console.lines[2].text,
              "  Core.FireEvent  -  FireEvent <eventName> [<arg1>,...] -- Fires the specified event.\n");
    EXPECT_EQ(m_console.lines[3].text,
              "  Core.TrackEvents  -  Track all events whose names contain a substring (Developer feature).\n");
    ExpectLineColor(m_console.lines[3], 255, 255, 255);
}

TEST_F(EventSystemCommands, HelpWithoutSubstringCountsEveryCommandAndReportsNoMatch)
{
    RunLine("Help");
    ASSERT_EQ(m_console.lines.size(), 6u);
    // With no substring, the heading drops the "matching" clause; the five commands plus the
    // heading make six lines.
    EXPECT_EQ(m_console.lines[0].text, "Found 5 registered command events:\n");
    EXPECT_EQ(m_console.lines[1].text,
              "  Alias  -  Define a command alias.  Usage: Alias $aliasname <stuff that the alias represents>\n");

    m_console.Clear();
    RunLine("Help zzz");
    ASSERT_EQ(m_console.lines.size(), 1u);
    // A substring that matches nothing prints this single line and no heading.
    EXPECT_EQ(m_console.lines[0].text, "No registered command events matching the substring \"zzz\" were found.\n");
}

TEST_F(EventSystemCommands, AliasStoresTheDefinitionOrExplainsTheFormat)
{
    struct Case
    {
        const char* line;
        const char* alias;
        const char* definition; // null: nothing stored
        const char* printed;
    };
    const Case cases[] = {
        {"Alias $go Map level2", "$go", "Map level2", "Aliased \"$go\" to mean \"Map level2\"\n"},
        // The definition starts where its first word first occurs, here inside the alias name.
        {"Alias $map map 2", "$map", "map map 2", "Aliased \"$map\" to mean \"map map 2\"\n"},
        {"Alias go Map", "go", nullptr,
         "ALIAS ERROR: missing '$'; format MUST be:  Alias $aliasname <alias definition>"},
        {"Alias $alone", "$alone", nullptr,
         "ALIAS ERROR: not enough arguments; format MUST be:  Alias $aliasname <alias definition>"},
        {"Alias", "", nullptr,
         "ALIAS ERROR: not enough arguments; format MUST be:  Alias $aliasname <alias definition>"},
    };
    for (const Case& c : cases) {
        m_console.Clear();
        RunLine(c.line);
        ASSERT_EQ(m_console.lines.size(), 1u) << c.line;
        EXPECT_EQ(m_console.lines[0].text, c.printed);
        if (c.definition) {
            // A stored alias is confirmed in green; every refusal is printed in red.
            ExpectLineColor(m_console.lines[0], 0, 255, 0);
        } else {
            ExpectLineColor(m_console.lines[0], 255, 0, 0);
        }
        // The value starts as "unchanged" to show that a failed lookup leaves the caller's string
        // untouched.
        std::string value = "unchanged";
        EXPECT_EQ(m_events.GetAliasValue(c.alias, value), c.definition != nullptr) << c.line;
        EXPECT_EQ(value, c.definition ? c.definition : "unchanged");
    }
}

TEST_F(EventSystemCommands, AliasNamesIgnoreCaseAndALaterDefinitionReplaces)
{
    // "$Go" and "$GO" name the same alias, so the second definition replaces the first.
    RunLine("Alias $Go Map level2");
    RunLine("Alias $GO Map level3");
    std::string value;
    EXPECT_TRUE(m_events.GetAliasValue("$go", value));
    EXPECT_EQ(value, "Map level3");
    // The '$' is part of the name, so "go" finds nothing.
    EXPECT_FALSE(m_events.GetAliasValue("go", value));
}

TEST_F(EventSystemCommands, AliasesListsTheTableOrSaysItIsEmpty)
{
    // With no aliases defined, a single white line explains how to create one.
    RunLine("Aliases");
    ASSERT_EQ(m_console.lines.size(), 1u);
    EXPECT_EQ(m_console.lines[0].text,
              "There are no currently registered aliases.  Use the ALIAS command to create one.\n");
    ExpectLineColor(m_console.lines[0], 255, 255, 255);

    RunLine("Alias $b Echo two");
    RunLine("Alias $a Echo one");
    m_console.Clear();
    RunLine("Aliases");
    // Listed in the table's order: "$a" hashes to 36 * 31 + 97 = 1213, "$b" to 1214.
    ASSERT_EQ(m_console.lines.size(), 3u);
    // The heading gives the count, and each alias then follows as "name  -  definition".
    EXPECT_EQ(m_console.lines[0].text, "There are currently 2 registered aliases:\n");
    EXPECT_EQ(m_console.lines[1].text, "$a  -  Echo one\n");
    EXPECT_EQ(m_console.lines[2].text, "$b  -  Echo two\n");
    ExpectLineColor(m_console.lines[2], 255, 255, 255);
}

TEST_F(EventSystemCommands, FireEventCommandFiresWithArgsAndArgList)
{
    m_events.RegisterEvent("Ping", &m_receiver, &Receiver::OnEvent);
    // The text after the event name becomes "args" as written and is split at the commas into
    // "argList".
    RunLine("Core.FireEvent Ping a,b,c");
    EXPECT_EQ(m_receiver.m_calls, 1);
    EXPECT_EQ(m_receiver.m_args, "a,b,c");
    EXPECT_EQ(m_receiver.m_argList, (std::vector<std::string>{"a", "b", "c"}));
    ASSERT_EQ(m_console.lines.size(), 1u);
    // The confirmation is green and repeats the event name and the args.
    EXPECT_EQ(m_console.lines[0].text, "Fired Ping a,b,c\n");
    ExpectLineColor(m_console.lines[0], 0, 255, 0);

    m_console.Clear();
    // The command name and the event name are both matched ignoring case.
    RunLine("core.fireevent PING");
    EXPECT_EQ(m_receiver.m_calls, 2);
    EXPECT_EQ(m_receiver.m_args, "");
    EXPECT_TRUE(m_receiver.m_argList.empty());
    // The name is echoed as typed, and the empty args still leave a trailing space after it.
    EXPECT_EQ(m_console.lines[0].text, "Fired PING \n");
}

TEST_F(EventSystemCommands, FireEventCommandWithoutANameExplains)
{
    // Without an event name nothing is fired, and the explanation is printed in red.
    RunLine("Core.FireEvent");
    ASSERT_EQ(m_console.lines.size(), 1u);
    EXPECT_EQ(m_console.lines[0].text, "FireEvent requires an event name to fire.\n");
    ExpectLineColor(m_console.lines[0], 255, 0, 0);
}

TEST_F(EventSystemCommands, TrackEventsSwitchesTrackingByItsLowerCasedText)
{
    struct Step
    {
        const char* line;
        const char* printed;
        bool enabled;
    };
    // The text is lower-cased before it is compared with the current one. "Continuing" appears
    // only when the lowered text equals the previous text, which is why "*" right after "ALL"
    // reports again instead. An empty text while tracking is off leaves it off; an empty text
    // after a real one disables tracking.
    const Step steps[] = {
        {"Core.TrackEvents", "Continuing to track all events whose names contain \"\"...\n", false},
        {"Core.TrackEvents Load", "Now tracking all events whose names contain \"load\".\n", true},
        {"Core.TrackEvents LOAD", "Continuing to track all events whose names contain \"load\"...\n", true},
        {"Core.TrackEvents ALL", "Now tracking ALL events.\n", true},
        {"Core.TrackEvents *", "Now tracking ALL events.\n", true},
        {"Core.TrackEvents", "Tracking of events is now DISABLED.\n", false},
    };
    for (const Step& step : steps) {
        m_console.Clear();
        RunLine(step.line);
        ASSERT_EQ(m_console.lines.size(), 1u) << step.line;
        EXPECT_EQ(m_console.lines[0].text, step.printed);
        // Every TrackEvents reply is grey.
        ExpectLineColor(m_console.lines[0], 128, 128, 128);
        EXPECT_EQ(m_events.IsEventTrackingEnabled(), step.enabled) << step.line;
    }
}
