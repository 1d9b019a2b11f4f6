#pragma once

#include "base/Immortal.h"
#include "base/Queue.h"
#include "base/Ref.h"

/// What a pooled class offers, beside deriving from `Object`.
class IPoolObjectInterface {
public:
    /// Called when the object comes back to its pool.
    virtual void ClearAllData() = 0;
    /// Called on a free object that the pool drops for good.
    virtual void Destroy() {}

protected:
    ~IPoolObjectInterface() = default;
};

/// The process's free list of T. Each spawned object is despawned once; that ends the `WeakRef`s to it.
template <class T>
class CSPool {
public:
    static CSPool& GetInstance() { return Immortal<CSPool>(); }

    /// The object that has been free for longest.
    Ref<T> Spawn() {
        if (mFree.IsEmpty())
            for (int32_t made = 0; made < mCreateNumPerTime; ++made) mFree.Enqueue(New<T>());
        return mFree.Dequeue();
    }

    void Despawn(Ref<T> arg) {
        arg->ClearAllData();
        arg->BumpGeneration();
        mFree.Enqueue(std::move(arg));
        if (mPoolNumLimit >= 1 && PoolCount() >= mPoolNumLimit)
            for (int32_t dropped = 0; dropped < mCreateNumPerTime; ++dropped) DestroyOneItemFromPool();
    }

    /// Sets the batch size, and the count of free objects at which one batch is dropped; below 1, none ever is.
    void CreateReleasePlan(int32_t createNumPerTime, int32_t poolNumLimit) {
        mCreateNumPerTime = std::max(createNumPerTime, 1);
        mPoolNumLimit = poolNumLimit < 1 ? 0 : std::max(poolNumLimit, mCreateNumPerTime);
    }

    void DestroyOneItemFromPool() {
        if (!mFree.IsEmpty()) mFree.Dequeue()->Destroy();
    }

    int32_t PoolCount() const { return mFree.Count(); }

private:
    Queue<Ref<T>> mFree;
    int32_t mCreateNumPerTime = 10;
    int32_t mPoolNumLimit = 0;
};
