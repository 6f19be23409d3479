/*
 * Implements a game console that takes formatted messages, filters them by category bits,
 * word-wraps long ones when enabled, writes them to plain-text and HTML logs at once and queues
 * them line by line. BeginFrame moves that queue into a fixed-size ring of stored lines, and
 * EndFrame draws the log and the command line from the ring. Drawing is split in two: Build...View
 * methods compute boxes, colors and texts from the ring, the clock and the CommandSystem, and
 * Render/Draw methods hand those views to the renderer in window pixels. The CommandSystem owns
 * typing, scrolling, completion and command-line modes; the console forwards to it and registers
 * its own commands with the event system. Startup must run before messages reach the logs or the
 * ring; until then, and after Shutdown, VPrintf sends them only to debug output.
 */
#include "Console/VornCommandConsoleBasic.h"

#include "Console/ConsoleWordWrap.h"
#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Files/ResourceStream.h"
#include "Core/Files/UserDataFolder.h"
#include "Core/Files/VornPath.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/VornApplicationInterface.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Media/BitmapFont.h"
#include "Core/Profiling/VornProfilingSystem.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Time/Clock.h"
#include "Core/Time/VornTimeSystem.h"
#include "Core/VornCore.h"
#include "Core/Xml/ConsoleScript.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLNode.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr Rgba DEFAULT_TEXT_COLOR{192, 192, 192};
// The fourth (alpha) value 200 makes the expanded log's background translucent over the game.
constexpr Rgba DEFAULT_BACKGROUND_COLOR{0, 0, 0, 200};
// Every category bit is set except bit 30, so a message whose category is only that bit is dropped
// by AddLine until it is enabled: (1u << 30) & mask is 0.
constexpr unsigned int DEFAULT_MESSAGE_CATEGORIES = ~(1u << 30);
constexpr Rgba END_FRAME_PROFILE_COLOR{255, 160, 80};
// Passed with the profile entries of both BeginFrame and EndFrame.
constexpr int FRAME_STEP_BUDGET_MS = 5;

// Console scripts.
constexpr const char* SCRIPT_ROOT_ELEMENT = "ExecuteScript";

// Core property holding the lowered Find text; BuildLogRow reads it for every row to pick the
// lines that blink.
constexpr const char* FIND_SUBSTRING_PROPERTY = "ConsoleFindSubstring";
// Fired by Command_Find and handled by OnFindSubstringChanged, which prints the hit count.
constexpr const char* FIND_SUBSTRING_CHANGED_EVENT = "OnConsoleFindSubstringChanged";
constexpr const char* FIND_SUBSTRING_ARGUMENT = "findSubstring";

// The command line and its completion list.
constexpr const char* PROMPT = "> ";
constexpr Rgba COMMAND_LINE_FILL_COLOR{0, 0, 0, 200};
constexpr Rgba COMMAND_LINE_OUTLINE_COLOR{150, 0, 0};
constexpr Rgba HIGHLIGHT_RED{150, 0, 0};
constexpr Rgba HIGHLIGHT_BLUE{0, 0, 150};
constexpr Rgba OTHER_DESCRIPTION_COLOR{160, 160, 255};
constexpr Rgba COMPLETION_LIST_FILL_COLOR{0, 0, 0, 128};
// Of every half second, the cursor shows for the first 0.4 s.
constexpr double CURSOR_BLINK_PERIOD_SECONDS = 0.5;
// Example: at 1.3 s the phase is 0.3, so the cursor shows; at 1.45 s the phase is 0.45, so it is
// hidden.
constexpr double CURSOR_SHOWN_SECONDS = 0.4;
constexpr float CURSOR_LINE_WIDTH = 2.0f;
// The completion list: the gap before a candidate's description, the list's margins around its rows (the
// rows start this far above the command line's text) and its outline's width.
constexpr float DESCRIPTION_GAP = 20.0f;
constexpr float COMPLETION_LIST_MARGIN = 1.0f;
// Together with the rows' height, this sets the completion list's top edge in DrawCompletionList.
constexpr float COMPLETION_LIST_TOP_MARGIN = 3.0f;
constexpr float COMPLETION_LIST_ROW_GAP = 2.0f;
constexpr float COMPLETION_LIST_OUTLINE_WIDTH = 2.0f;
// Offset of the completion header's black shadow, which is drawn first so the header lies on top.
constexpr Vector2 SHADOW_OFFSET{1.0f, 1.0f};

VornRendererInterface* GetCurrentRenderer()
{
    return VornRendererInterface::GetCurrentInstance();
}

// A descriptor is one allocation: the only way making it can fail.
std::unique_ptr<FontDescriptor> MakeFontDescriptor(const std::string& fontName, int height, bool bold, bool italic)
{
    try {
        return std::make_unique<FontDescriptor>(fontName, height, bold, italic);
    } catch (const std::bad_alloc&) {
        VORN_ERROR("VornCommandConsoleBasic",
                   Stringf("VornCommandConsoleBasic: Unable to create %s%sfont %s at %d size", bold ? "bold " : "",
                           italic ? "italicized " : "", fontName.c_str(), height));
    }
}

// True while any application instance is live; the client size, the command-line box and the log
// folder all depend on it.
bool HasApplication()
{
    return VornApplicationInterface::GetLiveInstanceCount() > 0;
}

IntVector2 GetClientSize()
{
    // Without an application this is a default IntVector2, so callers that need a real window
    // check HasApplication first.
    return HasApplication() ? VornApplicationInterface::GetCurrentInstance()->GetClientSize() : IntVector2();
}

// The core's time system's seconds since start; 0 without a core.
double GetTimeSystemSeconds()
{
    // Used for the cursor and Find blinking, unlike line timestamps and fades, which use the
    // console's own clock.
    VornCore* core = VornCore::GetInstance();
    return core ? core->GetTimeSystem().GetSecondsSinceStart() : 0.0;
}

