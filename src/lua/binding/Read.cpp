/*
 * Converts Lua values into C++ values of a type known only at run time. `TryRead` sends nil to
 * `ReadNil`, handles the plain kinds itself or through small readers, and leaves the rest to
 * `ReadComposite`, whose readers call `TryRead` again for their parts. The same `Fit` travels down
 * through containers and record fields, so one choice governs a whole nested value. A misfit comes
 * back as false, which `Read` turns into a `LuaError`.
 */
#include "base/Bytes.h"
#include "base/Numbers.h"
#include "lua/LuaEnv.h"
#include "lua/binding/Box.h"
#include "lua/binding/MessageTables.h"

namespace Binding {
namespace {

using Reflect::Kind;
using Reflect::TypeInfo;

/// Each nested table takes a slot or more, so this stops one that contains itself.
constexpr int kMaxStackHeight = 600;

// `lua_isnumber` also accepts text such as "12", which only a result may use; elsewhere the value
// must be a number already.
bool IsNumber(lua_State* state, int index, Fit fit) {
    return fit == Fit::Result ? lua_isnumber(state, index) : lua_type(state, index) == LUA_TNUMBER;
}

// Whole numbers are stored at once. For 3.0, `Exact` refuses, while the other fits store 3; for
// 3.7, `Argument` refuses too and only `Result` cuts it to 3.
bool ReadWhole(lua_State* state, int index, const TypeInfo& type, void* value, Fit fit) {
    if (lua_isinteger(state, index)) return Reflect::StoreInteger(type, value, lua_tointeger(state, index));
    if (fit == Fit::Exact) return false;
    // Must come before the number check, which would refuse a name. Scripts may thus give an
    // enumeration by name or by number, except under `Exact`, which takes only the number.
    if (type.kind == Kind::Enum && lua_type(state, index) == LUA_TSTRING) {
        const std::string_view name = TextAt(state, index);
        return Reflect::Convert(Reflect::kType<std::string_view>, &name, type, value);
    }
    if (!IsNumber(state, index, fit)) return false;
    int isWhole = 0;
    const lua_Integer number = lua_tointegerx(state, index, &isWhole);
    if (isWhole) return Reflect::StoreInteger(type, value, number);
    return fit == Fit::Result && Reflect::StoreInteger(type, value, ToInt<int64_t>(lua_tonumber(state, index)));
}

template <class Real>
bool ReadReal(lua_State* state, int index, void* value, Fit fit) {
    // Under `Exact` an integer is refused here, as `ReadWhole` refuses 3.0 there, so 3 and 3.0
    // pick different overloads.
    if (!IsNumber(state, index, fit) || (fit == Fit::Exact && lua_isinteger(state, index))) return false;
    *static_cast<Real*>(value) = static_cast<Real>(lua_tonumber(state, index));
    return true;
}

bool ReadText(lua_State* state, int index, const TypeInfo& type, void* value, Fit fit) {
    if (lua_type(state, index) == LUA_TSTRING) {
        Reflect::StoreText(type, value, TextAt(state, index));
        return true;
    }
    // Only an owning string may take a number: a view would point into the temporary text that is
    // popped below.
    if (fit != Fit::Result || type.kind != Kind::String || lua_type(state, index) != LUA_TNUMBER) return false;
    // Lua converts a number to text in place. Working on a copy keeps the script's value a number,
    // which matters for dictionary keys, since `lua_next` is confused by a key that changes its
    // type.
    lua_pushvalue(state, index);
    Reflect::StoreText(type, value, TextAt(state, -1));
    lua_pop(state, 1);
    return true;
}

// Tables and functions fit only a `Ref`, which can hold the reference made for them. Anything else
// must be a box that has a part of the wanted type.
bool ReadIndirect(lua_State* state, int index, const TypeInfo& type, void* value) {
    if (lua_istable(state, index) || lua_isfunction(state, index)) {
        return type.kind == Kind::Ref && Reflect::StoreObject(type, value, LuaEnv::Of(state).Refer(state, index).Get());
    }
    const Box* box = ToBox(state, index);
    void* part = box ? box->As(type.name) : nullptr;
    // A handle needs an object to refer to, so a box around a plain struct cannot fill one, even
    // when the type matches.
    if (!part || (type.handle && !box->isObject)) return false;
    if (type.handle) {
        type.handle->set(value, box->watched.Get());
    } else {
        *static_cast<void**>(value) = part;
    }
    return true;
}

/// A table gives the fields by name or in order; those that it leaves out keep their values.
bool ReadRecord(lua_State* state, int index, const TypeInfo& type, void* value, Fit fit) {
    if (const Box* box = ToBox(state, index)) {
        const void* part = box->As(type.name);
        if (part) type.Assign(value, part);
        return part != nullptr;
    }
    // `Exact` takes only boxes for records, so a table never picks an overload by itself.
    if (!lua_istable(state, index) || fit == Fit::Exact) return false;
    const Reflect::ClassInfo* record = type.Class();
    if (!record) return TryReadMessage(state, index, type.name, value);
    lua_Integer position = 0;
    // Fields are written straight into `value`, so those before a misfit have already changed when
    // this gives false.
    for (const Reflect::Field& field : record->Fields()) {
        if (!field.IsState() || !field.info->isPublic) continue;
        // Counts public data fields only, so the others do not shift the order. The name goes
        // first: with fields A and B, {B = 2, 7} gives A 7 through position 1 and B 2 by name.
        ++position;
        if (lua_getfield(state, index, field.info->name) == LUA_TNIL) {
            lua_pop(state, 1);
            lua_geti(state, index, position);
        }
        // Views and pointers are refused because the record may outlive the script value that they
        // would lead to.
        const bool fits = lua_isnil(state, -1) ||
                          (OwnsItsData(field.Type()) && TryRead(state, -1, field.Type(), field.In(value), fit));
        lua_pop(state, 1);
        if (!fits) return false;
    }
    return true;
}

/// Adds the script value at `index`, under the key just beneath it when the container has keys.
bool AddElement(lua_State* state, int index, const Any& container, size_t position, Fit fit) {
    const TypeInfo& type = container.Type();
    const Any key = type.key ? Any(*type.key) : Any();
    // A fresh default for each element, so a record that leaves out fields does not inherit them
    // from the one before.
    const Any element(*type.element);
    if (type.key && !TryRead(state, index - 1, *type.key, key.Data(), fit)) return false;
    if (!TryRead(state, index, *type.element, element.Data(), fit)) return false;
    type.container->add(container.Data(), position, key.Data(), element.Data());
    return true;
}

bool FillContainer(lua_State* state, int index, const Any& container, Fit fit) {
    const TypeInfo& type = container.Type();
    // An optional has no table of its own: the value itself is the single element. Nil never gets
    // here, as `TryRead` has handled it.
    if (type.kind == Kind::Optional) return AddElement(state, index, container, 0, fit);
    if (type.kind == Kind::List && type.element == &Reflect::kType<uint8_t> && lua_type(state, index) == LUA_TSTRING) {
        size_t position = 0;
        // The counterpart of `PushContainer`, which gives such lists as strings. Zero bytes
        // survive, since the text carries its length.
        for (char byte : TextAt(state, index)) type.container->add(container.Data(), position++, nullptr, &byte);
        return true;
    }
    if (!lua_istable(state, index)) return false;
    if (type.kind == Kind::Dictionary) {
        // Only the value is popped after each pair; `lua_next` needs the key to find the next one.
        for (lua_pushnil(state); lua_next(state, index); lua_pop(state, 1)) {
            if (!AddElement(state, -1, container, 0, fit)) return false;
        }
        return true;
    }
    for (size_t position = 0, count = lua_rawlen(state, index); position < count; ++position, lua_pop(state, 1)) {
        lua_rawgeti(state, index, static_cast<lua_Integer>(position) + 1);
        if (!AddElement(state, -1, container, position, fit)) return false;
    }
    return true;
}

// The container is built aside and assigned only when every element fits, so a misfit leaves
// `value` unchanged. Restoring the height clears what `FillContainer` leaves behind when it stops
// midway.
bool ReadContainer(lua_State* state, int index, const TypeInfo& type, void* value, Fit fit) {
    const int height = lua_gettop(state);
    const Any built(type);
    const bool fits = FillContainer(state, index, built, fit);
    lua_settop(state, height);
    if (fits) type.Assign(value, built.Data());
    return fits;
}

// With no type to aim for, the script value decides: an integer becomes `int64_t`, another number
// `double`, and a table or function a reference to it.
bool ReadAny(lua_State* state, int index, Any& value) {
    switch (lua_type(state, index)) {
        case LUA_TBOOLEAN: value = lua_toboolean(state, index) != 0; return true;
        case LUA_TSTRING: value = TextAt(state, index); return true;
        case LUA_TNUMBER:
            value = lua_isinteger(state, index) ? Any(int64_t{lua_tointeger(state, index)})
                                                : Any(lua_tonumber(state, index));
            return true;
        case LUA_TTABLE:
        case LUA_TFUNCTION: value = LuaEnv::Of(state).Refer(state, index); return true;
        default: break;
    }
    const Box* box = ToBox(state, index);
    // A box that is neither an object nor of a known value type has no type to copy it by, so it
    // does not fit.
    if (!box || !(box->isObject || box->valueType)) return false;
    value = box->isObject ? Any(box->watched.Get()) : Any(*box->valueType, box->address);
    return true;
}

// `Exact` takes nil only for indirect types and the kinds from `Optional` on. `Argument` refuses
// it for records and the kinds from `Signed` to `Enum`, and `Result` takes it for all. The ranges
// depend on the order of `Kind`, so a new kind must be placed with this in mind.
bool ReadNil(const TypeInfo& type, void* value, Fit fit) {
    const bool canBeAbsent = type.IsIndirect() || type.kind >= Kind::Optional;
    const bool needsValue = (type.kind >= Kind::Signed && type.kind <= Kind::Enum) || type.kind == Kind::Record;
    if (fit == Fit::Exact ? !canBeAbsent : fit == Fit::Argument && needsValue) return false;
    if (type.IsText()) {
        Reflect::StoreText(type, value, "");
    } else {
        type.Assign(value, Any(type).Data());
    }
    return true;
}

bool ReadComposite(lua_State* state, int index, const TypeInfo& type, void* value, Fit fit) {
    constexpr int kWorkingSlots = 8;
    // This throws instead of giving false, so even `TryRead` can fail with an exception.
    if (lua_gettop(state) > kMaxStackHeight) throw LuaError("The tables are nested too deeply");
    luaL_checkstack(state, kWorkingSlots, nullptr);
    if (type.IsIndirect()) return ReadIndirect(state, index, type, value);
    if (type.container) return ReadContainer(state, index, type, value, fit);
    if (type.kind == Kind::Record) return ReadRecord(state, index, type, value, fit);
    if (type.kind == Kind::Any) return ReadAny(state, index, *static_cast<Any*>(value));
    if (type.kind != Kind::Delegate || !lua_isfunction(state, index)) return false;
    type.delegate->bind(value, *LuaEnv::Of(state).Refer(state, index));
    return true;
}

}  // namespace

// A container owns its data only if its elements and keys do: a list of string views does not.
bool OwnsItsData(const TypeInfo& type) {
    if (type.container) return OwnsItsData(*type.element) && (!type.key || OwnsItsData(*type.key));
    return type.kind != Kind::StringView && type.kind != Kind::CString && type.kind != Kind::ByteView &&
           type.kind != Kind::Pointer;
}

bool TryRead(lua_State* state, int index, const TypeInfo& type, void* value, Fit fit) {
    const int given = lua_type(state, index);
    // Covers an index with no value as well, so an argument left out reads like nil.
    if (given <= LUA_TNIL) return ReadNil(type, value, fit);
    if (type.IsInteger() || type.kind == Kind::Enum) return ReadWhole(state, index, type, value, fit);
    if (type.IsText()) return ReadText(state, index, type, value, fit);
    switch (type.kind) {
        case Kind::Float: return ReadReal<float>(state, index, value, fit);
        case Kind::Double: return ReadReal<double>(state, index, value, fit);
        case Kind::Bool:
            *static_cast<bool*>(value) = lua_toboolean(state, index);
            // The value is written even when this gives false. Under `Result` Lua's own rule
            // holds, by which 0 counts as true.
            return given == LUA_TBOOLEAN || fit == Fit::Result;
        case Kind::ByteView:
            if (given == LUA_TSTRING) *static_cast<ByteView*>(value) = AsBytes(TextAt(state, index));
            return given == LUA_TSTRING;
        // The readers below push values before they use the index again, which would shift a
        // relative one.
        default: return ReadComposite(state, lua_absindex(state, index), type, value, fit);
    }
}

void Read(lua_State* state, int index, const TypeInfo& type, void* value, Fit fit) {
    if (!TryRead(state, index, type, value, fit)) throw LuaError(DescribeMismatch(state, index, type));
}

// Later lines override earlier ones: a box shows its C++ type instead of "userdata", and a number
// its value, so a refused fraction can be seen in the message.
std::string DescribeMismatch(lua_State* state, int index, const TypeInfo& type) {
    std::string given = luaL_typename(state, index);
    if (const Box* box = ToBox(state, index)) given = box->typeName;
    if (lua_type(state, index) == LUA_TNUMBER) given = ToText(lua_tonumber(state, index));
    return Format("expected {0}, got {1}", type.Describe(), given);
}

}  // namespace Binding
