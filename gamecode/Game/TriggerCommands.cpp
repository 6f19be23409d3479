// The trigger-command executor: every command a trigger or a map's load commands can give, one table row
// each, walked in the table's order. A family row stands for ten names, its number N (0 to 9) between the
// row's two parts: "setscreentext" N "color".
#include "gamecode/Game/QuillonGame.h"

#include "gamecode/Game/QuillonGameHost.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/VornSoundInterface.h"
#include "Core/Math/IntVector2.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Text/StringUtilities.h"
#include "Motion/Effects/Emitter.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* ILLEGAL_COMMAND_CAPTION = "Illegal command";
constexpr const char* ILLEGAL_COMMAND_MESSAGE = "ERROR: %s (value=%s) FAILED; '%s' is not a legal command!\n";
constexpr const char* TELEPORT_INVALID_CAPTION = "Teleport invalid";
constexpr const char* TELEPORT_INVALID_MESSAGE = "ERROR: %s (to %s) FAILED; no valid entity to teleport!\n";
constexpr const char* GAME_DATA_ERROR_CAPTION = "Game data error!";
constexpr const char* NO_CURRENT_MAP_MESSAGE = "%s (to %s) FAILED since there is no current map!\n";
constexpr const char* NO_DESTINATION_MESSAGE = "%s FAILED since no destination was given in the 'value' attribute!\n";
constexpr const char* DESTINATION_POSITION_FORMAT = "%.03f,%.03f";
constexpr const char* FIRING_EVENT_MESSAGE = "FIRING EVENT: %s\n";
constexpr const char* EVENT_NAME_PROPERTY = "eventName";
constexpr const char* BLOCKS_ALL_ENTITIES_PROPERTY = "BlocksAllEntities";
constexpr const char* GAME_OVER_VALUE = "true";
// The sprite-coordinate commands address a sheet of 32 by 32 equal cells, whatever the sheet's own grid.
constexpr float SPRITE_COMMAND_CELL = 0.03125f;

// What one command works with: the command, the acting object (self) and the other party, each also as
// an entity or a tile when it is one, and a family row's number.
struct CommandContext
{
    QuillonGame& game;
    const TriggerCommand& command;
    const std::string& name; // lower-cased
    QuillonObject* self;
    QuillonObject* other;
    QuillonEntity* selfEntity;
    QuillonTile* selfTile;
    QuillonEntity* otherEntity;
    QuillonTile* otherTile;
    int slot;

    const std::string& Value() const { return command.value; }
    float Number() const { return static_cast<float>(std::atof(command.value.c_str())); }
    Rgba Color() const { return Rgba(command.value); }
    QuillonMap* Map() const { return game.GetCurrentMap(); }
};

using CommandFunction = void (*)(CommandContext& context);

// A single name (suffix null), or a family: the name's part before N and its part after it.
struct CommandRow
{
    const char* name;
    const char* suffix;
    CommandFunction perform;
};

QuillonEntity* AsEntity(QuillonObject* object)
{
    return object && object->IsEntity() ? static_cast<QuillonEntity*>(object) : nullptr;
}

QuillonTile* AsTile(QuillonObject* object)
{
    return dynamic_cast<QuillonTile*>(object);
}

// Where something spawns at an object: an entity's centre, a tile's cell.
Vector2 GetSpawnPosition(const QuillonObject& object)
{
    if (const QuillonEntity* entity = dynamic_cast<const QuillonEntity*>(&object)) {
        return entity->m_motion.center;
    }
    const IntVector2 cell = static_cast<const QuillonTile&>(object).m_position;
    return Vector2(static_cast<float>(cell.x), static_cast<float>(cell.y));
}

// The sprite of the acting entity, else of the acting tile; none for neither.
SpriteReference* GetSelfSprite(CommandContext& context, SpriteReference QuillonEntity::*ofEntity,
                               SpriteReference QuillonTile::*ofTile)
{
    if (context.selfEntity) {
        return ofEntity ? &(context.selfEntity->*ofEntity) : nullptr;
    }
    return context.selfTile ? &(context.selfTile->*ofTile) : nullptr;
}

