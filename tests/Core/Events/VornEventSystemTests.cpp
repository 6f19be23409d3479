/*
 * Tests registering, firing and unregistering events, including handlers that change the
 * registrations of the event being fired. Most tests use the process-wide instance, because only
 * that one is left by recipients as they are destroyed. Listener counts its calls, appends its
 * name to a shared log and can run a callback from inside either handler, which lets a test
 * destroy, unregister, register or fire from within a firing. The log records the exact order in
 * which handlers ran, and FireEvent's return value is checked alongside it.
 */
#include "Core/Diagnostics/VornException.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Properties/NamedProperties.h"

#include "support/ConsoleCapture.h"
#include "support/VornFailure.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Counts its calls and, when asked, does something more from inside the handler.
class Listener : public EventRecipient
{
public:
    // With no log given, calls are only counted.
    explicit Listener(std::vector<std::string>* log = nullptr, std::string name = "") : m_log(log), m_name(name) {}

    void OnEvent(NamedProperties& args)
    {
        ++m_calls;
        if (m_log) {
            m_log->push_back(m_name);
        }
        if (m_onCall) {
            m_onCall(args);
        }
    }

    // A mutable handler is given the event name as it was fired and a handler count, and both are
    // kept for the tests to compare.
    void OnMutableEvent(NamedProperties& /*args*/, const std::string& eventName, int handlerCount)
    {
        m_mutableCalls.emplace_back(eventName, handlerCount);
        if (m_log) {
            m_log->push_back(m_name + " (mutable)");
        }
        if (m_onCall) {
            // The callback receives EmptyNamedProperties here, not the fired arguments.
            m_onCall(EmptyNamedProperties);
        }
    }

    std::vector<std::string>* m_log;
    std::string m_name;
    int m_calls = 0;
    std::vector<std::pair<std::string, int>> m_mutableCalls;
    std::function<void(NamedProperties&)> m_onCall;
};

// The process-wide event system: the only one that destroyed recipients leave.
VornEventSystem& Events()
{
    return VornEventSystem::GetInstance();
}

void Listen(const std::string& eventName, Listener& listener)
{
    Events().RegisterEvent(eventName, &listener, &Listener::OnEvent);
}

void ListenMutable(const std::string& eventName, Listener& listener)
{
    Events().RegisterMutableEvent(eventName, &listener, &Listener::OnMutableEvent);
}

int Fire(const std::string& eventName)
{
    // Every call passes a fresh argument set, and the function returns what FireEvent reports.
    NamedProperties args;
    return Events().FireEvent(eventName, args);
}

} // namespace

TEST(RegisterEvent, NamesIgnoreCaseAndARecipientRegistersOncePerEvent)
{
    Listener listener;
    Listen("LoadGame", listener);
    EXPECT_EQ(Fire("LOADGAME"), 1);
    EXPECT_EQ(listener.m_calls, 1);

    // Registering the same recipient again under a differently cased name adds nothing, so one
    // firing still calls it once.
    Listen("loadgame", listener);
    EXPECT_EQ(Fire("LoadGame"), 1);
    EXPECT_EQ(listener.m_calls, 2);
}

TEST(RegisterEvent, FreeFunctionRegistersWithTheProcessWideSystem)
{
    Listener listener;
    RegisterEvent("Test.FreeRegistration", &listener, &Listener::OnEvent);
    EXPECT_EQ(Fire("test.freeregistration"), 1);
    // Once the process-wide instance exists, GetInstanceIfAlive returns the same object that
    // GetInstance does.
    EXPECT_EQ(VornEventSystem::GetInstanceIfAlive(), &VornEventSystem::GetInstance());
}

TEST(RegisterEvent, EmptyNameIsAFailedCheck)
{
    Listener listener;
    VornEventSystem events;
    VornException plain = CatchVornFailure([&] { events.RegisterEvent("", &listener, &Listener::OnEvent); });
    EXPECT_EQ(plain.m_caption, "Event Registration Error");
    EXPECT_EQ(plain.m_message, "EventName was empty for RegisterEvent()\n"
                               "VORN_ASSERT or VORN_VALIDATE failed; condition \"!eventName.empty()\" was not true.");
    // rfind at position 0 is a prefix test: the file must begin with "VornEventSystem".
    EXPECT_EQ(std::string(plain.m_file).rfind("VornEventSystem", 0), 0u) << plain.m_file;

    VornException mutableOne =
        CatchVornFailure([&] { events.RegisterMutableEvent("", &listener, &Listener::OnMutableEvent); });
    EXPECT_EQ(mutableOne.m_message.rfind("EventName was empty for RegisterMutableEvent()\n", 0), 0u);
}

