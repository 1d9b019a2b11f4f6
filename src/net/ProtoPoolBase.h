#pragma once

#include <google/protobuf/message.h>

#include <mutex>
#include <vector>

#include "net/ProtoFactory.h"

/// Names a child message that its pooled parent keeps from use to use:
/// `KeptChild<&T::unsafe_arena_release_x, &T::unsafe_arena_set_allocated_x>`. The runtime's own clearing would free it,
/// and the next record would have to make another. Pooled messages are made on the heap, never on an arena, so the
/// child is handed out and back as it is, without the runtime's checks for a message that lives on another arena.
template <auto Release, auto Adopt>
struct KeptChild {
    template <class Parent, class ClearParent>
    static void ClearAround(Parent& parent, const ClearParent& clearParent) {
        auto* const child = (parent.*Release)();
        clearParent();
        if (child) child->Clear();
        (parent.*Adopt)(child);
    }
};

template <class T, class... KeptChildren>
class ProtoPoolBase final : public IProtoPool {
public:
    static constexpr size_t POOL_SIZE_LIMIT = 1000;

    std::unique_ptr<ProtoMessage> Get() override {
        if (mSpare) return std::move(mSpare);
        const std::lock_guard lock(mMutex);
        if (mIdle.empty()) return std::make_unique<T>();
        std::unique_ptr<ProtoMessage> message = std::move(mIdle.back());
        mIdle.pop_back();
        return message;
    }

    void Recycle(std::unique_ptr<ProtoMessage> message) override {
        if (message && Holds(*message)) Keep(std::move(message));
    }

    void ClearData(ProtoMessage& message) override {
        if (Holds(message)) ClearNetData<KeptChildren...>(static_cast<T&>(message));
    }

    void Dispose() override {
        mSpare.reset();
        const std::lock_guard lock(mMutex);
        mIdle.clear();
    }

    /// Does what `reader(*ProtoFactory::Read<T>(body))` does, for the records that come by the thousand: where the
    /// type's registered pool is one of these, its spare is lent in place, without handing it over and back.
    template <class Reader>
    [[gnu::always_inline]] static void Read(ByteView body, const Reader& reader) {
        ProtoPoolBase* const pool = Registered();
        // A record of the same type read while the spare is out goes by the registry.
        T* const spare = pool ? static_cast<T*>(pool->mSpare.release()) : nullptr;
        if (!spare) return ReadByTheRegistry(body, reader);
        try {
            MergeMessage(*spare, body);
            reader(*spare);
        } catch (...) {
            GiveBack(spare);
            throw;
        }
        GiveBack(spare);
    }

    /// `Read` with a reader that is known when compiling, as a plain function: the handler of a record. On a cache
    /// line of its own, as the rest of the record road's hot functions.
    template <auto Reader>
    [[gnu::aligned(64)]] static void ReadWith(ByteView body) {
        Read(body, [](const T& message) { Reader(message); });
    }

private:
    /// Kept apart, so that the frequent path stays small enough to be taken in line.
    template <class Reader>
    [[gnu::noinline]] static void ReadByTheRegistry(ByteView body, const Reader& reader) {
        reader(*ProtoFactory::Read<T>(body));
    }

    /// Gives a lent spare back as `Recycle` would. The reader may have changed the pools, so the pool is asked for
    /// again.
    [[gnu::always_inline]] static void GiveBack(T* message) {
        ProtoPoolBase* const pool = Registered();
        if (!pool) {
            ProtoFactory::Recycle(ProtoFactory::Lease<ProtoMessage>(message));
        } else if (!pool->mSpare) {
            ClearNetData<KeptChildren...>(*message);
            pool->mSpare.reset(message);
        } else {
            pool->Keep(std::unique_ptr<ProtoMessage>(message));
        }
    }

    /// The type's pool, when it is one of these. The one found stands until the registry changes.
    static ProtoPoolBase* Registered() {
        if (sFoundAt != ProtoFactory::sChanges) [[unlikely]]
            Find();
        return sFound;
    }

    [[gnu::noinline]] static void Find() {
        IProtoPool* const pool = ProtoFactory::PoolOf(typeid(T));
        sFound = pool && typeid(*pool) == typeid(ProtoPoolBase) ? static_cast<ProtoPoolBase*>(pool) : nullptr;
        sFoundAt = ProtoFactory::sChanges;
    }

    /// A message of the pool's type.
    void Keep(std::unique_ptr<ProtoMessage> message) {
        ClearNetData<KeptChildren...>(static_cast<T&>(*message));
        // The spare is the one handed out next, so the idle ones still go back in the order they came.
        std::unique_ptr<ProtoMessage> previous = std::exchange(mSpare, std::move(message));
        if (!previous) return;
        const std::lock_guard lock(mMutex);
        if (mIdle.size() + 1 < POOL_SIZE_LIMIT) mIdle.push_back(std::move(previous));
    }

    template <class Message>
    static bool Holds(const Message& message) {
        return typeid(message) == typeid(T);
    }

    template <class First = void, class... Rest>
    static void ClearNetData(T& message) {
        if constexpr (std::is_void_v<First>)
            message.Clear();
        else
            First::ClearAround(message, [&] { ClearNetData<Rest...>(message); });
    }

    /// The message given back last, which the next record nearly always takes: it costs no lock, nor any other
    /// fence, since messages are read on the main thread alone (the lock keeps the idle list whole all the same).
    std::unique_ptr<ProtoMessage> mSpare;
    std::mutex mMutex;
    std::vector<std::unique_ptr<ProtoMessage>> mIdle;

    static constinit inline ProtoPoolBase* sFound = nullptr;
    /// The registry's count of changes when `sFound` was found; at first one that it never shows.
    static constinit inline uint64_t sFoundAt = UINT64_MAX;
};
