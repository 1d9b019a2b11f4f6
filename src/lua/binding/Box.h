#pragma once

#include "lua/binding/Stack.h"

namespace Binding {

/// The script's handle on a compiled object or struct: the start of a userdata.
struct Box {
    /// Tells our userdata from any other.
    const void* seal = &kSeal;
    /// Null for what is not reflected, which a script can only pass on.
    const Reflect::ClassInfo* type = nullptr;
    std::string_view typeName;
    /// The instance of `type`.
    void* address = nullptr;
    /// Set when the box holds a value of its own, behind itself.
    const Reflect::TypeInfo* valueType = nullptr;
    /// An object that was handed over by `Ref`; one handed over by address is only watched.
    Ref<Object> kept;
    /// The object, or the owner of a borrowed struct.
    WeakRef<Object> watched;
    bool isObject = false;
    bool isWatching = false;

    static const char kSeal;

    bool IsAlive() const { return !isWatching || watched; }
    /// Throws once the object has been destroyed, or recycled by its pool.
    void* Live() const {
        if (!IsAlive()) ThrowGone();
        return address;
    }
    /// The part that is a `className`; null when there is none.
    void* As(std::string_view className) const;
    [[noreturn]] void ThrowGone() const;
};

/// Null for any other script value.
inline Box* ToBox(lua_State* state, int index) {
    auto* box = static_cast<Box*>(lua_touserdata(state, index));
    return box && lua_rawlen(state, index) >= sizeof(Box) && box->seal == &Box::kSeal ? box : nullptr;
}

void OpenBoxes(lua_State* state);

/// One object has one box for as long as scripts hold it.
void PushObject(lua_State* state, Object* object, bool keep);
void PushCopy(lua_State* state, const Reflect::TypeInfo& type, const void* value);
/// Pushes the box of a struct of `type`, of class `type`, that needs no destructor, and gives where its value goes: the
/// caller makes the value there before the box reaches a script.
void* PushUnmadeCopy(lua_State* state, const Reflect::ClassInfo& type, const Reflect::TypeInfo& valueType);
/// The box lasts no longer than `owner`, if there is one.
void PushBorrowed(lua_State* state, std::string_view className, void* address, Object* owner);

}  // namespace Binding
