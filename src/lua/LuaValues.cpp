/*
 * Carries calls and values between compiled code and script tables and functions. An operation
 * runs inside the environment's `Protected`, pushes the referenced value from its registry slot,
 * then its keys or arguments, and reads the outcome into memory the caller supplied. The typed
 * templates of the header end up here with erased `LuaArgument` and `LuaResult` values. The
 * absolute stack indices rely on each protected body starting with an empty stack.
 */
#include "lua/LuaValues.h"

#include "base/Numbers.h"
#include "lua/LuaEnv.h"
#include "lua/binding/Stack.h"

using namespace Binding;

namespace {

void PushSlot(lua_State* state, int32_t slot) { lua_rawgeti(state, LUA_REGISTRYINDEX, slot); }

/// Calls the function at the bottom of the stack with what lies above it, followed by `arguments`.
void CallPushed(lua_State* state, LuaArguments arguments, LuaResults results) {
    // The interpreter does not grow its stack for pushes from C, so the room is claimed first.
    luaL_checkstack(state, static_cast<int>(arguments.size() + results.size()), nullptr);
    for (const LuaArgument& argument : arguments) Push(state, argument);
    // Everything above the function counts as an argument, including a table that `InvokeMethod`
    // left there: table plus two arguments gives a top of 4 and a count of 3.
    lua_call(state, lua_gettop(state) - 1, static_cast<int>(results.size()));
    // The call has removed the function and its arguments, so the results start at 1; missing ones
    // were filled with nil.
    int index = 0;
    for (const LuaResult& result : results) Read(state, ++index, *result.type, result.value);
}

}  // namespace

LuaReference::LuaReference(LuaEnv& env, const void* address, int32_t slot)
    : mEnv(&env), mAddress(address), mSlot(slot) {
    // The environment's map holds a plain pointer that keeps nothing alive, so the destructor has
    // to take it out again.
    env.mReferences[address] = this;
}

LuaReference::~LuaReference() {
    if (LuaEnv* env = mEnv.Get()) {
        env->mReferences.erase(mAddress);
        // The slot is only queued here, without a call into the interpreter.
        env->mReleasedSlots.push_back(mSlot);
    }
}

LuaEnv& LuaReference::Env() const { return *mEnv; }

bool LuaReference::BelongsTo(const LuaEnv& env) const { return mEnv.Get() == &env; }

// Serves a script function that is held as a delegate. Once the environment is gone it returns
// with `result` untouched, where the other operations go through `Env` and throw.
void LuaReference::Call(const Reflect::Signature& signature, void* const* arguments, void* result) {
    // Delegates outlast the scripts as the client quits.
    if (!mEnv) return;
    Env().Protected([&](lua_State* state) {
        const int count = static_cast<int>(signature.count);
        luaL_checkstack(state, count + 1, nullptr);
        PushSlot(state, mSlot);
        for (int i = 0; i < count; ++i) Push(state, *signature.parameters[i].type, arguments[i]);
        // One result is requested even from a function that gives none; it is then nil and reads
        // as the type's default.
        lua_call(state, count, 1);
        if (result) Read(state, 1, *signature.result.type, result);
    });
}

void LuaFunction::Invoke(LuaArguments arguments, LuaResults results) const {
    Env().Protected([&](lua_State* state) {
        PushSlot(state, Slot());
        CallPushed(state, arguments, results);
    });
}

List<Any> LuaFunction::CallWith(const List<Any>& arguments) const {
    List<Any> results;
    Env().Protected([&](lua_State* state) {
        luaL_checkstack(state, arguments.Count() + 1, nullptr);
        PushSlot(state, Slot());
        for (const Any& argument : arguments) Push(state, argument);
        lua_call(state, arguments.Count(), LUA_MULTRET);
        // With `LUA_MULTRET` only the results are left on the stack, so its top is their number.
        for (int i = 1; i <= lua_gettop(state); ++i) Binding::Read(state, i, Reflect::kType<Any>, &results.Add({}));
    });
    return results;
}

void LuaTable::Read(const LuaArgument& key, LuaResult result) const {
    Env().Protected([&](lua_State* state) {
        PushSlot(state, Slot());
        Push(state, key);
        lua_gettable(state, 1);
        // Qualified, because the member `Read` hides the function of the same name.
        Binding::Read(state, 2, *result.type, result.value);
    });
}

void LuaTable::ReadPath(std::string_view path, LuaResult result) const {
    Env().Protected([&](lua_State* state) {
        PushSlot(state, Slot());
        // Segment by segment, as `lua_getfield` would, without copying each name out of the path.
        for (size_t start = 0;;) {
            // For "a.bc" the first round takes 0 to 1, "a", and the second 2 to 4, "bc"; with no
            // further dot, `end` is the path's size and the walk stops.
            const size_t end = std::min(path.find('.', start), path.size());
            lua_pushlstring(state, path.data() + start, end - start);
            // Leaves the result as the caller initialised it, such as 0 for a number.
            if (lua_gettable(state, 1) == LUA_TNIL) return;
            // The field takes its parent's place, so index 1 is the current value at any depth.
            lua_replace(state, 1);
            if (end == path.size()) break;
            start = end + 1;
        }
        // `TryRead` reports a mismatch instead of throwing, so that the error can name the path.
        if (!TryRead(state, 1, *result.type, result.value, Fit::Result)) {
            throw LuaError(Format("{0}: {1}", path, DescribeMismatch(state, 1, *result.type)));
        }
    });
}

void LuaTable::ReadWhole(LuaResult result) const {
    Env().Protected([&](lua_State* state) {
        PushSlot(state, Slot());
        Binding::Read(state, 1, *result.type, result.value);
    });
}

void LuaTable::InvokeMethod(std::string_view name, LuaArguments arguments, LuaResults results) const {
    Env().Protected([&](lua_State* state) {
        PushSlot(state, Slot());
        PushText(state, name);
        if (lua_gettable(state, 1) == LUA_TNIL) throw LuaError(Format("The script table has no function {0}", name));
        // Puts the function below the table, which thereby becomes the first argument.
        lua_insert(state, 1);
        CallPushed(state, arguments, results);
    });
}

// Goes through `lua_settable`, so a `__newindex` metamethod applies, and a nil value removes a
// plain field.
void LuaTable::Set(const LuaArgument& key, const LuaArgument& value) {
    Env().Protected([&](lua_State* state) {
        PushSlot(state, Slot());
        Push(state, key);
        Push(state, value);
        lua_settable(state, 1);
    });
}

int32_t LuaTable::Length() const {
    int32_t length = 0;
    Env().Protected([&](lua_State* state) {
        PushSlot(state, Slot());
        // The raw length ignores a `__len` metamethod.
        length = CheckedCast<int32_t>(lua_rawlen(state, 1));
    });
    return length;
}

List<Any> LuaTable::Keys() const {
    List<Any> keys;
    Env().Protected([&](lua_State* state) {
        PushSlot(state, Slot());
        // `lua_next` needs the previous key on top, unaltered, so each round pops only the value.
        for (lua_pushnil(state); lua_next(state, 1); lua_pop(state, 1)) {
            Binding::Read(state, -2, Reflect::kType<Any>, &keys.Add({}));
        }
    });
    return keys;
}
