#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "base/reflect/TypeOf.h"

/// One value of any type that the registry can carry, or nothing. Text is held as `std::string`, and an object, however
/// it is given, by a `Ref`.
class Any {
public:
    Any() = default;
    Any(std::nullptr_t) {}
    Any(const char* text) : Any(std::string(text)) {}
    Any(std::string_view text) : Any(std::string(text)) {}
    Any(Object* object) : Any(Ref<Object>(object)) {}
    Any(Object& object) : Any(&object) {}
    /// Numbers, enumerations, text, handles and containers convert by themselves; a struct goes through `Of`.
    template <class T>
        requires(Reflect::kKindOf<T> != Reflect::Kind::Record && Reflect::kKindOf<T> != Reflect::Kind::Pointer &&
                 Reflect::kKindOf<T> != Reflect::Kind::Any && Reflect::kKindOf<T> != Reflect::Kind::List &&
                 Reflect::kKindOf<T> != Reflect::Kind::Optional)
    Any(const T& value) : Any(Reflect::kType<T>, &value) {}
    /// A copy of `value`, or the default of `type`.
    explicit Any(const Reflect::TypeInfo& type, const void* value = nullptr);

    template <class T>
    static Any Of(T&& value) {
        if constexpr (std::is_convertible_v<T, Any>) {
            return std::forward<T>(value);
        } else {
            return Any(Reflect::kType<std::remove_cvref_t<T>>, &value);
        }
    }

    Any(const Any& other) : Any(other.Type(), other.Data()) {}
    Any(Any&& other) noexcept = default;
    Any& operator=(Any other) noexcept;
    ~Any();

    bool IsEmpty() const { return mData == nullptr; }
    const Reflect::TypeInfo& Type() const { return mData ? *mType : Reflect::kType<void>; }
    void* Data() const { return mData.get(); }

    /// The value when it is exactly a `T`, else null.
    template <class T>
    T* Find() const {
        return &Type() == &Reflect::kType<T> ? static_cast<T*>(Data()) : nullptr;
    }
    /// The value converted to `T`. Throws when that would lose something.
    template <class T>
    T As() const {
        T value{};
        ConvertInto(Reflect::kType<T>, &value);
        return value;
    }
    /// The value as a person would write it.
    std::string ToString() const;

    /// Room for a call's result. `fill` must leave a value of `type` in the raw storage that it is given.
    static Any Receive(const Reflect::TypeInfo& type, const std::function<void(void*)>& fill);

private:
    void ConvertInto(const Reflect::TypeInfo& type, void* value) const;

    const Reflect::TypeInfo* mType = nullptr;
    std::unique_ptr<std::byte[]> mData;
};

namespace Reflect {

/// Replaces `target` by `source`, where that loses nothing but precision: among numbers and enumerations, among texts,
/// among references to one object, and between containers of such values. A view or pointer points into `source`.
bool Convert(const TypeInfo& from, const void* source, const TypeInfo& to, void* target);

}  // namespace Reflect
