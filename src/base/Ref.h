#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "base/Errors.h"
#include "base/Object.h"

namespace detail {
[[noreturn]] void ThrowNull(const std::type_info& type, bool destroyed);
[[noreturn]] void ThrowBadCast(const Object& object, const std::type_info& wanted);

/// `object` as a U, or null. Most casts ask for the object's own type, which its type record answers in one
/// comparison; a type that nothing derives from needs no more than that record either. Anything else takes the
/// full search through the object's bases.
template <class U>
U* DownCast(Object* object) {
    if constexpr (requires(Object* from) { static_cast<U*>(from); }) {
        const std::type_info& type = typeid(*object);
        if (&type == &typeid(U)) return static_cast<U*>(object);
        if constexpr (std::is_final_v<U>) return type == typeid(U) ? static_cast<U*>(object) : nullptr;
    }
    return dynamic_cast<U*>(object);
}
}  // namespace detail

/// A counted pointer to an `Object`. It tests false, and throws `NullError` when followed, if it is empty or its
/// object has been destroyed. T may be incomplete wherever the reference is only copied, tested or dropped.
template <class T>
class Ref {
public:
    using Element = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : mObject(object) { Retain(); }
    Ref(const Ref& other) : mObject(other.mObject) { Retain(); }
    Ref(Ref&& other) noexcept : mObject(std::exchange(other.mObject, nullptr)) {}

    template <class U>
        requires(std::same_as<T, Object> || std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : mObject(other.Identity()) {
        Retain();
    }

    ~Ref() {
        if (mObject) mObject->Release();
    }

    Ref& operator=(Ref other) noexcept {
        std::swap(mObject, other.mObject);
        return *this;
    }

    explicit operator bool() const { return mObject && !mObject->mDestroyed; }

    T* operator->() const {
        if (!mObject || mObject->mDestroyed) [[unlikely]]
            detail::ThrowNull(typeid(T), mObject != nullptr);
        return static_cast<T*>(mObject);
    }
    T& operator*() const { return *operator->(); }

    /// The live object, or null.
    T* Get() const { return *this ? static_cast<T*>(mObject) : nullptr; }

    /// The object even when it has been destroyed: for hashing and comparing.
    Object* Identity() const { return mObject; }

    /// This object as a U; empty when it is not one.
    template <class U>
    Ref<U> As() const {
        return *this ? detail::DownCast<U>(mObject) : nullptr;
    }

    /// This object as a U; throws `CastError` when it is something else.
    template <class U>
    Ref<U> Cast() const {
        Ref<U> result = As<U>();
        if (*this && !result) detail::ThrowBadCast(*mObject, typeid(U));
        return result;
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return mObject == other.Identity();
    }
    bool operator==(const Object* other) const { return mObject == other; }
    bool operator==(std::nullptr_t) const { return !*this; }

private:
    template <class U, class... Args>
    friend Ref<U> New(Args&&... args);

    void Retain() {
        if (mObject) mObject->Retain();
    }

    Object* mObject = nullptr;
};

template <class T, class... Args>
Ref<T> New(Args&&... args) {
    Ref<T> made;
    made.mObject = new T(std::forward<Args>(args)...);
    return made;
}

/// A reference that does not keep its object. It expires when the object is freed, destroyed or recycled by its pool.
template <class T>
class WeakRef {
public:
    using Element = T;

    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* object) { Watch(object); }

    template <class U>
        requires std::convertible_to<U*, T*>
    WeakRef(const Ref<U>& strong) {
        Watch(strong.Identity());
    }

    WeakRef(const WeakRef& other) : mCell(other.mCell), mGeneration(other.mGeneration) {
        if (mCell) ++mCell->holders;
    }

    ~WeakRef() {
        if (mCell) mCell->Release();
    }

    WeakRef& operator=(WeakRef other) noexcept {
        std::swap(mCell, other.mCell);
        mGeneration = other.mGeneration;
        return *this;
    }

    explicit operator bool() const { return Live() != nullptr; }

    /// The live object, or null.
    T* Get() const { return static_cast<T*>(Live()); }
    Ref<T> Lock() const { return Get(); }

    /// Keeps the object for the length of the call.
    Ref<T> operator->() const { return Lock(); }
    T& operator*() const { return *Lock(); }

    bool operator==(const WeakRef& other) const { return Live() == other.Live(); }
    bool operator==(const Object* other) const { return Live() == other; }
    bool operator==(std::nullptr_t) const { return !Live(); }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Live() == (other ? other.Identity() : nullptr);
    }

private:
    void Watch(Object* object) {
        if (!object) return;
        mCell = object->ShareWeakCell();
        mGeneration = object->mGeneration;
    }

    Object* Live() const {
        Object* object = mCell ? mCell->object : nullptr;
        return object && !object->mDestroyed && object->mGeneration == mGeneration ? object : nullptr;
    }

    detail::WeakCell* mCell = nullptr;
    uint32_t mGeneration = 0;
};

template <class T>
struct std::hash<Ref<T>> {
    size_t operator()(const Ref<T>& ref) const { return std::hash<Object*>()(ref.Identity()); }
};
