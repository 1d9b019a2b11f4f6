#include "lua/binding/Members.h"

#include "base/Text.h"
#include "lua/binding/Box.h"
#include "lua/binding/Calls.h"

namespace Binding {
namespace {

/// How a class sets a field that it keeps private so as to hear of each change: a public `Set` method named after the
/// field, which takes one value of its type. Rare, so kept out of the way of the lookups around it.
[[gnu::cold]] const Reflect::Method* FindSetter(const Reflect::ClassInfo& type, const Reflect::Field& field) {
    if (field.info->staticAddress) return nullptr;
    const std::string_view name = field.info->name;
    const std::string setter = "Set" + Text::ToUpper(name.substr(0, 1)) + std::string(name.substr(1));
    for (const Reflect::Method& method : type.FindMethods(setter)) {
        const Reflect::Signature& signature = *method.info->signature;
        if (method.info->isPublic && !method.info->isStatic && signature.count == 1 &&
            signature.parameters[0].type == &field.Type()) {
            return &method;
        }
    }
    return nullptr;
}

}  // namespace

const Reflect::Field* FindScriptField(const Reflect::ClassInfo* type, std::string_view name) {
    const Reflect::Field* field = type ? type->FindField(name) : nullptr;
    return field && (field->info->isPublic || FindSetter(*type, *field)) ? field : nullptr;
}

namespace {

void Assign(lua_State* state, const Reflect::ClassInfo* type, const Reflect::Field& field, void* instance, int index) {
    if (field.info->isConst || !OwnsItsData(field.Type())) throw LuaError(Format("{0} is read-only", field.info->name));
    // A value that fits only in part must leave the field as it was.
    const Any value(field.Type(), field.In(instance));
    if (!TryRead(state, index, field.Type(), value.Data(), Fit::Argument)) {
        throw LuaError(Format("{0}: {1}", field.info->name, DescribeMismatch(state, index, field.Type())));
    }
    if (field.info->isPublic) return field.Type().Assign(field.In(instance), value.Data());
    const Reflect::Method& setter = *FindSetter(*type, field);
    void* argument = value.Data();
    Any::Receive(*setter.info->signature->result.type,
                 [&](void* result) { setter.Call(instance, &argument, 1, result); });
}

const Box& Self(lua_State* state) {
    const Box* box = ToBox(state, 1);
    if (!box) throw LuaError("The object has been collected");
    return *box;
}

/// Its upvalue remembers each name as a function, or as the address of a field.
int IndexInstance(lua_State* state) {
    lua_pushvalue(state, 2);
    const int known = lua_rawget(state, lua_upvalueindex(1));
    if (known == LUA_TFUNCTION) return 1;

    const Box& self = Self(state);
    const auto* field = static_cast<const Reflect::Field*>(lua_touserdata(state, -1));
    if (!field) {
        const std::string_view name = TextAt(state, 2);
        field = FindScriptField(self.type, name);
        if (field) {
            lua_pushlightuserdata(state, const_cast<Reflect::Field*>(field));
        } else if (!self.type || !TryPushMethod(state, *self.type, name, true)) {
            throw LuaError(Format("{0} has no member {1}", self.typeName, name));
        }
        lua_pushvalue(state, 2);
        lua_pushvalue(state, -2);
        lua_rawset(state, lua_upvalueindex(1));
    }
    if (field) Push(state, field->Type(), field->In(self.Live()));
    return 1;
}

/// Room for the box and the first few methods that an object is asked for.
constexpr int kFirstFoundMembers = 4;
/// Its address is the key of an object's box in the table of the members that the object has found.
const char kOwnBox = 0;
/// And of the shared metatable of those tables, by class, in the registry.
const char kMemberFinders = 0;

/// Finds a member that an object's table of found members does not hold yet. A method stays there, so that the next
/// call finds it with no call at all; a field is read anew each time.
int FindMember(lua_State* state) {
    const int found = 3;
    lua_pushvalue(state, 1);
    lua_rawgetp(state, found, &kOwnBox);
    if (!ToBox(state, -1)) throw LuaError("The object has been collected");
    lua_replace(state, 1);
    IndexInstance(state);
    lua_pushvalue(state, 2);
    const bool isMethod = lua_rawget(state, lua_upvalueindex(1)) == LUA_TFUNCTION;
    lua_pop(state, 1);
    if (isMethod) {
        lua_pushvalue(state, 2);
        lua_pushvalue(state, -2);
        lua_rawset(state, found);
    }
    return 1;
}

/// The metatable of the tables of found members of a class's objects, made once for each class.
void PushMemberFinder(lua_State* state, int classMetatable) {
    if (lua_rawgetp(state, LUA_REGISTRYINDEX, &kMemberFinders) == LUA_TNIL) {
        lua_pop(state, 1);
        lua_newtable(state);
        lua_pushvalue(state, -1);
        lua_rawsetp(state, LUA_REGISTRYINDEX, &kMemberFinders);
    }
    lua_pushvalue(state, classMetatable);
    if (lua_rawget(state, -2) == LUA_TNIL) {
        lua_pop(state, 1);
        lua_createtable(state, 0, 1);
        // The class's own cache of names, which `IndexInstance` fills.
        lua_getfield(state, classMetatable, "__index");
        lua_getupvalue(state, -1, 1);
        lua_remove(state, -2);
        lua_pushcclosure(state, Checked<FindMember>, 1);
        lua_setfield(state, -2, "__index");
        lua_pushvalue(state, classMetatable);
        lua_pushvalue(state, -2);
        lua_rawset(state, -4);
    }
    lua_remove(state, -2);
}

int AssignInstance(lua_State* state) {
    const Box& self = Self(state);
    const Reflect::Field* field = FindScriptField(self.type, TextAt(state, 2));
    if (!field) throw LuaError(Format("{0} has no field {1}", self.typeName, TextAt(state, 2)));
    Assign(state, self.type, *field, self.Live(), 3);
    return 0;
}

/// Structs are equal when their reflected fields are.
int Equal(lua_State* state) {
    const Box* left = ToBox(state, 1);
    const Box* right = ToBox(state, 2);
    bool equal = left && right && !left->isObject && left->typeName == right->typeName;
    if (equal && left->address != right->address) {
        equal = left->valueType && right->valueType && left->type && !left->type->Fields().empty();
        for (size_t i = 0; equal && i < left->type->Fields().size(); ++i) {
            const Reflect::Field& field = left->type->Fields()[i];
            if (field.info->staticAddress) continue;
            Push(state, field.Type(), field.In(left->address));
            Push(state, field.Type(), field.In(right->address));
            equal = lua_compare(state, -1, -2, LUA_OPEQ);
            lua_pop(state, 2);
        }
    }
    lua_pushboolean(state, equal);
    return 1;
}

int Describe(lua_State* state) {
    const Box& self = Self(state);
    if (self.type && self.IsAlive() && TryPushMethod(state, *self.type, "ToString", true)) {
        lua_pushvalue(state, 1);
        lua_call(state, 1, 1);
    } else {
        PushText(state, Format(self.IsAlive() ? "{0}" : "destroyed {0}", self.typeName));
    }
    return 1;
}

void SetFunction(lua_State* state, const char* name, lua_CFunction function, int upvalues = 0) {
    lua_pushcclosure(state, function, upvalues);
    lua_setfield(state, -2, name);
}

void PushHiddenMetatable(lua_State* state) {
    lua_newtable(state);
    lua_pushboolean(state, false);
    lua_setfield(state, -2, "__metatable");
}

void PushEnum(lua_State* state, const Reflect::EnumInfo& info) {
    lua_newtable(state);
    for (const Reflect::Enumerator& enumerator : info.enumerators) {
        lua_pushinteger(state, enumerator.value);
        lua_setfield(state, -2, enumerator.name);
    }
}

// A scope is a class or a namespace. The upvalue of its functions is its qualified name.

std::string_view ScopeName(lua_State* state) { return TextAt(state, lua_upvalueindex(1)); }

const Reflect::Field* FindStaticField(lua_State* state) {
    const Reflect::Field* field = FindScriptField(Reflect::FindClass(ScopeName(state)), TextAt(state, 2));
    return field && field->info->staticAddress ? field : nullptr;
}

void PushScope(lua_State* state, std::string_view name);

int IndexScope(lua_State* state) {
    const std::string_view scope = ScopeName(state);
    const std::string_view key = TextAt(state, 2);
    const std::string inner = scope.empty() ? std::string(key) : Format("{0}::{1}", scope, key);
    const Reflect::ClassInfo* type = Reflect::FindClass(scope);
    if (const Reflect::Field* field = FindStaticField(state)) {
        Push(state, field->Type(), field->In(nullptr));
        const bool staysTheSame = field->info->isConst && field->Type().kind < Reflect::Kind::Ref;
        if (!staysTheSame) return 1;
    } else if (const Reflect::EnumInfo* info = Reflect::FindEnum(inner)) {
        PushEnum(state, *info);
    } else if (!type || !TryPushMethod(state, *type, key, false)) {
        if (!Reflect::FindClass(inner) && !Reflect::IsScope(inner)) return 0;
        PushScope(state, inner);
    }
    lua_pushvalue(state, 2);
    lua_pushvalue(state, -2);
    lua_rawset(state, 1);
    return 1;
}

int AssignScope(lua_State* state) {
    const Reflect::Field* field = FindStaticField(state);
    if (!field) throw LuaError(Format("Host.{0} has no static field {1}", ScopeName(state), TextAt(state, 2)));
    Assign(state, nullptr, *field, nullptr, 3);
    return 0;
}

int CallScope(lua_State* state) {
    const Reflect::ClassInfo* type = Reflect::FindClass(ScopeName(state));
    if (!type) throw LuaError(Format("Host.{0} is no class", ScopeName(state)));
    return Construct(state, *type, 2);
}

void PushScope(lua_State* state, std::string_view name) {
    static constexpr luaL_Reg kFunctions[] = {
        {"__index", Checked<IndexScope>}, {"__newindex", Checked<AssignScope>}, {"__call", Checked<CallScope>}, {}};
    lua_newtable(state);
    PushHiddenMetatable(state);
    PushText(state, name);
    luaL_setfuncs(state, kFunctions, 1);
    lua_setmetatable(state, -2);
}

int IsAlive(lua_State* state) {
    const Box* box = ToBox(state, 1);
    lua_pushboolean(state, box && box->IsAlive());
    return 1;
}

}  // namespace

void PushInstanceMetatable(lua_State* state, const Reflect::ClassInfo* type) {
    PushHiddenMetatable(state);
    lua_newtable(state);
    SetFunction(state, "__index", Checked<IndexInstance>, 1);
    SetFunction(state, "__newindex", Checked<AssignInstance>);
    SetFunction(state, "__eq", Checked<Equal>);
    SetFunction(state, "__tostring", Checked<Describe>);
    if (type) AddArithmetic(state, *type);
}

void SetOwnMetatable(lua_State* state, int box) {
    box = lua_absindex(state, box);
    const int classMetatable = lua_gettop(state);
    int entries = 0;
    for (lua_pushnil(state); lua_next(state, classMetatable); lua_pop(state, 1)) ++entries;
    lua_createtable(state, 0, entries);
    const int own = lua_gettop(state);
    // Made with room for all, and "__index" first, which keeps it where a look-up finds it at once. The members found
    // have a table of their own, so that none of them sits in its way, nor it in theirs.
    lua_createtable(state, 0, kFirstFoundMembers);
    lua_pushvalue(state, box);
    lua_rawsetp(state, -2, &kOwnBox);
    PushMemberFinder(state, classMetatable);
    lua_setmetatable(state, -2);
    lua_setfield(state, own, "__index");
    for (lua_pushnil(state); lua_next(state, classMetatable); lua_pop(state, 1)) {
        if (lua_type(state, -2) == LUA_TSTRING && TextAt(state, -2) == "__index") continue;
        lua_pushvalue(state, -2);
        lua_pushvalue(state, -2);
        lua_rawset(state, own);
    }
    lua_setmetatable(state, box);
    lua_pop(state, 1);
}

void PushHostTable(lua_State* state) {
    PushScope(state, "");
    lua_pushliteral(state, "IsAlive");
    lua_pushcfunction(state, IsAlive);
    lua_rawset(state, -3);
}

}  // namespace Binding
