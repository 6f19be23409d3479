/*
 * Runs console lines and edits the one the user types. A line passes ExecuteCommandLine, which
 * counts nesting and may cut it at the delimiter; ExecuteCommandPiece then splits off the command
 * word, and DispatchCommand tries a variable, then a '$' alias, then a fired command event.
 * Aliases call back into ExecuteCommandLine, so the depth and stop state are shared across that
 * recursion. HandleKey maps keys to editing, history, tab completion and log scrolling, and
 * EnterLine executes the finished line under TypedLineScope. Every edit ends in FinishEdit, which
 * recomputes the first word's bounds and the completion candidates that the next Tab uses.
 */
#include "Console/CommandSystem.h"

#include "Core/Diagnostics/VornException.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Interfaces/VornGameInterface.h"
#include "Core/Interfaces/VornInputInterface.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Variables/VornAlgebraicExpression.h"
#include "Core/Variables/VornVariableScope.h"
#include "Core/Variables/VornVariables.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>

namespace {

// What separates the command word from its arguments.
constexpr const char* COMMAND_WHITESPACE = " \n\r\t";

constexpr Rgba ENTERED_LINE_COLOR{255, 220, 0};
// The caption a standard exception is shown under, as at the program's entry.
constexpr const char* STANDARD_EXCEPTION_CAPTION = "Unhandled standard exception";
// PlaceCursorAtEnd stops the cursor here even when the line is longer.
constexpr int MAX_CURSOR_POSITION = 99999;
// Page Up and Page Down move one line; with Control they move MAX_SCROLL_OFFSET, so one press
// reaches whichever end ScrollLog's clamp allows.
constexpr int PAGE_SCROLL_LINES = 1;
constexpr int PAGE_SCROLL_LINES_WITH_CONTROL = CommandSystem::MAX_SCROLL_OFFSET;
// HandleKey multiplies these by the wheel event's code: two notches down with Control scroll -2 *
// 12 = -24 lines.
constexpr int WHEEL_SCROLL_LINES_PER_NOTCH = 3;
constexpr int WHEEL_SCROLL_LINES_PER_NOTCH_WITH_CONTROL = 12;

// The cast keeps bytes above 127 from reaching std::isspace as negative values, which the standard
// leaves undefined.
bool IsSpace(char character)
{
    return std::isspace(static_cast<unsigned char>(character)) != 0;
}

// The first non-blank position at or after position, or the text's size when only blanks remain.
size_t SkipSpaces(const std::string& text, size_t position)
{
    while (position < text.size() && IsSpace(text[position])) {
        ++position;
    }
    return position;
}

// The first blank at or after position, or the text's size, so a word can end at the end of the
// text.
size_t FindSpace(const std::string& text, size_t position)
{
    while (position < text.size() && !IsSpace(text[position])) {
        ++position;
    }
    return position;
}

bool IsBlank(const std::string& text)
{
    return SkipSpaces(text, 0) == text.size();
}

// Without an input module no key is down.
bool IsControlKeyDown()
{
    return VornInputInterface::GetLiveInstanceCount() > 0 &&
           VornInputInterface::GetCurrentInstance()->IsKeyDown(KEY_CONTROL);
}

} // namespace

// HandleKey scans this table on key down and key repeat; the first entry with the key runs, so
// holding Left keeps moving the cursor.
const CommandSystem::KeyPressAction CommandSystem::KEY_PRESS_ACTIONS[] = {
    {KEY_TAB, &CommandSystem::CompleteCommandWord},       {KEY_RETURN, &CommandSystem::EnterLine},
    {KEY_BACK, &CommandSystem::DeleteBeforeCursor},       {KEY_DELETE, &CommandSystem::DeleteAtCursor},
    {KEY_LEFT, &CommandSystem::MoveCursorLeft},           {KEY_RIGHT, &CommandSystem::MoveCursorRight},
    {KEY_UP, &CommandSystem::RecallPreviousHistoryEntry}, {KEY_DOWN, &CommandSystem::RecallNextHistoryEntry},
    {KEY_HOME, &CommandSystem::MoveCursorHome},           {KEY_END, &CommandSystem::MoveCursorEnd},
    {KEY_PRIOR, &CommandSystem::ScrollBackOneStep},       {KEY_NEXT, &CommandSystem::ScrollForwardOneStep},
};