void SetSpriteCell(SpriteReference* sprite, const std::string& value)
{
    if (!sprite) {
        return;
    }
    const IntVector2 cell = ParseIntVector2(value);
    sprite->textureMin = Vector2(static_cast<float>(cell.x), static_cast<float>(cell.y)) * SPRITE_COMMAND_CELL;
    sprite->textureMax = sprite->textureMin + Vector2(SPRITE_COMMAND_CELL, SPRITE_COMMAND_CELL);
}

void SetSpriteTint(SpriteReference* sprite, const Rgba& tint)
{
    if (sprite) {
        sprite->tint = tint;
    }
}

// ---- Rows 1 to 15 ----

void DamageSelf(CommandContext& c)
{
    if (c.self) {
        c.self->TakeDamage(c.Number());
    }
}

void DamageOther(CommandContext& c)
{
    if (c.other) {
        c.other->TakeDamage(c.Number());
    }
}

void SetFlagsOnSelf(CommandContext& c)
{
    if (c.self) {
        c.self->m_flags.ApplyFlagList(c.Value());
    }
}

void SetFlagsOnOther(CommandContext& c)
{
    if (c.other) {
        c.other->m_flags.ApplyFlagList(c.Value());
    }
}

// Nothing resumes the clock once the game is over.
void GameOver(CommandContext& c)
{
    c.game.m_isGameOver = CompareStringsCaseInsensitive(c.Value(), GAME_OVER_VALUE) == 0;
    if (c.game.m_isGameOver) {
        c.game.GetClock().m_paused = true;
    }
}

void SetBackgroundTint(CommandContext& c)
{
    if (QuillonMap* map = c.Map()) {
        map->m_backgroundTint = c.Color();
    }
}

void SetLargeCenterText(CommandContext& c)
{
    c.game.m_largeCenterText = c.Value();
}

void SetSecondLargeCenterText(CommandContext& c)
{
    c.game.m_secondLargeCenterText = c.Value();
}

void SetLargeCenterTextHeight(CommandContext& c)
{
    c.game.m_largeCenterTextHeight = c.Number();
}

void SetSecondLargeCenterTextHeight(CommandContext& c)
{
    c.game.m_secondLargeCenterTextHeight = c.Number();
}

void SetLargeCenterTextColor(CommandContext& c)
{
    c.game.m_largeCenterTextColor = c.Color();
}

void SetSecondLargeCenterTextColor(CommandContext& c)
{
    c.game.m_secondLargeCenterTextColor = c.Color();
}

// Sound ids belong to the loaded game, one per name whatever its case, from 1, never reused.
void LoadSound(CommandContext& c)
{
    const HashedCaseInsensitiveString name(c.Value());
    if (c.game.m_soundNames.count(name) > 0) {
        return;
    }
    const int soundId = ++c.game.m_lastSoundId;
    if (VornSoundInterface* sound = VornSoundInterface::GetCurrentInstance()) {
        sound->RegisterSample(soundId, c.Value(), true);
    }
    c.game.m_soundNames.emplace(name, soundId);
}

void PlaySound(CommandContext& c)
{
    auto found = c.game.m_soundNames.find(HashedCaseInsensitiveString(c.Value()));
    VornSoundInterface* sound = VornSoundInterface::GetCurrentInstance();
    if (found != c.game.m_soundNames.end() && sound) {
        sound->PlaySample(found->second, 0, 0, 1.0f, 1.0f, 0.0f);
    }
}

// The event may be any event, a console command's included.
void FireEvent(CommandContext& c)
{
    NamedProperties args;
    args.Set(EVENT_NAME_PROPERTY, c.Value());
    VornEventSystem::GetInstance().FireEvent(c.Value(), args);
    ConsolePrintfColored(ConsoleColors::EVENT, FIRING_EVENT_MESSAGE, c.Value().c_str());
}

// ---- Rows 16 to 21: particle effects ----

// The game's emitter plays at its own place; an entity's follows the entity. What the emitter reports of an
// unknown effect is all that happens then.
void PlayEffect(CommandContext& c)
{
    c.game.GetEmitter().CreateEffect(c.Value());
}

void PlayEffectOnOther(CommandContext& c)
{
    if (c.otherEntity) {
        c.otherEntity->PlayEffect(c.Value());
    }
}

void PlayEffectOnMe(CommandContext& c)
{
    if (c.selfEntity) {
        c.selfEntity->PlayEffect(c.Value());
    }
}

void StopEffect(CommandContext& c)
{
    c.game.GetEmitter().DestroyEffect(c.Value());
}

