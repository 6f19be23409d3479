/*
 * Reads Trigger elements into TriggerRecords and matches trigger and health-bar keywords.
 * ReadTriggers walks an element's children, parses each Trigger's type and hands it to
 * ReadTrigger. ReadTrigger reads the flag requirements, the one text attribute its type allows and
 * every child as a TriggerCommand. Each record lands in the list for its type.
 * IsAgeThresholdCrossed is the run-time test for the text of an age trigger.
 */
#include "gamecode/World/Triggers.h"

#include "gamecode/Game/Keywords.h"
#include "gamecode/World/ObjectElements.h"

#include "Core/Files/VornPath.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLNode.h"
#include "Core/Xml/XMLTypedAccess.h"

#include <cstdlib>

namespace {

// The keywords are all lower case because ParseTriggerType lowers its input before the exact
// match.
constexpr EnumKeyword<TriggerType> TRIGGER_TYPE_KEYWORDS[] = {
    {TRIGGER_START_OVERLAP_WITH_TILE, "startoverlapwithtile"},
    {TRIGGER_SUSTAIN_OVERLAP_WITH_TILE, "sustainoverlapwithtile"},
    {TRIGGER_CEASE_OVERLAP_WITH_TILE, "ceaseoverlapwithtile"},
    {TRIGGER_START_OVERLAP_WITH_ENTITY, "startoverlapwithentity"},
    {TRIGGER_SUSTAIN_OVERLAP_WITH_ENTITY, "sustainoverlapwithentity"},
    {TRIGGER_CEASE_OVERLAP_WITH_ENTITY, "ceaseoverlapwithentity"},
    {TRIGGER_DIED, "died"},
    {TRIGGER_EVENT, "event"},
    {TRIGGER_AGE, "age"},
};

constexpr EnumKeyword<HealthBarStyle> HEALTH_BAR_STYLE_KEYWORDS[] = {
    {HEALTH_BAR_OVERHEAD_ALWAYS, "overheadalways"},
    {HEALTH_BAR_OVERHEAD_WHEN_DAMAGED, "overheadwhendamaged"},
    {HEALTH_BAR_ON_HUD, "onhud"},
};

constexpr const char* TRIGGER_ELEMENT = "Trigger";
constexpr const char* TRIGGER_ALLOWED_ATTRIBUTES = "ifOtherHasFlags,ifIHaveFlags,event,ageInSeconds";
constexpr const char* TRIGGER_REQUIRED_ATTRIBUTES = "type";
constexpr const char* MISPLACED_EVENT_MESSAGE =
    "ERROR: use of the 'event' attribute on a <Trigger> is only permitted when trigger type=\"event\".";
constexpr const char* MISPLACED_AGE_MESSAGE =
    "ERROR: use of the 'ageInSeconds' attribute on a <Trigger> is only permitted when trigger type=\"age\".";

// The event name or the age text: only the trigger type it belongs to may carry it.
void ReadTriggerText(const XMLNode& element, const VornPath& file, const char* attribute, int typeOfAttribute,
                     const char* misplacedMessage, TriggerRecord& record)
{
    std::string text = GetXMLText(element, attribute);
    if (text.empty()) {
        return;
    }
    // If the report returns, the text is still stored.
    if (record.type != typeOfAttribute) {
        ReportXMLElementError(file, element, misplacedMessage);
    }
    // Both text attributes write this one field, so on a trigger that carries both, the later call
    // in ReadTrigger (ageInSeconds) wins.
    record.text = text;
}

} // namespace

int ParseTriggerType(const std::string& text)
{
    // For example "StartOverlapWithTile" lowers to a keyword and gives 0, while "start" gives
    // TRIGGER_TYPE_NONE.
    return FindExactKeywordValue(TRIGGER_TYPE_KEYWORDS, ToLowerCase(text), TRIGGER_TYPE_NONE);
}

int ParseHealthBarStyle(const std::string& text)
{
    return FindExactKeywordValue(HEALTH_BAR_STYLE_KEYWORDS, ToLowerCase(text), HEALTH_BAR_NONE);
}

std::shared_ptr<const TriggerTable> ReadTriggers(const XMLNode& element, const VornPath& file)
{
    std::shared_ptr<TriggerTable> table;
    for (int i = 0; i < element.GetChildCount(); ++i) {
        XMLNode child = element.GetChildNode(i);
        if (!IsElementNamed(child, TRIGGER_ELEMENT)) {
            continue;
        }
        // The child is marked used before the type check, so an unrecognised Trigger is marked as
        // well as skipped.
        child.SetUsed(true);
        const int type = ParseTriggerType(GetXMLText(child, "type"));
        if (type == TRIGGER_TYPE_NONE) {
            continue;
        }
        // The table is created on the first recognised trigger only, which is why an element
        // without one yields a null table.
        if (!table) {
            table = std::make_shared<TriggerTable>();
        }
        // After the NONE check, type is 0 to 8, so it is a valid index into the array of
        // NUM_TRIGGER_TYPES lists.
        table->triggers[type].push_back(ReadTrigger(child, type, file));
    }
    return table;
}

TriggerRecord ReadTrigger(const XMLNode& element, int type, const VornPath& file)
{
    ValidateXMLAttributes(element, TRIGGER_ALLOWED_ATTRIBUTES, file, TRIGGER_REQUIRED_ATTRIBUTES);
    TriggerRecord record;
    record.type = type;
    record.otherRequirements = ParseFlagRequirements(GetXMLText(element, "ifOtherHasFlags"));
    record.ownRequirements = ParseFlagRequirements(GetXMLText(element, "ifIHaveFlags"));
    ReadTriggerText(element, file, "event", TRIGGER_EVENT, MISPLACED_EVENT_MESSAGE, record);
    ReadTriggerText(element, file, "ageInSeconds", TRIGGER_AGE, MISPLACED_AGE_MESSAGE, record);
    for (int i = 0; i < element.GetChildCount(); ++i) {
        // Every child becomes a command, whatever its name; ReadTriggerCommand only checks its
        // attributes and that it has no children.
        record.commands.push_back(ReadTriggerCommand(element.GetChildNode(i), file));
    }
    return record;
}

TriggerCommand ReadTriggerCommand(const XMLNode& element, const VornPath& file)
{
    ValidateXMLAttributes(element, "value", file);
    ValidateXMLChildElements(element, "", file);
    TriggerCommand command;
    command.name = GetElementName(element);
    command.value = GetXMLText(element, "value");
    return command;
}

bool IsAgeThresholdCrossed(const std::string& ageText, double previousAge, double age)
{
    const double threshold = std::atof(ageText.c_str());
    // The test is strict on the low side and inclusive on the high side: with threshold 5, a step
    // from 4.9 to 5.0 fires, and the next step from 5.0 does not, so the trigger fires once.
    return previousAge < threshold && threshold <= age;
}
