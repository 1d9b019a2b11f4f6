#pragma once

#include "base/Delegate.h"
#include "base/Dictionary.h"
#include "base/Immortal.h"
#include "base/Symbol.h"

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
    /// An open table with its names inline, since every broadcast looks its name up.
    class Table {
    public:
        bool Has(const Symbol& eventType) const { return Lookup(eventType) != nullptr; }

        template <class Handler>
        void Add(Symbol eventType, const Handler& handler) {
            if (!handler) return;
            const Ref<Listeners> listeners = OnListenerAdding(eventType, typeid(Handler), &Make<Handler>);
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
            const Entry* entry = Lookup(eventType);
            if (!entry) return nullptr;
            if (entry->signature != &typeid(Handler)) CheckBroadcastSignature(*entry, typeid(Handler));
            return &static_cast<const ListenersOf<Handler>&>(*entry->listeners.Identity()).handlers;
        }

    private:
        struct Listeners : Object {};

        template <class Handler>
        struct ListenersOf final : Listeners {
            Handler handlers;
        };

        /// Empty while `listeners` is null.
        struct Entry {
            Symbol name;
            const std::type_info* signature = nullptr;
            Ref<Listeners> listeners;
        };

        template <class Handler>
        static Ref<Listeners> Make() {
            return New<ListenersOf<Handler>>();
        }

        const Entry* Lookup(const Symbol& eventType) const {
            if (mCount == 0) return nullptr;
            for (size_t at = Home(eventType);; at = (at + 1) & mMask) {
                const Entry& entry = mEntries[at];
                if (!entry.listeners.Identity()) return nullptr;
                if (entry.name.Hash() != eventType.Hash()) continue;
                if (entry.name.Text().data() == eventType.Text().data() || IsSameText(entry.name, eventType))
                    return &entry;
            }
        }
        Entry* Lookup(const Symbol& eventType) { return const_cast<Entry*>(std::as_const(*this).Lookup(eventType)); }

        /// Where the search for a name begins: from the top bits of a multiple of its hash, which mix all of it.
        size_t Home(const Symbol& eventType) const { return (eventType.Hash() * 0x9E3779B97F4A7C15u) >> mShift; }

        /// The slow halves of the checks above, kept apart so that the rest is small enough to inline.
        static bool IsSameText(const Symbol& one, const Symbol& other);
        static void CheckBroadcastSignature(const Entry& entry, const std::type_info& signature);

        Ref<Listeners> OnListenerAdding(Symbol eventType, const std::type_info& signature, Ref<Listeners> (*make)());
        Ref<Listeners> OnListenerRemoving(Symbol eventType, const std::type_info& signature);
        void OnListenerRemoved(Symbol eventType);
        void Grow();

        std::vector<Entry> mEntries;
        size_t mMask = 0;
        int mShift = 63;
        size_t mCount = 0;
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

    /// A listener of a messenger that files its listeners under numbered groups, as `TaskValueMessenger` does.
    template <class Source>
    void Add(const typename Source::Listener& listener, const List<int32_t>& groups) {
        Source::AddListener(listener, groups);
        mRemovals.Add([listener, groups] { Source::RemoveListener(listener, groups); });
    }

    void RemoveAll();

private:
    List<Callback<>> mRemovals;
};
