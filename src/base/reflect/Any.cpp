/*
 * Converts values between reflected types and gives `Any` its storage. `Convert` settles identical
 * types, `Any` and text itself, then picks a helper by the kind of the target; the container
 * helper calls back into `Convert` for its keys and elements. An `Any` owns raw bytes plus the
 * `TypeInfo` that copies and destroys what lies in them, and `Receive` is where those bytes are
 * allocated and filled.
 */
#include "base/reflect/Any.h"

#include <cmath>
#include <memory>

#include "base/Format.h"
#include "base/reflect/Enums.h"
#include "base/reflect/Registry.h"

namespace Reflect {
namespace {

bool IsWhole(const TypeInfo& type) { return type.IsInteger() || type.kind == Kind::Enum; }
bool IsReal(const TypeInfo& type) { return type.kind == Kind::Float || type.kind == Kind::Double; }

double LoadNumber(const TypeInfo& type, const void* value) {
    if (type.kind == Kind::Float) return static_cast<double>(*static_cast<const float*>(value));
    if (type.kind == Kind::Double) return *static_cast<const double*>(value);
    return static_cast<double>(LoadInteger(type, value));
}

// Text converts to an enumeration but not to a plain integer. In each accepted case `StoreInteger`
// has the last word.
bool ConvertToWhole(const TypeInfo& from, const void* source, const TypeInfo& to, void* target) {
    if (IsWhole(from)) return StoreInteger(to, target, LoadInteger(from, source));
    if (IsReal(from)) {
        constexpr double kLimit = 0x1p63;
        const double number = LoadNumber(from, source);
        // 2.5 differs from its truncation, and NaN differs even from itself. Infinity passes that
        // test but fails the limit, which also keeps the cast below defined.
        const bool isExact = number == std::trunc(number) && std::abs(number) < kLimit;
        return isExact && StoreInteger(to, target, static_cast<int64_t>(number));
    }
    if (to.kind != Kind::Enum || !from.IsText()) return false;
    const std::optional<int64_t> value = FindEnumerator(to.name, LoadText(from, source));
    return value && StoreInteger(to, target, *value);
}

// Precision may go: the integer 16777217 becomes 16777216 in a float.
bool ConvertToReal(const TypeInfo& from, const void* source, const TypeInfo& to, void* target) {
    if (!from.IsInteger() && !IsReal(from)) return false;
    if (to.kind == Kind::Float) {
        *static_cast<float*>(target) = static_cast<float>(LoadNumber(from, source));
    } else {
        *static_cast<double*>(target) = LoadNumber(from, source);
    }
    return true;
}

bool ConvertToIndirect(const TypeInfo& from, const void* source, const TypeInfo& to, void* target) {
    if (from.kind == Kind::Void) return StoreObject(to, target, nullptr);
    // A record yields its own address, so the pointer stored here is good only while `source`
    // lives.
    if (to.kind == Kind::Pointer && from.name == to.name && (from.kind == Kind::Record || from.kind == Kind::Pointer)) {
        *static_cast<const void**>(target) = from.kind == Kind::Record ? source : *static_cast<void* const*>(source);
        return true;
    }
    if (!from.IsIndirect()) return false;
    Object* object = LoadObject(from, source);
    // A set pointer that yields no object is refused; otherwise it would be stored as null and the
    // loss would go unnoticed.
    const bool isPlainPointer = !object && from.kind == Kind::Pointer && *static_cast<void* const*>(source);
    return !isPlainPointer && StoreObject(to, target, object);
}

// Elements are gathered in a temporary that replaces the target once all of them have fitted, so a
// failure midway leaves the target as it was. After a misfit the visit runs on, but `fits` stops
// further conversions.
bool ConvertToContainer(const TypeInfo& from, const void* source, const TypeInfo& to, void* target) {
    const Any converted(to);
    bool fits = true;
    size_t index = 0;
    const auto add = [&](const TypeInfo& elementType, const void* key, const void* element) {
        const Any newKey = key ? Any(*to.key) : Any();
        const Any newElement(*to.element);
        fits = fits && (!key || Convert(*from.key, key, *to.key, newKey.Data())) &&
               Convert(elementType, element, *to.element, newElement.Data());
        if (fits) to.container->add(converted.Data(), index++, newKey.Data(), newElement.Data());
    };
    if (from.kind == to.kind) {
        from.container->visit(source, [&](const void* key, const void* element) { add(*from.element, key, element); });
    } else if (to.kind != Kind::Optional) {
        return false;
    } else if (from.kind != Kind::Void) {
        // A lone value becomes the content of an optional, while an empty source leaves the
        // optional empty.
        add(from, nullptr, source);
    }
    if (fits) to.Assign(target, converted.Data());
    return fits;
}

}  // namespace

bool Convert(const TypeInfo& from, const void* source, const TypeInfo& to, void* target) {
    if (&from == &to) {
        to.Assign(target, source);
        return true;
    }
    // Unwrapping comes before the test for an `Any` target, so an `Any` is not wrapped in another
    // here.
    if (from.kind == Kind::Any) {
        const Any& held = *static_cast<const Any*>(source);
        return Convert(held.Type(), held.Data(), to, target);
    }
    if (to.kind == Kind::Any) {
        *static_cast<Any*>(target) = from.IsText() ? Any(LoadText(from, source)) : Any(from, source);
        return true;
    }
    if (to.IsText() && from.IsText()) {
        StoreText(to, target, LoadText(from, source));
        return true;
    }
    if (IsWhole(to)) return ConvertToWhole(from, source, to, target);
    if (IsReal(to)) return ConvertToReal(from, source, to, target);
    if (to.IsIndirect()) return ConvertToIndirect(from, source, to, target);
    if (to.container) return ConvertToContainer(from, source, to, target);
    // What remains is a pointer to the same record type. The pointee goes through `Convert` again
    // with equal types and is assigned; a null pointer fails.
    if (to.kind != Kind::Record || from.kind != Kind::Pointer || from.name != to.name) return false;
    const void* record = *static_cast<void* const*>(source);
    return record && Convert(to, record, to, target);
}

}  // namespace Reflect

