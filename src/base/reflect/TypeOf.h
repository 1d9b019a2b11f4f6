/*
 * Builds, at compile time, the `TypeInfo` of a C++ type and the `Signature` of a function, so that
 * other code can handle values and calls through untyped addresses. `kKindOf` sorts a type into a
 * kind, `Describe` fills in the operations for that kind from `Life`, `Sequence`, `Mapping` or
 * `Invocable`, and `kType` holds the result. Calls into C++ unpack their arguments with `Take` and
 * store the result with `Put`. `Callable` goes the other way, packing typed arguments into the
 * same storage form for one virtual `Call`.
 */
#pragma once

#include <array>
#include <functional>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/Delegate.h"
#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Math.h"
#include "base/Ref.h"
#include "base/Symbol.h"
#include "base/reflect/TypeInfo.h"
#include "base/reflect/TypeName.h"

// `Reflect::kType<T>` and `Reflect::kSignature<R, A...>`. Nothing here may depend on whether a class that is only
// referred to is complete: sources that see different headers must agree.

class Any;

// clang-format off
template <> constexpr std::string_view TypeName<Vector2>() { return "Vector2"; }
// Specialisations like these must be seen before the first use of `TypeName` for the type, as the
// registry finds a class by exactly this text.
template <> constexpr std::string_view TypeName<Vector3>() { return "Vector3"; }
template <> constexpr std::string_view TypeName<Vector4>() { return "Vector4"; }
template <> constexpr std::string_view TypeName<Quaternion>() { return "Quaternion"; }
template <> constexpr std::string_view TypeName<glm::ivec2>() { return "Vector2Int"; }
// clang-format on

