/*
 * Keeps events by case-insensitive name in two registries, plain and mutable, with each entry a
 * list of owned handler records, plus a map from each recipient to the places of its records.
 * FireEvent runs the mutable handlers and then the plain ones, each over a per-depth snapshot of
 * the list, so handlers may fire events or unregister others meanwhile. A removed record is only
 * marked retired; lists drop retired records in bulk and keep them aside until the outermost
 * dispatch ends. Startup resets the console state and registers the built-in commands, and while
 * m_isShuttingDown is set a destroyed recipient's records are only retired in place.
 */
#include "Core/Events/VornEventSystem.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/VornApplicationInterface.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Time/VornTimeSystem.h"

#include <algorithm>
#include <cmath>

namespace {

// Set while the process-wide instance lives.
VornEventSystem* g_processWideEventSystem = nullptr;

// Printed when Alias gets fewer than two words.
const char* const ALIAS_TOO_FEW_WORDS_MESSAGE =
    "ALIAS ERROR: not enough arguments; format MUST be:  Alias $aliasname <alias definition>";
// Printed when the alias name does not begin with '$'.
const char* const ALIAS_MISSING_DOLLAR_MESSAGE =
    "ALIAS ERROR: missing '$'; format MUST be:  Alias $aliasname <alias definition>";

// Nearly opaque black behind the overlay's lines.
constexpr Rgba OVERLAY_BOX_COLOR{0, 0, 0, 220};
constexpr Rgba OVERLAY_HEADING_COLOR{128, 128, 255};
// The vertical distance between the overlay's lines: line i sits at y = 10 + 19 * i.
constexpr int OVERLAY_LINE_SPACING = 19;
// The number of frames over which a line fades from white to red after its event last fired.
constexpr int OVERLAY_FADE_FRAMES = 800;

// Either of these tracks every event instead of matching a name substring.
bool IsTrackEverythingSubstring(const std::string& substring)
{
    return substring == "all" || substring == "*";
}

// The whole argument text, read from "args"; GetArgumentWords reads the same arguments split into
// words, from "argList".
std::string GetArgsText(const NamedProperties& args)
{
    std::string text;
    args.Get("args", text);
    return text;
}

std::vector<std::string> GetArgumentWords(const NamedProperties& args)
{
    std::vector<std::string> words;
    args.Get("argList", words);
    return words;
}

// The definition runs from the first occurrence of its first word in the argument text to the end.
std::string GetAliasDefinition(const std::string& argsText, const std::vector<std::string>& words)
{
    // With the text "$go  jump high" and the words $go, jump and high, the definition is "jump
    // high", with its spacing as typed. Callers must pass at least two words.
    size_t start = argsText.find(words[1]);
    if (start != std::string::npos) {
        return argsText.substr(start);
    }
    // Only code that fires Alias with words that are not in its text gets here: use the words.
    std::string definition = words[1];
    // The definition is rebuilt with single spaces between the words, from the second word on.
    for (size_t i = 2; i < words.size(); ++i) {
        definition += " " + words[i];
    }
    return definition;
}

unsigned char ToColorByte(double fraction)
{
    // Using 255.99 rather than 256 keeps 1.0 at 255 after truncation; 0.5 gives 127.
    return static_cast<unsigned char>(fraction * 255.99);
}

// Lines fade from white through green to red over the frames after their event last fired.
Rgba GetTrackedEventFadeColor(int framesSinceFired)
{
    // t runs from 0 at the firing to 1 after 800 frames, and stays at 1 after that.
    double t = std::clamp(static_cast<double>(framesSinceFired) / OVERLAY_FADE_FRAMES, 0.0, 1.0);
    auto easeOut = [](double x) { return 1.0 - (1.0 - x) * (1.0 - x); };
    // Red is 1 at both ends and 0 at t = 0.5, green falls from 1 to 0, and blue falls fast. A line
    // therefore goes from white, to green near the middle (t = 0.5 gives 0, 191 and 7), to red.
    double red = easeOut(easeOut(1.0 - 4.0 * t * (1.0 - t)));
    double green = 1.0 - t * t;
    double blue = std::pow(1.0 - t, 5.0);
    return Rgba(ToColorByte(red), ToColorByte(green), ToColorByte(blue), ToColorByte(1.0));
}

} // namespace

