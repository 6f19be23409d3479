#pragma once
// The console module: the engine's text output and its command line. Printed lines go at once to the
// plain-text and HTML logs in the user-data folder, wait in a queue, and once a frame move into a ring of
// the last 65,536 lines with the time each was printed. While the command line is open the console shows
// the recent lines fading out over the game, or expanded the whole window as a scrollable log, and the
// command line with its TAB-completion list. It also runs console scripts and owns the console commands
// Clear, ToggleConsole, Exec, Echo and Find.
//
// The game module creates one console right after the core module and deletes it at shut-down; everything
// else reaches it as the current VornConsoleInterface. Printing before Startup has finished (and after
// Shutdown has begun) goes to the debugger output only.
#include "Console/CommandSystem.h"
#include "Console/ConsoleLine.h"
#include "Console/ConsoleLogFiles.h"
#include "Console/ConsoleViews.h"
#include "Core/Events/EventRecipient.h"
#include "Core/Interfaces/VornConsoleInterface.h"
#include "Core/Math/Alignment.h"
#include "Core/Media/FontDescriptor.h"

#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class BitmapFont;
class Clock;
class NamedProperties;
class VornRendererInterface;
class VornPath;
class XMLNode;

class VornCommandConsoleBasic : public VornConsoleInterface, public EventRecipient
{
public:
    static constexpr int MAX_LINES = 65536;
    static constexpr int WORD_WRAP_MIN_LENGTH = 200;
    static constexpr const char* PLAIN_TEXT_LOG_FILE_NAME = "application.log.txt";
    static constexpr const char* HTML_LOG_FILE_NAME = "application.log.html";
    static constexpr const char* DEFAULT_FONT_NAME = "MainFont";
    static constexpr int DEFAULT_FONT_HEIGHT = 18;
    // Of the window's client width, the most a word-wrapped line may take.
    static constexpr float WORD_WRAP_WIDTH_FRACTION = 0.95f;

    VornCommandConsoleBasic();
    VornCommandConsoleBasic(const VornCommandConsoleBasic&) = delete;
    VornCommandConsoleBasic& operator=(const VornCommandConsoleBasic&) = delete;
    ~VornCommandConsoleBasic() override;

    void Startup() override;
    void BeginFrame() override;
    void EndFrame() override;
    void Shutdown() override;

    void SetBackgroundColor(const Rgba& color) override;
    void SetDefaultTextColor(const Rgba& color) override;
    FontDescriptor* SetFont(const std::string& fontName, int height, bool bold, bool italic) override;
    void SetConsoleCommandDelimiter(char delimiter) override;
    using VornConsoleInterface::Printf;
    using VornConsoleInterface::VPrintf;
    void VPrintf(int category, const Rgba* color, const char* format, va_list args) override
        __attribute__((format(printf, 4, 0)));
    void ShowConsole() override;
    void HideConsole() override;
    bool ToggleConsole() override;
    void Clear() override;
    void SetCommandLineMode(bool open, bool expanded) override;
    void ToggleCommandLine(bool expanded) override;
    void CycleCommandLineMode() override;
    void EnableMessageCategories(int bits) override;
    void DisableMessageCategories(int bits) override;
    void SetMessageCategories(int bits) override;
    void ExecuteCommandString(const std::string& line) override;
    void ProcessBindings(const XMLNode& element) override;
    // Only while the command line is open: then every event but the console key's is taken.
    bool HandleInputEvent(int eventType, int code) override;
    bool IsRunningTypedCommand() const override;
    virtual bool IsWordWrapEnabled() const;
    // The flag ShowConsole, HideConsole and ToggleConsole set; the drawing follows the command-line modes.
    virtual bool IsVisible() const;
    bool IsCommandLineOpen() const override;
    virtual void SetWordWrap(bool enabled);
    virtual void Command_Echo(NamedProperties& args);
    virtual void Command_Find(NamedProperties& args);
    virtual void Command_Exec(NamedProperties& args);
    virtual void OnFindSubstringChanged(NamedProperties& args);
    // A console script: its Bindings are handed to ProcessBindingsEvent, then its Execute lines run in turn.
    // A missing file is a warning unless optional.
    virtual void ExecuteScriptFile(const VornPath& path, bool optional);
    virtual void RenderLog();
    virtual void RenderCommandLine();