// Counts one level of nested execution. Leaving the outermost level clears the nesting limit's stop, so the
// next line starts afresh.
class CommandSystem::NestingScope
{
public:
    explicit NestingScope(CommandSystem& commandSystem) : m_commandSystem(commandSystem)
    {
        ++m_commandSystem.m_nestingDepth;
    }
    ~NestingScope()
    {
        // Only the outermost scope clears the stop, so every level still nested under the line
        // that hit the limit sees it and returns.
        if (--m_commandSystem.m_nestingDepth == 0) {
            m_commandSystem.m_isNestingLimitReached = false;
        }
    }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;

private:
    CommandSystem& m_commandSystem;
};

// Marks the line the user typed as executing, however it ends.
class CommandSystem::TypedLineScope
{
public:
    explicit TypedLineScope(int& typedLineDepth) : m_typedLineDepth(typedLineDepth) { ++m_typedLineDepth; }
    ~TypedLineScope() { --m_typedLineDepth; }
    TypedLineScope(const TypedLineScope&) = delete;
    TypedLineScope& operator=(const TypedLineScope&) = delete;

private:
    int& m_typedLineDepth;
};

void CommandSystem::Initialize()
{
    ConsolePrintf("::: Initialization : CommandSystem (starting)\n");
    RegisterEvent("Quit", this, &CommandSystem::OnQuit, "Quit the application", true);
    ConsolePrintf("::: Initialization : CommandSystem (finished)\n");
}

void CommandSystem::ExecuteCommandLine(const std::string& line)
{
    // The scope is entered before the checks so this call counts: the top-level line is depth 1,
    // and an alias that runs itself is stopped at the first call deeper than MAX_NESTING_DEPTH,
    // after which every further line and piece returns at once until the outermost line ends.
    NestingScope nesting(*this);
    if (m_isNestingLimitReached) {
        return;
    }
    if (m_nestingDepth > MAX_NESTING_DEPTH) {
        m_isNestingLimitReached = true;
        ConsolePrintfColored(ConsoleColors::ERROR_RED,
                             "ERROR: Console lines nested more than %d deep (an alias that uses itself, or a script "
                             "that executes itself?); stopped before \"%s\".\n",
                             MAX_NESTING_DEPTH, line.c_str());
        return;
    }
    // A delimiter of 0 means lines are never cut; the whole line is one piece.
    if (m_commandDelimiter == 0) {
        ExecuteCommandPiece(line);
    } else {
        ExecuteDelimitedPieces(line);
    }
}

// Each piece runs before the next is cut; the blanks after a delimiter do not belong to the next piece.
void CommandSystem::ExecuteDelimitedPieces(const std::string& line)
{
    // Example with ';': "a x; b" runs "a x", then skips the blank after index 3 and runs "b"; "a;"
    // runs "a", then an empty piece, which ExecuteCommandPiece ignores.
    size_t start = 0;
    while (!m_isNestingLimitReached) {
        size_t end = FindDelimiterOutsideQuotes(line, start);
        ExecuteCommandPiece(line.substr(start, end - start));
        if (end >= line.size()) {
            return;
        }
        start = SkipSpaces(line, end + 1);
    }
}

// A delimiter between double quotes is ordinary text.
size_t CommandSystem::FindDelimiterOutsideQuotes(const std::string& line, size_t start) const
{
    // An unmatched quote hides every later delimiter, so the rest of the line becomes one piece.
    bool isInsideQuotes = false;
    for (size_t i = start; i < line.size(); ++i) {
        if (line[i] == m_commandDelimiter && !isInsideQuotes) {
            return i;
        }
        if (line[i] == '"') {
            isInsideQuotes = !isInsideQuotes;
        }
    }
    return line.size();
}

// Only the one blank after the command word is dropped: the argument text keeps any further blanks.
void CommandSystem::ExecuteCommandPiece(const std::string& piece)
{
    // Example: "  echo  hi " gives the word "echo" and the arguments " hi "; a blank piece does
    // nothing.
    size_t wordStart = piece.find_first_not_of(COMMAND_WHITESPACE);
    if (wordStart == std::string::npos) {
        return;
    }
    size_t wordEnd = piece.find_first_of(COMMAND_WHITESPACE, wordStart);
    if (wordEnd == std::string::npos) {
        ExecuteCommand(piece.substr(wordStart), std::string());
        return;
    }
    ExecuteCommand(piece.substr(wordStart, wordEnd - wordStart), piece.substr(wordEnd + 1));
}

