#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "base/Ref.h"
#include "base/reflect/Any.h"

/// The class of `object` without its namespaces: "UIBag".
std::string_view ClassNameOf(const Object& object);
/// Whether `object` is a `className` ("Label", "HeadInfo.LuaWidget") or of a class derived from it.
bool IsOfClass(const Object& object, std::string_view className);

/// A new object of the reflected class `className`, which must be a `baseName`. Empty when there is no such class, or
/// when it cannot be made without arguments.
Ref<Object> CreateByName(std::string_view className, std::string_view baseName);

template <class T = Object>
Ref<T> CreateByName(std::string_view className) {
    const Ref<Object> object = CreateByName(className, TypeName<T>());
    return static_cast<T*>(object.Get());
}

bool HasMethod(const Object& object, std::string_view method);

/// Calls the overload of `method` that takes `arguments`, else one that takes none; a private method must be marked
/// `REFLECTED`. Gives nothing when the class has no method of that name, and throws when no overload fits.
std::optional<Any> CallByName(Object& object, std::string_view method, std::span<const Any> arguments = {});
