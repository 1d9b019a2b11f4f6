#pragma once

#include "base/Immortal.h"
#include "base/Ref.h"

/// The base of a class with one process-wide instance, which is made on first use.
template <class T, class Base = Object>
class Singleton : public Base {
public:
    static T& Instance() {
        Ref<T>& instance = mInstance();
        if (!instance) [[unlikely]]
            return Make();
        return *instance;
    }

    static void SetInstance(Ref<T> instance) { mInstance() = std::move(instance); }

    /// Forgets the instance: the next use makes a fresh one.
    virtual void Release() { SetInstance(nullptr); }

protected:
    static Ref<T>& mInstance() { return Immortal<Ref<T>, Singleton>(); }

private:
    /// Apart, so that the common case is small enough to be inlined where it is asked.
    [[gnu::noinline]] static T& Make() { return *(mInstance() = New<T>()); }
};
