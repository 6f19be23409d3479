#pragma once
// The players of a game and their control bindings, and who controls an entity: nobody, one of the four
// players, or its AI strategy. Game.xml names up to four players, each with bindings of a key, an action
// (press, release or hold) and a command (move, stop moving, jump, fire an event, and a few that do nothing
// yet); a player's place in the game's list is its number, and it drives every entity of the open map whose
// controller is that number.
#include <string>
#include <vector>

class VornPath;
class XMLNode;

enum PlayerController
{
    CONTROLLER_NONE = 0,
    CONTROLLER_PLAYER_1 = 1,
    CONTROLLER_PLAYER_2 = 2,
    CONTROLLER_PLAYER_3 = 3,
    CONTROLLER_PLAYER_4 = 4,
    CONTROLLER_AI = 5
};

enum ControlAction
{
    CONTROL_ACTION_PRESS = 0,
    CONTROL_ACTION_RELEASE = 1,
    CONTROL_ACTION_HOLD = 2
};

enum PlayerCommand
{
    PLAYER_COMMAND_MOVE_UP = 0,
    PLAYER_COMMAND_MOVE_DOWN = 1,
    PLAYER_COMMAND_MOVE_LEFT = 2,
    PLAYER_COMMAND_MOVE_RIGHT = 3,
    PLAYER_COMMAND_STOP_MOVING_UP = 4,
    PLAYER_COMMAND_STOP_MOVING_DOWN = 5,
    PLAYER_COMMAND_STOP_MOVING_LEFT = 6,
    PLAYER_COMMAND_STOP_MOVING_RIGHT = 7,
    PLAYER_COMMAND_JUMP = 8,
    PLAYER_COMMAND_FIRE_EVENT = 9,
    PLAYER_COMMAND_USE_WORLD = 10,
    PLAYER_COMMAND_USE_INVENTORY_0 = 11,
    PLAYER_COMMAND_USE_INVENTORY_9 = 20
};

struct ControlBinding
{
    int key = -1; // a Windows virtual-key code; -1 matches no key
    int action = CONTROL_ACTION_PRESS;
    int command = PLAYER_COMMAND_USE_WORLD;
    std::string commandOptions; // the event's name for fireevent
};

struct Player
{
    std::string name;
    std::vector<ControlBinding> bindings; // in document order
};

// The keyword, lower-cased before comparing ("player1" to "player4", "ai", "none"); anything else is none.
int ParsePlayerController(const std::string& text);

inline bool IsPlayerController(int controller)
{
    return controller >= CONTROLLER_PLAYER_1 && controller <= CONTROLLER_PLAYER_4;
}

// "release" and "hold", lower-cased before comparing; anything else is press.
int ParseControlAction(const std::string& text);
// The command keyword, lower-cased before comparing; anything else is useworld.
int ParsePlayerCommand(const std::string& text);
// The key's virtual-key code: the named keys (SPACE, ENTER, TAB, TILDE and the four arrows, upper-cased
// before comparing), else the code of a text of one character (a letter's capital), else -1.
int ParseKeyName(const std::string& text);

// The players of a Players element: Player1, Player2, ... up to Player4, stopping at the first missing one,
// so Player0 is allowed and never read. Each binding found is announced on the console in dark green.
std::vector<Player> ReadPlayers(const XMLNode& playersElement, const VornPath& file);