// An entity that never played an effect has nothing to stop.
void StopEntityEffect(QuillonEntity* entity, const std::string& name)
{
    if (Emitter* emitter = entity ? entity->GetEmitter() : nullptr) {
        emitter->DestroyEffect(name);
    }
}

void StopEffectOnOther(CommandContext& c)
{
    StopEntityEffect(c.otherEntity, c.Value());
}

void StopEffectOnMe(CommandContext& c)
{
    StopEntityEffect(c.selfEntity, c.Value());
}

// ---- Rows 22 to 27: spawning, teleporting and maps ----

void SpawnEntityAt(CommandContext& c, QuillonObject* at, QuillonEntity* spawner)
{
    if (QuillonMap* map = c.Map(); map && at) {
        map->SpawnEntity(c.Value(), GetSpawnPosition(*at), spawner);
    }
}

void SpawnEntityAtSelf(CommandContext& c)
{
    SpawnEntityAt(c, c.self, c.selfEntity);
}

void SpawnEntityAtOther(CommandContext& c)
{
    SpawnEntityAt(c, c.other, c.otherEntity);
}

void Teleport(CommandContext& c, QuillonEntity* entity)
{
    if (!entity) {
        const std::string message = Stringf(TELEPORT_INVALID_MESSAGE, c.name.c_str(), c.Value().c_str());
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "%s", message.c_str());
        VORN_ERROR(TELEPORT_INVALID_CAPTION, message);
    }
    c.game.ChangeMapOrTeleport(*entity, c.command);
}

void TeleportOther(CommandContext& c)
{
    Teleport(c, c.otherEntity);
}

void TeleportSelf(CommandContext& c)
{
    Teleport(c, c.selfEntity);
}

// The map is opened directly: a value made into a console line would run whatever else it holds.
void ChangeToMap(CommandContext& c)
{
    c.game.OpenMap(TrimWhitespace(c.Value()));
}

// Through the tile's own setter, which keeps its blocking rules current.
void ChangeBlocksAllEntities(CommandContext& c)
{
    if (c.selfTile) {
        c.selfTile->SetTileProperty(BLOCKS_ALL_ENTITIES_PROPERTY, c.Value());
    }
}

// ---- Rows 28 to 35: sprites and ages ----

void ChangeBaseSpriteCoords(CommandContext& c)
{
    SetSpriteCell(GetSelfSprite(c, &QuillonEntity::m_baseImage, &QuillonTile::m_baseImage), c.Value());
}

void ChangeOverlaySpriteCoords(CommandContext& c)
{
    SetSpriteCell(GetSelfSprite(c, &QuillonEntity::m_overlayImage, &QuillonTile::m_overlayImage), c.Value());
}

void ChangeTopSpriteCoords(CommandContext& c)
{
    SetSpriteCell(GetSelfSprite(c, nullptr, &QuillonTile::m_topImage), c.Value());
}

void ChangeBaseSpriteTint(CommandContext& c)
{
    SetSpriteTint(GetSelfSprite(c, &QuillonEntity::m_baseImage, &QuillonTile::m_baseImage), c.Color());
}

void ChangeOverlaySpriteTint(CommandContext& c)
{
    SetSpriteTint(GetSelfSprite(c, &QuillonEntity::m_overlayImage, &QuillonTile::m_overlayImage), c.Color());
}

void ChangeTopSpriteTint(CommandContext& c)
{
    SetSpriteTint(GetSelfSprite(c, nullptr, &QuillonTile::m_topImage), c.Color());
}

void SetAgeOnSelf(CommandContext& c)
{
    if (c.self) {
        c.self->m_age = std::atof(c.Value().c_str());
    }
}

void SetAgeOnOther(CommandContext& c)
{
    if (c.other) {
        c.other->m_age = std::atof(c.Value().c_str());
    }
}

// ---- Rows 36 to 41: screen texts ----

ScreenText& GetScreenText(CommandContext& c)
{
    return c.game.m_screenTexts[static_cast<size_t>(c.slot)];
}

void SetScreenText(CommandContext& c)
{
    GetScreenText(c).text = c.Value();
}

void SetScreenTextHeight(CommandContext& c)
{
    GetScreenText(c).height = c.Number();
}

void SetScreenTextColor(CommandContext& c)
{
    GetScreenText(c).color = c.Color();
}

