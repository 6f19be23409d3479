/*
 * Keeps the host in force and the depth of running game code in file-level globals. The newest
 * host replaces earlier ones, and a destroyed host clears the global only if still current.
 */
#include "gamecode/Game/QuillonGameHost.h"

namespace {

QuillonGameHost* g_host = nullptr;
int g_gameCodeDepth = 0;

} // namespace

QuillonGameHost::QuillonGameHost()
{
    g_host = this;
}

QuillonGameHost::~QuillonGameHost()
{
    if (g_host == this) {
        g_host = nullptr;
    }
}

QuillonGameHost* QuillonGameHost::GetInstance()
{
    return g_host;
}

QuillonGame* GetLoadedGame()
{
    return g_host ? g_host->GetLoadedGame() : nullptr;
}

GameCodeScope::GameCodeScope()
{
    ++g_gameCodeDepth;
}

GameCodeScope::~GameCodeScope()
{
    --g_gameCodeDepth;
}

bool GameCodeScope::IsGameCodeRunning()
{
    return g_gameCodeDepth > 0;
}
