#pragma once

#include <tsl/ordered_set.h>

#include <functional>
#include <vector>

#include "base/Dictionary.h"
#include "base/Queue.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"

/// Scene objects of one kind that wait to be used again: the pool that every feature which reuses its objects keeps.
/// `T` is a component, or `SceneObject`. Whoever takes one shows and places it; the pool only hides what comes back,
/// keeps it while there is room, and makes a new one when none waits.
template <class T>
class ScenePool {
public:
    using Make = std::function<Ref<T>()>;

    /// Without `make`, a pool that none waits in has nothing to give. A `limit` below 1 keeps all that come back.
    explicit ScenePool(Make make = nullptr, int32_t limit = 0) : mMake(std::move(make)), mLimit(limit) {}

    int32_t Count() const { return mIdle.Count(); }
    bool Contains(const Ref<T>& item) const { return mWaiting.contains(item.Identity()); }

    /// The one that has waited longest, passing over those destroyed meanwhile; else a new one. It is as it came back.
    Ref<T> Take() {
        while (!mIdle.IsEmpty())
            if (Ref<T> item = Forget(mIdle.Dequeue())) return item;
        return mMake ? mMake() : nullptr;
    }

    /// As `Take`, and shows it: its object becomes active, and a component is enabled.
    Ref<T> TakeShown() {
        const Ref<T> item = Take();
        if (!item) return item;
        ObjectOf(item)->SetActive(true);
        if constexpr (!std::is_same_v<T, SceneObject>) item->SetEnabled(true);
        return item;
    }

    /// The one that came back last, as it is, even when it has been destroyed since; else a new one.
    Ref<T> TakeNewest() {
        if (!mIdle.IsEmpty()) return Forget(mIdle.TakeLast());
        return mMake ? mMake() : nullptr;
    }

    /// Hides it and keeps it if there is room; otherwise its object goes, as it is, at the end of the frame. Giving
    /// back one that waits already does nothing. Gives whether it waits now.
    bool Give(const Ref<T>& item) {
        if (Contains(item)) return true;
        if (IsFull()) return Drop(item);
        ObjectOf(item)->SetActive(false);
        return Keep(item);
    }

    /// As `Give`, but leaves it shown, for one that gets out of sight by other means.
    bool Keep(const Ref<T>& item) {
        if (Contains(item)) return true;
        if (IsFull()) return Drop(item);
        mIdle.Enqueue(item);
        mWaiting.insert(item.Identity());
        return true;
    }

    /// Makes `count` and gives them back, `perFrame` of them a frame.
    Routine Fill(int32_t count, int32_t perFrame) {
        for (int32_t number = 1; number <= count; ++number) {
            if (number % perFrame == 0) co_await NextFrame();
            Give(mMake());
        }
    }

    /// Destroys the ones that have waited longest, until at most `kept` wait.
    void Trim(int32_t kept = 0) {
        while (mIdle.Count() > std::max(kept, 0))
            if (const Ref<T> item = Forget(mIdle.Dequeue())) DestroyLater(ObjectOf(item));
    }

    /// Forgets them all, as they are; for objects that their parent takes with it.
    void Clear() {
        mIdle.Clear();
        mWaiting.clear();
    }

private:
    bool IsFull() const { return mLimit >= 1 && mIdle.Count() >= mLimit; }

    Ref<T> Forget(Ref<T> item) {
        mWaiting.unordered_erase(item.Identity());
        return item;
    }

    static bool Drop(const Ref<T>& item) {
        DestroyLater(ObjectOf(item));
        return false;
    }

    static Ref<SceneObject> ObjectOf(const Ref<T>& item) {
        if constexpr (std::is_same_v<T, SceneObject>)
            return item;
        else
            return item->Owner();
    }

    struct IdentityHash {
        size_t operator()(const Object* object) const { return HashOf(object); }
    };

    Make mMake;
    int32_t mLimit;
    Queue<Ref<T>> mIdle;  // the longest waiting first
    /// The same, to tell at once whether one waits, with no allocation once it has grown.
    tsl::ordered_set<const Object*, IdentityHash, std::equal_to<>, std::allocator<const Object*>,
                     std::vector<const Object*>>
        mWaiting;
};