void SetScreenTextPosition(CommandContext& c)
{
    GetScreenText(c).position = ParseVector2(c.Value());
}

void SetScreenTextAlignment(CommandContext& c)
{
    GetScreenText(c).alignment = ParseHorizontalAlignment(c.Value());
}

void ClearAllWorldText(CommandContext& c)
{
    c.game.ClearAllWorldText();
}

// ---- Rows 42 to 47: world texts, which do nothing without an open map, as the background tint ----

WorldText* GetWorldText(CommandContext& c)
{
    QuillonMap* map = c.Map();
    return map ? &map->m_worldTexts[static_cast<size_t>(c.slot)] : nullptr;
}

void SetWorldText(CommandContext& c)
{
    if (WorldText* text = GetWorldText(c)) {
        text->text = c.Value();
    }
}

void SetWorldTextHeight(CommandContext& c)
{
    if (WorldText* text = GetWorldText(c)) {
        text->height = c.Number();
    }
}

void SetWorldTextColor(CommandContext& c)
{
    if (WorldText* text = GetWorldText(c)) {
        text->color = c.Color();
    }
}

void SetWorldTextShadowColor(CommandContext& c)
{
    if (WorldText* text = GetWorldText(c)) {
        text->shadowColor = c.Color();
    }
}

void SetWorldTextPosition(CommandContext& c)
{
    if (WorldText* text = GetWorldText(c)) {
        text->position = ParseVector2(c.Value());
    }
}

void SetWorldTextAlignment(CommandContext& c)
{
    if (WorldText* text = GetWorldText(c)) {
        text->alignment = ParseHorizontalAlignment(c.Value());
    }
}

// The commands in the order their names are compared.
constexpr CommandRow COMMANDS[] = {
    {"damageself", nullptr, DamageSelf},
    {"damageother", nullptr, DamageOther},
    {"setflagsonself", nullptr, SetFlagsOnSelf},
    {"setflagsonother", nullptr, SetFlagsOnOther},
    {"gameover", nullptr, GameOver},
    {"setbackgroundtint", nullptr, SetBackgroundTint},
    {"setlargecentertext", nullptr, SetLargeCenterText},
    {"setlargecentertext2", nullptr, SetSecondLargeCenterText},
    {"setlargecentertextheight", nullptr, SetLargeCenterTextHeight},
    {"setlargecentertextheight2", nullptr, SetSecondLargeCenterTextHeight},
    {"setlargecentertextcolor", nullptr, SetLargeCenterTextColor},
    {"setlargecentertextcolor2", nullptr, SetSecondLargeCenterTextColor},
    {"loadsound", nullptr, LoadSound},
    {"playsound", nullptr, PlaySound},
    {"fireevent", nullptr, FireEvent},
    {"playeffect", nullptr, PlayEffect},
    {"playeffectonother", nullptr, PlayEffectOnOther},
    {"playeffectonme", nullptr, PlayEffectOnMe},
    {"stopeffect", nullptr, StopEffect},
    {"stopeffectonother", nullptr, StopEffectOnOther},
    {"stopeffectonme", nullptr, StopEffectOnMe},
    {"spawnentityatself", nullptr, SpawnEntityAtSelf},
    {"spawnentityatother", nullptr, SpawnEntityAtOther},
    {"teleportother", nullptr, TeleportOther},
    {"teleportself", nullptr, TeleportSelf},
    {"changetomap", nullptr, ChangeToMap},
    {"changeblocksallentities", nullptr, ChangeBlocksAllEntities},
    {"changebasespritecoords", nullptr, ChangeBaseSpriteCoords},
    {"changeoverlayspritecoords", nullptr, ChangeOverlaySpriteCoords},
    {"changetopspritecoords", nullptr, ChangeTopSpriteCoords},
    {"changebasespritetint", nullptr, ChangeBaseSpriteTint},
    {"changeoverlayspritetint", nullptr, ChangeOverlaySpriteTint},
    {"changetopspritetint", nullptr, ChangeTopSpriteTint},
    {"setageonself", nullptr, SetAgeOnSelf},
    {"setageonother", nullptr, SetAgeOnOther},
    {"setscreentext", "", SetScreenText},
    {"setscreentext", "height", SetScreenTextHeight},
    {"setscreentext", "color", SetScreenTextColor},
    {"setscreentext", "position", SetScreenTextPosition},
    {"setscreentext", "alignment", SetScreenTextAlignment},
    {"clearallworldtext", nullptr, ClearAllWorldText},
    {"setworldtext", "", SetWorldText},
    {"setworldtext", "height", SetWorldTextHeight},
    {"setworldtext", "color", SetWorldTextColor},
    {"setworldtext", "shadowcolor", SetWorldTextShadowColor},
    {"setworldtext", "position", SetWorldTextPosition},
    {"setworldtext", "alignment", SetWorldTextAlignment},
};
static_assert(std::size(COMMANDS) == 47, "the command table has 47 rows");