TEST(RegisterEvent, DollarNamesAreRefusedWithARedLineAndRegisterNothing)
{
    ConsoleCapture console;
    Listener listener;
    VornEventSystem events;
    // A '$' name is refused even when it is flagged as a command, so nothing is registered under
    // it.
    events.RegisterEvent("$x", &listener, &Listener::OnEvent, "an alias name", true);
    events.RegisterMutableEvent("$y", &listener, &Listener::OnMutableEvent);

    ASSERT_EQ(console.lines.size(), 2u);
    EXPECT_EQ(console.lines[0].text,
              "ERROR registering event/command \"$x\": event/command names cannot begin with a $ "
              "(reserved for alias names)\n");
    EXPECT_EQ(console.lines[0].color.r, 255);
    EXPECT_EQ(console.lines[0].color.g, 0);
    EXPECT_EQ(console.lines[1].text,
              "ERROR registering event/command \"$y\": event/command names cannot begin with a $ "
              "(reserved for alias names)\n");
    NamedProperties args;
    EXPECT_EQ(events.FireEvent("$x", args), 0);
    EXPECT_EQ(events.FireEvent("$y", args), 0);
    EXPECT_EQ(listener.m_calls + static_cast<int>(listener.m_mutableCalls.size()), 0);
    std::vector<std::string> names;
    EXPECT_EQ(events.GetRegisteredCommandNames(names, false, "", nullptr), 0);
}

TEST(RegisterEvent, CommandFlagOnlyEverSetsAndOnlyNonEmptyDescriptionsReplace)
{
    Listener first, second, third;
    VornEventSystem events;
    events.RegisterEvent("Test.Command", &first, &Listener::OnEvent, "first description", true, true);
    // A plain registration does not clear the command flag or the description set by the first
    // one.
    events.RegisterEvent("Test.Command", &second, &Listener::OnEvent); // a plain registration
    std::vector<std::string> names, descriptions;
    events.GetRegisteredCommandNames(names, false, "", &descriptions);
    EXPECT_EQ(names, std::vector<std::string>{"Test.Command"});
    EXPECT_EQ(descriptions, std::vector<std::string>{"first description"});

    events.RegisterEvent("Test.Command", &third, &Listener::OnEvent, "third description");
    // A recipient that is already registered is ignored as a whole, so its description does not
    // replace "third description".
    events.RegisterEvent("Test.Command", &first, &Listener::OnEvent, "ignored: a repeated recipient");
    events.GetRegisteredCommandNames(names, false, "", &descriptions);
    EXPECT_EQ(descriptions, std::vector<std::string>{"third description"});
    NamedProperties args;
    // The repeated registration added no call, so three distinct recipients are called.
    EXPECT_EQ(events.FireEvent("Test.Command", args), 3);
}

TEST(FireEvent, UnknownEventCallsNobody)
{
    EXPECT_EQ(Fire("Test.NobodyListens"), 0);
}