// A command of a line the user typed that fails (a bad expression, a broken file it loads, a handler's
// failed check) is reported in red and the line goes on with its next command: one typo does not end the
// program. Lines run by code and data files throw to their callers as before.
void CommandSystem::ExecuteCommand(const std::string& command, const std::string& args)
{
    // This also keeps DispatchCommand's command[0] inside the string.
    if (command.empty()) {
        return;
    }
    // The lines a typed command runs in turn (an alias's definition, a script run by Exec) nest deeper and
    // fail as a whole with it.
    if (!IsRunningTypedCommand()) {
        DispatchCommand(command, args);
        return;
    }
    try {
        DispatchCommand(command, args);
    } catch (const VornException& failure) {
        ReportFailedTypedCommand(failure.m_caption, failure.m_message);
    } catch (const std::exception& failure) {
        ReportFailedTypedCommand(STANDARD_EXCEPTION_CAPTION, failure.what());
    }
}

void CommandSystem::DispatchCommand(const std::string& command, const std::string& args)
{
    // Variables come first, so a variable hides a '$' alias or command event of the same name.
    if (ExecuteVariableCommand(command, args)) {
        return;
    }
    if (command[0] == '$') {
        ExecuteAlias(command, args);
        return;
    }
    FireCommandEvent(command, args);
}

// A variable named without an index is printed, or assigned when the arguments begin with '='.
bool CommandSystem::ExecuteVariableCommand(const std::string& command, const std::string& args)
{
    int arrayIndex = INDEX_INVALID;
    VornVariable* variable = VornVariable::GetVariableByName(command, arrayIndex, false);
    // A name with an index sets arrayIndex and falls through to the alias and event paths.
    if (!variable || arrayIndex != INDEX_INVALID) {
        return false;
    }
    variable->Print();
    // The '=' must be the first character of the arguments: "speed = 6" evaluates " 6", but "speed
    // = 6" keeps a blank before '=' and only prints.
    if (!args.empty() && args[0] == '=') {
        std::string expressionText = args.substr(1);
        AssignVariableFromExpression(command, expressionText);
        ConsolePrintf("%s: Evaluating expression %s\n", command.c_str(), expressionText.c_str());
        variable->Print();
    }
    return true;
}

void CommandSystem::AssignVariableFromExpression(const std::string& command, const std::string& expressionText)
{
    // An expression that does not parse leaves the variable as it was; otherwise its value is set
    // from the result's text with INDEX_INVALID as the index.
    std::unique_ptr<VornAlgebraicExpression> expression = VornAlgebraicExpression::CreateFromString(expressionText);
    if (!expression) {
        return;
    }
    std::string value = expression->EvaluateAsString();
    int arrayIndex = INDEX_INVALID;
    VornVariable::GetVariableByName(command, arrayIndex, false)->SetValueFromString(value, INDEX_INVALID);
}

void CommandSystem::ExecuteAlias(const std::string& command, const std::string& args)
{
    std::string definition;
    if (!VornEventSystem::GetInstance().GetAliasValue(command, definition)) {
        ConsolePrintfColored(
            ConsoleColors::ERROR_RED,
            "ERROR: Unknown command alias \"%s\"; type ALIASES for a list of currently defined aliases.\n",
            command.c_str());
        return;
    }
    // Arguments are appended after a blank: alias "$go" defined as "load x" called with "y" runs
    // "load x y", one level deeper and cut at delimiters like any line.
    if (!args.empty()) {
        definition += " " + args;
    }
    ExecuteCommandLine(definition);
}

void CommandSystem::FireCommandEvent(const std::string& command, const std::string& args)
{
    NamedProperties properties;
    // Handlers get both the raw argument text and its words; a FireEvent result below 1 is taken
    // as no handler.
    properties.Set("args", args);
    properties.Set("argList", SplitArgumentWords(args));
    if (VornEventSystem::GetInstance().FireEvent(command, properties) < 1) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED,
                             "ERROR: Unknown command \"%s\"; type HELP for a list of commands.\n", command.c_str());
    }
}

void CommandSystem::ReportFailedTypedCommand(const std::string& caption, const std::string& failureMessage) const
{
    std::string message = TrimWhitespace(failureMessage);
    // The message is trimmed of surrounding blanks; an empty caption prints just "ERROR:" and the
    // message.
    if (caption.empty()) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "ERROR: %s\n", message.c_str());
    } else {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "ERROR: %s: %s\n", caption.c_str(), message.c_str());
    }
}