    // What the drawing reads, for a console font of the given height in pixels.
    ConsoleLogView BuildLogView(int fontHeight) const;
    ConsoleCommandLineView BuildCommandLineView(int fontHeight) const;
    // Along the bottom edge of the window; the zero box without an application.
    AABB2 GetCommandLineBox(int fontHeight) const;

    // Stored lines are numbered from 0, the line Clear stores, to GetTotalLineCount() - 1, the newest. Null
    // for a line the ring has overwritten (or that never was).
    const ConsoleLineEntry* GetStoredLine(int index) const;
    int GetLineCount() const { return m_lineCount; }
    int GetTotalLineCount() const { return m_totalLineCount; }
    // The newest line the log shows, given the scroll offset, and the oldest line still stored before it.
    int GetNewestVisibleLineIndex() const;
    int GetOldestVisibleLineIndex() const;

    const CommandSystem& GetCommandSystem() const { return *m_commandSystem; }
    bool IsConsoleExpanded() const { return m_commandSystem->IsConsoleExpanded(); }
    bool IsStarted() const { return m_isStarted; }
    unsigned int GetMessageCategories() const { return m_messageCategories; }
    const Rgba& GetDefaultTextColor() const { return m_defaultTextColor; }
    const Rgba& GetBackgroundColor() const { return m_backgroundColor; }
    // Null after Shutdown.
    FontDescriptor* GetFont() const { return m_font.get(); }

private:
    struct ConsoleCommand
    {
        const char* name;
        const char* description;
        void (VornCommandConsoleBasic::*handler)(NamedProperties& args);
    };
    static const ConsoleCommand CONSOLE_COMMANDS[];

    void AddLine(std::string text, int category, const Rgba& color);
    void WrapTextToWindow(std::string& text) const;
    void WriteToLogs(const std::string& text, const Rgba& color);
    void QueueLines(const std::string& text, const Rgba& color);
    void MovePendingLinesIntoRing();
    void StoreLine(const ConsoleLineEntry& entry);

    void OpenLogs();
    void OpenLog(bool isHTMLLog, const VornPath& path);
    void RegisterConsoleCommands();
    void OnClearCommand(NamedProperties& args);
    void OnToggleConsoleCommand(NamedProperties& args);
    int CountStoredLinesContaining(const std::string& loweredText) const;

    double GetConsoleTime() const;
    ConsoleLogRow BuildLogRow(int index, const ConsoleLineEntry& entry, const ConsoleTextRun& run, float rowTop,
                              int fontHeight, float width) const;
    std::vector<ConsoleCompletionRow> BuildCompletionRows() const;
    // The console font's font, or null when there is no descriptor or it found none.
    BitmapFont* GetFoundFont() const;
    float GetTextWidth(const BitmapFont& font, const std::string& text) const;
    void DrawConsoleText(VornRendererInterface& renderer, BitmapFont& font, const AABB2& box, const std::string& text,
                         const Rgba& color, VerticalAlignment verticalAlignment = VALIGN_CENTER) const;
    void DrawCommandLineText(VornRendererInterface& renderer, BitmapFont& font,
                             const ConsoleCommandLineView& view) const;
    void DrawCompletionList(VornRendererInterface& renderer, BitmapFont& font,
                            const ConsoleCommandLineView& view) const;

    unsigned int m_messageCategories;
    std::vector<ConsoleLineEntry> m_lines;
    int m_maxLines = MAX_LINES;
    int m_lineCount = 1;
    int m_newestLineIndex = 0;
    int m_totalLineCount = 1;
    size_t m_wordWrapMinLength = WORD_WRAP_MIN_LENGTH;
    // Made by the constructor (before any font is loaded, so it finds none) and again by SetFont; deleted
    // by Shutdown. Without a found font nothing is drawn and nothing is wrapped.
    std::unique_ptr<FontDescriptor> m_font;
    Rgba m_defaultTextColor;
    Rgba m_backgroundColor;
    bool m_isVisible = false;
    bool m_isWordWrapEnabled = true;
    // A child of the time system's master clock, or a clock standing still without a time system.
    std::unique_ptr<Clock> m_clock;
    std::unique_ptr<CommandSystem> m_commandSystem;
    std::list<ConsoleLineEntry> m_pendingLines;
    ConsoleLogFiles m_logFiles;

    bool m_isStarted = false;
    // Never held together: a text is logged under the first, then its lines are queued under the second.
    std::mutex m_logLock;
    std::mutex m_queueLock;
};