TEST(FireEvent, HandlersShareTheArgumentsInRegistrationOrder)
{
    std::vector<std::string> log;
    Listener first(&log, "first"), second(&log, "second");
    first.m_onCall = [](NamedProperties& args) { args.Set("Seen", std::string("first")); };
    std::string seenBySecond;
    second.m_onCall = [&](NamedProperties& args) {
        args.Get("Seen", seenBySecond);
        args.Set("Seen", std::string("second"));
    };
    Listen("Test.Shared", first);
    Listen("Test.Shared", second);

    NamedProperties args;
    // The handlers share the caller's argument set in registration order, so the second sees the
    // first's change and the caller sees the last one.
    EXPECT_EQ(Events().FireEvent("Test.Shared", args), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(seenBySecond, "first");
    std::string seenByCaller;
    args.Get("Seen", seenByCaller);
    EXPECT_EQ(seenByCaller, "second");
}

TEST(FireEventWithCopy, LeavesTheCallersArgumentsAlone)
{
    Listener listener;
    listener.m_onCall = [](NamedProperties& args) { args.Set("Value", 2); };
    Listen("Test.WithCopy", listener);
    NamedProperties args;
    args.Set("Value", 1);
    // The handler changes only a copy, so the caller's value stays at 1.
    EXPECT_EQ(Events().FireEventWithCopy("Test.WithCopy", args), 1);
    int value = 0;
    args.Get("Value", value);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(listener.m_calls, 1);
}

TEST(FireEvent, MutableHandlersRunFirstAndLearnTheNameAndTheirNumber)
{
    std::vector<std::string> log;
    Listener widgetA(&log, "A"), widgetB(&log, "B"), plain(&log, "plain");
    ListenMutable("Test.Mutable", widgetA);
    ListenMutable("Test.Mutable", widgetB);
    // The name is matched ignoring case, yet handlers are given it as fired. With only mutable
    // handlers registered, the count returned and passed to each of them is 2.
    EXPECT_EQ(Fire("TEST.MUTABLE"), 2);
    EXPECT_EQ(widgetA.m_mutableCalls, (std::vector<std::pair<std::string, int>>{{"TEST.MUTABLE", 2}}));

    Listen("Test.Mutable", plain);
    log.clear();
    EXPECT_EQ(Fire("Test.Mutable"), 1); // the plain handlers' number wins
    // Mutable handlers run before the plain one.
    EXPECT_EQ(log, (std::vector<std::string>{"A (mutable)", "B (mutable)", "plain"}));
}

TEST(FireEvent, EmptiedEntryCountsZeroButMutableHandlersStillRun)
{
    Listener widgetA, widgetB;
    ListenMutable("Test.Emptied", widgetA);
    ListenMutable("Test.Emptied", widgetB);
    {
        Listener shortLived;
        Listen("Test.Emptied", shortLived);
    }
    // The plain entry lost its only recipient, so the count is 0, yet both mutable handlers still
    // ran.
    EXPECT_EQ(Fire("Test.Emptied"), 0);
    EXPECT_EQ(widgetA.m_mutableCalls.size(), 1u);
    EXPECT_EQ(widgetB.m_mutableCalls.size(), 1u);
}

TEST(EventRecipient, DestroyedRecipientLeavesEveryEvent)
{
    Listener survivor;
    Listen("Test.Gone.One", survivor);
    {
        Listener doomed;
        Listen("Test.Gone.One", doomed);
        Listen("Test.Gone.Two", doomed);
        ListenMutable("Test.Gone.Three", doomed);
    }
    // Destroying a recipient removes it from every event, mutable ones included, while the
    // survivor stays registered.
    EXPECT_EQ(Fire("Test.Gone.One"), 1);
    EXPECT_EQ(Fire("Test.Gone.Two"), 0);
    EXPECT_EQ(Fire("Test.Gone.Three"), 0);
    EXPECT_EQ(survivor.m_calls, 1);
}

TEST(UnregisterEvent, RemovesTheRecipientFromThatEventOnly)
{
    Listener listener;
    Listen("Test.Unregister.A", listener);
    Listen("Test.Unregister.B", listener);
    ListenMutable("Test.Unregister.A", listener);
    // The name is matched ignoring case. Both the plain and the mutable registration for this
    // event go, while event B keeps its registration.
    Events().UnregisterEvent("test.unregister.a", &listener);
    EXPECT_EQ(Fire("Test.Unregister.A"), 0);
    EXPECT_EQ(Fire("Test.Unregister.B"), 1);
    EXPECT_TRUE(listener.m_mutableCalls.empty());
}

// Records leave a long list lazily: what is left keeps its order and its count, and a recipient that left
// may register again.
TEST(UnregisterEvent, RecipientsLeavingALongListLeaveTheRestInOrder)
{
    std::vector<std::string> log;
    std::vector<std::unique_ptr<Listener>> listeners;
    for (int index = 0; index < 20; ++index) {
        listeners.push_back(std::make_unique<Listener>(&log, std::to_string(index)));
        Listen("Test.Long", *listeners.back());
        ListenMutable("Test.Long", *listeners.back());
    }
    for (int index = 1; index < 20; index += 2) {
        // The odd-numbered listeners are destroyed, and listener 0 is then unregistered and
        // registered again as a plain recipient only, which puts it last.
        listeners[index].reset();
    }
    Events().UnregisterEvent("Test.Long", listeners[0].get());
    Listen("Test.Long", *listeners[0]);
    log.clear();

    // The nine surviving even listeners from 2 to 18 plus listener 0 make ten plain calls.
    EXPECT_EQ(Fire("Test.Long"), 10);

    std::vector<std::string> expected;
    for (int index = 2; index < 20; index += 2) {
        expected.push_back(std::to_string(index) + " (mutable)");
    }
    for (int index = 2; index < 20; index += 2) {
        expected.push_back(std::to_string(index));
    }
    expected.push_back("0");
    EXPECT_EQ(log, expected);
    // The mutable handlers are told 9, the number of mutable recipients that remain.
    EXPECT_EQ(listeners[2]->m_mutableCalls.back().second, 9);
}

// Handlers that change the registrations of the event being fired.

TEST(FireEvent, RecipientDestroyedByAnEarlierHandlerIsNotCalled)
{
    std::vector<std::string> log;
    Listener first(&log, "first"), last(&log, "last");
    auto doomed = std::make_unique<Listener>(&log, "doomed");
    first.m_onCall = [&](NamedProperties&) { doomed.reset(); };
    Listen("Test.Dispatch.Destroy", first);
    Listen("Test.Dispatch.Destroy", *doomed);
    Listen("Test.Dispatch.Destroy", last);

    // The recipient destroyed by the first handler is skipped; the other two are called and
    // counted.
    EXPECT_EQ(Fire("Test.Dispatch.Destroy"), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "last"}));
    EXPECT_EQ(Fire("Test.Dispatch.Destroy"), 2);
}

