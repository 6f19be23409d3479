#pragma once
// Who controls an entity: nobody, one of the four players, or its AI strategy. Entity types and entities
// name it in their Controller elements, and a player's place in the game's list is its number.
#include <string>

enum PlayerController
{
    CONTROLLER_NONE = 0,
    CONTROLLER_PLAYER_1 = 1,
    CONTROLLER_PLAYER_2 = 2,
    CONTROLLER_PLAYER_3 = 3,
    CONTROLLER_PLAYER_4 = 4,
    CONTROLLER_AI = 5
};

// The keyword, lower-cased before comparing ("player1" to "player4", "ai", "none"); anything else is none.
int ParsePlayerController(const std::string& text);

inline bool IsPlayerController(int controller)
{
    return controller >= CONTROLLER_PLAYER_1 && controller <= CONTROLLER_PLAYER_4;
}