// Example: 'big "two words" c' gives big, two words and c; an unclosed quote takes the rest of the
// text as one word. An empty word, at the end or from "", ends the list, so "" and everything
// after it are left out.
std::vector<std::string> CommandSystem::SplitArgumentWords(const std::string& args)
{
    std::vector<std::string> words;
    size_t position = 0;
    while (true) {
        position = SkipSpaces(args, position);
        std::string word;
        if (position < args.size() && args[position] == '"') {
            size_t closingQuote = args.find('"', position + 1);
            size_t wordEnd = closingQuote == std::string::npos ? args.size() : closingQuote;
            word = args.substr(position + 1, wordEnd - position - 1);
            position = closingQuote == std::string::npos ? args.size() : closingQuote + 1;
        } else {
            size_t wordEnd = FindSpace(args, position);
            word = args.substr(position, wordEnd - position);
            position = wordEnd;
        }
        if (word.empty()) {
            return words;
        }
        words.push_back(word);
    }
}

// The game module quits on QuitGameEvent; without one there is nothing to quit.
void CommandSystem::OnQuit(NamedProperties& /*args*/)
{
    if (VornGameInterface::GetInstance()) {
        VornEventSystem::GetInstance().FireEventWithCopy("QuitGameEvent", EmptyNamedProperties);
    }
}

bool CommandSystem::HandleKey(int eventType, int code)
{
    // Codes compare as 0..255; for wheel events the code is multiplied as a notch count.
    const unsigned char key = static_cast<unsigned char>(code);
    if (eventType == INPUT_EVENT_KEYDOWN || eventType == INPUT_EVENT_KEYREPEAT) {
        for (const KeyPressAction& press : KEY_PRESS_ACTIONS) {
            if (press.keyCode == key) {
                (this->*press.action)();
                return true;
            }
        }
    }
    if (eventType == INPUT_EVENT_MOUSEWHEELUP || eventType == INPUT_EVENT_MOUSEWHEELDOWN) {
        const int linesPerNotch =
            IsControlKeyDown() ? WHEEL_SCROLL_LINES_PER_NOTCH_WITH_CONTROL : WHEEL_SCROLL_LINES_PER_NOTCH;
        // Wheel up scrolls back: one notch up gives +3 lines, two notches down with Control give
        // -24.
        ScrollLog((eventType == INPUT_EVENT_MOUSEWHEELUP ? 1 : -1) * key * linesPerNotch);
        return true;
    }
    // The console key goes on to the game module, whose developer key closes the console.
    if (key == KEY_OEM_3) {
        return false;
    }
    // The character event of the console key is swallowed so the key never types into the line.
    if (eventType == INPUT_EVENT_CHAR && (key == '`' || key == '~')) {
        return true;
    }
    // Escape acts only on key down, and only printable characters are inserted; every other event
    // is still reported as taken.
    if (eventType == INPUT_EVENT_KEYDOWN && key == KEY_ESCAPE) {
        PressEscape();
    } else if (eventType == INPUT_EVENT_CHAR && std::isprint(key)) {
        InsertCharacter(static_cast<char>(key));
    }
    return true;
}

void CommandSystem::SetCommandLineMode(bool open, bool expanded)
{
    m_isCommandLineOpen = open;
    m_isConsoleExpanded = expanded;
}

void CommandSystem::ToggleCommandLine(bool expanded)
{
    if (m_isCommandLineOpen) {
        SetCommandLineMode(false, false);
    } else {
        SetCommandLineMode(true, expanded);
    }
}

// Each call steps closed, open, expanded, then closed again.
void CommandSystem::CycleCommandLineMode()
{
    if (!m_isCommandLineOpen) {
        SetCommandLineMode(true, false);
    } else if (!m_isConsoleExpanded) {
        SetCommandLineMode(true, true);
    } else {
        SetCommandLineMode(false, false);
    }
}

