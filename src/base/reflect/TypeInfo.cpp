/*
 * Carries out at run time what a `TypeInfo` describes: making, copying and assigning values, and
 * reading or writing integers, text and object pointers behind untyped addresses. An operation in
 * the type's table is called if present; otherwise a trivial type is handled as plain bytes and
 * any other type throws `StateError`. The load and store functions choose by kind, size or handle,
 * so the address must lead to a value of just that type. Those for objects rely on the registry to
 * convert between an `Object` and the part a pointer leads to.
 */
#include "base/reflect/TypeInfo.h"

#include <array>

#include <cstring>

#include "base/Format.h"
#include "base/reflect/Registry.h"
#include "base/reflect/TypeOf.h"

namespace Reflect {
namespace {

// Lambdas without captures become plain function pointers, so the table can be a constant.
template <class Handle>
constexpr HandleOperations kOperationsOf = {
    [](const void* handle) { return static_cast<const Handle*>(handle)->Get(); },
    [](void* handle, Object* object) { *static_cast<Handle*>(handle) = Handle(object); }};

/// Calls `action` with a zero of the integer type that `type` describes.
template <class Action>
auto WithIntegerType(const TypeInfo& type, const Action& action) {
    // An enumeration's own kind does not tell its sign, so the integer beneath it is asked.
    const bool isSigned = (type.kind == Kind::Enum ? type.element->kind : type.kind) == Kind::Signed;
    switch (type.size) {
        case sizeof(int8_t): return isSigned ? action(int8_t{}) : action(uint8_t{});
        case sizeof(int16_t): return isSigned ? action(int16_t{}) : action(uint16_t{});
        case sizeof(int32_t): return isSigned ? action(int32_t{}) : action(uint32_t{});
        // Both 64-bit types go through `int64_t`: the largest unsigned value loads as -1, and
        // storing -1 restores the same bits.
        default: return action(int64_t{});
    }
}

[[noreturn]] void ThrowLacks(const TypeInfo& type, std::string_view ability) {
    throw StateError(Format("{0} cannot be {1}", type.Describe(), ability));
}

}  // namespace

const HandleOperations kRefOperations = kOperationsOf<::Ref<Object>>;
const HandleOperations kWeakRefOperations = kOperationsOf<::WeakRef<Object>>;

void ThrowTooManyElements(size_t capacity) { throw IndexError(Format("more than {0} elements", capacity)); }

void TypeInfo::Construct(void* place) const {
    if (life.construct) return life.construct(place);
    // A scalar has no `construct` and ends up as zero bytes: 0, false or a null pointer. Void is
    // not marked trivial, so it throws.
    if (!isTrivial) ThrowLacks(*this, "made without arguments");
    std::memset(place, 0, size);
}

void TypeInfo::Copy(void* place, const void* source) const {
    if (life.copy) return life.copy(place, source);
    if (!isTrivial) ThrowLacks(*this, "copied");
    std::memcpy(place, source, size);
}

void TypeInfo::Assign(void* target, const void* source) const {
    if (life.assign) return life.assign(target, source);
    if (!isTrivial) ThrowLacks(*this, "assigned");
    // Unlike in `Copy`, the target already holds a value and may be the source itself, so the
    // ranges may overlap.
    std::memmove(target, source, size);
}

const ClassInfo* TypeInfo::Class() const {
    if (name.empty()) return nullptr;
    // Each call of a script that passes or gives a struct asks for it, so this thread keeps the classes it found.
    struct Known {
        const TypeInfo* type = nullptr;
        const ClassInfo* found = nullptr;
    };
    constexpr size_t kKept = 256;
    thread_local std::array<Known, kKept> tKnown;
    // The slot follows from the address of the `TypeInfo`. Two types that share one push each
    // other out, which costs a new lookup but never gives a wrong class, since `known.type` is
    // compared first.
    Known& known = tKnown[reinterpret_cast<uintptr_t>(this) / alignof(TypeInfo) % kKept];
    if (known.type == this) return known.found;
    const ClassInfo* found = FindClass(name);
    // A failed lookup is not kept, so a class that is registered later can still be found.
    if (found) known = {this, found};
    return found;
}

// A name comes before the kind, and containers describe what they hold: a vector of `int32_t`
// gives "list of 32-bit integer".
std::string TypeInfo::Describe() const {
    if (!name.empty()) return std::string(name);
    if (IsText()) return "text";
    switch (kind) {
        case Kind::Void: return "nothing";
        case Kind::Bool: return "boolean";
        case Kind::Signed: return Format("{0}-bit integer", size * 8);
        case Kind::Unsigned: return Format("unsigned {0}-bit integer", size * 8);
        case Kind::Float:
        case Kind::Double: return "number";
        case Kind::ByteView: return "bytes";
        case Kind::List: return "list of " + element->Describe();
        case Kind::Dictionary: return "dictionary of " + element->Describe();
        case Kind::Optional: return "optional " + element->Describe();
        case Kind::Delegate: return "function";
        default: return "value";
    }
}

int64_t LoadInteger(const TypeInfo& type, const void* value) {
    return WithIntegerType(type, [&](auto number) {
        std::memcpy(&number, value, sizeof(number));
        return static_cast<int64_t>(number);
    });
}

bool StoreInteger(const TypeInfo& type, void* value, int64_t number) {
    return WithIntegerType(type, [&]<class Integer>(Integer) {
        // For a `uint8_t`, 255 fits, while 256 and -1 are refused before anything is written.
        if (!std::in_range<Integer>(number)) return false;
        const auto narrowed = static_cast<Integer>(number);
        std::memcpy(value, &narrowed, sizeof(narrowed));
        return true;
    });
}

// The view leads into the value's own characters and holds just as long as they do. A null C
// string reads as empty text.
std::string_view LoadText(const TypeInfo& type, const void* value) {
    if (type.kind == Kind::String) return *static_cast<const std::string*>(value);
    if (type.kind == Kind::StringView) return *static_cast<const std::string_view*>(value);
    if (type.kind == Kind::Symbol) return static_cast<const ::Symbol*>(value)->Text();
    const char* characters = *static_cast<const char* const*>(value);
    return characters ? characters : "";
}

void StoreText(const TypeInfo& type, void* value, std::string_view text) {
    switch (type.kind) {
        case Kind::String: *static_cast<std::string*>(value) = text; break;
        case Kind::StringView: *static_cast<std::string_view*>(value) = text; break;
        case Kind::Symbol: *static_cast<::Symbol*>(value) = ::Symbol(text); break;
        default: *static_cast<const char**>(value) = text.data(); break;
    }
}

Object* LoadObject(const TypeInfo& type, const void* value) {
    if (type.handle) return type.handle->get(value);
    void* address = *static_cast<void* const*>(value);
    // A pointer to `Object` itself needs no lookup. For other classes the address is that of their
    // own part and must be shifted to the `Object` within it.
    if (type.name == TypeName<Object>()) return static_cast<Object*>(address);
    const ClassInfo* target = address ? type.Class() : nullptr;
    return target && target->IsObject() ? target->ToObject(address) : nullptr;
}

bool StoreObject(const TypeInfo& type, void* value, Object* object) {
    // A raw pointer must receive the address of the named part, which can differ from that of
    // `object`; a handle takes the `Object` as it is. A null `object` passes the check and is
    // stored as null.
    void* part = object ? CastByName(*object, type.name) : nullptr;
    if (object && !part) return false;
    if (type.handle) {
        type.handle->set(value, object);
    } else {
        *static_cast<void**>(value) = part;
    }
    return true;
}

}  // namespace Reflect
