#pragma once

#include "base/Delegate.h"
#include "base/Dictionary.h"
#include "base/Immortal.h"
#include "base/Symbol.h"
#include "core/MessengerKeyDefine.h"

enum class MessengerMode { DONT_REQUIRE_LISTENER, REQUIRE_LISTENER };

/// The two listener tables that every `Messenger` shares, and the checks on them.
class MessengerInternal {
public:
    class ListenerException : public Error {
        using Error::Error;
    };
    class BroadcastException : public Error {
        using Error::Error;
    };

    static constexpr MessengerMode DEFAULT_MODE = MessengerMode::DONT_REQUIRE_LISTENER;

    /// From event name to listeners, all of one signature. A name is present exactly while it has listeners.
    class Table {
    public:
        bool Has(Symbol eventType) const { return mEvents.ContainsKey(eventType); }

        template <class Handler>
        void Add(Symbol eventType, const Handler& handler) {
            if (!handler) return;
            Ref<Listeners>& listeners = OnListenerAdding(eventType, typeid(Handler));
            if (!listeners) listeners = New<ListenersOf<Handler>>();
            static_cast<ListenersOf<Handler>&>(*listeners).handlers += handler;
        }

        template <class Handler>
        void Remove(Symbol eventType, const Handler& handler) {
            const Ref<Listeners> listeners = OnListenerRemoving(eventType, typeid(Handler));
            if (!(static_cast<ListenersOf<Handler>&>(*listeners).handlers -= handler)) OnListenerRemoved(eventType);
        }

        /// Null when nobody listens.
        template <class Handler>
        const Handler* Find(const Symbol& eventType) const {
            const Ref<Listeners>* found = mEvents.Find(eventType);
            if (!found) return nullptr;
            const auto& listeners = static_cast<const Listeners&>(*found->Identity());
            if (listeners.signature != typeid(Handler)) throw CreateBroadcastSignatureException(eventType);
            return &static_cast<const ListenersOf<Handler>&>(listeners).handlers;
        }

    private:
        struct Listeners : Object {
            explicit Listeners(const std::type_info& type) : signature(type) {}
            const std::type_info& signature;
        };

        template <class Handler>
        struct ListenersOf final : Listeners {
            ListenersOf() : Listeners(typeid(Handler)) {}
            Handler handlers;
        };

        Ref<Listeners>& OnListenerAdding(Symbol eventType, const std::type_info& signature);
        Ref<Listeners> OnListenerRemoving(Symbol eventType, const std::type_info& signature);
        void OnListenerRemoved(Symbol eventType);

        Dictionary<Symbol, Ref<Listeners>> mEvents;
    };

    static Table& eventTable() { return Immortal<Table>(); }
    static Table& luaEventTable() { return Immortal<Table, MessengerInternal>(); }

    static void OnBroadcasting(Symbol eventType, MessengerMode mode);
    static BroadcastException CreateBroadcastSignatureException(Symbol eventType);
};

/// The event bus, for events that carry `Args`. Broadcaster and listeners must name exactly the same types: text is
/// `std::string`, and an object is its `Ref`. A broadcast is a plain call: errors of listeners reach the broadcaster.
template <class... Args>
class Messenger {
public:
    using Handler = Callback<Args...>;
    /// A script's listener, which is told the event's name first and runs after the compiled ones.
    using LuaHandler = Callback<std::string_view, Args...>;

    static void AddListener(Symbol eventType, const Handler& handler) {
        MessengerInternal::eventTable().Add(eventType, handler);
    }
    static void AddLuaListener(Symbol eventType, const LuaHandler& handler) {
        MessengerInternal::luaEventTable().Add(eventType, handler);
    }

    /// Throws when the event has no listeners at all.
    static void RemoveListener(Symbol eventType, const Handler& handler) {
        MessengerInternal::eventTable().Remove(eventType, handler);
    }
    static void RemoveLuaListener(Symbol eventType, const LuaHandler& handler) {
        MessengerInternal::luaEventTable().Remove(eventType, handler);
    }

    static void Broadcast(const Symbol& eventType, Passed<Args>... args,
                          MessengerMode mode = MessengerInternal::DEFAULT_MODE) {
        if (mode != MessengerMode::DONT_REQUIRE_LISTENER) MessengerInternal::OnBroadcasting(eventType, mode);
        if (const auto* handlers = MessengerInternal::eventTable().Find<Handler>(eventType)) (*handlers)(args...);
        if (const auto* handlers = MessengerInternal::luaEventTable().Find<LuaHandler>(eventType))
            (*handlers)(eventType.Text(), args...);
    }
};

/// The listeners of one owner, so that they are named once and removed together.
class Subscriptions {
public:
    template <class... Args>
    void Add(Symbol eventType, const std::type_identity_t<Callback<Args...>>& handler) {
        Messenger<Args...>::AddListener(eventType, handler);
        mRemovals.Add([eventType, handler] { Messenger<Args...>::RemoveListener(eventType, handler); });
    }

    void RemoveAll();

private:
    List<Callback<>> mRemovals;
};