// Tab works on the first word only, and ShowLine replaces the whole line with the chosen
// candidate, so text after the word is dropped. Outside cycling the cursor must sit after the
// word's first character. One candidate is taken with a trailing blank; with several, the first
// Tab records the typed length and shows the first, and later Tabs step through them.
void CommandSystem::CompleteCommandWord()
{
    if (IsBlank(m_commandLine)) {
        return;
    }
    if (!IsCyclingCompletions()) {
        m_prefixEnd = m_wordEnd;
    }
    std::string word = m_commandLine.substr(m_wordStart, m_wordEnd - m_wordStart);
    if (m_prefixEnd <= m_wordStart) {
        return;
    }
    ClampCursor();
    if (!IsCyclingCompletions() && (m_cursorPosition <= m_wordStart || m_cursorPosition > m_wordEnd)) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "Cursor is not within the current command word (\"%s\")\n",
                             word.c_str());
        return;
    }
    if (m_completionCandidates.empty()) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "...no tab-completion matches\n");
        StopCycling();
        return;
    }
    if (m_completionCandidates.size() == 1) {
        ShowLine(m_completionCandidates[0] + " ");
        StopCycling();
    } else if (!IsCyclingCompletions()) {
        // Example: "lo" with candidates Load and LoadGame records 2 and shows "Load"; while
        // cycling the prefix stays "lo", so the next Tab finds "Load" in the list and shows
        // "LoadGame", and the one after wraps to "Load".
        m_completionPrefixLength = m_cursorPosition - m_wordStart;
        ShowLine(m_completionCandidates[0]);
    } else {
        ChooseNextCandidate(word);
    }
    // The candidates are recomputed from the new line so the next Tab sees them.
    UpdateCompletionCandidates();
}

// The candidate after the one the line holds, the first again after the last. A line that holds none of
// them stays.
void CommandSystem::ChooseNextCandidate(const std::string& word)
{
    const std::vector<std::string>& candidates = m_completionCandidates;
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (CompareStringsCaseInsensitive(candidates[i], word) == 0) {
            ShowLine(candidates[(i + 1) % candidates.size()]);
            return;
        }
    }
}

void CommandSystem::EnterLine()
{
    // A blank line closes the command line and is not kept in history.
    if (IsBlank(m_commandLine)) {
        SetCommandLineMode(false, false);
        return;
    }
    // The line is stored and cleared before it runs, so commands that change the line or its mode
    // act on the cleared line.
    AddToHistory(m_commandLine);
    std::string line = m_commandLine;
    m_commandLine.clear();
    m_cursorPosition = 0;
    FinishEdit();
    ConsolePrintfColored(ENTERED_LINE_COLOR, "> %s\n", line.c_str());
    {
        TypedLineScope typedLine(m_typedLineDepth);
        ExecuteCommandLine(line);
    }
    // Only an expanded console stays open after a line.
    if (!m_isConsoleExpanded) {
        SetCommandLineMode(false, false);
    }
}

void CommandSystem::DeleteBeforeCursor()
{
    ClampCursor();
    // Backspace at the start of the line does nothing.
    if (m_cursorPosition > 0 && !m_commandLine.empty()) {
        m_commandLine.erase(m_cursorPosition - 1, 1);
        --m_cursorPosition;
    }
    FinishEdit();
}

void CommandSystem::DeleteAtCursor()
{
    ClampCursor();
    if (m_cursorPosition < static_cast<int>(m_commandLine.size())) {
        m_commandLine.erase(m_cursorPosition, 1);
    }
    FinishEdit();
}

void CommandSystem::MoveCursorLeft()
{
    ClampCursor();
    m_cursorPosition = std::max(m_cursorPosition - 1, 0);
    StopCycling();
}

void CommandSystem::MoveCursorRight()
{
    ClampCursor();
    m_cursorPosition = std::min(m_cursorPosition + 1, static_cast<int>(m_commandLine.size()));
    StopCycling();
}

void CommandSystem::RecallPreviousHistoryEntry()
{
    if (m_history.empty()) {
        return;
    }
    // An index of -1 means a new line is being edited: Up goes to the newest entry, then older
    // ones, and stays on the oldest. With entries A, B, C, pressing Up twice shows B.
    if (m_historyIndex == -1) {
        m_historyIndex = static_cast<int>(m_history.size()) - 1;
    } else if (m_historyIndex > 0) {
        --m_historyIndex;
    }
    ShowLine(m_history[m_historyIndex]);
    FinishEdit();
}

void CommandSystem::RecallNextHistoryEntry()
{
    if (m_history.empty() || m_historyIndex == -1) {
        return;
    }
    // Down from the newest entry empties the line and returns to editing a new one.
    if (m_historyIndex == static_cast<int>(m_history.size()) - 1) {
        m_commandLine.clear();
        m_cursorPosition = 0;
        m_historyIndex = -1;
    } else {
        ++m_historyIndex;
        ShowLine(m_history[m_historyIndex]);
    }
    FinishEdit();
}

void CommandSystem::MoveCursorHome()
{
    m_cursorPosition = 0;
    StopCycling();
}