TEST(FireEvent, MutableHandlerDestroyingALaterWidgetOfTheSameEventSkipsIt)
{
    std::vector<std::string> log;
    Listener widget(&log, "widget"), last(&log, "last");
    auto doomed = std::make_unique<Listener>(&log, "doomed");
    widget.m_onCall = [&](NamedProperties&) { doomed.reset(); };
    ListenMutable("Test.Dispatch.MutableDestroy", widget);
    ListenMutable("Test.Dispatch.MutableDestroy", *doomed);
    ListenMutable("Test.Dispatch.MutableDestroy", last);

    EXPECT_EQ(Fire("Test.Dispatch.MutableDestroy"), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"widget (mutable)", "last (mutable)"}));
    // The handlers were told the number the firing began with.
    EXPECT_EQ(last.m_mutableCalls, (std::vector<std::pair<std::string, int>>{{"Test.Dispatch.MutableDestroy", 3}}));
}

TEST(FireEvent, HandlerMayDestroyItsOwnRecipient)
{
    std::vector<std::string> log;
    auto selfDestroying = std::make_unique<Listener>(&log, "self");
    Listener last(&log, "last");
    selfDestroying->m_onCall = [&](NamedProperties&) { selfDestroying.reset(); };
    Listen("Test.Dispatch.Self", *selfDestroying);
    Listen("Test.Dispatch.Self", last);
    // The handler may destroy its own recipient, and later handlers still run; on the next firing
    // only the other one is left.
    EXPECT_EQ(Fire("Test.Dispatch.Self"), 2);
    EXPECT_EQ(Fire("Test.Dispatch.Self"), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"self", "last", "last"}));
}

