#pragma once

#include <google/protobuf/message.h>

#include <mutex>
#include <vector>

#include "net/ProtoFactory.h"

/// Names a child message that its pooled parent keeps from use to use: `KeptChild<&T::release_x, &T::set_allocated_x>`.
/// The runtime's own clearing would free it, and the next record would have to make another.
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
        if (!message || !Holds(*message)) return;
        ClearNetData<KeptChildren...>(static_cast<T&>(*message));
        // The spare is the one handed out next, so the idle ones still go back in the order they came.
        std::unique_ptr<ProtoMessage> previous = std::exchange(mSpare, std::move(message));
        if (!previous) return;
        const std::lock_guard lock(mMutex);
        if (mIdle.size() + 1 < POOL_SIZE_LIMIT) mIdle.push_back(std::move(previous));
    }

    void ClearData(ProtoMessage& message) override {
        if (Holds(message)) ClearNetData<KeptChildren...>(static_cast<T&>(message));
    }

    void Dispose() override {
        mSpare.reset();
        const std::lock_guard lock(mMutex);
        mIdle.clear();
    }

private:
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
};
