#pragma once

#include <cstdint>
#include <span>

#include "base/Bytes.h"

struct lua_State;

/// The tagged values in which the server calls the scripts, read straight onto the interpreter's stack.
/// Use it inside `LuaEnv::Protected`.
class LuaCodec {
public:
    /// No table begins within 100 slots of this height, which bounds the nesting.
    static constexpr int32_t Base_Call_Stack = 512;
    static constexpr int32_t kNoRoom = -1;
    static constexpr int32_t kNotEncodable = 0;

    explicit LuaCodec(lua_State* state) : mState(state) {}

    /// Pushes the first value in that part of `buf`. Throws `FormatError` when it is malformed.
    bool LoadBuffer2Lua(ByteView buf, int32_t bufOffset, int32_t dataSize);
    /// Encodes the value at `index`, and gives the bytes written, `kNoRoom` or `kNotEncodable`.
    int32_t SaveLuaToBuffer(std::span<uint8_t> buf, int32_t bufOffset, int32_t index);

private:
    /// These give the bytes that the value takes; a malformed table is logged, and takes none.
    size_t _LoadBuffer2Value(ByteView data);
    size_t _LoadBuffer2Table(ByteView data);
    size_t LoadEntries(ByteView data);
    size_t LoadString(ByteView data);
    template <class Number>
    size_t LoadNumber(ByteView data);

    /// Removes the value from the top of the stack.
    int32_t _SaveLuaToBuffer(std::span<uint8_t> room);
    int32_t _SaveTable2Buffer(std::span<uint8_t> room);
    int32_t SaveEntries(std::span<uint8_t> room);
    int32_t SaveNumber(std::span<uint8_t> room);
    int32_t SaveString(std::span<uint8_t> room);
    void CheckDepth();

    lua_State* mState;
};
