/*
 * Looks up classes in one table by name, and each object's methods and fields in tables of its
 * own. A class must be registered before `FindClass` can give it, and a member defined before it
 * is used. The static calls go to `mClass`, or to the object itself when that is null, as it is
 * for a class.
 */
#include "host/HostObject.h"

#include "base/Dictionary.h"
#include "base/Immortal.h"

namespace {

Dictionary<std::string, Ref<HostObject>>& Classes() { return Immortal<Dictionary<std::string, Ref<HostObject>>>(); }

}  // namespace

Ref<HostObject> HostObject::FindClass(const std::string& name) {
    if (!Classes().ContainsKey(name)) throw HostError("The host has no class " + name);
    return Classes()[name];
}

void HostObject::RegisterClass(Ref<HostObject> hostClass) { Classes().Set(hostClass->ClassName(), hostClass); }

HostValue HostObject::Call(const std::string& method, const HostArguments& arguments) {
    const auto found = mMethods.find(method);
    if (found == mMethods.end()) ThrowUnknown("method", method);
    // The arguments go through unchecked, so the method itself must look at their count and types.
    return found->second(arguments);
}

HostValue HostObject::Get(const std::string& field) const {
    const auto found = mFields.find(field);
    if (found == mFields.end()) ThrowUnknown("field", field);
    return found->second;
}

void HostObject::Set(const std::string& field, HostValue value) {
    // `Get` throws for an undefined field, so this never adds one. A field defined with the
    // `int32_t` 1 refuses the `float` 1.0.
    if (Get(field).index() != value.index()) throw HostError(Format("{0}.{1} has another type", mClassName, field));
    mFields[field] = std::move(value);
}

HostValue HostObject::CallStatic(const std::string& method, const HostArguments& arguments) {
    return (mClass ? *mClass : *this).Call(method, arguments);
}

HostValue HostObject::GetStatic(const std::string& field) const { return (mClass ? *mClass : *this).Get(field); }

void HostObject::SetStatic(const std::string& field, HostValue value) {
    (mClass ? *mClass : *this).Set(field, std::move(value));
}

void HostObject::DefineMethod(const std::string& name, Method method) { mMethods[name] = std::move(method); }
// Replaces an earlier field even with a value of another type, which `Set` would refuse.
void HostObject::DefineField(const std::string& name, HostValue value) { mFields[name] = std::move(value); }

void HostObject::ThrowUnknown(const char* kind, const std::string& name) const {
    throw HostError(Format("{0} has no {1} {2}", mClassName, kind, name));
}