// Reads the command's "args" string; a failed fetch trips the assertion with the given caption and
// message.
std::string GetArgsProperty(const NamedProperties& args, const char* caption, const char* message)
{
    std::string text;
    PropertyFetchResult result = args.Get("args", text);
    VORN_ASSERT_AS(result == PROPERTY_FETCH_OK, "result == PROPERTY_FETCH_OK", caption, message);
    return text;
}

// Printed by Exec when it gets no file name.
void PrintExecUsage()
{
    ConsolePrintfColored(ConsoleColors::ERROR_RED,
                         "ERROR:  correct usage is:   exec <fileName.ExecuteScript.xml> [UserData] [optional]\n");
    ConsolePrintfColored(
        ConsoleColors::ERROR_RED,
        "  if \"UserData\" is specified, exec will look for the named file in the OS's User Documents folder.\n");
    ConsolePrintfColored(ConsoleColors::ERROR_RED,
                         "  if \"optional\" is specified, exec command is allowed to fail silently.\n");
}

} // namespace

// RegisterConsoleCommands registers each entry under its name, with its description and member
// handler.
const VornCommandConsoleBasic::ConsoleCommand VornCommandConsoleBasic::CONSOLE_COMMANDS[] = {
    {"Clear", "Clear the console buffer", &VornCommandConsoleBasic::OnClearCommand},
    {"ToggleConsole", "Toggle the console on and off", &VornCommandConsoleBasic::OnToggleConsoleCommand},
    {"Exec", "Load and execute command line strings in specified file", &VornCommandConsoleBasic::Command_Exec},
    {"Echo", "Print argument string to console", &VornCommandConsoleBasic::Command_Echo},
    {"Find", "Find and highlight lines in console log containing substring", &VornCommandConsoleBasic::Command_Find},
};

// The font descriptor and command system are made here, but the command system is initialized and
// the logs opened only in Startup.
VornCommandConsoleBasic::VornCommandConsoleBasic()
    : m_messageCategories(DEFAULT_MESSAGE_CATEGORIES),
      m_font(MakeFontDescriptor(DEFAULT_FONT_NAME, DEFAULT_FONT_HEIGHT, false, false)),
      m_defaultTextColor(DEFAULT_TEXT_COLOR), m_backgroundColor(DEFAULT_BACKGROUND_COLOR),
      m_commandSystem(std::make_unique<CommandSystem>())
{
    VornCore* core = VornCore::GetInstance();
    // With a core, the console's clock is built on the core's master clock; otherwise it is a
    // standalone Clock. Line timestamps and fades read this clock.
    m_clock = core ? std::make_unique<Clock>(&core->GetTimeSystem().GetMasterClock()) : std::make_unique<Clock>();
    // Seeds the ring with one empty line so m_totalLineCount is at least 1, which the clamps in
    // GetNewestVisibleLineIndex need because their upper bound is total - 1.
    Clear();
}

VornCommandConsoleBasic::~VornCommandConsoleBasic()
{
    // Before the console's members go, so that nothing printed meanwhile reaches a half-destroyed console.
    UnregisterLiveInstance(this);
}

void VornCommandConsoleBasic::Startup()
{
    // Clearing again drops anything stored between construction and start.
    Clear();
    Printf("::: Initialization : VornCommandConsole (starting)\n");
    OpenLogs();
    m_commandSystem->Initialize();
    RegisterConsoleCommands();
    // Set only after the logs are open and the commands registered; from here VPrintf logs and
    // stores messages instead of sending them to debug output.
    m_isStarted = true;
    Printf("::: Initialization : VornCommandConsole (finished)\n");
}

void VornCommandConsoleBasic::BeginFrame()
{
    // Looked up once, on the first call, and reused every frame.
    static const int s_profileIndex =
        VornProfilingSystem::GetInstance().GetProfileIndex(Rgba::ORANGE, "Console.BeginFrame", FRAME_STEP_BUDGET_MS);
    ProfilingScope profilingScope(s_profileIndex);
    // Lines printed since the last frame enter the ring here, so the earliest they can be drawn is
    // this frame's EndFrame.
    MovePendingLinesIntoRing();
}

void VornCommandConsoleBasic::EndFrame()
{
    static const int s_profileIndex = VornProfilingSystem::GetInstance().GetProfileIndex(
        END_FRAME_PROFILE_COLOR, "Console.EndFrame", FRAME_STEP_BUDGET_MS);
    ProfilingScope profilingScope(s_profileIndex);
    // BuildLogView checks these conditions again, along with the display time and the font height.
    if (m_commandSystem->IsCommandLineOpen() || m_commandSystem->IsConsoleExpanded()) {
        RenderLog();
    }
    if (m_commandSystem->IsCommandLineOpen()) {
        RenderCommandLine();
    }
}

// Lines still queued are in the logs already; they are never drawn.
void VornCommandConsoleBasic::Shutdown()
{
    Printf("::: Shutdown : VornCommandConsole (starting)\n");
    // Dropping the descriptor makes GetFoundFont return null, so RenderLog then draws nothing and
    // RenderCommandLine draws only its box.
    m_font.reset();
    // From here VPrintf sends text to debug output only.
    m_isStarted = false;
    {
        // Taken under the same lock as WriteToLogs, so no write runs while the files close.
        std::lock_guard<std::mutex> logLock(m_logLock);
        m_logFiles.Close();
    }
    ConsolePrintf("::: Shutdown : CommandSystem (starting)\n");
    ConsolePrintf("::: Shutdown : CommandSystem (finished)\n");
    Printf("::: Shutdown : VornCommandConsole (finished)\n");
}

void VornCommandConsoleBasic::SetBackgroundColor(const Rgba& color)
{
    m_backgroundColor = color;
}

void VornCommandConsoleBasic::SetDefaultTextColor(const Rgba& color)
{
    m_defaultTextColor = color;
}

