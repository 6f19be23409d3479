#pragma once
// Named events and console commands. Recipients register member functions under event names; anybody
// fires an event by name with a NamedProperties record of arguments, which every handler of the event
// receives in turn (so later handlers, and the caller, see what earlier ones changed). Every console
// command is an event flagged as a command. The event system also keeps the console's command aliases and
// can track which events fire, for an on-screen overlay.
//
// The program has one event system, GetInstance(); RegisterEvent<T> and RegisterMutableEvent<T> below
// register with it. Names compare without regard to case.
#include "Core/Events/EventRecipient.h"
#include "Core/Events/RegisteredEventHandler.h"
#include "Core/Interfaces/OverlayTextLine.h"
#include "Core/Interfaces/VornCoreSystemInterface.h"
#include "Core/Math/Alignment.h"
#include "Core/Math/Rgba.h"
#include "Core/Properties/HashedCaseInsensitiveString.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class NamedProperties;
class VornTimeSystem;

template <typename Handler> using EventHandlerList = std::vector<std::unique_ptr<Handler>>;

// Records leave an entry's handler list lazily: a removed record is retired at once (never called again)
// and the list drops its retired records when they are half of it, so removing from a long list costs no
// walk over it.
struct EventRegistryEntry
{
    EventHandlerList<RegisteredEventHandlerBase> handlers; // in registration order
    std::string description;
    bool isCommand = false; // commands are what the console's Help lists
    bool isDeveloperFeature = false;
    int retiredCount = 0;
};

// Mutable events are the user interface's: their handlers also learn the event's name and handler count.
struct MutableEventRegistryEntry
{
    EventHandlerList<RegisteredMutableEventHandlerBase> handlers;
    std::string description;
    int retiredCount = 0;
};

struct FiredEventRecord
{
    int timesFired = 0;
    int lastHandlerCount = 0; // what the latest firing returned
    int frameFired = 0;
};

// What the tracked-events overlay shows: a box and lines of text, in virtual-screen units.
struct RecentlyFiredEventsOverlay
{
    static constexpr const char* FONT_NAME = "MainFont";
    static constexpr float TEXT_HEIGHT = 18.0f;
    // Each line starts at its x and is centred on its y: the lines are 19 apart from 19 below the box's top
    // to 19 above its bottom, so the margins above the heading and below the last line come out equal.
    static constexpr VerticalAlignment TEXT_VERTICAL_ALIGNMENT = VALIGN_CENTER;
    static constexpr HorizontalAlignment TEXT_HORIZONTAL_ALIGNMENT = HALIGN_RIGHT;

    // Filled and bordered in the box colour.
    float boxMinX = 0.0f, boxMinY = 0.0f, boxMaxX = 0.0f, boxMaxY = 0.0f;
    Rgba boxColor;
    // The heading first, then one line per tracked event.
    std::vector<OverlayTextLine> lines;
};

class VornEventSystem : public VornCoreSystemInterface, public EventRecipient
{
public:
    // The program uses GetInstance(); other instances serve tests and benchmarks. Note that destroyed
    // recipients only leave the process-wide instance.
    VornEventSystem() = default;
    VornEventSystem(const VornEventSystem&) = delete;
    VornEventSystem& operator=(const VornEventSystem&) = delete;
    ~VornEventSystem() override;

    static VornEventSystem& GetInstance();
    // Null once the process-wide instance is gone (recipients destroyed at exit ask this).
    static VornEventSystem* GetInstanceIfAlive();

    // Registers the event system's console commands. A start after a shut-down clears the shut-down mark.
    void Startup() override;
    // Marks the system as shutting down (see MarkShuttingDown).
    void Shutdown() override;
    void EndFrame() override;
    virtual void RenderRecentlyFiredEvents();

    void RegisterConsoleCommands();

    // Appends a handler for the event unless the recipient already has one there. isCommand only ever
    // sets the entry's command flag; a non-empty description replaces the stored one. An empty name is a
    // failed check; names beginning with '$' are kept for aliases and refused with a red line.
    template <typename T>
    void RegisterEvent(const std::string& eventName, T* recipient, typename RegisteredEventHandler<T>::Handler handler,
                       const std::string& description = "", bool isCommand = false, bool isDeveloperFeature = false)
    {
        if (!IsRegistrableEventName(eventName, "EventName was empty for RegisterEvent()")) {
            return;
        }
        EventRegistryEntry& entry = m_registry[HashedCaseInsensitiveString(eventName)];
        RecipientHandlers& recipientHandlers = m_handlersByRecipient[recipient];
        if (HasHandlerFor(recipientHandlers.handlers, &entry)) {
            return;
        }
        entry.handlers.push_back(std::make_unique<RegisteredEventHandler<T>>(recipient, handler));
        recipientHandlers.handlers.emplace_back(&entry, entry.handlers.back().get());
        entry.isDeveloperFeature = isDeveloperFeature;
        entry.isCommand = entry.isCommand || isCommand;
        if (!description.empty()) {
            entry.description = description;
        }
    }