using Reflect::Kind;

// `fill` runs even for void, so a call without a result still takes place. The result takes over
// the storage after `fill` returns: if it throws, the bytes are freed without destroying a value
// that was never made.
Any Any::Receive(const Reflect::TypeInfo& type, const std::function<void(void*)>& fill) {
    Any result;
    if (type.kind == Kind::Void) {
        fill(nullptr);
        return result;
    }
    auto storage = std::make_unique_for_overwrite<std::byte[]>(type.size);
    fill(storage.get());
    result.mType = &type;
    result.mData = std::move(storage);
    return result;
}

// Copying an empty `Any` arrives here as void with a null value and stays empty.
Any::Any(const Reflect::TypeInfo& type, const void* value) {
    if (type.kind == Kind::Void) return;
    *this = Receive(type, [&](void* place) { value ? type.Copy(place, value) : type.Construct(place); });
}

// The parameter is already a copy or a moved value, so assigning an `Any` to itself works, and the
// old value dies with `other`.
Any& Any::operator=(Any other) noexcept {
    std::swap(mType, other.mType);
    std::swap(mData, other.mData);
    return *this;
}

// The test is on `mData` because a moved-from `Any` keeps its old `mType`.
Any::~Any() {
    if (mData) mType->Destroy(mData.get());
}

void Any::ConvertInto(const Reflect::TypeInfo& type, void* value) const {
    if (!Reflect::Convert(Type(), Data(), type, value)) {
        throw CastError(Format("Expected {0}, got {1}", type.Describe(), Type().Describe()));
    }
}

std::string Any::ToString() const {
    const Reflect::TypeInfo& type = Type();
    if (type.IsText()) return std::string(Reflect::LoadText(type, Data()));
    if (type.IsInteger()) return std::to_string(Reflect::LoadInteger(type, Data()));
    switch (type.kind) {
        case Kind::Void: return "";
        case Kind::Bool: return Format("{0}", *Find<bool>());
        case Kind::Float: return Format("{0}", *Find<float>());
        case Kind::Double: return Format("{0}", *Find<double>());
        case Kind::Enum: return Reflect::EnumeratorName(type.name, Reflect::LoadInteger(type, Data()));
        default: break;
    }
    // A null reference, like a struct or a container, is shown by its type.
    const Object* object = type.IsIndirect() ? Reflect::LoadObject(type, Data()) : nullptr;
    return object ? std::string(Reflect::DynamicNameOf(*object)) : type.Describe();
}
