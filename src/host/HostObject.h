#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "base/Ref.h"

class HostObject;

/// What passes between the client and the host application.
using HostValue = std::variant<std::monostate, bool, int32_t, float, std::string, Ref<HostObject>>;
using HostArguments = std::vector<HostValue>;

/// An unknown class, method or field, or a value of the wrong type.
class HostError : public Error {
    using Error::Error;
};

/// Throws `HostError` when the value has another type.
template <class T>
T HostValueAs(const HostValue& value) {
    if (const T* held = std::get_if<T>(&value)) return *held;
    throw HostError("the host value has another type");
}

/// An object or a class of the host application, whose methods and fields are reached by name.
/// The members of a class are its static ones; an object reaches those through `CallStatic` and its like.
class HostObject : public Object {
public:
    using Method = std::function<HostValue(const HostArguments&)>;

    /// The class of that name. Throws `HostError` when the host has none.
    static Ref<HostObject> FindClass(const std::string& name);
    /// Makes a class known under its name, in place of any earlier one.
    static void RegisterClass(Ref<HostObject> hostClass);

    /// A class.
    explicit HostObject(std::string className) : mClassName(std::move(className)) {}
    /// An object of a class.
    explicit HostObject(Ref<HostObject> hostClass) : mClassName(hostClass->mClassName), mClass(std::move(hostClass)) {}

    const std::string& ClassName() const { return mClassName; }

    HostValue Call(const std::string& method, const HostArguments& arguments = {});
    HostValue Get(const std::string& field) const;
    void Set(const std::string& field, HostValue value);

    HostValue CallStatic(const std::string& method, const HostArguments& arguments = {});
    HostValue GetStatic(const std::string& field) const;
    void SetStatic(const std::string& field, HostValue value);

    void DefineMethod(const std::string& name, Method method);
    void DefineField(const std::string& name, HostValue value);

private:
    [[noreturn]] void ThrowUnknown(const char* kind, const std::string& name) const;

    std::string mClassName;
    Ref<HostObject> mClass;
    std::unordered_map<std::string, Method> mMethods;
    std::unordered_map<std::string, HostValue> mFields;
};