    template <typename T>
    void RegisterMutableEvent(const std::string& eventName, T* recipient,
                              typename RegisteredMutableEventHandler<T>::Handler handler,
                              const std::string& description = "")
    {
        if (!IsRegistrableEventName(eventName, "EventName was empty for RegisterMutableEvent()")) {
            return;
        }
        MutableEventRegistryEntry& entry = m_mutableRegistry[HashedCaseInsensitiveString(eventName)];
        RecipientHandlers& recipientHandlers = m_handlersByRecipient[recipient];
        if (HasHandlerFor(recipientHandlers.mutableHandlers, &entry)) {
            return;
        }
        entry.handlers.push_back(std::make_unique<RegisteredMutableEventHandler<T>>(recipient, handler));
        recipientHandlers.mutableHandlers.emplace_back(&entry, entry.handlers.back().get());
        if (!description.empty()) {
            entry.description = description;
        }
    }

    // Calls the event's mutable handlers, then its handlers, each in registration order. Returns how many
    // handlers of the event were called (0: nobody handles it); when only mutable handlers exist, how
    // many of those were. Handlers registered during the firing wait for the next one; handlers removed
    // during it (their recipient destroyed, or unregistered) are not called.
    int FireEvent(const std::string& eventName, NamedProperties& args);
    // Fires with a copy of the arguments, so the caller's record stays as it was.
    int FireEventWithCopy(const std::string& eventName, const NamedProperties& args);

    // Removes the recipient's first handler of the event, in both registries.
    void UnregisterEvent(const std::string& eventName, const EventRecipient* recipient);
    // Removes every handler of the recipient. Entries stay, even when empty.
    void UnregisterEventRecipient(const EventRecipient* recipient);

    // From shut-down on, destroyed recipients leave the registries as they are: their handlers are only
    // retired, never to be called again. The core module sets this when it shuts down; the next Startup
    // clears it.
    void MarkShuttingDown() { m_isShuttingDown = true; }
    bool IsShuttingDown() const { return m_isShuttingDown; }

    // The alias's expansion; the name includes its '$'.
    bool GetAliasValue(const std::string& aliasName, std::string& out) const;

    // Lists the commands whose lower-cased names begin with (prefixOnly) or contain the lower-cased
    // substring (every command for an empty one), sorted by lower-cased name, with their descriptions
    // when asked. Returns their number. Help and the console's completion use it.
    int GetRegisteredCommandNames(std::vector<std::string>& names, bool prefixOnly, const std::string& substring,
                                  std::vector<std::string>* descriptions) const;

    // "" stops tracking; "all" or "*" tracks every event; any other text tracks the events whose
    // lower-cased names contain it. A new text forgets what was tracked so far.
    void SetEventTrackingSubstring(const std::string& substring);
    bool IsEventTrackingEnabled() const { return m_isTrackingEnabled; }
    const std::string& GetEventTrackingSubstring() const { return m_trackingSubstring; }
    RecentlyFiredEventsOverlay BuildRecentlyFiredEventsOverlay() const;

    // Where the current frame number comes from (the core module's time system); frame 0 without one.
    void SetTimeSystem(const VornTimeSystem* timeSystem) { m_timeSystem = timeSystem; }

private:
    enum ProcessWideInstanceTag
    {
        PROCESS_WIDE_INSTANCE
    };
    explicit VornEventSystem(ProcessWideInstanceTag);

    struct ConsoleCommand
    {
        const char* name;
        bool isDeveloperFeature;
        const char* description;
        void (VornEventSystem::*handler)(NamedProperties& args);
    };
    static const ConsoleCommand CONSOLE_COMMANDS[];

    // Ordered by the names alone, ignoring case, so the overlay lists events alphabetically.
    struct CompareNamesIgnoringCase
    {
        bool operator()(const HashedCaseInsensitiveString& a, const HashedCaseInsensitiveString& b) const;
    };

    class DispatchScope;