// Frees the previous descriptor. The returned pointer stays owned by the console and is valid
// until the next SetFont or Shutdown.
FontDescriptor* VornCommandConsoleBasic::SetFont(const std::string& fontName, int height, bool bold, bool italic)
{
    m_font = MakeFontDescriptor(fontName, height, bold, italic);
    return m_font.get();
}

void VornCommandConsoleBasic::SetConsoleCommandDelimiter(char delimiter)
{
    m_commandSystem->SetCommandDelimiter(delimiter);
}

void VornCommandConsoleBasic::VPrintf(int category, const Rgba* color, const char* format, va_list args)
{
    // Formatting happens first, so even text printed before start reaches debug output in full; a
    // null color means the default text color.
    std::string text = VStringf(format, args);
    if (!m_isStarted) {
        DebugPrintf("CONSOLE (pre-initialization!): %s", text.c_str());
        return;
    }
    AddLine(text, category, color ? *color : m_defaultTextColor);
}

void VornCommandConsoleBasic::AddLine(std::string text, int category, const Rgba& color)
{
    // The text is dropped when no bit of its category is enabled, and category 0 is always
    // dropped. Example: category 6 (bits 1 and 2) passes if either bit is enabled.
    if ((static_cast<unsigned int>(category) & m_messageCategories) == 0) {
        return;
    }
    // Only texts longer than m_wordWrapMinLength characters are wrapped, however wide shorter ones
    // are in pixels.
    if (m_isWordWrapEnabled && text.size() > m_wordWrapMinLength) {
        WrapTextToWindow(text);
    }
    // The logs get the text immediately, while the ring gets its lines only at the next
    // BeginFrame.
    WriteToLogs(text, color);
    QueueLines(text, color);
}

// Needs the window's width and the font's widths: without an application, a renderer or a found font the text
// stays whole.
void VornCommandConsoleBasic::WrapTextToWindow(std::string& text) const
{
    BitmapFont* font = GetFoundFont();
    if (!HasApplication() || !GetCurrentRenderer() || !font) {
        return;
    }
    // The limit is in the same pixel measure GetTextWidth returns for the console font.
    const float widthLimit = WORD_WRAP_WIDTH_FRACTION * static_cast<float>(GetClientSize().x);
    // The lambda measures each piece with the found font at the console's font height.
    WrapConsoleText(text, widthLimit, [&](const std::string& piece) { return GetTextWidth(*font, piece); });
}

void VornCommandConsoleBasic::WriteToLogs(const std::string& text, const Rgba& color)
{
    std::lock_guard<std::mutex> logLock(m_logLock);
    m_logFiles.Write(text, color);
}

// Each newline ends a stored line; the text after the last newline is one more when it is not empty.
void VornCommandConsoleBasic::QueueLines(const std::string& text, const Rgba& color)
{
    size_t pieceStart = 0;
    // Examples: "a\n\nb" queues "a", "" and "b"; "a\n" queues only "a"; an empty text queues
    // nothing.
    while (pieceStart < text.size()) {
        size_t newline = text.find('\n', pieceStart);
        size_t pieceEnd = newline == std::string::npos ? text.size() : newline;
        std::string piece = text.substr(pieceStart, pieceEnd - pieceStart);
        DebugPrintf("CONSOLE: %s\n", piece.c_str());
        ConsoleLineEntry entry;
        // Each piece is stamped when it is queued, not when it is stored, so its fade counts from
        // the print.
        entry.m_timestamp = GetConsoleTime();
        entry.m_line = ConsoleLine(color);
        entry.m_line.AddText(piece);
        {
            // The lock is held only for the push, so building the entry and the debug print happen
            // outside it.
            std::lock_guard<std::mutex> queueLock(m_queueLock);
            m_pendingLines.push_back(std::move(entry));
        }
        // Skips past the newline; after the last piece this reaches text.size() or beyond and ends
        // the loop.
        pieceStart = pieceEnd + 1;
    }
}

void VornCommandConsoleBasic::MovePendingLinesIntoRing()
{
    // Drains under the queue lock, so pieces pushed meanwhile wait for the next frame and keep
    // their order.
    std::lock_guard<std::mutex> queueLock(m_queueLock);
    while (!m_pendingLines.empty()) {
        StoreLine(m_pendingLines.front());
        m_pendingLines.pop_front();
    }
}

// Appends until the ring is full; then overwrites the oldest slot, the one after the newest.
void VornCommandConsoleBasic::StoreLine(const ConsoleLineEntry& entry)
{
    if (m_lineCount < m_maxLines) {
        m_lines.push_back(entry);
        ++m_lineCount;
        ++m_newestLineIndex;
    } else {
        m_newestLineIndex = (m_newestLineIndex + 1) % m_maxLines;
        m_lines[m_newestLineIndex] = entry;
    }
    // Counts every line stored since Clear, giving each line a lasting index that GetStoredLine
    // maps back to a slot.
    ++m_totalLineCount;
}

void VornCommandConsoleBasic::ShowConsole()
{
    m_isVisible = true;
}

void VornCommandConsoleBasic::HideConsole()
{
    m_isVisible = false;
}

bool VornCommandConsoleBasic::ToggleConsole()
{
    m_isVisible = !m_isVisible;
    return m_isVisible;
}

// The ring keeps one empty line; lines still queued stay queued.
void VornCommandConsoleBasic::Clear()
{
    // The empty line is stamped now and given the default text color.
    ConsoleLineEntry emptyLine;
    emptyLine.m_timestamp = GetConsoleTime();
    emptyLine.m_line = ConsoleLine(m_defaultTextColor);
    emptyLine.m_line.AddText(std::string());
    m_lines.clear();
    m_lines.push_back(emptyLine);
    // The counts and the newest slot restart, so line indices begin again at 0.
    m_lineCount = 1;
    m_totalLineCount = 1;
    m_newestLineIndex = 0;
}

void VornCommandConsoleBasic::SetCommandLineMode(bool open, bool expanded)
{
    m_commandSystem->SetCommandLineMode(open, expanded);
}