// Depth of nested dispatches; retired handler records are freed when the outermost one ends.
class VornEventSystem::DispatchScope
{
public:
    // Each depth gets its own pair of snapshot vectors, so a handler that fires an event within a
    // dispatch does not overwrite the outer dispatch's snapshot. The vectors stay once made, so
    // later dispatches reuse them.
    explicit DispatchScope(VornEventSystem& eventSystem) : m_eventSystem(eventSystem)
    {
        ++m_eventSystem.m_dispatchDepth;
        if (m_eventSystem.m_handlerCopies.size() < static_cast<size_t>(m_eventSystem.m_dispatchDepth)) {
            m_eventSystem.m_handlerCopies.emplace_back();
            m_eventSystem.m_mutableHandlerCopies.emplace_back();
        }
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
    ~DispatchScope()
    {
        // Only when the outermost dispatch ends are there no snapshots left pointing at retired
        // records, so only then are those records freed.
        if (--m_eventSystem.m_dispatchDepth == 0) {
            m_eventSystem.m_retiredHandlers.clear();
            m_eventSystem.m_retiredMutableHandlers.clear();
        }
    }

private:
    VornEventSystem& m_eventSystem;
};

// The name, developer-feature flag, description and handler of each built-in command, which
// RegisterConsoleCommands registers on each Startup.
const VornEventSystem::ConsoleCommand VornEventSystem::CONSOLE_COMMANDS[] = {
    {"Core.TrackEvents", true, "Track all events whose names contain a substring (Developer feature).",
     &VornEventSystem::OnTrackEvents},
    {"Help", false, "List all (or matching subset of) registered command events.  Usage: Help [substring]",
     &VornEventSystem::OnHelp},
    {"Alias", true, "Define a command alias.  Usage: Alias $aliasname <stuff that the alias represents>",
     &VornEventSystem::OnAlias},
    {"Aliases", true, "List the set of currently defined aliases.", &VornEventSystem::OnAliases},
    {"Core.FireEvent", true, "FireEvent <eventName> [<arg1>,...] -- Fires the specified event.",
     &VornEventSystem::OnFireEvent},
};

// The tagged constructor makes this object the one that GetInstanceIfAlive returns.
VornEventSystem::VornEventSystem(ProcessWideInstanceTag)
{
    g_processWideEventSystem = this;
}

VornEventSystem::~VornEventSystem()
{
    m_isShuttingDown = true;
    // Cleared first, so recipients destroyed after this point skip unregistering.
    if (g_processWideEventSystem == this) {
        g_processWideEventSystem = nullptr;
    }
    m_aliases.clear();
    m_trackedEvents.clear();
    m_handlersByRecipient.clear();
    m_registry.clear();
    m_mutableRegistry.clear();
}

VornEventSystem& VornEventSystem::GetInstance()
{
    // Made on first use, so recipients registering while static objects are built find it.
    static VornEventSystem instance(PROCESS_WIDE_INSTANCE);
    return instance;
}

VornEventSystem* VornEventSystem::GetInstanceIfAlive()
{
    // Null before the instance is made and after it is destroyed.
    return g_processWideEventSystem;
}

// A start after a shut-down (tests run the modules several times in one process) starts clean: the handlers
// of recipients destroyed meanwhile leave their lists, destroyed recipients leave them at once again, and the
// aliases and the tracking of events that the console's lines set up are gone.
void VornEventSystem::Startup()
{
    m_isShuttingDown = false;
    m_aliases.clear();
    m_trackingSubstring.clear();
    m_isTrackingEnabled = false;
    m_trackedEvents.clear();
    // Records retired in place during the shut-down leave their lists here. They are deleted
    // unless a dispatch is running, in which case they wait in the retired lists.
    for (auto& [name, entry] : m_registry) {
        DropRetiredHandlers(entry, m_retiredHandlers);
    }
    for (auto& [name, entry] : m_mutableRegistry) {
        DropRetiredHandlers(entry, m_retiredMutableHandlers);
    }
    // The built-in commands are registered again on each start.
    RegisterConsoleCommands();
}

void VornEventSystem::Shutdown()
{
    MarkShuttingDown();
}

void VornEventSystem::EndFrame()
{
    RenderRecentlyFiredEvents();
}

// Draws BuildRecentlyFiredEventsOverlay() once both a renderer and an application module exist: an
// orthographic projection over the application's virtual screen, the box filled and bordered, then, when the
// renderer has the overlay's font, each line at the text height.
void VornEventSystem::RenderRecentlyFiredEvents()
{
    VornRendererInterface* renderer = VornCollectedClassInterface<VornRendererInterface>::GetCurrentInstance();
    VornApplicationInterface* application = VornCollectedClassInterface<VornApplicationInterface>::GetCurrentInstance();
    // Nothing is drawn unless tracking is on.
    if (!m_isTrackingEnabled || !renderer || !application) {
        return;
    }
    RecentlyFiredEventsOverlay overlay = BuildRecentlyFiredEventsOverlay();
    IntVector2 virtualScreen = application->GetVirtualScreenSize();
    renderer->SetOrtho(0.0f, 0.0f, static_cast<float>(virtualScreen.x), static_cast<float>(virtualScreen.y));
    AABB2 box(overlay.boxMinX, overlay.boxMinY, overlay.boxMaxX, overlay.boxMaxY);
    // The box is filled and then outlined in the same colour.
    renderer->DrawRect(box, overlay.boxColor, true, 0.0f, 1.0f, 0);
    renderer->DrawRect(box, overlay.boxColor, false, 0.0f, 1.0f, 0);
    BitmapFont* font = renderer->FindFont(RecentlyFiredEventsOverlay::FONT_NAME);
    // Without the font the box is still drawn, but no text.
    if (!font) {
        return;
    }
    for (const OverlayTextLine& line : overlay.lines) {
        renderer->DrawText(font, line.position, line.text, RecentlyFiredEventsOverlay::TEXT_HEIGHT, line.color,
                           RecentlyFiredEventsOverlay::TEXT_VERTICAL_ALIGNMENT,
                           RecentlyFiredEventsOverlay::TEXT_HORIZONTAL_ALIGNMENT);
    }
}

void VornEventSystem::RegisterConsoleCommands()
{
    for (const ConsoleCommand& command : CONSOLE_COMMANDS) {
        RegisterEvent(command.name, this, command.handler, command.description, true, command.isDeveloperFeature);
    }
}

bool VornEventSystem::IsRegistrableEventName(const std::string& eventName, const char* emptyNameMessage)
{
    VORN_VALIDATE(!eventName.empty(), "Event Registration Error", emptyNameMessage);
    // Names starting with '$' are refused because aliases use that prefix; the caller gets false
    // after the console message.
    if (eventName[0] == '$') {
        ConsolePrintfColored(ConsoleColors::ERROR_RED,
                             "ERROR registering event/command \"%s\": event/command names cannot begin with a $ "
                             "(reserved for alias names)\n",
                             eventName.c_str());
        return false;
    }
    return true;
}

int VornEventSystem::FireEvent(const std::string& eventName, NamedProperties& args)
{
    // Names are looked up ignoring case, so "Help" and "help" fire the same handlers.
    HashedCaseInsensitiveString key(eventName);
    int handlerCount = 0;
    {
        // The scope closes before tracking, so if this is the outermost dispatch, retired records
        // are already freed by then.
        DispatchScope dispatch(*this);
        auto mutableEntry = m_mutableRegistry.find(key);
        if (mutableEntry != m_mutableRegistry.end()) {
            handlerCount = DispatchMutableEvent(mutableEntry->second.handlers, args, eventName);
        }
        // When the name has both kinds of handler, the count returned and tracked is the plain
        // handlers' count, which replaces the mutable one.
        auto entry = m_registry.find(key);
        if (entry != m_registry.end()) {
            handlerCount = DispatchEvent(entry->second.handlers, args);
        }
    }
    TrackFiredEvent(key, handlerCount);
    return handlerCount;
}

int VornEventSystem::FireEventWithCopy(const std::string& eventName, const NamedProperties& args)
{
    // Handlers may change the arguments they receive; the caller's stay as they were.
    NamedProperties copy(args);
    return FireEvent(eventName, copy);
}

int VornEventSystem::DispatchMutableEvent(const EventHandlerList<RegisteredMutableEventHandlerBase>& handlers,
                                          NamedProperties& args, const std::string& eventName)
{
    // This depth's snapshot leaves out records retired before the dispatch began.
    std::vector<RegisteredMutableEventHandlerBase*>& copy = m_mutableHandlerCopies[m_dispatchDepth - 1];
    copy.clear();
    for (const auto& handler : handlers) {
        if (!handler->m_isRetired) {
            copy.push_back(handler.get());
        }
    }
    // Every handler is told the snapshot's size, even if some are skipped later.
    int handlerCount = static_cast<int>(copy.size());
    int called = 0;
    for (RegisteredMutableEventHandlerBase* handler : copy) {
        // A record retired by an earlier handler of this dispatch is skipped. Its memory is still
        // valid, because retired records are held until the outermost dispatch ends.
        if (IsStillRegistered(handler)) {
            handler->Invoke(args, eventName, handlerCount);
            ++called;
        }
    }
    // The count of handlers actually called.
    return called;
}

int VornEventSystem::DispatchEvent(const EventHandlerList<RegisteredEventHandlerBase>& handlers, NamedProperties& args)
{
    std::vector<RegisteredEventHandlerBase*>& copy = m_handlerCopies[m_dispatchDepth - 1];
    copy.clear();
    for (const auto& handler : handlers) {
        if (!handler->m_isRetired) {
            copy.push_back(handler.get());
        }
    }
    int called = 0;
    for (RegisteredEventHandlerBase* handler : copy) {
        if (IsStillRegistered(handler)) {
            handler->Invoke(args);
            ++called;
        }
    }
    return called;
}

// False for a record that an earlier handler of this dispatch took out, and for a recipient destroyed
// after shut-down began.
template <typename Handler> bool VornEventSystem::IsStillRegistered(const Handler* handler) const
{
    return !handler->m_isRetired;
}

void VornEventSystem::UnregisterEvent(const std::string& eventName, const EventRecipient* recipient)
{
    HashedCaseInsensitiveString key(eventName);
    // Only handlers that this recipient registered are touched; an unknown recipient does nothing.
    auto found = m_handlersByRecipient.find(recipient);
    if (found == m_handlersByRecipient.end()) {
        return;
    }
    auto entry = m_registry.find(key);
    if (entry != m_registry.end()) {
        // Takes out only the recipient's first record for this event in each registry; the
        // recipient's map entry stays even when it is left empty.
        RemoveHandlers(found->second.handlers, &entry->second, m_retiredHandlers);
    }
    auto mutableEntry = m_mutableRegistry.find(key);
    if (mutableEntry != m_mutableRegistry.end()) {
        RemoveHandlers(found->second.mutableHandlers, &mutableEntry->second, m_retiredMutableHandlers);
    }
}

void VornEventSystem::UnregisterEventRecipient(const EventRecipient* recipient)
{
    auto found = m_handlersByRecipient.find(recipient);
    if (found == m_handlersByRecipient.end()) {
        return;
    }
    if (m_isShuttingDown) {
        // The lists stay as they are, but the records are retired for good: a recipient made later at the
        // same address is another object, never to be called with these handlers.
        for (const auto& place : found->second.handlers) {
            place.second->m_isRetired = true;
        }
        for (const auto& place : found->second.mutableHandlers) {
            place.second->m_isRetired = true;
        }
        m_handlersByRecipient.erase(found);
        return;
    }
    // A null entry means all of the recipient's records, in every event.
    RemoveHandlers(found->second.handlers, static_cast<const EventRegistryEntry*>(nullptr), m_retiredHandlers);
    RemoveHandlers(found->second.mutableHandlers, static_cast<const MutableEventRegistryEntry*>(nullptr),
                   m_retiredMutableHandlers);
    m_handlersByRecipient.erase(found);
}

template <typename Entry, typename Handler>
void VornEventSystem::RemoveHandlers(HandlerPlaces<Entry, Handler>& places, const Entry* onlyEntry,
                                     EventHandlerList<Handler>& retired)
{
    // With onlyEntry set, only the first matching place is removed, and then the loop returns.
    for (auto place = places.begin(); place != places.end();) {
        if (onlyEntry && place->first != onlyEntry) {
            ++place;
            continue;
        }
        RetireHandler(*place->first, place->second, retired);
        // erase gives the next place, so the loop does not advance again.
        place = places.erase(place);
        if (onlyEntry) {
            return;
        }
    }
}

// The record is never called again; the list lets go of its retired records once they are half of it. While
// a dispatch runs they are kept aside rather than deleted, because the dispatch's copy of the list still
// points at them.
template <typename Entry, typename Handler>
void VornEventSystem::RetireHandler(Entry& entry, Handler* handler, EventHandlerList<Handler>& retired)
{
    handler->m_isRetired = true;
    // In a list of 5, the third retirement gives 3 * 2 = 6, which is not below 5, so the list is
    // compacted; a one-record list is compacted at its first retirement.
    if (++entry.retiredCount * 2 < static_cast<int>(entry.handlers.size())) {
        return;
    }
    DropRetiredHandlers(entry, retired);
}

template <typename Entry, typename Handler>
void VornEventSystem::DropRetiredHandlers(Entry& entry, EventHandlerList<Handler>& retired)
{
    // Live records are moved forward in their existing order. Retired ones are deleted by the
    // resize, or kept aside while a dispatch may still point at them.
    size_t kept = 0;
    for (size_t index = 0; index < entry.handlers.size(); ++index) {
        std::unique_ptr<Handler>& record = entry.handlers[index];
        if (!record->m_isRetired) {
            std::swap(entry.handlers[kept++], record);
        } else if (m_dispatchDepth > 0) {
            retired.push_back(std::move(record));
        }
    }
    entry.handlers.resize(kept);
    // No retired record is left in the list, so the count starts over.
    entry.retiredCount = 0;
}

bool VornEventSystem::GetAliasValue(const std::string& aliasName, std::string& out) const
{
    // The lookup ignores case; out is left untouched when the alias is missing.
    auto found = m_aliases.find(HashedCaseInsensitiveString(aliasName));
    if (found == m_aliases.end()) {
        return false;
    }
    out = found->second;
    return true;
}

int VornEventSystem::GetRegisteredCommandNames(std::vector<std::string>& names, bool prefixOnly,
                                               const std::string& substring,
                                               std::vector<std::string>* descriptions) const
{
    struct Match
    {
        std::string loweredName;
        const std::string* name;
        const std::string* description;
    };
    // Both sides are lowered, so matching ignores case. An empty substring matches every command,
    // and prefixOnly demands the match at position 0.
    std::string wanted = ToLowerCase(substring);
    std::vector<Match> matches;
    for (const auto& [key, entry] : m_registry) {
        std::string lowered = ToLowerCase(key.GetText());
        size_t at = lowered.find(wanted);
        bool matchesSubstring = wanted.empty() || (prefixOnly ? at == 0 : at != std::string::npos);
        if (entry.isCommand && matchesSubstring) {
            // The pointers point into the registry, which does not change before they are read
            // below.
            matches.push_back({lowered, &key.GetText(), &entry.description});
        }
    }
    // Sorted by lowered name, so the listing ignores case.
    std::sort(matches.begin(), matches.end(),
              [](const Match& a, const Match& b) { return a.loweredName < b.loweredName; });

    // Outputs are cleared even when nothing matches, and descriptions, when asked for, line up
    // with names.
    names.clear();
    if (descriptions) {
        descriptions->clear();
    }
    for (const Match& match : matches) {
        names.push_back(*match.name);
        if (descriptions) {
            descriptions->push_back(*match.description);
        }
    }
    return static_cast<int>(names.size());
}

void VornEventSystem::SetEventTrackingSubstring(const std::string& substring)
{
    // Setting the same substring again keeps the counts gathered so far.
    if (substring == m_trackingSubstring) {
        ConsolePrintfColored(ConsoleColors::NOTE, "Continuing to track all events whose names contain \"%s\"...\n",
                             substring.c_str());
        return;
    }
    m_trackingSubstring = substring;
    // A new substring starts the counts over, and an empty one turns tracking off.
    m_trackedEvents.clear();
    m_isTrackingEnabled = !substring.empty();
    if (!m_isTrackingEnabled) {
        ConsolePrintfColored(ConsoleColors::NOTE, "Tracking of events is now DISABLED.\n");
    } else if (IsTrackEverythingSubstring(substring)) {
        ConsolePrintfColored(ConsoleColors::NOTE, "Now tracking ALL events.\n");
    } else {
        ConsolePrintfColored(ConsoleColors::NOTE, "Now tracking all events whose names contain \"%s\".\n",
                             substring.c_str());
    }
}

void VornEventSystem::TrackFiredEvent(const HashedCaseInsensitiveString& eventName, int handlerCount)
{
    if (!m_isTrackingEnabled) {
        return;
    }
    // The name is lowered before the search, so a substring matches only if it is itself lower
    // case, as OnTrackEvents makes it.
    if (!IsTrackEverythingSubstring(m_trackingSubstring) &&
        ToLowerCase(eventName.GetText()).find(m_trackingSubstring) == std::string::npos) {
        return;
    }
    // An event is recorded on each firing, whether or not any handler took it, and it keeps only
    // the latest handler count.
    FiredEventRecord& record = m_trackedEvents[eventName];
    ++record.timesFired;
    record.lastHandlerCount = handlerCount;
    record.frameFired = GetCurrentFrameNumber();
}

int VornEventSystem::GetCurrentFrameNumber() const
{
    // Without a time system, every record has frame 0 and counts as fired this frame.
    return m_timeSystem ? m_timeSystem->GetFrameNumber() : 0;
}

bool VornEventSystem::CompareNamesIgnoringCase::operator()(const HashedCaseInsensitiveString& a,
                                                           const HashedCaseInsensitiveString& b) const
{
    return CompareStringsCaseInsensitive(a.GetText(), b.GetText()) < 0;
}

// The box, the heading, then the events that some handler took before those that nobody took, each
// group in alphabetical order.
RecentlyFiredEventsOverlay VornEventSystem::BuildRecentlyFiredEventsOverlay() const
{
    RecentlyFiredEventsOverlay overlay;
    int eventCount = static_cast<int>(m_trackedEvents.size());
    overlay.boxMinX = 10.0f;
    overlay.boxMinY = 10.0f;
    overlay.boxMaxX = 510.0f;
    // Leaves room for the heading and one line per event: three events give 10 + 19 * 5 = 105.
    overlay.boxMaxY = static_cast<float>(10 + OVERLAY_LINE_SPACING * (eventCount + 2));
    overlay.boxColor = OVERLAY_BOX_COLOR;
    overlay.lines.push_back({"Events recently fired:", Vector2(13.0f, 29.0f), OVERLAY_HEADING_COLOR});
    int lineIndex = 2;
    AppendTrackedEventLines(overlay, true, lineIndex);
    AppendTrackedEventLines(overlay, false, lineIndex);
    return overlay;
}

void VornEventSystem::AppendTrackedEventLines(RecentlyFiredEventsOverlay& overlay, bool handled, int& lineIndex) const
{
    int currentFrame = GetCurrentFrameNumber();
    for (const auto& [name, record] : m_trackedEvents) {
        // handled true picks events whose latest firing reached at least one handler; false picks
        // those that reached none.
        if ((record.lastHandlerCount != 0) != handled) {
            continue;
        }
        bool firedThisFrame = record.frameFired == currentFrame;
        // Only events fired in the current frame get a note, and the note differs for handled and
        // unhandled events.
        const char* note = !firedThisFrame ? "" : handled ? "<-- FIRED JUST NOW" : "<-- FIRED THIS FRAME";
        OverlayTextLine line;
        // For example, "   3 x Help " for an event fired three times, the last time in an earlier
        // frame.
        line.text = Stringf("%4d x %s %s", record.timesFired, name.GetText().c_str(), note);
        line.position = Vector2(15.0f, static_cast<float>(10 + OVERLAY_LINE_SPACING * lineIndex++));
        // Lines from this frame stay white; older ones fade according to their age in frames.
        line.color = firedThisFrame ? Rgba::WHITE : GetTrackedEventFadeColor(currentFrame - record.frameFired);
        overlay.lines.push_back(line);
    }
}

void VornEventSystem::OnTrackEvents(NamedProperties& args)
{
    // Lowered so that TrackFiredEvent's search on lowered names can match; an empty text turns
    // tracking off.
    SetEventTrackingSubstring(ToLowerCase(GetArgsText(args)));
}

void VornEventSystem::OnHelp(NamedProperties& args)
{
    std::string substring = GetArgsText(args);
    std::vector<std::string> names;
    std::vector<std::string> descriptions;
    // Matches anywhere in the name, ignoring case.
    int count = GetRegisteredCommandNames(names, false, substring, &descriptions);
    if (count == 0) {
        if (substring.empty()) {
            ConsolePrintf("No registered command events were found.\n");
        } else {
            ConsolePrintf("No registered command events matching the substring \"%s\" were found.\n",
                          substring.c_str());
        }
        return;
    }
    if (substring.empty()) {
        ConsolePrintf("Found %d registered command events:\n", count);
    } else {
        ConsolePrintf("Found %d registered command events matching substring \"%s\":\n", count, substring.c_str());
    }
    for (int i = 0; i < count; ++i) {
        std::string description = descriptions[i].empty() ? "(no description)" : descriptions[i];
        ConsolePrintfColored(Rgba::WHITE, "  %s  -  %s\n", names[i].c_str(), description.c_str());
    }
}

void VornEventSystem::OnAlias(NamedProperties& args)
{
    std::vector<std::string> words = GetArgumentWords(args);
    // Needs at least the alias name and one word of definition.
    if (words.size() < 2) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "%s", ALIAS_TOO_FEW_WORDS_MESSAGE);
        return;
    }
    if (words[0].empty() || words[0][0] != '$') {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "%s", ALIAS_MISSING_DOLLAR_MESSAGE);
        return;
    }
    std::string definition = GetAliasDefinition(GetArgsText(args), words);
    // Replaces any alias of the same name, whatever its case.
    m_aliases[HashedCaseInsensitiveString(words[0])] = definition;
    ConsolePrintfColored(ConsoleColors::PROGRESS, "Aliased \"%s\" to mean \"%s\"\n", words[0].c_str(),
                         definition.c_str());
}