    // Where a recipient's handlers are, in the order it registered them: the entry and the record.
    template <typename Entry, typename Handler> using HandlerPlaces = std::vector<std::pair<Entry*, Handler*>>;
    struct RecipientHandlers
    {
        HandlerPlaces<EventRegistryEntry, RegisteredEventHandlerBase> handlers;
        HandlerPlaces<MutableEventRegistryEntry, RegisteredMutableEventHandlerBase> mutableHandlers;
    };

    static bool IsRegistrableEventName(const std::string& eventName, const char* emptyNameMessage);
    template <typename Entry, typename Handler>
    static bool HasHandlerFor(const HandlerPlaces<Entry, Handler>& places, const Entry* entry)
    {
        for (const auto& place : places) {
            if (place.first == entry) {
                return true;
            }
        }
        return false;
    }

    int DispatchMutableEvent(const EventHandlerList<RegisteredMutableEventHandlerBase>& handlers, NamedProperties& args,
                             const std::string& eventName);
    int DispatchEvent(const EventHandlerList<RegisteredEventHandlerBase>& handlers, NamedProperties& args);
    template <typename Handler> bool IsStillRegistered(const Handler* handler) const;
    // Retires the handler of each place (the first one of the entry alone when one is given) and takes the
    // places out.
    template <typename Entry, typename Handler>
    void RemoveHandlers(HandlerPlaces<Entry, Handler>& places, const Entry* onlyEntry,
                        EventHandlerList<Handler>& retired);
    template <typename Entry, typename Handler>
    void RetireHandler(Entry& entry, Handler* handler, EventHandlerList<Handler>& retired);
    // Takes the entry's retired records out of its list (aside, while a dispatch runs).
    template <typename Entry, typename Handler>
    void DropRetiredHandlers(Entry& entry, EventHandlerList<Handler>& retired);

    void TrackFiredEvent(const HashedCaseInsensitiveString& eventName, int handlerCount);
    int GetCurrentFrameNumber() const;
    void AppendTrackedEventLines(RecentlyFiredEventsOverlay& overlay, bool handled, int& lineIndex) const;

    void OnTrackEvents(NamedProperties& args);
    void OnHelp(NamedProperties& args);
    void OnAlias(NamedProperties& args);
    void OnAliases(NamedProperties& args);
    void OnFireEvent(NamedProperties& args);

    std::map<HashedCaseInsensitiveString, EventRegistryEntry> m_registry;
    std::map<HashedCaseInsensitiveString, MutableEventRegistryEntry> m_mutableRegistry;
    std::string m_trackingSubstring;
    bool m_isTrackingEnabled = false;
    bool m_isShuttingDown = false;
    std::map<HashedCaseInsensitiveString, FiredEventRecord, CompareNamesIgnoringCase> m_trackedEvents;
    std::map<HashedCaseInsensitiveString, std::string> m_aliases; // keys keep their '$'
    const VornTimeSystem* m_timeSystem = nullptr;

    // Dispatch works on copies of the handler lists. A record removed meanwhile is retired (kept, never
    // called) until the outermost dispatch ends, so no copy ever points at a deleted record.
    int m_dispatchDepth = 0;
    EventHandlerList<RegisteredEventHandlerBase> m_retiredHandlers;
    EventHandlerList<RegisteredMutableEventHandlerBase> m_retiredMutableHandlers;
    // The copies, one pair per dispatch depth, kept to spare an allocation per firing. A deque, so nested
    // dispatches can add depths without moving the copies that outer dispatches are walking.
    std::deque<std::vector<RegisteredEventHandlerBase*>> m_handlerCopies;
    std::deque<std::vector<RegisteredMutableEventHandlerBase*>> m_mutableHandlerCopies;
    // Every recipient's handlers, so that a recipient leaves without a walk over the whole registry.
    std::unordered_map<const EventRecipient*, RecipientHandlers> m_handlersByRecipient;
};

// Registers with the process-wide event system; see VornEventSystem::RegisterEvent.
template <typename T>
void RegisterEvent(const std::string& eventName, T* recipient, typename RegisteredEventHandler<T>::Handler handler,
                   const std::string& description = "", bool isCommand = false, bool isDeveloperFeature = false)
{
    VornEventSystem::GetInstance().RegisterEvent(eventName, recipient, handler, description, isCommand,
                                                 isDeveloperFeature);
}

template <typename T>
void RegisterMutableEvent(const std::string& eventName, T* recipient,
                          typename RegisteredMutableEventHandler<T>::Handler handler,
                          const std::string& description = "")
{
    VornEventSystem::GetInstance().RegisterMutableEvent(eventName, recipient, handler, description);
}
