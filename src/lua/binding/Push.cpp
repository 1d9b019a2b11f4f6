/*
 * Turns a C++ value, described by its `TypeInfo`, into a Lua value on top of the stack. `Push`
 * picks the route by kind, and containers, optionals and `Any` come back to it for what they hold,
 * so nesting follows the C++ types. Numbers and texts become plain Lua values, object handles go
 * through `PushObject`, and records become copies or, for a Protocol Buffers message, tables.
 */
#include "base/Bytes.h"
#include "lua/binding/Box.h"
#include "lua/binding/Calls.h"
#include "lua/binding/MessageTables.h"

namespace Binding {
namespace {

using Reflect::Kind;
using Reflect::TypeInfo;

// Bytes become a Lua string, whether held as `Bytes` or as a list of `uint8_t`; other containers
// become tables. Types are compared by address.
void PushContainer(lua_State* state, const TypeInfo& type, const void* value) {
    if (&type == &Reflect::kType<Bytes>) return PushText(state, AsText(*static_cast<const Bytes*>(value)));
    if (type.kind == Kind::List && type.element == &Reflect::kType<uint8_t>) {
        std::string bytes;
        type.container->visit(value, [&](const void*, const void* byte) { bytes += *static_cast<const char*>(byte); });
        return PushText(state, bytes);
    }
    lua_newtable(state);
    lua_Integer position = 0;
    type.container->visit(value, [&](const void* key, const void* element) {
        // A container without keys visits with a null key and is numbered from 1. The position
        // advances even when the element pushes nil, so a list of pointers {p, null, q} fills
        // entries 1 and 3 and leaves 2 empty.
        key ? Push(state, *type.key, key) : lua_pushinteger(state, ++position);
        Push(state, *type.element, element);
        lua_rawset(state, -3);
    });
}

// The nil stays unless the visit finds an element, which then takes its place; either way one
// value is left.
void PushOptional(lua_State* state, const TypeInfo& type, const void* value) {
    lua_pushnil(state);
    type.container->visit(value, [&](const void*, const void* element) {
        lua_pop(state, 1);
        Push(state, *type.element, element);
    });
}

/// A struct is copied where it can be: nothing says how long the original will last.
void PushPointer(lua_State* state, const TypeInfo& type, const void* value) {
    // `value` is the address of the pointer, not of what it points to.
    void* target = *static_cast<void* const*>(value);
    if (!target) return lua_pushnil(state);
    if (Object* object = Reflect::LoadObject(type, value)) return PushObject(state, object, false);
    const Reflect::ClassInfo* record = type.Class();
    if (record && record->Declaration().valueType) return PushCopy(state, *record->Declaration().valueType, target);
    // Reached by reflected classes that are no value type and by types without reflection. Only
    // the latter are tried as messages, and whatever is left is lent to the script without a copy.
    if (record || !TryPushMessage(state, type.name, target)) PushBorrowed(state, type.name, target, nullptr);
}

}  // namespace

void Push(lua_State* state, const TypeInfo& type, const void* value) {
    constexpr int kWorkingSlots = 8;
    // Relies on the order of `Kind`: those after `ByteView` may nest or need several slots, so
    // each level reserves its own. The plain kinds before it skip the check.
    if (type.kind > Kind::ByteView) luaL_checkstack(state, kWorkingSlots, "values nested too deeply");
    switch (type.kind) {
        case Kind::Void: return lua_pushnil(state);
        case Kind::Bool: return lua_pushboolean(state, *static_cast<const bool*>(value));
        case Kind::Signed:
        case Kind::Unsigned:
        case Kind::Enum: return lua_pushinteger(state, Reflect::LoadInteger(type, value));
        case Kind::Float: return lua_pushnumber(state, static_cast<double>(*static_cast<const float*>(value)));
        case Kind::Double: return lua_pushnumber(state, *static_cast<const double*>(value));
        case Kind::String:
        case Kind::StringView:
        case Kind::CString:
        case Kind::Symbol: return PushText(state, Reflect::LoadText(type, value));
        case Kind::ByteView: return PushText(state, AsText(*static_cast<const ByteView*>(value)));
        case Kind::Ref:
        case Kind::WeakRef: return PushObject(state, type.handle->get(value), type.kind == Kind::Ref);
        case Kind::Pointer: return PushPointer(state, type, value);
        case Kind::Record:
            // A reflected record is never taken for a message. One that is neither reflected nor a
            // message is still handed to `PushCopy`.
            if (type.Class() || !TryPushMessage(state, type.name, value)) PushCopy(state, type, value);
            return;
        case Kind::List:
        case Kind::Dictionary: return PushContainer(state, type, value);
        case Kind::Optional: return PushOptional(state, type, value);
        case Kind::Delegate: return PushDelegate(state, type, value);
        case Kind::Any:
            return Push(state, static_cast<const Any*>(value)->Type(), static_cast<const Any*>(value)->Data());
    }
}

}  // namespace Binding
