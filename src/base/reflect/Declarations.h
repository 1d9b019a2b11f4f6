#pragma once

#include <cstddef>
#include <cstdint>

// The tables that generated sources fill. Other code reads them through Registry.h.

class Object;
template <class T>
class Ref;

namespace Reflect {

struct Signature;
struct TypeInfo;

template <class T>
struct Table {
    const T* rows = nullptr;
    size_t count = 0;

    const T* begin() const { return rows; }
    const T* end() const { return rows + count; }
};

struct FieldInfo {
    const char* name;
    const TypeInfo* type;
    size_t offset;
    /// Where a static field lives; null for any other.
    const void* staticAddress;
    bool isConst;
    bool isPublic;
};

struct MethodInfo {
    const char* name;
    const Signature* signature;
    /// May move from the first `count` arguments. `result` is raw storage, which holds a value once this returns.
    void (*call)(void* self, void* const* arguments, size_t count, void* result);
    /// How many parameters have no default.
    size_t required;
    bool isStatic;
    bool isPublic;
};

struct BaseInfo {
    const char* name;
    ptrdiff_t (*offset)();
};

struct ClassDeclaration {
    const char* name;
    Table<BaseInfo> bases;
    Table<FieldInfo> fields;
    Table<MethodInfo> methods;
    /// Those with parameters.
    Table<MethodInfo> constructors;
    /// Set for a class that can be held by value.
    const TypeInfo* valueType;
    /// Set for a class that derives from `Object`.
    ptrdiff_t (*objectOffset)();
    Ref<Object> (*create)();
    /// Resets the class's own fields that keep objects alive.
    void (*release)(void* self);
    /// An unmarked struct, listed because a reflected member uses it.
    bool fieldsOnly;
    /// A marked namespace. Each folder that reopens it lists the members that it declares there.
    bool isNamespace = false;
};

struct Enumerator {
    const char* name;
    int64_t value;
};

struct EnumInfo {
    const char* name;
    Table<Enumerator> enumerators;
};

/// Adds one folder's tables to the registry as the program starts.
struct Registration {
    Registration(Table<const ClassDeclaration*> classes, Table<EnumInfo> enums);
};

}  // namespace Reflect