namespace Reflect {

// Declared ahead because `kType` and `Describe` need each other: the description of a list points
// to the `kType` of its element.
template <class T>
constexpr TypeInfo Describe();

// Being an inline variable, it is one object for the whole program, so its address can identify
// the type, as the cache in `TypeInfo::Class` does.
template <class T>
inline constexpr TypeInfo kType = Describe<T>();

// Whatever no specialisation below matches counts as a record held by value.
template <class T>
inline constexpr Kind kKindOf = Kind::Record;
// clang-format off
template <> inline constexpr Kind kKindOf<void> = Kind::Void;
template <> inline constexpr Kind kKindOf<bool> = Kind::Bool;
template <> inline constexpr Kind kKindOf<float> = Kind::Float;
template <> inline constexpr Kind kKindOf<double> = Kind::Double;
template <> inline constexpr Kind kKindOf<std::string> = Kind::String;
template <> inline constexpr Kind kKindOf<std::string_view> = Kind::StringView;
// This full specialisation wins over the one for `T*`, so `const char*` is text while `char*` is a
// plain pointer.
template <> inline constexpr Kind kKindOf<const char*> = Kind::CString;
template <> inline constexpr Kind kKindOf<::Symbol> = Kind::Symbol;
template <> inline constexpr Kind kKindOf<std::span<const uint8_t>> = Kind::ByteView;
template <> inline constexpr Kind kKindOf<::Any> = Kind::Any;
// `bool` is integral too, but its full specialisation above takes precedence. Character types
// become 8-bit or wider integers here.
template <class T> requires std::is_integral_v<T>
inline constexpr Kind kKindOf<T> = std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned;
template <class T> requires std::is_enum_v<T> inline constexpr Kind kKindOf<T> = Kind::Enum;
template <class T> inline constexpr Kind kKindOf<T*> = Kind::Pointer;
template <class T> inline constexpr Kind kKindOf<::Ref<T>> = Kind::Ref;
template <class T> inline constexpr Kind kKindOf<::WeakRef<T>> = Kind::WeakRef;
template <class T> inline constexpr Kind kKindOf<::List<T>> = Kind::List;
template <class... T> inline constexpr Kind kKindOf<std::vector<T...>> = Kind::List;
// Sets count as lists: they have elements but no keys. The pack also takes in the comparator and
// allocator.
template <class... T> inline constexpr Kind kKindOf<std::set<T...>> = Kind::List;
template <class... T> inline constexpr Kind kKindOf<std::unordered_set<T...>> = Kind::List;
template <class T, size_t N> inline constexpr Kind kKindOf<std::array<T, N>> = Kind::List;
template <class... T> inline constexpr Kind kKindOf<::Dictionary<T...>> = Kind::Dictionary;
template <class... T> inline constexpr Kind kKindOf<std::map<T...>> = Kind::Dictionary;
template <class... T> inline constexpr Kind kKindOf<std::unordered_map<T...>> = Kind::Dictionary;
template <class T> inline constexpr Kind kKindOf<std::optional<T>> = Kind::Optional;
template <class F> inline constexpr Kind kKindOf<::Delegate<F>> = Kind::Delegate;
template <class F> inline constexpr Kind kKindOf<std::function<F>> = Kind::Delegate;
// clang-format on

/// Whether a parameter or result of type `A` is stored as a pointer to the caller's value.
template <class A>
inline constexpr bool kTravelsByAddress =
    std::is_lvalue_reference_v<A> && kKindOf<std::remove_cvref_t<A>> == Kind::Record;

/// What the storage of a parameter or result of type `A` holds.
template <class A>
using Stored = std::conditional_t<kTravelsByAddress<A>, std::remove_reference_t<A>*, std::remove_cvref_t<A>>;

// For `const Item&` with a record `Item`, the storage holds a `const Item*`, and the parameter is
// a reference but not mutable. For `int&` the storage holds the int itself, and it is both. For
// `const Item*` it is neither.
template <class A>
inline constexpr Parameter kParameter = {
    &kType<Stored<A>>,
    (std::is_lvalue_reference_v<A> ||
     std::is_pointer_v<A>)&&!std::is_const_v<std::remove_pointer_t<std::remove_reference_t<A>>>,
    std::is_lvalue_reference_v<A>};

// The extra entry keeps the array from having zero length when there are no parameters. Its `type`
// is null, and `count` leaves it out.
template <class... A>
inline constexpr Parameter kParameters[sizeof...(A) + 1] = {kParameter<A>...};

template <class R, class... A>
inline constexpr Signature kSignature = {kParameter<R>, kParameters<A...>, sizeof...(A)};

/// The argument that `storage` holds.
template <class A>
A&& Take(void* storage) {
    // The storage holds a pointer here, so the first dereference reads that pointer and the second
    // reaches the caller's value.
    if constexpr (kTravelsByAddress<A>) {
        return **static_cast<Stored<A>*>(storage);
    } else {
        // For a parameter by value this gives an rvalue, so the callee may move the value out of
        // the storage. For `int&` it refers to the storage itself, where the callee's writes then
        // remain.
        return static_cast<A&&>(*static_cast<Stored<A>*>(storage));
    }
}

/// Makes the stored form of a result in raw storage.
template <class R>
void Put(void* storage, std::type_identity_t<R>&& value) {
    // A record returned by reference is kept as its address, so it must outlive the use of the
    // result. A reference to another kind, such as `int&`, is copied by value.
    if constexpr (kTravelsByAddress<R>) {
        ::new (storage) Stored<R>(&value);
    } else {
        ::new (storage) Stored<R>(static_cast<R&&>(value));
    }
}

/// Something, such as a script's function, that can stand behind a delegate of any signature.
class Callable : public Object {
public:
    /// `result` holds a default value, to be replaced.
    virtual void Call(const Signature& signature, void* const* arguments, void* result) = 0;

    // `Bind` spells out the template arguments, so each `A` is the exact parameter type,
    // references included.
    template <class R, class... A>
    R Forward(A... arguments) {
        if constexpr (std::is_void_v<R>) {
            CallWith<R, A...>(nullptr, Argument<A>(arguments)...);
        } else {
            // The result type needs a default value, which is also what the caller gets when
            // `Call` leaves `result` untouched.
            std::remove_const_t<R> result{};
            CallWith<R, A...>(&result, Argument<A>(arguments)...);
            return result;
        }
    }

private:
    template <class A>
    struct Argument {
        // The `const` is dropped just to fit an untyped pointer; `Parameter::isMutable` tells
        // `Call` whether it may write there.
        explicit Argument(std::remove_reference_t<A>& value) : address(const_cast<std::remove_cvref_t<A>*>(&value)) {}
        // This must mirror `Take`. A record passed by reference needs storage that holds a
        // pointer, and `address` itself serves as that; any other argument is its own storage, so
        // writes to an `int&` reach the caller's variable.
        void* Storage() { return kTravelsByAddress<A> ? &address : address; }

        void* address;
    };