void CommandSystem::MoveCursorEnd()
{
    PlaceCursorAtEnd();
    StopCycling();
}

void CommandSystem::ScrollBackOneStep()
{
    ScrollLog(IsControlKeyDown() ? PAGE_SCROLL_LINES_WITH_CONTROL : PAGE_SCROLL_LINES);
}

void CommandSystem::ScrollForwardOneStep()
{
    ScrollLog(-(IsControlKeyDown() ? PAGE_SCROLL_LINES_WITH_CONTROL : PAGE_SCROLL_LINES));
}

// Positive steps scroll back to older lines.
void CommandSystem::ScrollLog(int lines)
{
    // Example: offset 5 scrolled by -24 clamps to 0, the newest lines.
    m_scrollOffset = std::clamp(m_scrollOffset + lines, 0, MAX_SCROLL_OFFSET);
}

void CommandSystem::PressEscape()
{
    // With an empty line Escape closes the command line; otherwise it only clears the text.
    if (m_commandLine.empty()) {
        m_isCommandLineOpen = false;
        return;
    }
    ClearLine();
}

void CommandSystem::InsertCharacter(char character)
{
    ClampCursor();
    m_commandLine.insert(m_cursorPosition, 1, character);
    ++m_cursorPosition;
    FinishEdit();
}

// The same line twice in a row is kept once.
void CommandSystem::AddToHistory(const std::string& line)
{
    if (m_history.empty() || m_history.back() != line) {
        m_history.push_back(line);
        // Beyond MAX_HISTORY_ENTRIES the oldest entries are dropped.
        while (static_cast<int>(m_history.size()) > MAX_HISTORY_ENTRIES) {
            m_history.erase(m_history.begin());
        }
    }
    // Any entered line, stored or not, restarts history recall from the newest.
    m_historyIndex = -1;
}

// The line becomes the text, with the cursor at its end.
void CommandSystem::ShowLine(const std::string& line)
{
    m_commandLine = line;
    PlaceCursorAtEnd();
}

void CommandSystem::ClearLine()
{
    m_commandLine.clear();
    m_cursorPosition = 0;
    m_historyIndex = -1;
    FinishEdit();
}

void CommandSystem::PlaceCursorAtEnd()
{
    m_cursorPosition = std::min(static_cast<int>(m_commandLine.size()), MAX_CURSOR_POSITION);
}

void CommandSystem::ClampCursor()
{
    m_cursorPosition = std::clamp(m_cursorPosition, 0, static_cast<int>(m_commandLine.size()));
}

// Every edit ends cycling and recomputes the word bounds and candidates from the changed line.
void CommandSystem::FinishEdit()
{
    StopCycling();
    UpdateCompletionCandidates();
}

// The first word of the line and the part of it that completion matches: the whole word, or while
// cycling the part the user typed. Command names come first, then variables (only a '$' prefix finds
// those, and no command name begins with '$').
void CommandSystem::UpdateCompletionCandidates()
{
    // The bounds are reset first, so a blank line leaves no candidates and all bounds at 0.
    m_wordStart = m_wordEnd = m_prefixEnd = 0;
    m_completionCandidates.clear();
    m_completionDescriptions.clear();
    size_t wordStart = SkipSpaces(m_commandLine, 0);
    if (wordStart == m_commandLine.size()) {
        return;
    }
    m_wordStart = static_cast<int>(wordStart);
    m_wordEnd = static_cast<int>(FindSpace(m_commandLine, wordStart));
    m_prefixEnd = m_wordEnd;
    // While cycling, the prefix stops at the recorded typed length so the list does not narrow to
    // the candidate shown.
    if (IsCyclingCompletions() && m_wordEnd > m_completionPrefixLength) {
        m_prefixEnd = std::max(m_completionPrefixLength, m_wordStart);
    }
    // Example: "  lo x" gives word bounds 2 and 4 and the prefix "lo".
    std::string prefix = m_commandLine.substr(m_wordStart, m_prefixEnd - m_wordStart);
    if (prefix.empty()) {
        return;
    }
    VornEventSystem::GetInstance().GetRegisteredCommandNames(m_completionCandidates, true, prefix,
                                                             &m_completionDescriptions);
    if (VornVariableScope::s_currentScopeContext) {
        VornVariableScope::s_currentScopeContext->GetGlobalVariablesWithPrefix(prefix, m_completionCandidates,
                                                                               m_completionDescriptions);
    }
}
