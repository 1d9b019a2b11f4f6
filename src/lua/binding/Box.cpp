#include "lua/binding/Box.h"

#include <memory>

#include "lua/LuaEnv.h"
#include "lua/binding/Members.h"

namespace Binding {
namespace {

/// Its address is the registry's key for the weak table from objects to their boxes.
const char kIdentities = 0;

int Collect(lua_State* state) {
    Box* box = ToBox(state, 1);
    if (!box) return 0;
    if (box->valueType) box->valueType->Destroy(box->address);
    // A finaliser may bring the userdata back, so it is left sound and without its seal.
    *box = Box{.seal = nullptr};
    return 0;
}

/// An object's box gets a metatable of its own, which keeps the methods that it was asked for. A box that holds a
/// plain value, one that needs no destructor, has nothing to collect, and so no finaliser: those are the many small
/// results, such as vectors, that scripts make and drop.
Box& NewBox(lua_State* state, const Reflect::ClassInfo* type, std::string_view typeName, size_t valueSize = 0,
            bool ownMetatable = false, const Reflect::TypeInfo* plainValue = nullptr) {
    // The user value keeps a lender alive; a copy has none.
    const int userValues = plainValue ? 0 : 1;
    Box& box = *std::construct_at(static_cast<Box*>(lua_newuserdatauv(state, sizeof(Box) + valueSize, userValues)));
    box.type = type;
    box.typeName = typeName;
    const void* key = plainValue ? static_cast<const void*>(plainValue)
                      : type     ? static_cast<const void*>(type)
                                 : &Box::kSeal;
    if (lua_rawgetp(state, LUA_REGISTRYINDEX, key) == LUA_TNIL) {
        lua_pop(state, 1);
        PushInstanceMetatable(state, type);
        if (!plainValue) {
            lua_pushcfunction(state, Collect);
            lua_setfield(state, -2, "__gc");
        }
        lua_pushvalue(state, -1);
        lua_rawsetp(state, LUA_REGISTRYINDEX, key);
    }
    if (ownMetatable && type) {
        SetOwnMetatable(state, -2);
    } else {
        lua_setmetatable(state, -2);
    }
    return box;
}

bool PushReference(lua_State* state, Object& object) {
    const auto* view = dynamic_cast<const LuaInterface*>(&object);
    const LuaReference* reference = view ? view->Table().Get() : dynamic_cast<const LuaReference*>(&object);
    if (!reference) return false;
    if (!reference->BelongsTo(LuaEnv::Of(state))) throw LuaError("The script value is from another environment");
    lua_rawgeti(state, LUA_REGISTRYINDEX, reference->Slot());
    return true;
}

}  // namespace

const char Box::kSeal = 0;

void Box::ThrowGone() const { throw NullError(Format("The {0} has been destroyed", typeName)); }

void* Box::As(std::string_view className) const {
    void* instance = Live();
    if (isObject) return Reflect::CastByName(*watched.Get(), className);
    if (className == typeName) return instance;
    const Reflect::ClassInfo* base = type ? Reflect::FindClass(className) : nullptr;
    const std::optional<ptrdiff_t> offset = base ? type->OffsetOf(*base) : std::nullopt;
    return offset ? static_cast<char*>(instance) + *offset : nullptr;
}

void OpenBoxes(lua_State* state) {
    lua_newtable(state);
    lua_newtable(state);
    lua_pushliteral(state, "v");
    lua_setfield(state, -2, "__mode");
    lua_setmetatable(state, -2);
    lua_rawsetp(state, LUA_REGISTRYINDEX, &kIdentities);
}

void PushObject(lua_State* state, Object* object, bool keep) {
    if (!object || object->IsDestroyed()) return lua_pushnil(state);
    lua_rawgetp(state, LUA_REGISTRYINDEX, &kIdentities);
    lua_rawgetp(state, -1, object);
    Box* box = ToBox(state, -1);
    if (!box || !box->IsAlive()) {
        lua_pop(state, 1);
        if (PushReference(state, *object)) return lua_remove(state, -2);
        const Reflect::ClassInfo* type = Reflect::ClassOf(*object);
        box = &NewBox(state, type, Reflect::DynamicNameOf(*object), 0, true);
        box->address = type ? type->FromObject(*object) : object;
        box->watched = object;
        box->isObject = box->isWatching = true;
        lua_pushvalue(state, -1);
        lua_rawsetp(state, -3, object);
    }
    if (keep) box->kept = object;
    lua_remove(state, -2);
}

void PushCopy(lua_State* state, const Reflect::TypeInfo& type, const void* value) {
    Box& box =
        NewBox(state, type.Class(), type.name, type.size, false, type.IsTriviallyDestructible() ? &type : nullptr);
    box.address = &box + 1;
    value ? type.Copy(box.address, value) : type.Construct(box.address);
    box.valueType = &type;
}

void* PushUnmadeCopy(lua_State* state, const Reflect::ClassInfo& type, const Reflect::TypeInfo& valueType) {
    Box& box = NewBox(state, &type, valueType.name, valueType.size, false, &valueType);
    box.address = &box + 1;
    box.valueType = &valueType;
    return box.address;
}

void PushBorrowed(lua_State* state, std::string_view className, void* address, Object* owner) {
    Box& box = NewBox(state, Reflect::FindClass(className), className);
    box.address = address;
    box.watched = owner;
    box.isWatching = owner != nullptr;
}

}  // namespace Binding
