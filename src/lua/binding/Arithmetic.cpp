/*
 * Supplies the operators that scripts use on vectors, colours and quaternions. Each operator reads
 * its operands into C++ values, computes, and pushes the result as a new script value, leaving the
 * operands unchanged. `AddArithmetic` chooses the operators by the name of the class and writes
 * them into the metatable on top of the stack.
 */
#include <functional>

#include "lua/binding/Box.h"

namespace Binding {
namespace {

template <class T>
T Operand(lua_State* state, int index) {
    T value{};
    Read(state, index, Reflect::kType<T>, &value, Fit::Argument);
    return value;
}

// `LuaArgument` only borrows the result, which is a temporary of the caller's expression and so
// lives until the push is done.
int Give(lua_State* state, const LuaArgument& result) {
    Push(state, result);
    return 1;
}

template <class T, class Operation>
int Combine(lua_State* state) {
    return Give(state, Operation()(Operand<T>(state, 1), Operand<T>(state, 2)));
}

// Lua calls `__mul` when either operand has it, so the number may stand on either side: `2 * v`
// and `v * 2` both turn (1, 3) into (2, 6). Two vectors multiply by component: (1, 2) * (3, 4)
// gives (3, 8).
template <class T>
int Multiply(lua_State* state) {
    if (lua_isnumber(state, 1)) return Give(state, Operand<T>(state, 2) * Operand<float>(state, 1));
    if (lua_isnumber(state, 2)) return Give(state, Operand<T>(state, 1) * Operand<float>(state, 2));
    return Combine<T, std::multiplies<>>(state);
}

template <class T>
int Divide(lua_State* state) {
    // The divisor is inverted once and then scales the value: (2, 4) / 4 becomes (2, 4) * 0.25,
    // which is (0.5, 1).
    return Give(state, Operand<T>(state, 1) * (1 / Operand<float>(state, 2)));
}

template <class T>
int Negate(lua_State* state) {
    return Give(state, Operand<T>(state, 1) * -1.0f);
}

/// `#vector`.
template <class T>
int Length(lua_State* state) {
    // This is the magnitude, not the number of components: (3, 4) gives 5.
    return Give(state, glm::length(Operand<T>(state, 1)));
}

// A quaternion on the right is composed with the left one; otherwise the right operand is read as
// a vector and rotated.
int Rotate(lua_State* state) {
    const Box* right = ToBox(state, 2);
    if (right && right->valueType == &Reflect::kType<Quaternion>) return Combine<Quaternion, std::multiplies<>>(state);
    return Give(state, Operand<Quaternion>(state, 1) * Operand<Vector3>(state, 2));
}

template <class T>
void AddLinear(lua_State* state, const Reflect::ClassInfo& type) {
    // The empty last entry is the end marker that `luaL_setfuncs` looks for.
    static constexpr luaL_Reg kFunctions[] = {{"__add", Checked<Combine<T, std::plus<>>>},
                                              {"__sub", Checked<Combine<T, std::minus<>>>},
                                              {"__mul", Checked<Multiply<T>>},
                                              {"__div", Checked<Divide<T>>},
                                              {"__unm", Checked<Negate<T>>},
                                              {}};
    if (type.Name() != TypeName<T>()) return;
    luaL_setfuncs(state, kFunctions, 0);
    if constexpr (!std::is_same_v<T, Color>) {
        lua_pushcfunction(state, Checked<Length<T>>);
        // The function now lies on top, so the metatable is at -2.
        lua_setfield(state, -2, "__len");
    }
}

}  // namespace

// Expects the metatable on top of the stack and leaves it there. A class that matches none of the
// names gets no operators.
void AddArithmetic(lua_State* state, const Reflect::ClassInfo& type) {
    AddLinear<Vector2>(state, type);
    AddLinear<Vector3>(state, type);
    AddLinear<Vector4>(state, type);
    AddLinear<Color>(state, type);
    if (type.Name() != TypeName<Quaternion>()) return;
    lua_pushcfunction(state, Checked<Rotate>);
    lua_setfield(state, -2, "__mul");
}

}  // namespace Binding
