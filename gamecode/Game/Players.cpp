/*
 * Reads the Players element of Game.xml into Player records and parses the keyword texts their
 * bindings use. ReadPlayers looks up Player1 to Player4 by name, and each found element goes
 * through ReadPlayer. ReadPlayer validates it, reads its name and hands any Controls child to
 * ReadControls. ReadControls marks every child used and turns each Control into a ControlBinding
 * through ReadControl. The parsers lower-case the text (upper-case for keys) and look it up with
 * FindExactKeywordValue, so any spelling case in the data matches and unknown text takes a fixed
 * fallback.
 */
#include "gamecode/Game/Players.h"

#include "gamecode/Game/Keywords.h"
#include "gamecode/World/ObjectElements.h"

#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLNode.h"
#include "Core/Xml/XMLTypedAccess.h"

namespace {

constexpr EnumKeyword<PlayerController> CONTROLLER_KEYWORDS[] = {
    {CONTROLLER_NONE, "none"},        {CONTROLLER_PLAYER_1, "player1"}, {CONTROLLER_PLAYER_2, "player2"},
    {CONTROLLER_PLAYER_3, "player3"}, {CONTROLLER_PLAYER_4, "player4"}, {CONTROLLER_AI, "ai"},
};

constexpr EnumKeyword<ControlAction> ACTION_KEYWORDS[] = {
    {CONTROL_ACTION_PRESS, "press"},
    {CONTROL_ACTION_RELEASE, "release"},
    {CONTROL_ACTION_HOLD, "hold"},
};

// Inventory commands run from 11 to 20: slots 1 to 8 are offsets from slot 0, and slot 9 uses its
// own enumerator.
constexpr EnumKeyword<int> COMMAND_KEYWORDS[] = {
    {PLAYER_COMMAND_MOVE_UP, "moveup"},
    {PLAYER_COMMAND_MOVE_DOWN, "movedown"},
    {PLAYER_COMMAND_MOVE_LEFT, "moveleft"},
    {PLAYER_COMMAND_MOVE_RIGHT, "moveright"},
    {PLAYER_COMMAND_STOP_MOVING_UP, "stopmovingup"},
    {PLAYER_COMMAND_STOP_MOVING_DOWN, "stopmovingdown"},
    {PLAYER_COMMAND_STOP_MOVING_LEFT, "stopmovingleft"},
    {PLAYER_COMMAND_STOP_MOVING_RIGHT, "stopmovingright"},
    {PLAYER_COMMAND_JUMP, "jump"},
    {PLAYER_COMMAND_FIRE_EVENT, "fireevent"},
    {PLAYER_COMMAND_USE_WORLD, "useworld"},
    {PLAYER_COMMAND_USE_INVENTORY_0, "useinventory0"},
    {PLAYER_COMMAND_USE_INVENTORY_0 + 1, "useinventory1"},
    {PLAYER_COMMAND_USE_INVENTORY_0 + 2, "useinventory2"},
    {PLAYER_COMMAND_USE_INVENTORY_0 + 3, "useinventory3"},
    {PLAYER_COMMAND_USE_INVENTORY_0 + 4, "useinventory4"},
    {PLAYER_COMMAND_USE_INVENTORY_0 + 5, "useinventory5"},
    {PLAYER_COMMAND_USE_INVENTORY_0 + 6, "useinventory6"},
    {PLAYER_COMMAND_USE_INVENTORY_0 + 7, "useinventory7"},
    {PLAYER_COMMAND_USE_INVENTORY_0 + 8, "useinventory8"},
    {PLAYER_COMMAND_USE_INVENTORY_9, "useinventory9"},
};

// Compared after upper-casing the key text.
constexpr EnumKeyword<int> KEY_NAMES[] = {
    {32, "SPACE"}, {32, " "},       {13, "ENTER"},     {9, "TAB"},        {192, "TILDE"},
    {192, "~"},    {38, "UPARROW"}, {40, "DOWNARROW"}, {37, "LEFTARROW"}, {39, "RIGHTARROW"},
};

constexpr int MAX_PLAYERS = 4;
// Player0 passes validation so it raises no complaint, but the read loop starts at 1 and never
// reads it.
constexpr const char* PLAYERS_ALLOWED_CHILDREN = "Player0,Player1,Player2,Player3,Player4";
constexpr const char* FOUND_BINDING_MESSAGE = "  Found control binding for player %s: %s %s = %s (%s)\n";

ControlBinding ReadControl(const XMLNode& control, const VornPath& file, const std::string& playerElementName)
{
    // commandOptions goes in one list and key, action and command in another. Control is checked
    // against an empty list of child elements.
    ValidateXMLAttributes(control, "commandOptions", file, "key,action,command");
    ValidateXMLChildElements(control, "", file);
    const std::string key = GetXMLText(control, "key");
    const std::string action = GetXMLText(control, "action");
    const std::string command = GetXMLText(control, "command");
    ControlBinding binding;
    binding.commandOptions = GetXMLText(control, "commandOptions");
    // Printed before parsing, so the console shows the raw texts even when a keyword is not
    // recognised.
    ConsolePrintfColored(ConsoleColors::PROGRESS_DETAIL, FOUND_BINDING_MESSAGE, playerElementName.c_str(),
                         action.c_str(), key.c_str(), command.c_str(), binding.commandOptions.c_str());
    // Unrecognised texts become the fallbacks: key −1, press, useworld.
    binding.key = ParseKeyName(key);
    binding.action = ParseControlAction(action);
    binding.command = ParsePlayerCommand(command);
    return binding;
}

// Children of Controls other than Control are passed over without a word.
void ReadControls(const XMLNode& controls, const VornPath& file, const std::string& playerElementName, Player& player)
{
    for (int i = 0; i < controls.GetChildCount(); ++i) {
        const XMLNode child = controls.GetChildNode(i);
        // Every child is marked used, including ones that are not Control and are otherwise
        // skipped.
        child.SetUsed(true);
        if (IsElementNamed(child, "Control")) {
            player.bindings.push_back(ReadControl(child, file, playerElementName));
        }
    }
}

Player ReadPlayer(const XMLNode& element, const VornPath& file)
{
    ValidateXMLAttributes(element, "name", file);
    ValidateXMLChildElements(element, "Controls", file);
    const std::string elementName = GetElementName(element);
    Player player;
    GetXMLAttributeAsString("name", player.name, element, elementName);
    // Controls is optional; a player without it has no bindings.
    const XMLNode controls = element.GetChildNodeByName("Controls");
    if (!controls.IsEmpty()) {
        ReadControls(controls, file, elementName, player);
    }
    return player;
}

} // namespace

