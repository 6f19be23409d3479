/*
 * Tests the reading of trigger definitions. The keyword parsers map trigger types and health-bar
 * styles to numbers. ReadTriggers turns the Trigger children of an element into a table of records
 * grouped by type. ReadTriggerCommand reads one command element. IsAgeThresholdCrossed decides in
 * which frame an age trigger fires. The failure cases check the caption and message of the
 * VornException raised for a misplaced or unknown attribute.
 */
#include "gamecode/GameTestSupport.h"

#include "gamecode/World/Triggers.h"

TEST(Triggers, ParseTheirTypeAndHealthBarKeywordsAfterLowerCasing)
{
    struct Case
    {
        const char* text;
        int type;
    };
    // The types run from 0 to 8 in this order. Case does not matter, but spaces are not trimmed,
    // so " event" is unknown, and unknown or empty text gives -1.
    const Case types[] = {
        {"startOverlapWithTile", 0},
        {"SUSTAINOVERLAPWITHTILE", 1},
        {"ceaseoverlapwithtile", 2},
        {"StartOverlapWithEntity", 3},
        {"sustainoverlapwithentity", 4},
        {"ceaseOverlapWithEntity", 5},
        {"Died", 6},
        {"Event", 7},
        {"age", 8},
        {"", -1},
        {"overlap", -1},
        {" event", -1},
    };
    for (const Case& c : types) {
        EXPECT_EQ(ParseTriggerType(c.text), c.type) << c.text;
    }
    // Unknown or empty text gives 0, and "hud" does not match "onHUD".
    const Case styles[] = {
        {"OverheadAlways", 1}, {"overheadwhendamaged", 2}, {"onHUD", 3}, {"", 0}, {"hud", 0},
    };
    for (const Case& c : styles) {
        EXPECT_EQ(ParseHealthBarStyle(c.text), c.type) << c.text;
    }
}

TEST(Triggers, AreReadWithTheirRequirementsTextAndCommandsSkippingThoseWithoutAType)
{
    // Only the first and last triggers count. The one typed "bogus" and the untyped one are
    // dropped together with their children, the lower-case element name "trigger" is still read,
    // and Properties is not a trigger.
    XMLNode element = ParseElement("<TileMaterial name=\"Chest\">"
                                   "<Trigger type=\"Event\" event=\"Open\" ifIHaveFlags=\"!Dead\">"
                                   "<GiveFlag value=\"Gold\"/><playSound value=\"Chest.wav\"/><Wait/></Trigger>"
                                   "<Trigger type=\"bogus\"><Ignored/></Trigger>"
                                   "<Trigger><AlsoIgnored/></Trigger>"
                                   "<trigger type=\"age\" ageInSeconds=\"2.50\" ifOtherHasFlags=\"A, !B\"/>"
                                   "<Properties/>"
                                   "</TileMaterial>");

    // The table is shared and read-only, and it is null when no trigger survives.
    std::shared_ptr<const TriggerTable> table = ReadTriggers(element, TestFile());

    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->triggers[TRIGGER_EVENT].size(), 1u);
    const TriggerRecord& open = table->triggers[TRIGGER_EVENT][0];
    EXPECT_EQ(open.type, TRIGGER_EVENT);
    EXPECT_EQ(open.text, "Open");
    ASSERT_EQ(open.ownRequirements.size(), 1u);
    // A leading "!" gives a requirement that the flag must be absent.
    EXPECT_FALSE(open.ownRequirements[0].mustHave);
    EXPECT_TRUE(open.otherRequirements.empty());
    ASSERT_EQ(open.commands.size(), 3u);
    EXPECT_EQ(open.commands[1].name, "playSound");
    EXPECT_EQ(open.commands[1].value, "Chest.wav");
    // A command with no value attribute gets an empty value.
    EXPECT_EQ(open.commands[2].value, "");
    ASSERT_EQ(table->triggers[TRIGGER_AGE].size(), 1u);
    // The age is kept as the text written, so "2.50" is not turned into "2.5".
    EXPECT_EQ(table->triggers[TRIGGER_AGE][0].text, "2.50");
    // "A, !B" splits at the comma into two requirements, one of each kind.
    EXPECT_EQ(table->triggers[TRIGGER_AGE][0].otherRequirements.size(), 2u);
    size_t total = 0;
    for (const auto& list : table->triggers) {
        total += list.size();
    }
    // Summing every type's list shows that nothing else, such as the skipped triggers, was filed
    // anywhere.
    EXPECT_EQ(total, 2u);
}

