/*
 * Finds classes and methods by name at run time and calls them with loosely typed arguments.
 * `CallByName` tries the overloads in turn through `TryCall`, which converts the arguments into
 * values of its own before it calls. An empty optional means that nothing was called, whereas a
 * void method gives a present but empty `Any`.
 */
#include "base/reflect/ByName.h"

#include <vector>

#include "base/Format.h"
#include "base/reflect/Registry.h"

namespace {

std::optional<Any> TryCall(const Reflect::Method& method, void* instance, std::span<const Any> arguments) {
    const Reflect::Signature& signature = *method.info->signature;
    if (arguments.size() < method.info->required || arguments.size() > signature.count) return std::nullopt;

    std::vector<Any> values;
    std::vector<void*> storage;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const Reflect::Parameter& parameter = signature.parameters[i];
        // The pointer stays good when `values` grows, since moving an `Any` hands over its heap
        // storage.
        void* value = values.emplace_back(*parameter.type).Data();
        if (!Reflect::Convert(arguments[i].Type(), arguments[i].Data(), *parameter.type, value)) return std::nullopt;
        const bool needsTarget = parameter.isReference && parameter.type->kind == Reflect::Kind::Pointer;
        // A reference needs something to refer to, so null rules this overload out.
        if (needsTarget && !*static_cast<void**>(value)) return std::nullopt;
        storage.push_back(value);
    }
    return Any::Receive(*signature.result.type,
                        [&](void* result) { method.Call(instance, storage.data(), storage.size(), result); });
}

}  // namespace

std::string_view ClassNameOf(const Object& object) {
    const std::string_view name = Reflect::DynamicNameOf(object);
    // The search for a colon starts at the first "<", so "A::B<C::D>" gives "B<C::D>". With no
    // colon, `npos + 1` wraps to 0 and the whole name stays.
    return name.substr(name.rfind(':', name.find('<')) + 1);
}

bool IsOfClass(const Object& object, std::string_view className) {
    if (Reflect::CastByName(object, className) || ClassNameOf(object) == className) return true;
    const Reflect::ClassInfo* type = Reflect::FindClassLoosely(className);
    return type && Reflect::CastByName(object, type->Name());
}

Ref<Object> CreateByName(std::string_view className, std::string_view baseName) {
    const Reflect::ClassInfo* type = Reflect::FindClassLoosely(className);
    if (!type || !type->Declaration().create) return {};
    const Reflect::ClassInfo* base = Reflect::FindClass(baseName);
    // With a registered base, a wrong class is turned down before an object is made; otherwise the
    // cast below decides.
    if (base && !type->IsA(*base)) return {};
    const Ref<Object> object = type->Declaration().create();
    return Reflect::CastByName(*object, baseName) ? object : Ref<Object>();
}

bool HasMethod(const Object& object, std::string_view method) {
    const Reflect::ClassInfo* type = Reflect::ClassOf(object);
    return type && !type->FindMethods(method).empty();
}

std::optional<Any> CallByName(Object& object, std::string_view method, std::span<const Any> arguments) {
    if (!HasMethod(object, method)) return std::nullopt;
    // The method may drop the last other reference to its own object.
    const Ref<Object> keptAlive(&object);
    const Reflect::ClassInfo& type = *Reflect::ClassOf(object);
    // The first overload that fits wins, not the closest. The second round passes no arguments,
    // which also suits an overload whose parameters all have defaults.
    for (const std::span<const Any> given : {arguments, std::span<const Any>()}) {
        for (const Reflect::Method& overload : type.FindMethods(method)) {
            if (std::optional<Any> result = TryCall(overload, type.FromObject(object), given)) return result;
        }
    }
    throw ArgumentError(Format("{0}.{1} does not take these arguments", type.ShortName(), method));
}