void VornCommandConsoleBasic::ToggleCommandLine(bool expanded)
{
    m_commandSystem->ToggleCommandLine(expanded);
}

void VornCommandConsoleBasic::CycleCommandLineMode()
{
    m_commandSystem->CycleCommandLineMode();
}

// Example: with mask 0b0011, Enable(0b0100) gives 0b0111 and Disable(0b0001) then gives 0b0110;
// SetMessageCategories replaces the whole mask.
void VornCommandConsoleBasic::EnableMessageCategories(int bits)
{
    m_messageCategories |= static_cast<unsigned int>(bits);
}

void VornCommandConsoleBasic::DisableMessageCategories(int bits)
{
    m_messageCategories &= ~static_cast<unsigned int>(bits);
}

void VornCommandConsoleBasic::SetMessageCategories(int bits)
{
    m_messageCategories = static_cast<unsigned int>(bits);
}

void VornCommandConsoleBasic::ExecuteCommandString(const std::string& line)
{
    m_commandSystem->ExecuteCommandLine(line);
}

void VornCommandConsoleBasic::ProcessBindings(const XMLNode& element)
{
    // Runs each command the script element holds through this console.
    RunConsoleScript(*this, element);
}

bool VornCommandConsoleBasic::HandleInputEvent(int eventType, int code)
{
    // While the command line is closed, the key is not offered to the command system and false is
    // returned.
    if (!m_commandSystem->IsCommandLineOpen()) {
        return false;
    }
    return m_commandSystem->HandleKey(eventType, code);
}

bool VornCommandConsoleBasic::IsRunningTypedCommand() const
{
    return m_commandSystem->IsRunningTypedCommand();
}

bool VornCommandConsoleBasic::IsWordWrapEnabled() const
{
    return m_isWordWrapEnabled;
}

bool VornCommandConsoleBasic::IsVisible() const
{
    return m_isVisible;
}

bool VornCommandConsoleBasic::IsCommandLineOpen() const
{
    return m_commandSystem->IsCommandLineOpen();
}

void VornCommandConsoleBasic::SetWordWrap(bool enabled)
{
    m_isWordWrapEnabled = enabled;
}

void VornCommandConsoleBasic::Command_Echo(NamedProperties& args)
{
    std::string text = GetArgsProperty(args, "VornCommandConsoleBasic::Command_Echo",
                                       "Internal error: \"args\" property was absent for Echo command");
    ConsolePrintf("%s\n", text.c_str());
}

// The search text is kept in the core module's settings, where the expanded log's drawing reads it.
void VornCommandConsoleBasic::Command_Find(NamedProperties& args)
{
    // Lowered here because BuildLogRow and CountStoredLinesContaining lower only the line text;
    // the match then ignores case. An empty argument turns the highlight off.
    std::string text = ToLowerCase(GetArgsProperty(args, "VornCommandConsoleBasic::Command_Find",
                                                   "Internal error: \"args\" property was absent for Find command"));
    // Without a core the property is not set, so no line blinks, but the event still fires.
    if (VornCore* core = VornCore::GetInstance()) {
        core->GetProperties().Set(FIND_SUBSTRING_PROPERTY, text);
    }
    NamedProperties eventArgs;
    eventArgs.Set(FIND_SUBSTRING_ARGUMENT, text);
    VornEventSystem::GetInstance().FireEventWithCopy(FIND_SUBSTRING_CHANGED_EVENT, eventArgs);
}

void VornCommandConsoleBasic::Command_Exec(NamedProperties& args)
{
    std::vector<std::string> words;
    PropertyFetchResult result = args.Get("argList", words);
    VORN_ASSERT_AS(result == PROPERTY_FETCH_OK, "result == PROPERTY_FETCH_OK", "VornCommandConsoleBasic::Command_Exec",
                   "Internal error: \"argList\" property was absent for exec command");
    // With no words, only the usage is printed and nothing runs.
    if (words.empty()) {
        PrintExecUsage();
        return;
    }
    // The first word is the file name, read from the data folder unless a later word is UserData.
    VornPath path(PATH_KIND_DATA, words[0]);
    bool optional = false;
    // The flags after the name match case-insensitively and in any order, and other words are
    // ignored. Example: "exec boot.xml optional userdata" reads from user data and stays silent if
    // the file is missing.
    for (size_t i = 1; i < words.size(); ++i) {
        if (CompareStringsCaseInsensitive(words[i], "optional") == 0) {
            optional = true;
        } else if (CompareStringsCaseInsensitive(words[i], "UserData") == 0) {
            path.kind = PATH_KIND_USER_DATA;
        }
    }
    ExecuteScriptFile(path, optional);
}

void VornCommandConsoleBasic::OnFindSubstringChanged(NamedProperties& args)
{
    std::string text;
    // A missing property leaves the text empty, which also prints nothing.
    args.Get(FIND_SUBSTRING_ARGUMENT, text);
    if (text.empty()) {
        return;
    }
    ConsolePrintfColored(ConsoleColors::NOTE, "Find \"%s\" found %d hit(s) in the console history.\n", text.c_str(),
                         CountStoredLinesContaining(text));
}

