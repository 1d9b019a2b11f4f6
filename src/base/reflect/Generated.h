#pragma once

#include <cstddef>

#include "base/reflect/Any.h"
#include "base/reflect/Declarations.h"
#include "base/reflect/TypeOf.h"

// What generated sources are written in. Nothing else includes this.

namespace Reflect {

template <class Derived, class Base>
ptrdiff_t OffsetOfBase() {
    // No base is virtual, so converting a pointer reads nothing, and any aligned address will do.
    constexpr uintptr_t kAddress = 0x10000;
    return static_cast<ptrdiff_t>(
        reinterpret_cast<uintptr_t>(static_cast<Base*>(reinterpret_cast<Derived*>(kAddress))) - kAddress);
}

template <class T>
Ref<Object> Create() {
    return New<T>();
}

template <class T>
inline constexpr Ref<Object> (*kCreator)() = nullptr;

template <class T>
    requires std::is_default_constructible_v<T>
inline constexpr Ref<Object> (*kCreator<T>)() = Create<T>;

/// The old value dies only once the field is sound again: its destructor may look at the field.
template <class T>
void Reset(T& field) {
    if constexpr (std::is_default_constructible_v<T> && std::is_move_assignable_v<T>) {
        const T old = std::exchange(field, T());
    }
}

}  // namespace Reflect
