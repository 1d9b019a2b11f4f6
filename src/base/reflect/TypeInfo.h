#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class Object;
template <class T>
class Ref;

namespace Reflect {

class Callable;
class ClassInfo;
struct EnumInfo;
struct TypeInfo;

enum class Kind : uint8_t {
    Void,
    Bool,
    Signed,
    Unsigned,
    Float,
    Double,
    Enum,
    String,
    StringView,
    CString,
    Symbol,
    ByteView,
    Ref,
    WeakRef,
    /// A `T*`, or a `T&` parameter or result, of a class.
    Pointer,
    /// A class held by value.
    Record,
    List,
    Dictionary,
    Optional,
    Delegate,
    Any,
};

/// How a parameter or result is passed. Its storage always holds a value of `type`.
struct Parameter {
    const TypeInfo* type;
    /// The callee may write to it.
    bool isMutable;
    /// A C++ reference: a pointer that stands for it must not be null.
    bool isReference;
};

struct Signature {
    Parameter result;
    const Parameter* parameters;
    size_t count;
};

/// Each is null where the type lacks the operation, and where it is trivial.
struct LifeOperations {
    void (*construct)(void* place);
    void (*copy)(void* place, const void* source);
    void (*assign)(void* target, const void* source);
    void (*destroy)(void* value);
};

/// Lists, arrays, sets, dictionaries and optionals. Only a dictionary has keys.
struct ContainerOperations {
    using Visitor = std::function<void(const void* key, const void* element)>;

    void (*visit)(const void* container, const Visitor& visitor);
    /// Adds the element at `index`, moving from it.
    void (*add)(void* container, size_t index, const void* key, void* element);
};

/// `Ref` and `WeakRef`. `set` trusts that the object is of the right class.
struct HandleOperations {
    Object* (*get)(const void* handle);
    void (*set)(void* handle, Object* object);
};

struct DelegateOperations {
    using Replacement = std::function<Ref<Object>(const Ref<Object>&)>;

    const Signature* signature;
    bool (*isEmpty)(const void* delegate);
    void (*invoke)(const void* delegate, void* const* arguments, void* result);
    void (*bind)(void* delegate, Callable& callable);
    void (*retarget)(void* delegate, const Replacement& replacement);
};

/// Describes a C++ type well enough to make, copy and convert its values. There is one for each type: `kType<T>`.
struct TypeInfo {
    Kind kind = Kind::Void;
    uint32_t size = 0;
    bool isTrivial = false;
    /// The qualified name of an enumeration, of a record, or of the class that a handle or pointer leads to.
    std::string_view name{};
    /// What a container holds; the integer beneath an enumeration.
    const TypeInfo* element = nullptr;
    const TypeInfo* key = nullptr;
    LifeOperations life{};
    const ContainerOperations* container = nullptr;
    const HandleOperations* handle = nullptr;
    const DelegateOperations* delegate = nullptr;

    void Construct(void* place) const;
    void Copy(void* place, const void* source) const;
    void Assign(void* target, const void* source) const;
    /// Whether destroying a value does nothing.
    bool IsTriviallyDestructible() const { return life.destroy == nullptr; }
    void Destroy(void* value) const {
        if (life.destroy) life.destroy(value);
    }

    bool IsInteger() const { return kind == Kind::Signed || kind == Kind::Unsigned; }
    bool IsText() const { return kind >= Kind::String && kind <= Kind::Symbol; }
    bool IsIndirect() const { return kind >= Kind::Ref && kind <= Kind::Pointer; }
    /// The class called `name`; null when it is not reflected.
    const ClassInfo* Class() const;
    /// For messages: "integer", "list of Item".
    std::string Describe() const;
};

/// The value of an integer or enumeration. An unsigned 64-bit one keeps its bits.
int64_t LoadInteger(const TypeInfo& type, const void* value);
/// False, storing nothing, when `number` does not fit.
bool StoreInteger(const TypeInfo& type, void* value, int64_t number);
std::string_view LoadText(const TypeInfo& type, const void* value);
/// A view or C string keeps pointing into `text`, which must end in a zero byte.
void StoreText(const TypeInfo& type, void* value, std::string_view text);
/// The live object behind a handle or a pointer; null when there is none, or when it is not known to be an `Object`.
Object* LoadObject(const TypeInfo& type, const void* value);
/// False, storing nothing, when `object` is not of the class that `type` leads to.
bool StoreObject(const TypeInfo& type, void* value, Object* object);

}  // namespace Reflect