void VornEventSystem::OnAliases(NamedProperties& /*args*/)
{
    if (m_aliases.empty()) {
        ConsolePrintfColored(Rgba::WHITE,
                             "There are no currently registered aliases.  Use the ALIAS command to create one.\n");
        return;
    }
    ConsolePrintfColored(Rgba::WHITE, "There are currently %d registered aliases:\n",
                         static_cast<int>(m_aliases.size()));
    for (const auto& [name, definition] : m_aliases) {
        ConsolePrintfColored(Rgba::WHITE, "%s  -  %s\n", name.GetText().c_str(), definition.c_str());
    }
}

void VornEventSystem::OnFireEvent(NamedProperties& args)
{
    std::vector<std::string> words = GetArgumentWords(args);
    if (words.empty()) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "FireEvent requires an event name to fire.\n");
        return;
    }
    // Only the second word is used as the arguments, split at commas: words Foo and a,b fire Foo
    // with argList a, b and args "a,b".
    std::string argumentText = words.size() > 1 ? words[1] : "";
    NamedProperties eventArgs;
    eventArgs.Set("argList", SplitString(argumentText, ',', false));
    eventArgs.Set("args", argumentText);
    // The handler count is not used, so the message is printed even when no handler took the
    // event.
    FireEvent(words[0], eventArgs);
    ConsolePrintfColored(ConsoleColors::PROGRESS, "Fired %s %s\n", words[0].c_str(), argumentText.c_str());
}