int ParsePlayerController(const std::string& text)
{
    // Anything not in the table, including an empty text, is CONTROLLER_NONE.
    return FindExactKeywordValue(CONTROLLER_KEYWORDS, ToLowerCase(text), CONTROLLER_NONE);
}

int ParseControlAction(const std::string& text)
{
    return FindExactKeywordValue(ACTION_KEYWORDS, ToLowerCase(text), CONTROL_ACTION_PRESS);
}

int ParsePlayerCommand(const std::string& text)
{
    return FindExactKeywordValue(COMMAND_KEYWORDS, ToLowerCase(text), PLAYER_COMMAND_USE_WORLD);
}

int ParseKeyName(const std::string& text)
{
    const std::string upper = ToUpperCase(text);
    // Names are tried first, so "space" or " " gives 32 and "~" gives 192.
    const int named = FindExactKeywordValue(KEY_NAMES, upper, -1);
    if (named != -1) {
        return named;
    }
    // Otherwise a single character gives its upper-cased code: "a" becomes "A", 65. Longer texts
    // such as "F1", and an empty text, give −1.
    return upper.size() == 1 ? static_cast<unsigned char>(upper[0]) : -1;
}

std::vector<Player> ReadPlayers(const XMLNode& playersElement, const VornPath& file)
{
    ValidateXMLAttributes(playersElement, "", file);
    ValidateXMLChildElements(playersElement, PLAYERS_ALLOWED_CHILDREN, file);
    std::vector<Player> players;
    // Stops at the first missing number: with Player1 and Player3 but no Player2, only Player1 is
    // read, and never more than four.
    for (int number = 1; number <= MAX_PLAYERS; ++number) {
        const XMLNode element = playersElement.GetChildNodeByName(Stringf("Player%d", number).c_str());
        if (element.IsEmpty()) {
            break;
        }
        players.push_back(ReadPlayer(element, file));
    }
    return players;
}
