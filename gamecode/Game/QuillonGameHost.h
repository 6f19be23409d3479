#pragma once
// What game code asks of the module that owns the loaded game (the game module): the loaded game, the game
// clock and the frame number. The host keeps the loaded-game pointer; the controller's construction stores
// itself there before it reads its files, so that everything running during loading (map reading, entity
// building, the load script's console lines) finds it, and clears it again when the construction fails or
// the controller is deleted.
//
// The host in force is the one made last; it may not exist (tools, some tests), and then there is no
// loaded game and object birth times are 0.
class Clock;
class QuillonGame;

class QuillonGameHost
{
public:
    QuillonGameHost();
    virtual ~QuillonGameHost();
    QuillonGameHost(const QuillonGameHost&) = delete;
    QuillonGameHost& operator=(const QuillonGameHost&) = delete;

    // Null while there is no host.
    static QuillonGameHost* GetInstance();

    // The game being loaded or played; null when none.
    QuillonGame* GetLoadedGame() const { return m_loadedGame; }
    // The location the controller's construction stores itself in.
    QuillonGame*& GetLoadedGameLocation() { return m_loadedGame; }

    // The clock the loaded game's clock runs under; null before the host has one.
    virtual Clock* GetGameClock() const = 0;
    virtual int GetFrameNumber() const = 0;

private:
    QuillonGame* m_loadedGame = nullptr;
};

// The loaded game of the host in force; null without a host or a game.
QuillonGame* GetLoadedGame();

// Marks the game's own code as running while it lives (the controller's construction with its load script;
// later the update, input and trigger commands). What would delete the game under that code (LoadGame,
// UnloadGame) must wait for the frame boundary meanwhile. Scopes nest.
class GameCodeScope
{
public:
    GameCodeScope();
    ~GameCodeScope();
    GameCodeScope(const GameCodeScope&) = delete;
    GameCodeScope& operator=(const GameCodeScope&) = delete;

    static bool IsGameCodeRunning();
};
