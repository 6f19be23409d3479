#include "gamecode/Game/Players.h"

#include "gamecode/Game/Keywords.h"

#include "Core/Text/StringUtilities.h"

namespace {

constexpr EnumKeyword<PlayerController> CONTROLLER_KEYWORDS[] = {
    {CONTROLLER_NONE, "none"},        {CONTROLLER_PLAYER_1, "player1"}, {CONTROLLER_PLAYER_2, "player2"},
    {CONTROLLER_PLAYER_3, "player3"}, {CONTROLLER_PLAYER_4, "player4"}, {CONTROLLER_AI, "ai"},
};

} // namespace

int ParsePlayerController(const std::string& text)
{
    return FindKeywordValueAsWritten(CONTROLLER_KEYWORDS, ToLowerCase(text), CONTROLLER_NONE);
}
