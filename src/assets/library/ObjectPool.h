#pragma once

#include "base/Immortal.h"
#include "base/List.h"

namespace ZebPack {

/// A stack of objects for reuse, which are handed out as they came back. T is a value or a `Ref`.
template <class T>
class ObjectPoolBase {
public:
    class INewToPool {
    public:
        virtual T OnNewToPool() = 0;

    protected:
        ~INewToPool() = default;
    };

    int32_t count() const { return mDatas.Count(); }

    /// The creator must outlive the pool.
    bool ResetNew(INewToPool& iNew) {
        mNew = &iNew;
        return true;
    }

    T Allot() {
        if (!mDatas.IsEmpty()) return mDatas.TakeLast();
        if (!mNew) throw StateError("The pool is empty and has no creator");
        return mNew->OnNewToPool();
    }

    void Recycle(T source) { mDatas.Add(std::move(source)); }
    void Recycle(const List<T>& datas) { mDatas.AddRange(datas); }
    void Clear() { mDatas.Clear(); }

private:
    List<T> mDatas;
    INewToPool* mNew = nullptr;
};

/// The process's pool of T.
template <class T>
class ObjectPool final : public ObjectPoolBase<T>, public ObjectPoolBase<T>::INewToPool {
public:
    static ObjectPool& instance() { return Immortal<ObjectPool>(); }

    ObjectPool() { this->ResetNew(*this); }
    ObjectPool(const ObjectPool&) = delete;

    T OnNewToPool() override {
        if constexpr (requires { typename T::Element; })
            return New<typename T::Element>();
        else
            return T();
    }
};

/// The empty result that readers give.
template <class T>
struct SharePool {
    [[clang::no_destroy]] static inline const List<T> array0;
};

}  // namespace ZebPack