TEST(FireEvent, HandlerUnregisteringItselfAndALaterHandler)
{
    std::vector<std::string> log;
    Listener first(&log, "first"), second(&log, "second"), third(&log, "third");
    first.m_onCall = [&](NamedProperties&) {
        Events().UnregisterEvent("Test.Dispatch.Unregister", &first);
        Events().UnregisterEvent("Test.Dispatch.Unregister", &second);
    };
    Listen("Test.Dispatch.Unregister", first);
    Listen("Test.Dispatch.Unregister", second);
    Listen("Test.Dispatch.Unregister", third);

    // The unregistered second handler is skipped in this same firing, and the next firing calls
    // only the third.
    EXPECT_EQ(Fire("Test.Dispatch.Unregister"), 2);
    EXPECT_EQ(Fire("Test.Dispatch.Unregister"), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third", "third"}));
}

TEST(FireEvent, HandlersRegisteredDuringAFiringWaitForTheNextOne)
{
    std::vector<std::string> log;
    Listener first(&log, "first"), newcomer(&log, "newcomer");
    first.m_onCall = [&](NamedProperties&) { Listen("Test.Dispatch.Register", newcomer); };
    Listen("Test.Dispatch.Register", first);

    // The newcomer is added during the firing but is first called on the next firing.
    EXPECT_EQ(Fire("Test.Dispatch.Register"), 1);
    EXPECT_EQ(Fire("Test.Dispatch.Register"), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "newcomer"}));
}

TEST(FireEvent, NestedFiringThatDestroysALaterRecipientOfTheOuterEvent)
{
    std::vector<std::string> log;
    Listener outerFirst(&log, "outer first"), innerHandler(&log, "inner");
    auto outerLast = std::make_unique<Listener>(&log, "outer last");
    outerFirst.m_onCall = [&](NamedProperties&) { EXPECT_EQ(Fire("Test.Nested.Inner"), 1); };
    innerHandler.m_onCall = [&](NamedProperties&) { outerLast.reset(); };
    Listen("Test.Nested.Outer", outerFirst);
    Listen("Test.Nested.Outer", *outerLast);
    Listen("Test.Nested.Inner", innerHandler);

    // The inner firing destroys the outer event's later recipient before its turn comes, so the
    // outer firing calls and counts only one.
    EXPECT_EQ(Fire("Test.Nested.Outer"), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer first", "inner"}));
}

TEST(FireEvent, EventMayFireItselfFromItsOwnHandler)
{
    std::vector<std::string> log;
    Listener recursive(&log, "recursive"), other(&log, "other");
    int depth = 0;
    recursive.m_onCall = [&](NamedProperties&) {
        if (++depth < 3) {
            EXPECT_EQ(Fire("Test.Nested.Self"), 2);
        }
    };
    Listen("Test.Nested.Self", recursive);
    Listen("Test.Nested.Self", other);

    EXPECT_EQ(Fire("Test.Nested.Self"), 2);
    // Each inner firing finishes before the outer one moves on. The recursive handler therefore
    // logs three times before "other" logs three times, and every firing counts both handlers.
    EXPECT_EQ(log, (std::vector<std::string>{"recursive", "recursive", "recursive", "other", "other", "other"}));
}

TEST(VornEventSystem, AfterShutdownBeginsDepartedRecipientsAreNeverCalled)
{
    Listener departed, staying;
    VornEventSystem events;
    events.RegisterEvent("Test.Shutdown", &departed, &Listener::OnEvent);
    events.RegisterEvent("Test.Shutdown", &staying, &Listener::OnEvent);
    // A separate instance is shut down directly so that its handling of departing recipients can
    // be tested.
    events.Shutdown();
    EXPECT_TRUE(events.IsShuttingDown());

    events.UnregisterEventRecipient(&departed); // what the destructor of a recipient does
    NamedProperties args;
    EXPECT_EQ(events.FireEvent("Test.Shutdown", args), 1);
    EXPECT_EQ(departed.m_calls, 0);
    EXPECT_EQ(staying.m_calls, 1);

    // A new recipient at a departed one's address is a recipient like any other.
    events.RegisterEvent("Test.Shutdown.Later", &departed, &Listener::OnEvent);
    EXPECT_EQ(events.FireEvent("Test.Shutdown.Later", args), 1);
    EXPECT_EQ(departed.m_calls, 1);
}

TEST(VornEventSystem, SeparateInstancesAreNotTheProcessWideOne)
{
    // The process-wide instance is created first, so GetInstanceIfAlive has an instance to return.
    VornEventSystem::GetInstance();
    VornEventSystem events;
    EXPECT_NE(VornEventSystem::GetInstanceIfAlive(), &events);
    // A freshly built instance is not shutting down.
    EXPECT_FALSE(events.IsShuttingDown());
}
