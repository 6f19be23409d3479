#pragma once
// Turns console lines into actions, and owns the command line the user edits. A line holds commands
// separated by the command delimiter; a command's first word is an engine variable (printed, or assigned
// with "=" from an algebraic expression), an alias beginning with '$' (replaced by its definition and
// executed again), or the name of an event, fired with the rest of the command as "args" and "argList".
//
// The command line: its text and cursor, the history of entered lines, TAB completion of command and
// variable names, the scroll position of the console log, and whether the line is open and the console
// expanded to the whole window. The console module owns the one command system, forwards key events to it
// while the line is open and draws the line, the completion list and the log from what it reads here.
#include "Core/Events/EventRecipient.h"

#include <string>
#include <vector>

class NamedProperties;

class CommandSystem : public EventRecipient
{
public:
    static constexpr int MAX_HISTORY_ENTRIES = 50;
    static constexpr int MAX_SCROLL_OFFSET = 1000;
    // Lines executed from inside lines (aliases, scripts run by Exec) nest at most this deep; a deeper line
    // is refused, and so is the rest of the outermost line, so a self-referencing alias or a script that
    // runs itself stops with an error instead of exhausting the stack.
    static constexpr int MAX_NESTING_DEPTH = 32;

    CommandSystem() = default;
    CommandSystem(const CommandSystem&) = delete;
    CommandSystem& operator=(const CommandSystem&) = delete;
    ~CommandSystem() override = default;

    // Registers the command Quit.
    void Initialize();

    // Executes every command of the line, in order.
    void ExecuteCommandLine(const std::string& line);
    void ExecuteCommandPiece(const std::string& piece);
    void ExecuteCommand(const std::string& command, const std::string& args);

    // While a command of a line the user typed runs itself, not through an alias or a script it runs: the
    // command whose failure is reported in red rather than thrown.
    bool IsRunningTypedCommand() const { return m_typedLineDepth > 0 && m_nestingDepth == 1; }

    // Edits the command line; true when the event was consumed. Kinds and codes are those of
    // Core/InputEvent.h.
    bool HandleKey(int eventType, int code);

    void SetCommandLineMode(bool open, bool expanded);
    void ToggleCommandLine(bool expanded);
    void CycleCommandLineMode();
    bool IsCommandLineOpen() const { return m_isCommandLineOpen; }
    bool IsConsoleExpanded() const { return m_isConsoleExpanded; }

    // 0 stops splitting lines.
    void SetCommandDelimiter(char delimiter) { m_commandDelimiter = delimiter; }
    char GetCommandDelimiter() const { return m_commandDelimiter; }

    // What the console draws.
    const std::string& GetCommandLine() const { return m_commandLine; }
    int GetCursorPosition() const { return m_cursorPosition; }
    int GetWordStart() const { return m_wordStart; }
    int GetWordEnd() const { return m_wordEnd; }
    int GetPrefixEnd() const { return m_prefixEnd; }
    bool IsCyclingCompletions() const { return m_completionPrefixLength != 0; }
    const std::vector<std::string>& GetCompletionCandidates() const { return m_completionCandidates; }
    const std::vector<std::string>& GetCompletionDescriptions() const { return m_completionDescriptions; }
    int GetScrollOffset() const { return m_scrollOffset; }
    const std::vector<std::string>& GetHistory() const { return m_history; }
    int GetHistoryIndex() const { return m_historyIndex; }

    // The argument words of a command's argument text: blank-separated words, or double-quoted stretches
    // without their quotes; an empty word ends the list.
    static std::vector<std::string> SplitArgumentWords(const std::string& args);

private:
    struct KeyPressAction
    {
        unsigned char keyCode;
        void (CommandSystem::*action)();
    };
    static const KeyPressAction KEY_PRESS_ACTIONS[];

    class NestingScope;
    class TypedLineScope;

    void ExecuteDelimitedPieces(const std::string& line);
    size_t FindDelimiterOutsideQuotes(const std::string& line, size_t start) const;
    bool ExecuteVariableCommand(const std::string& command, const std::string& args);
    void AssignVariableFromExpression(const std::string& command, const std::string& expressionText);
    void ExecuteAlias(const std::string& command, const std::string& args);
    void FireCommandEvent(const std::string& command, const std::string& args);
    void DispatchCommand(const std::string& command, const std::string& args);
    void ReportFailedTypedCommand(const std::string& caption, const std::string& failureMessage) const;

    void OnQuit(NamedProperties& args);

    // Keys.
    void CompleteCommandWord();
    void EnterLine();
    void DeleteBeforeCursor();
    void DeleteAtCursor();
    void MoveCursorLeft();
    void MoveCursorRight();
    void RecallPreviousHistoryEntry();
    void RecallNextHistoryEntry();
    void MoveCursorHome();
    void MoveCursorEnd();
    void ScrollBackOneStep();
    void ScrollForwardOneStep();
    void ScrollLog(int lines);
    void PressEscape();
    void InsertCharacter(char character);

    void AddToHistory(const std::string& line);
    void ShowLine(const std::string& line);
    void ClearLine();
    void PlaceCursorAtEnd();
    void ClampCursor();
    void FinishEdit();
    void StopCycling() { m_completionPrefixLength = 0; }
    void UpdateCompletionCandidates();
    void ChooseNextCandidate(const std::string& word);

    bool m_isCommandLineOpen = false;
    bool m_isConsoleExpanded = false;
    std::string m_commandLine;
    int m_wordStart = 0;
    int m_wordEnd = 0;
    int m_prefixEnd = 0;
    int m_cursorPosition = 0;
    std::vector<std::string> m_history;
    int m_historyIndex = -1;
    int m_scrollOffset = 0;
    int m_completionPrefixLength = 0;
    char m_commandDelimiter = ';';
    std::vector<std::string> m_completionCandidates;
    std::vector<std::string> m_completionDescriptions;

    // How deep the line being executed is nested, and whether the nesting limit stopped it.
    int m_nestingDepth = 0;
    bool m_isNestingLimitReached = false;
    // Above 0 while a line the user typed is executing: its commands' failures are reported, not thrown.
    int m_typedLineDepth = 0;
};
