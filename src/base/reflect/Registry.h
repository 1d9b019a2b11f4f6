#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/reflect/Declarations.h"
#include "base/reflect/TypeInfo.h"

namespace Reflect {

/// A field as one class sees it, which may have inherited it.
struct Field {
    const FieldInfo* info;
    ptrdiff_t offset;

    const TypeInfo& Type() const { return *info->type; }
    void* In(const void* instance) const {
        const void* address = info->staticAddress ? info->staticAddress : static_cast<const char*>(instance) + offset;
        return const_cast<void*>(address);
    }
    /// Whether it is part of an instance's state: what templates set and copies take over.
    bool IsState() const { return !info->staticAddress && !info->isConst; }
};

/// A method as one class sees it, which may have inherited it.
struct Method {
    const MethodInfo* info;
    ptrdiff_t selfOffset;

    void Call(void* instance, void* const* arguments, size_t count, void* result) const {
        info->call(info->isStatic ? nullptr : static_cast<char*>(instance) + selfOffset, arguments, count, result);
    }
};

/// A reflected class with everything it inherits. An "instance" is the address of a value of exactly this class.
class ClassInfo {
public:
    /// A namespace that several folders reopen has a declaration from each; their members are joined.
    explicit ClassInfo(const ClassDeclaration& declaration, std::span<const ClassDeclaration* const> reopenings = {});

    /// Qualified as in C++.
    std::string_view Name() const { return mDeclaration.name; }
    /// The name without namespaces and outer classes.
    std::string_view ShortName() const;
    const ClassDeclaration& Declaration() const { return mDeclaration; }

    /// Those of the bases come first.
    const std::vector<Field>& Fields() const { return mFields; }
    const Field* FindField(std::string_view name) const;
    /// The overloads of `name`, the class's own first.
    std::span<const Method> FindMethods(std::string_view name) const;
    /// Each name that `FindMethods` finds, in no particular order.
    std::vector<std::string_view> MethodNames() const;

    bool IsA(const ClassInfo& base) const { return OffsetOf(base).has_value(); }
    std::optional<ptrdiff_t> OffsetOf(const ClassInfo& base) const;

    bool IsObject() const { return mDeclaration.objectOffset != nullptr; }
    Object* ToObject(void* instance) const {
        return reinterpret_cast<Object*>(static_cast<char*>(instance) + mObjectOffset);
    }
    void* FromObject(const Object& object) const {
        return reinterpret_cast<char*>(const_cast<Object*>(&object)) - mObjectOffset;
    }
    /// Empties every field, private ones too, that keeps an object alive.
    void ReleaseFields(void* instance) const;

private:
    struct Ancestor {
        const ClassInfo* type;
        ptrdiff_t offset;
    };

    void Inherit(const ClassInfo& base, ptrdiff_t offset);

    const ClassDeclaration& mDeclaration;
    ptrdiff_t mObjectOffset;
    /// Begins with the class itself.
    std::vector<Ancestor> mAncestors;
    std::vector<Field> mFields;
    std::unordered_map<std::string_view, std::vector<Method>> mMethods;
};

/// Takes the C++ name or the dotted one.
const ClassInfo* FindClass(std::string_view name);
/// Every reflected class, in no particular order.
std::vector<const ClassInfo*> AllClasses();
/// As `FindClass`, but also takes a short name that only one class has.
const ClassInfo* FindClassLoosely(std::string_view name);
/// The qualified name of the class that is called `name` in any letter case; empty when there is none.
std::string_view SpellingOfClass(std::string_view name);
const EnumInfo* FindEnum(std::string_view name);
/// Whether any reflected type is declared inside the namespace or class `name`.
bool IsScope(std::string_view name);

/// The class of `object`, or its nearest reflected base; null when it has none.
const ClassInfo* ClassOf(const Object& object);
/// The qualified name of the class of `object`, reflected or not.
std::string_view DynamicNameOf(const Object& object);
/// The part of `object` that is a `className`, reflected or not; null when it is none.
void* CastByName(const Object& object, std::string_view className);

}  // namespace Reflect