int VornCommandConsoleBasic::CountStoredLinesContaining(const std::string& loweredText) const
{
    int count = 0;
    // Scans each slot of the ring, so lines already overwritten are not counted, and a line counts
    // once however often it holds the text.
    for (const ConsoleLineEntry& entry : m_lines) {
        // Only the line text is lowered here; loweredText must already be lowered, as Command_Find
        // does.
        if (ToLowerCase(entry.m_line.GetText()).find(loweredText) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

// A file that does not parse, or whose root is not ExecuteScript, raises the XML data-file error. A script
// that runs itself through Exec stops at the command system's nesting limit.
void VornCommandConsoleBasic::ExecuteScriptFile(const VornPath& path, bool optional)
{
    ResourceStream script(path, optional);
    if (!script.IsValid()) {
        // A missing optional script ends silently.
        if (!optional) {
            ConsolePrintfColored(ConsoleColors::WARNING, "WARNING: Could not execute file \"%s\" - file not found!\n",
                                 path.GetFilePath().c_str());
        }
        return;
    }
    ConsolePrintfColored(ConsoleColors::PROGRESS, "Executing command file \"%s\"...\n", path.GetFilePath().c_str());
    XMLNode root;
    // The root element must be ExecuteScript; ProcessBindings then runs its commands.
    ParseXMLBuffer(XML_INCLUDE_TAG, script, root, SCRIPT_ROOT_ELEMENT);
    ProcessBindings(root);
}

// In window pixels; the projection goes back to the virtual screen afterwards.
void VornCommandConsoleBasic::RenderLog()
{
    VornRendererInterface* renderer = GetCurrentRenderer();
    BitmapFont* font = GetFoundFont();
    if (!renderer || !font) {
        return;
    }
    // m_font is non-null here, since the found font came from it.
    ConsoleLogView view = BuildLogView(m_font->GetHeight());
    if (!view.isDrawn) {
        return;
    }
    renderer->SetWindowPixelProjection();
    // The background is drawn only in the expanded log; lines shown over the game get shadows
    // instead.
    if (view.hasBackground) {
        renderer->DrawShadedRect(view.backgroundBox.GetMin(), view.backgroundBox.GetMax(), view.backgroundColor, true,
                                 0.0f, 1.0f, 0);
    }
    for (const ConsoleLogRow& row : view.rows) {
        // The shadow is drawn first so the text lies on top of it.
        if (row.hasShadow) {
            DrawConsoleText(*renderer, *font, row.shadowBox, row.text, row.shadowColor);
        }
        DrawConsoleText(*renderer, *font, row.box, row.text, row.color);
    }
    // Restored so that later drawing in the frame uses the virtual screen.
    renderer->SetVirtualScreenProjection();
}

// The box always; the text, the cursor and the completion list only with a found font.
void VornCommandConsoleBasic::RenderCommandLine()
{
    VornRendererInterface* renderer = GetCurrentRenderer();
    if (!renderer || !HasApplication()) {
        return;
    }
    BitmapFont* font = GetFoundFont();
    // Without a descriptor the height is 0, which gives a command-line box 4 pixels high.
    ConsoleCommandLineView view = BuildCommandLineView(m_font ? m_font->GetHeight() : 0);
    if (!view.isDrawn) {
        return;
    }
    renderer->SetWindowPixelProjection();
    // The fill goes first and the outline over it.
    renderer->DrawRect(view.box, view.fillColor, true, 0.0f, 1.0f, 0);
    renderer->DrawRect(view.box, view.outlineColor, false, 0.0f, 1.0f, 0);
    if (font) {
        if (view.isCursorShown) {
            // The cursor goes after the text up to cursorIndex, which counts the prompt. Example:
            // on "> echo" with the cursor at 2 in the line, it measures "> ec".
            float cursorX = view.textBox.minX + GetTextWidth(*font, view.displayText.substr(0, view.cursorIndex));
            renderer->DrawLine(Vector2(cursorX, view.textBox.minY), Vector2(cursorX, view.textBox.maxY),
                               view.cursorColor, view.cursorColor, CURSOR_LINE_WIDTH, false);
        }
        DrawCommandLineText(*renderer, *font, view);
        if (!view.completions.empty()) {
            DrawCompletionList(*renderer, *font, view);
        }
    }
    renderer->SetVirtualScreenProjection();
}

// While cycling through completions, the completed part after the typed part stands on a red fill.
void VornCommandConsoleBasic::DrawCommandLineText(VornRendererInterface& renderer, BitmapFont& font,
                                                  const ConsoleCommandLineView& view) const
{
    if (view.completions.empty() || !view.isCyclingCompletions) {
        DrawConsoleText(renderer, font, view.textBox, view.displayText, view.textColor);
        return;
    }
    // std::min keeps substr in range if typedPartEnd passes the text's end. Example: typedPartEnd
    // 5 on "> echo" splits it into "> ech" and "o".
    const size_t splitAt = std::min(view.typedPartEnd, view.displayText.size());
    const std::string typed = view.displayText.substr(0, splitAt);
    const std::string completed = view.displayText.substr(splitAt);
    const float completedLeft = view.textBox.minX + GetTextWidth(font, typed);
    // The box is exactly as wide as the completed text, so the red fill covers only that part.
    const AABB2 completedBox(completedLeft, view.textBox.minY, completedLeft + GetTextWidth(font, completed),
                             view.textBox.maxY);
    renderer.DrawRect(completedBox, view.completedPartFillColor, true, 0.0f, 1.0f, 0);
    DrawConsoleText(renderer, font, view.textBox, typed, view.textColor);
    DrawConsoleText(renderer, font, completedBox, completed, view.textColor);
}

// Above the command line, the last candidate lowest; each row's typed part on a blue fill, the current
// candidate's rest on red and its description on blue; a header above the rows when there are several.
void VornCommandConsoleBasic::DrawCompletionList(VornRendererInterface& renderer, BitmapFont& font,
                                                 const ConsoleCommandLineView& view) const
{
    // Rows start at the prompt's width, so candidates line up under the text typed after "> ".
    const float promptWidth = GetTextWidth(font, PROMPT);
    const float rowHeight = view.textBox.maxY - view.textBox.minY;
    const float textTop = view.textBox.minY;
    const int count = static_cast<int>(view.completions.size());
    float widest = 0.0f;
    for (const ConsoleCompletionRow& row : view.completions) {
        // The widest row (name, gap and description) sets the list's width.
        widest = std::max(widest, GetTextWidth(font, row.typedPart + row.rest) + GetTextWidth(font, row.description) +
                                      DESCRIPTION_GAP);
    }
    // Example: 3 candidates, rows 16 high, text top 698: 698 - 48 - 3 - 16 = 631, where the last
    // 16 is the header's row.
    const float listTop =
        textTop - static_cast<float>(count) * rowHeight - COMPLETION_LIST_TOP_MARGIN - (count > 1 ? rowHeight : 0.0f);
    const AABB2 listBox(promptWidth - COMPLETION_LIST_MARGIN, listTop, promptWidth + widest + COMPLETION_LIST_MARGIN,
                        textTop - COMPLETION_LIST_MARGIN);
    renderer.DrawRect(listBox, view.completionListFillColor, true, 0.0f, 1.0f, 0);

    // Rows stack upward from 2 pixels above the command line, walking the candidates backwards so
    // the last one is lowest. Continuing the example, the rows start at 680, 664 and 648 and the
    // header at 632.
    float rowTop = textTop - COMPLETION_LIST_ROW_GAP;
    for (auto row = view.completions.rbegin(); row != view.completions.rend(); ++row) {
        rowTop -= rowHeight;
        const float typedRight = promptWidth + GetTextWidth(font, row->typedPart);
        const float restRight = typedRight + GetTextWidth(font, row->rest);
        const float descriptionLeft = restRight + DESCRIPTION_GAP;
        const float rowBottom = rowTop + rowHeight;
        renderer.DrawRect(AABB2(promptWidth, rowTop, typedRight, rowBottom), row->typedPartFillColor, true, 0.0f, 1.0f,
                          0);
        if (row->isCurrent) {
            renderer.DrawRect(AABB2(typedRight, rowTop, restRight, rowBottom), row->restFillColor, true, 0.0f, 1.0f, 0);
            renderer.DrawRect(
                AABB2(descriptionLeft, rowTop, descriptionLeft + GetTextWidth(font, row->description), rowBottom),
                row->descriptionFillColor, true, 0.0f, 1.0f, 0);
        }
        const AABB2 rowBox(promptWidth, rowTop, view.textBox.maxX, rowBottom);
        DrawConsoleText(renderer, font, rowBox, row->typedPart, row->typedPartColor);
        // The rest is drawn in the same row box moved right by the typed part's width.
        DrawConsoleText(renderer, font, rowBox + Vector2(typedRight - promptWidth, 0.0f), row->rest, row->restColor);
        DrawConsoleText(renderer, font, AABB2(descriptionLeft, rowTop, view.textBox.maxX, rowBottom), row->description,
                        row->descriptionColor);
    }
    if (count > 1) {
        rowTop -= rowHeight;
        // The header box runs from its row down to the command line's bottom; VALIGN_TOP keeps the
        // text at the top of that box.
        const AABB2 headerBox(promptWidth, rowTop, view.textBox.maxX, view.textBox.maxY);
        DrawConsoleText(renderer, font, headerBox + SHADOW_OFFSET, view.completionHeader,
                        view.completionHeaderShadowColor, VALIGN_TOP);
        DrawConsoleText(renderer, font, headerBox, view.completionHeader, view.completionHeaderColor, VALIGN_TOP);
    }
    // The outline is drawn last, over the rows.
    renderer.DrawRect(listBox, view.completionListOutlineColor, false, 0.0f, COMPLETION_LIST_OUTLINE_WIDTH, 0);
}

// Every console text: one line, left-aligned, shrunk to fit its box.
void VornCommandConsoleBasic::DrawConsoleText(VornRendererInterface& renderer, BitmapFont& font, const AABB2& box,
                                              const std::string& text, const Rgba& color,
                                              VerticalAlignment verticalAlignment) const
{
    // Uses m_font's height as the text height; every caller passes a font found through m_font, so
    // m_font is non-null here.
    renderer.DrawTextInBox(&font, box, text, static_cast<float>(m_font->GetHeight()), color, verticalAlignment,
                           HALIGN_LEFT, TEXT_DRAW_SHRINK, -1, nullptr);
}

BitmapFont* VornCommandConsoleBasic::GetFoundFont() const
{
    return m_font ? m_font->GetFont() : nullptr;
}

float VornCommandConsoleBasic::GetTextWidth(const BitmapFont& font, const std::string& text) const
{
    // The x of the extents at the console font's height; like DrawConsoleText, it needs m_font to
    // be set.
    return CalcTextExtents(text, font, static_cast<float>(m_font->GetHeight())).x;
}

double VornCommandConsoleBasic::GetConsoleTime() const
{
    // Read directly from the console's clock; it stamps lines and drives their fading.
    return m_clock->m_time;
}

const ConsoleLineEntry* VornCommandConsoleBasic::GetStoredLine(int index) const
{
    // Valid indices are the last m_lineCount lines stored, total - count up to total - 1; any
    // other index, including an overwritten line, gives null.
    if (index < m_totalLineCount - m_lineCount || index >= m_totalLineCount) {
        return nullptr;
    }
    // Steps back from the newest slot by the index's distance from the newest line, then wraps.
    // Example: m_maxLines 4, six lines stored, newest slot 1: index 5 gives slot 1, and index 2
    // gives 1 - 3 = -2, plus 4, slot 2.
    int slot = m_newestLineIndex - (m_totalLineCount - 1 - index);
    if (slot < 0) {
        slot += m_lineCount;
    }
    return &m_lines[slot];
}

int VornCommandConsoleBasic::GetNewestVisibleLineIndex() const
{
    return std::clamp(m_totalLineCount - 1 - m_commandSystem->GetScrollOffset(), 0, m_totalLineCount - 1);
}

int VornCommandConsoleBasic::GetOldestVisibleLineIndex() const
{
    // At most m_lineCount lines back from the newest shown line, and never below 0.
    return std::clamp(GetNewestVisibleLineIndex() - m_lineCount + 1, 0, m_totalLineCount - 1);
}

AABB2 VornCommandConsoleBasic::GetCommandLineBox(int fontHeight) const
{
    if (!HasApplication()) {
        return AABB2();
    }
    IntVector2 client = GetClientSize();
    // A box 2 pixels in from the sides and bottom, fontHeight + 4 high. Example: 1280x720 with
    // height 16 gives (2, 698) to (1278, 718).
    return AABB2(2.0f, static_cast<float>(client.y - 2 - fontHeight - 4), static_cast<float>(client.x - 2),
                 static_cast<float>(client.y - 2));
}

// Drawn while the command line is open or the console expanded: over the game only when lines are shown for
// a while (ConsoleLineDisplaySeconds). The newest visible line sits on the bottom row, just above the command line;
// older lines go up from there, and rows above the oldest stored line stay empty.
ConsoleLogView VornCommandConsoleBasic::BuildLogView(int fontHeight) const
{
    ConsoleLogView view;
    const double displaySeconds = VornCore::GetCurrentProperty<double>("ConsoleLineDisplaySeconds", 0.0);
    const bool isExpanded = IsConsoleExpanded();
    if (!(IsCommandLineOpen() || isExpanded) || (!isExpanded && displaySeconds <= 0.0) || !HasApplication() ||
        fontHeight <= 0) {
        return view;
    }
    view.isDrawn = true;
    view.textHeight = fontHeight;
    const float width = static_cast<float>(GetClientSize().x);
    const float logBottom = GetCommandLineBox(fontHeight).minY;
    // The number of whole rows that fit above the command line; example: 698 / 16 = 43.
    const int rowCount = static_cast<int>(logBottom) / fontHeight;
    const int newest = GetNewestVisibleLineIndex();
    int first = newest - rowCount + 1;
    int emptyRows = 0;
    if (first < GetOldestVisibleLineIndex()) {
        emptyRows = GetOldestVisibleLineIndex() - first;
        first = GetOldestVisibleLineIndex();
    }
    view.hasBackground = isExpanded;
    view.backgroundBox = AABB2(0.0f, 0.0f, width, logBottom);
    view.backgroundColor = m_backgroundColor;
    const double now = GetConsoleTime();
    for (int index = first; index <= newest; ++index) {
        const ConsoleLineEntry* entry = GetStoredLine(index);
        // Missing or expired lines are skipped but keep their row, so they leave a gap.
        if (!entry || (!isExpanded && now - entry->m_timestamp > displaySeconds)) {
            continue;
        }
        float rowTop = static_cast<float>((emptyRows + index - first) * fontHeight);
        for (const ConsoleTextRun& run : entry->m_line.m_runs) {
            // Each run of the line becomes its own row with the same box.
            view.rows.push_back(BuildLogRow(index, *entry, run, rowTop, fontHeight, width));
        }
    }
    return view;
}

// Over the game a line keeps full strength for two thirds of the display time, then fades out. In the
// expanded log, lines holding the find text blink white and magenta once a second.
ConsoleLogRow VornCommandConsoleBasic::BuildLogRow(int index, const ConsoleLineEntry& entry, const ConsoleTextRun& run,
                                                   float rowTop, int fontHeight, float width) const
{
    ConsoleLogRow row;
    row.lineIndex = index;
    row.text = run.m_text;
    row.box = AABB2(2.0f, rowTop, 2.0f + width, rowTop + static_cast<float>(fontHeight));
    row.color = run.m_color;
    if (!IsConsoleExpanded()) {
        const double displaySeconds = VornCore::GetCurrentProperty<double>("ConsoleLineDisplaySeconds", 0.0);
        const double age = GetConsoleTime() - entry.m_timestamp;
        // Example with a 9 s display time: age 6 gives (1 - 2/3) * 3 = 1, age 7.5 gives 0.5, and
        // age 9 or more gives 0.
        const float fade = static_cast<float>(std::clamp((1.0 - age / displaySeconds) * 3.0, 0.0, 1.0));
        row.color.ScaleAlpha(fade);
        row.hasShadow = true;
        row.shadowBox = row.box + Vector2(1.0f, 1.0f);
        row.shadowColor = Rgba::BLACK;
        row.shadowColor.ScaleAlpha(fade);
        return row;
    }
    const std::string findText = VornCore::GetCurrentProperty<std::string>(FIND_SUBSTRING_PROPERTY, "");
    // The Find text was lowered by Command_Find; only the run's text is lowered here.
    if (!findText.empty() && ToLowerCase(run.m_text).find(findText) != std::string::npos) {
        // White for the first half of each second of the time system, magenta for the second half.
        row.color = std::fmod(GetTimeSystemSeconds(), 1.0) < 0.5 ? Rgba::WHITE : Rgba::MAGENTA;
    }
    return row;
}

ConsoleCommandLineView VornCommandConsoleBasic::BuildCommandLineView(int fontHeight) const
{
    ConsoleCommandLineView view;
    if (!IsCommandLineOpen() || !HasApplication()) {
        return view;
    }
    const CommandSystem& commandSystem = *m_commandSystem;
    view.isDrawn = true;
    view.box = GetCommandLineBox(fontHeight);
    view.fillColor = COMMAND_LINE_FILL_COLOR;
    view.outlineColor = COMMAND_LINE_OUTLINE_COLOR;
    view.textBox = AABB2(view.box.minX, view.box.minY, view.box.minX + view.box.maxX,
                         view.box.minY + static_cast<float>(fontHeight));
    view.textHeight = fontHeight;
    view.displayText = PROMPT + commandSystem.GetCommandLine();
    view.textColor = Rgba::YELLOW;
    const int lineLength = static_cast<int>(commandSystem.GetCommandLine().size());
    // The cursor position is clamped to the line's length, then shifted past the prompt's 2
    // characters.
    view.cursorIndex = std::string(PROMPT).size() + std::clamp(commandSystem.GetCursorPosition(), 0, lineLength);
    view.isCursorShown = std::fmod(GetTimeSystemSeconds(), CURSOR_BLINK_PERIOD_SECONDS) < CURSOR_SHOWN_SECONDS;
    view.cursorColor = Rgba::WHITE;
    // Where the typed part ends in displayText, counting the prompt.
    view.typedPartEnd = std::string(PROMPT).size() + commandSystem.GetPrefixEnd();
    view.isCyclingCompletions = commandSystem.IsCyclingCompletions();
    view.completedPartFillColor = HIGHLIGHT_RED;
    view.completions = BuildCompletionRows();
    view.completionListFillColor = COMPLETION_LIST_FILL_COLOR;
    view.completionListOutlineColor = Rgba::BLACK;
    // The header appears only with more than one candidate and names the typed part.
    if (view.completions.size() > 1) {
        std::string typedPart = commandSystem.GetCommandLine().substr(0, commandSystem.GetPrefixEnd());
        view.completionHeader = Stringf("Found %d possible TAB-completion matches for \"%s\"...",
                                        static_cast<int>(view.completions.size()), typedPart.c_str());
    }
    view.completionHeaderColor = Rgba::GREEN;
    view.completionHeaderShadowColor = Rgba::BLACK;
    return view;
}

// The candidate the line holds is highlighted; with one candidate its description is white too.
std::vector<ConsoleCompletionRow> VornCommandConsoleBasic::BuildCompletionRows() const
{
    const CommandSystem& commandSystem = *m_commandSystem;
    const std::vector<std::string>& candidates = commandSystem.GetCompletionCandidates();
    const std::vector<std::string>& descriptions = commandSystem.GetCompletionDescriptions();
    const size_t typedLength = static_cast<size_t>(commandSystem.GetPrefixEnd());
    std::vector<ConsoleCompletionRow> rows;
    for (size_t i = 0; i < candidates.size(); ++i) {
        ConsoleCompletionRow row;
        // The typed part is the candidate's prefix up to the typed length, shortened for
        // candidates shorter than that; the rest is everything after it. Example: typed length 2
        // splits "Echo" into "Ec" and "ho".
        row.typedPart = candidates[i].substr(0, std::min(typedLength, candidates[i].size()));
        row.rest = candidates[i].substr(row.typedPart.size());
        // A candidate without a description gets an empty one.
        row.description = i < descriptions.size() ? descriptions[i] : std::string();
        // A row is current when the whole command line equals its candidate, ignoring case.
        row.isCurrent = CompareStringsCaseInsensitive(candidates[i], commandSystem.GetCommandLine()) == 0;
        row.typedPartColor = Rgba::YELLOW;
        row.restColor = row.isCurrent ? Rgba::YELLOW : Rgba::WHITE;
        row.descriptionColor = row.isCurrent || candidates.size() == 1 ? Rgba::WHITE : OTHER_DESCRIPTION_COLOR;
        row.typedPartFillColor = HIGHLIGHT_BLUE;
        row.restFillColor = HIGHLIGHT_RED;
        row.descriptionFillColor = HIGHLIGHT_BLUE;
        rows.push_back(row);
    }
    return rows;
}

// The logs go into the user-data folder, made when missing; without an application, into the working folder.
void VornCommandConsoleBasic::OpenLogs()
{
    // Both logs are written unless their property says otherwise.
    const bool wantsPlainTextLog = VornCore::GetCurrentProperty<bool>("WritePlainTextLog", true);
    const bool wantsHTMLLog = VornCore::GetCurrentProperty<bool>("WriteHTMLLog", true);
    int kind = PATH_KIND_AS_IS;
    if (HasApplication()) {
        kind = PATH_KIND_USER_DATA;
        // Makes the user-data folder and its parents before any log is opened in it.
        CreateFolderWithParents(VornPath(kind, "").GetFilePath());
    }
    if (wantsPlainTextLog) {
        OpenLog(false, VornPath(kind, PLAIN_TEXT_LOG_FILE_NAME));
    }
    if (wantsHTMLLog) {
        OpenLog(true, VornPath(kind, HTML_LOG_FILE_NAME));
    }
}

void VornCommandConsoleBasic::OpenLog(bool isHTMLLog, const VornPath& path)
{
    std::string shownPath = path.GetFilePath();
    Printf(isHTMLLog ? "Opening HTML log file \"%s\"\n" : "Opening plain text log file \"%s\"\n", shownPath.c_str());
    bool isOpen = false;
    {
        // The lock covers only the open, so the messages printed before and after it do not run
        // under it.
        std::lock_guard<std::mutex> logLock(m_logLock);
        std::string fileSystemPath = path.GetFileSystemPath();
        isOpen = isHTMLLog ? m_logFiles.OpenHTMLLog(fileSystemPath) : m_logFiles.OpenPlainTextLog(fileSystemPath);
    }
    if (!isOpen) {
        Printf(&Rgba::RED,
               isHTMLLog ? "ERROR: fopen_s() failed to open application log file \"%s\" for writing!\n"
                         : "ERROR: fopen_s() failed to open plain text log file \"%s\" for writing!\n",
               shownPath.c_str());
    }
}

void VornCommandConsoleBasic::RegisterConsoleCommands()
{
    for (const ConsoleCommand& command : CONSOLE_COMMANDS) {
        // Each table entry becomes an event under its name, bound to this console.
        RegisterEvent(command.name, this, command.handler, command.description, true);
    }
    // Binds the Find event's handler, with no description, so that each Find reports its hit
    // count.
    RegisterEvent(FIND_SUBSTRING_CHANGED_EVENT, this, &VornCommandConsoleBasic::OnFindSubstringChanged);
}

// Clear and ToggleConsole act on the current console, whichever registered them.
void VornCommandConsoleBasic::OnClearCommand(NamedProperties& /*args*/)
{
    if (VornConsoleInterface* console = VornConsoleInterface::GetCurrentInstance()) {
        console->Clear();
    }
}

void VornCommandConsoleBasic::OnToggleConsoleCommand(NamedProperties& /*args*/)
{
    if (VornConsoleInterface* console = VornConsoleInterface::GetCurrentInstance()) {
        console->ToggleConsole();
    }
}