    // The `Argument` objects are parameters of this function, so the addresses that `Storage`
    // takes inside them stay valid until `Call` returns.
    template <class R, class... A>
    void CallWith(void* result, Argument<A>... arguments) {
        // The closing null keeps the array from being empty when there are no arguments.
        void* const storage[] = {arguments.Storage()..., nullptr};
        Call(kSignature<R, A...>, storage, result);
    }
};

// Wraps the special members of `T` as functions on untyped addresses. `Construct` and `Copy` need
// raw storage, `Assign` a living value.
template <class T>
struct Life {
    static void Construct(void* place) { ::new (place) T(); }
    static void Copy(void* place, const void* source) { ::new (place) T(*static_cast<const T*>(source)); }
    static void Assign(void* target, const void* source) { *static_cast<T*>(target) = *static_cast<const T*>(source); }
    static void Destroy(void* value) { static_cast<T*>(value)->~T(); }

    static constexpr LifeOperations Operations() {
        LifeOperations operations{};
        // Scalars are left without `construct`, and `TypeInfo::Construct` fills them with zero
        // bytes instead.
        if constexpr (!std::is_scalar_v<T> && std::is_default_constructible_v<T>) operations.construct = Construct;
        // A null `copy` has two meanings, told apart by `TypeInfo::isTrivial`: a trivially
        // copyable type is copied as bytes, and any other cannot be copied. The same goes for
        // `assign`.
        if constexpr (!std::is_trivially_copyable_v<T>) {
            if constexpr (std::is_copy_constructible_v<T>) operations.copy = Copy;
            if constexpr (std::is_copy_assignable_v<T>) operations.assign = Assign;
        }
        if constexpr (!std::is_trivially_destructible_v<T>) operations.destroy = Destroy;
        return operations;
    }
};

[[noreturn]] void ThrowTooManyElements(size_t capacity);

// Serves lists, sets, fixed arrays and optionals alike; what the container can do decides how an
// element is added.
template <class C>
struct Sequence {
    using Element = std::remove_cvref_t<typename C::value_type>;

    static void Visit(const void* container, const ContainerOperations::Visitor& visitor) {
        const C& elements = *static_cast<const C*>(container);
        if constexpr (kKindOf<C> == Kind::Optional) {
            // An optional is visited once or, when empty, not at all.
            if (elements) visitor(nullptr, &*elements);
        } else {
            // The element's address holds just for that call: a `std::vector<bool>` yields
            // temporary values, not references to stored ones.
            for (const Element& element : elements) visitor(nullptr, &element);
        }
    }
    static void Add(void* container, size_t index, const void*, void* value) {
        C& elements = *static_cast<C*>(container);
        Element& element = *static_cast<Element*>(value);
        // `index` matters for the fixed array alone. Adding twice to an optional replaces its
        // value, and adding a duplicate to a set changes nothing.
        if constexpr (kKindOf<C> == Kind::Optional) {
            elements.emplace(std::move(element));
        } else if constexpr (requires { elements.Add(element); }) {
            elements.Add(std::move(element));
        } else if constexpr (requires { elements.push_back(element); }) {
            elements.push_back(std::move(element));
        } else if constexpr (requires { elements.insert(element); }) {
            elements.insert(std::move(element));
        } else {
            // A `std::array` cannot grow: with three elements, index 2 is the last that works and
            // index 3 throws.
            if (index >= elements.size()) ThrowTooManyElements(elements.size());
            elements[index] = std::move(element);
        }
    }
    static constexpr ContainerOperations kOperations = {Visit, Add};
};

template <class C>
struct Mapping;

// Matches any template whose first two parameters are types, taken as key and value; hashers,
// comparators and allocators fall into `Rest`.
template <template <class...> class M, class K, class V, class... Rest>
struct Mapping<M<K, V, Rest...>> {
    using Key = K;
    using Element = V;

    static void Visit(const void* container, const ContainerOperations::Visitor& visitor) {
        for (const auto& [key, element] : *static_cast<const M<K, V, Rest...>*>(container)) visitor(&key, &element);
    }
    static void Add(void* container, size_t, const void* key, void* value) {
        auto& entries = *static_cast<M<K, V, Rest...>*>(container);
        // `Count` tells `Dictionary` from the standard maps, which have no such member. In those,
        // a key that is already present gets the new value. The key is copied, the element moved
        // from.
        if constexpr (requires { entries.Count(); }) {
            entries.Set(*static_cast<const K*>(key), std::move(*static_cast<V*>(value)));
        } else {
            entries.insert_or_assign(*static_cast<const K*>(key), std::move(*static_cast<V*>(value)));
        }
    }
    static constexpr ContainerOperations kOperations = {Visit, Add};
};

template <class H>
struct HandleTarget;

// Extracts `T` from the handle type without needing its definition.
template <template <class> class H, class T>
struct HandleTarget<H<T>> {
    using Type = T;
};

/// Every `Ref`, and every `WeakRef`, is laid out alike, so one table serves them all.
extern const HandleOperations kRefOperations;
extern const HandleOperations kWeakRefOperations;

template <class D>
struct Invocable;

// Matches both `Delegate` and `std::function`, which differ here just in `Retarget`.
template <template <class> class D, class R, class... A>
struct Invocable<D<R(A...)>> {
    using Self = D<R(A...)>;
    static constexpr bool kIsDelegate = std::is_same_v<Self, ::Delegate<R(A...)>>;