// Whether the lower-cased name is the row's (for a family, one of its ten); a family's N goes to slot.
bool MatchesRow(const CommandRow& row, const std::string& name, int& slot)
{
    if (!row.suffix) {
        return name == row.name;
    }
    const size_t prefixLength = std::strlen(row.name);
    const size_t suffixLength = std::strlen(row.suffix);
    if (name.size() != prefixLength + 1 + suffixLength || name.compare(0, prefixLength, row.name) != 0 ||
        name.compare(prefixLength + 1, suffixLength, row.suffix) != 0 ||
        !std::isdigit(static_cast<unsigned char>(name[prefixLength]))) {
        return false;
    }
    slot = name[prefixLength] - '0';
    return true;
}

[[noreturn]] void ReportIllegalCommand(const std::string& name, const std::string& value)
{
    const std::string message = Stringf(ILLEGAL_COMMAND_MESSAGE, name.c_str(), value.c_str(), name.c_str());
    ConsolePrintfColored(ConsoleColors::ERROR_RED, "%s", message.c_str());
    VORN_ERROR(ILLEGAL_COMMAND_CAPTION, message);
}

} // namespace

// The game's own code runs here: a LoadGame or UnloadGame that a command asks for (fireevent) waits for the
// frame boundary instead of deleting the game under this list. The list is walked by index and the objects
// stay where they are: commands spawn (the entity list may grow) but never remove entities.
void QuillonGame::ExecuteCommands(const std::vector<TriggerCommand>& commands, QuillonObject* self,
                                  QuillonObject* other)
{
    GameCodeScope gameCode;
    for (size_t i = 0; i < commands.size(); ++i) {
        const TriggerCommand& command = commands[i];
        const std::string name = ToLowerCase(command.name);
        CommandContext context{*this,        command,         name,          self, other, AsEntity(self),
                               AsTile(self), AsEntity(other), AsTile(other), 0};
        const CommandRow* row = nullptr;
        for (const CommandRow& candidate : COMMANDS) {
            if (MatchesRow(candidate, name, context.slot)) {
                row = &candidate;
                break;
            }
        }
        if (!row) {
            ReportIllegalCommand(name, command.value);
        }
        row->perform(context);
    }
}

void QuillonGame::ChangeMapOrTeleport(QuillonEntity& entity, const TriggerCommand& command)
{
    const char* name = command.name.c_str();
    if (!m_currentMap) {
        VORN_ERROR(GAME_DATA_ERROR_CAPTION, Stringf(NO_CURRENT_MAP_MESSAGE, name, command.value.c_str()));
    }
    if (command.value.empty()) {
        VORN_ERROR(GAME_DATA_ERROR_CAPTION, Stringf(NO_DESTINATION_MESSAGE, name));
    }
    const std::vector<std::string> pieces = SplitString(command.value, ':', true);
    const bool hasMapName = pieces.size() == 2;
    std::string destination = hasMapName ? pieces[1] : command.value;
    if (!hasMapName || CompareStringsCaseInsensitive(pieces[0], m_currentMap->GetShortName()) == 0) {
        TeleportEntity(destination, entity);
        return;
    }
    const std::vector<std::string> coordinates = SplitString(destination, ',', true);
    if (coordinates.size() == 2) {
        destination =
            Stringf(DESTINATION_POSITION_FORMAT, std::atof(coordinates[0].c_str()), std::atof(coordinates[1].c_str()));
    }
    // Directly, not as a console line: a value holding ';' would run whatever follows it. As the Map command
    // does, an empty destination opens the map without moving anyone.
    OpenMap(pieces[0]);
    if (!destination.empty()) {
        TeleportPlayersToNamedObject(destination);
    }
}
