/*
 * Pins down the rules of the static Messenger: which listeners a running broadcast reaches, when a
 * name is bound to one signature, and how names are found while others are removed. Listeners are
 * kept per name and matched by the identity of their Callback, so the same object, or a copy of
 * it, must be used to remove one. Subscriptions is tested as the holder that gathers listeners of
 * different messengers and removes them in one call.
 */
#include "core/Messenger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tasks/TaskValueMessenger.h"

using testing::HasSubstr;
using testing::ThrowsMessage;
using BroadcastException = MessengerInternal::BroadcastException;
using ListenerException = MessengerInternal::ListenerException;

TEST(Messenger, RunsTheListItBeganWithAndThenTheScripts) {
    std::string heard;
    const Callback<int32_t> second = [&](int32_t value) { heard += Format("second{0} ", value); };
    // Captures itself by reference in order to unregister itself, so the variable has to outlive
    // the broadcasts.
    const Callback<int32_t> first = [&](int32_t) {
        Messenger<int32_t>::RemoveListener("Event", first);
        Messenger<int32_t>::RemoveListener("Event", second);
        Messenger<int32_t>::AddLuaListener("Event",
                                           [&](std::string_view name, int32_t) { heard += Format("{0} ", name); });
    };
    // The loop registers copies, and the originals still remove them. second is added twice and is
    // therefore called twice.
    for (const auto& listener : {first, second, second}) Messenger<int32_t>::AddListener("Event", listener);

    // first changes the list while it runs, yet both calls of second still happen, because the
    // broadcast goes on with the list it started with. The script listener added meanwhile runs at
    // the end and receives the event name as its first argument.
    Messenger<int32_t>::Broadcast("Event", 1);
    // first is gone and one of the two registrations of second was removed, so second is heard
    // once, then the script.
    Messenger<int32_t>::Broadcast("Event", 2);
    EXPECT_EQ(heard, "second1 second1 Event second2 Event ");
}

TEST(Messenger, HoldsOneSignatureForANameWhileItHasListeners) {
    const Callback<> plain = [] {};
    const Callback<int32_t> numbered = [](int32_t) {};
    Messenger<>::AddListener("Event", plain);
    EXPECT_THAT(
        [&] { Messenger<int32_t>::AddListener("Event", numbered); },
        ThrowsMessage<ListenerException>(HasSubstr("add listener with inconsistent signature for event type Event")));
    EXPECT_THROW(Messenger<int32_t>::RemoveListener("Event", numbered), ListenerException);
    EXPECT_THROW(Messenger<int32_t>::Broadcast("Event", 1), BroadcastException);
    // A different lambda with the same signature matches no listener. The call does nothing and
    // does not throw, and the broadcast below proves plain is still registered.
    Messenger<>::RemoveListener("Event", [] {});
    Messenger<>::Broadcast("Event", MessengerMode::REQUIRE_LISTENER);

    // Removing the last listener forgets the name. After that a second removal throws, a broadcast
    // that requires a listener throws, and the name is free for another signature.
    Messenger<>::RemoveListener("Event", plain);
    EXPECT_THAT([&] { Messenger<>::RemoveListener("Event", plain); },
                ThrowsMessage<ListenerException>(HasSubstr("doesn't know about this event type")));
    EXPECT_THAT([] { Messenger<>::Broadcast("Event", MessengerMode::REQUIRE_LISTENER); },
                ThrowsMessage<BroadcastException>("Broadcasting message Event but no listener found."));
    Messenger<int32_t>::AddListener("Event", numbered);
}

TEST(Messenger, FindsEveryNameThatKeepsListenersWhileManyComeAndGo) {
    constexpr int32_t kNames = 300;
    std::vector<int32_t> heard(kNames);
    std::vector<Callback<>> listeners;
    for (int32_t name = 0; name < kNames; ++name) {
        // Takes name by value, as each listener must keep its own index after the loop variable
        // has moved on.
        listeners.emplace_back([&heard, name] { ++heard[name]; });
        Messenger<>::AddListener(Format("Many{0}", name), listeners.back());
    }
    // Every third name, from the last down, so that runs of neighbours close up in every order.
    for (int32_t name = kNames - 1; name >= 0; --name)
        if (name % 3 == 1) Messenger<>::RemoveListener(Format("Many{0}", name), listeners[name]);

    for (int32_t name = 0; name < kNames; ++name) {
        const std::string text = Format("Many{0}", name);
        if (name % 3 == 1) {
            // REQUIRE_LISTENER turns a name that cannot be found into an exception instead of a
            // silent broadcast.
            EXPECT_THROW(Messenger<>::Broadcast(text, MessengerMode::REQUIRE_LISTENER), BroadcastException) << text;
        } else {
            Messenger<>::Broadcast(text, MessengerMode::REQUIRE_LISTENER);
            // Removing while walking on means that later names are looked up after still more
            // removals, not just after the first 100.
            Messenger<>::RemoveListener(text, listeners[name]);
        }
        EXPECT_EQ(heard[name], name % 3 == 1 ? 0 : 1) << text;
    }
    EXPECT_THROW(Messenger<>::RemoveListener("Many0", listeners[0]), ListenerException);
}

TEST(Subscriptions, RemovesEveryKindOfListenerTogether) {
    std::string heard;
    Subscriptions subscriptions;
    subscriptions.Add<int32_t>("Held", [&](int32_t value) { heard += Format("event{0} ", value); });
    // One callback serves groups 7 and 8, and it receives the group as its first argument to tell
    // them apart.
    subscriptions.Add<TaskValueMessenger>(
        [&](int32_t group, int32_t number, int32_t value) {
            heard += Format("task{0}.{1}={2} ", group, number, value);
        },
        {7, 8});
    Messenger<int32_t>::Broadcast("Held", 1);
    TaskValueMessenger::Broadcast(8, 2, 3);
    EXPECT_EQ(heard, "event1 task8.2=3 ");

    subscriptions.RemoveAll();
    heard.clear();
    // Both groups are tried, since a removal that handled just one of them would otherwise go
    // unnoticed.
    TaskValueMessenger::Broadcast(7, 1, 5);
    TaskValueMessenger::Broadcast(8, 2, 3);
    EXPECT_THROW(Messenger<int32_t>::Broadcast("Held", 2, MessengerMode::REQUIRE_LISTENER), BroadcastException);
    EXPECT_EQ(heard, "");
    // A second RemoveAll with nothing left to remove must not throw.
    subscriptions.RemoveAll();
}