    static bool IsEmpty(const void* delegate) { return !*static_cast<const Self*>(delegate); }
    // `result` must be raw storage, as `Put` constructs into it, whereas `Callable::Call` receives
    // a value that already exists. For a function returning void it is not touched.
    static void Invoke(const void* delegate, void* const* arguments, void* result) {
        // The index sequence pairs each type in `A` with its slot: for two parameters,
        // `arguments[0]` and `arguments[1]`.
        [&]<size_t... I>(std::index_sequence<I...>) {
            const Self& target = *static_cast<const Self*>(delegate);
            if constexpr (std::is_void_v<R>) {
                target(Take<A>(arguments[I])...);
            } else {
                Put<R>(result, target(Take<A>(arguments[I])...));
            }
        }(std::index_sequence_for<A...>());
    }
    // A `Delegate` to the matching `Forward` is made first; when `Self` is a `std::function`, that
    // delegate becomes the callable it wraps.
    static void Bind(void* delegate, Callable& callable) {
        *static_cast<Self*>(delegate) = ::Delegate<R(A...)>(&callable, &Callable::Forward<R, A...>);
    }
    static void Retarget(void* delegate, const DelegateOperations::Replacement& replacement) {
        // A `std::function` does not reveal the objects it calls, so for one this does nothing.
        if constexpr (kIsDelegate) static_cast<Self*>(delegate)->RemapTargets(replacement);
    }
    static constexpr DelegateOperations kOperations = {&kSignature<R, A...>, IsEmpty, Invoke, Bind, Retarget};
};

template <class T>
constexpr TypeInfo Describe() {
    constexpr Kind kind = kKindOf<T>;
    TypeInfo type{kind};
    // `sizeof(void)` is not allowed, so void keeps size 0 and stays non-trivial.
    if constexpr (kind != Kind::Void) {
        type.size = sizeof(T);
        type.isTrivial = std::is_trivially_copyable_v<T>;
    }
    if constexpr (kind == Kind::Ref || kind == Kind::WeakRef) {
        // `T` lends just its name. The operations are those of a handle to `Object`, so a `T` that
        // is merely declared will do.
        type.name = TypeName<typename HandleTarget<T>::Type>();
        type.life = Life<std::conditional_t<kind == Kind::Ref, ::Ref<Object>, ::WeakRef<Object>>>::Operations();
        type.handle = kind == Kind::Ref ? &kRefOperations : &kWeakRefOperations;
    } else if constexpr (kind != Kind::Void) {
        type.life = Life<T>::Operations();
    }
    if constexpr (kind == Kind::Enum || kind == Kind::Record) type.name = TypeName<T>();
    // Supplies the sign that `LoadInteger` and `StoreInteger` need.
    if constexpr (kind == Kind::Enum) type.element = &kType<std::underlying_type_t<T>>;
    // Without its `const`, `const Item*` finds the same class as `Item*`. Whether the callee may
    // write is recorded in `Parameter`.
    if constexpr (kind == Kind::Pointer) type.name = TypeName<std::remove_const_t<std::remove_pointer_t<T>>>();
    if constexpr (kind == Kind::Delegate) type.delegate = &Invocable<T>::kOperations;
    if constexpr (kind == Kind::List || kind == Kind::Optional) {
        type.element = &kType<typename Sequence<T>::Element>;
        type.container = &Sequence<T>::kOperations;
    }
    // `Mapping` is defined just for dictionary-like templates, so it may be named in this branch
    // alone.
    if constexpr (kind == Kind::Dictionary) {
        type.key = &kType<typename Mapping<T>::Key>;
        type.element = &kType<typename Mapping<T>::Element>;
        type.container = &Mapping<T>::kOperations;
    }
    return type;
}

}  // namespace Reflect