TEST(Triggers, GiveNoTableWhenNoTriggerHasAType)
{
    XMLNode element = ParseElement("<EntityType name=\"Rock\"><Trigger type=\"x\"/><Appearance/></EntityType>");

    // When only untyped or unknown triggers are present, the result is null and not an empty
    // table.
    EXPECT_EQ(ReadTriggers(element, TestFile()), nullptr);
}

TEST(Triggers, RefuseAnEventOrAgeAttributeOnAnotherTypeOfTrigger)
{
    struct Case
    {
        const char* trigger;
        const char* message;
    };
    // The first case puts an event attribute on a died trigger, and the second puts ageInSeconds
    // on an event trigger that is otherwise valid.
    const Case cases[] = {
        {"<Trigger type=\"died\" event=\"Open\"/>",
         "ERROR: use of the 'event' attribute on a <Trigger> is only permitted when trigger type=\"event\"."},
        {"<Trigger type=\"event\" event=\"Open\" ageInSeconds=\"3\"/>",
         "ERROR: use of the 'ageInSeconds' attribute on a <Trigger> is only permitted when trigger type=\"age\"."},
    };
    for (const Case& c : cases) {
        XMLNode element = ParseElement(std::string("<EntityType name=\"Box\">") + c.trigger + "</EntityType>");

        VornException failure = CatchVornFailure([&] { ReadTriggers(element, TestFile("gamecode/Box.xml")); });

        EXPECT_EQ(failure.m_caption, XML_DATA_FILE_ERROR_CAPTION);
        EXPECT_NE(failure.m_message.find(c.message), std::string::npos) << failure.m_message;
        // The message names the data file under "data/" as well as the element.
        EXPECT_NE(failure.m_message.find("data/gamecode/Box.xml"), std::string::npos);
        EXPECT_NE(failure.m_message.find("<Trigger>"), std::string::npos);
    }
}

TEST(Triggers, RefuseAnAttributeOutsideTheirList)
{
    // "when" is not among the attributes a Trigger may have, so the read fails.
    XMLNode element = ParseElement("<EntityType name=\"Box\"><Trigger type=\"died\" when=\"now\"/></EntityType>");

    VornException failure = CatchVornFailure([&] { ReadTriggers(element, TestFile()); });

    EXPECT_NE(failure.m_message.find("had illegal attribute \"when\""), std::string::npos) << failure.m_message;
}

// A command's child element is warned about, and the command is still read.
TEST(Triggers, WarnAboutAChildElementOfACommand)
{
    // While it lives, this capture receives what is printed, so the warning can be found in its
    // text.
    ConsoleCapture console;
    XMLNode command = ParseElement("<Damage value=\"10\"><Extra/></Damage>");

    TriggerCommand read = ReadTriggerCommand(command, TestFile());

    EXPECT_EQ(read.name, "Damage");
    EXPECT_EQ(read.value, "10");
    EXPECT_TRUE(console.Contains("Encountered illegal XML element <Extra> inside element <Damage>"))
        << console.GetAllText();
}

// A threshold fires in the frame whose step carries the age across it: previous < threshold <= new.
TEST(Triggers, FireOnAgeWhenTheStepCarriesTheAgeAcrossTheThreshold)
{
    struct Case
    {
        const char* ageText;
        double previousAge;
        double age;
        bool fires;
    };
    // Worked cases: with "2", moving from 1.99 to 2.0 fires because 1.99 < 2 <= 2.0, but moving
    // from 2.0 to 2.01 does not, because the previous age is not below 2. Equal ages never fire.
    // "0" starting from 0.0 does not fire. "-1" from -2 fires. "0.25s" fires because the text
    // after the number is ignored, and "soon" never fires.
    const Case cases[] = {
        {"2", 1.99, 2.0, true},   {"2", 1.99, 2.01, true}, {"2", 2.0, 2.01, false},   {"2", 1.9, 1.99, false},
        {"2", 1.99, 1.99, false}, {"1", 0.9, 1.6, true},   {"1.5", 0.9, 1.6, true},   {"0", 0.0, 0.5, false},
        {"", 0.0, 0.5, false},    {"-1", -2.0, 0.0, true}, {"0.25s", 0.0, 0.5, true}, {"soon", 0.0, 9.0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsAgeThresholdCrossed(c.ageText, c.previousAge, c.age), c.fires)
            << "'" << c.ageText << "' from " << c.previousAge << " to " << c.age;
    }
}
