/*
 * Translates between Lua values and a byte format in which a one-character tag opens each value.
 * Loading pushes values onto the Lua stack and saving consumes them from its top, and both recurse
 * through tables. A table holds its elements, then an optional semicolon and key-value pairs, then
 * a closing brace. Each table level logs its own failure and restores the stack height, and the
 * failure then passes to the level around it.
 */
#include "lua/LuaCodec.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "base/Log.h"
#include "base/Text.h"
#include "lua/binding/Stack.h"

namespace {

// Numbers are copied byte for byte, so the machine's byte order is that of the format.
static_assert(std::endian::native == std::endian::little);

constexpr int32_t kSpareSlots = 100;
constexpr size_t kStringHeader = 1 + sizeof(uint16_t);

void Check(bool condition, std::string_view problem) {
    if (!condition) throw FormatError(Format("Bad script value: {0}", problem));
}

template <class Number>
Number NumberAfterTag(ByteView data) {
    // Strictly greater, since the tag takes a byte too: an int32_t needs 5.
    Check(data.size() > sizeof(Number), "a number is cut short");
    Number number;
    std::memcpy(&number, data.data() + 1, sizeof number);
    return number;
}

int32_t Write(std::span<uint8_t> room, char tag) {
    if (room.empty()) return LuaCodec::kNoRoom;
    room[0] = tag;
    return 1;
}

// Does not check the room, so callers must have done so.
template <class Number>
int32_t Write(std::span<uint8_t> room, char tag, Number number) {
    room[0] = tag;
    std::memcpy(room.data() + 1, &number, sizeof number);
    return 1 + sizeof number;
}

/// Ends the encoding of a table with the result of the part that failed.
struct SaveFailure {
    int32_t result;
};

}  // namespace

bool LuaCodec::LoadBuffer2Lua(ByteView buf, int32_t bufOffset, int32_t dataSize) {
    Check(bufOffset >= 0 && dataSize >= 0 && int64_t{bufOffset} + dataSize <= std::ssize(buf), "it leaves its record");
    return _LoadBuffer2Value(buf.subspan(bufOffset, dataSize)) > 0;
}

void LuaCodec::CheckDepth() {
    constexpr int kWorkingSlots = 4;
    // With a limit of 512 and 100 spare, a table is refused from height 412 on. The working slots
    // cover a table with a key, its value and a copy of the key.
    Check(lua_gettop(mState) < Base_Call_Stack - kSpareSlots && lua_checkstack(mState, kWorkingSlots),
          "nested too deeply");
}

template <class Number>
size_t LuaCodec::LoadNumber(ByteView data) {
    Binding::Push(mState, NumberAfterTag<Number>(data));
    return 1 + sizeof(Number);
}

size_t LuaCodec::LoadString(ByteView data) {
    const size_t length = NumberAfterTag<uint16_t>(data);
    Check(data.size() >= kStringHeader + length, "a text is cut short");
    const std::string_view text = AsText(data.subspan(kStringHeader, length));
    // Text that is not valid is decoded and encoded again before Lua gets it. The size returned
    // still counts the bytes read, not those of the repaired text.
    Text::IsValid(text) ? Binding::PushText(mState, text) : Binding::PushText(mState, Text::Encode(Text::Decode(text)));
    return kStringHeader + length;
}

size_t LuaCodec::_LoadBuffer2Value(ByteView data) {
    Check(!data.empty(), "a value is missing");
    const uint8_t tag = data[0];
    switch (tag) {
        case 'N': lua_pushnil(mState); return 1;
        case 'T':
        case 'F': lua_pushboolean(mState, tag == 'T'); return 1;
        case 'b': return LoadNumber<uint8_t>(data);
        case 'w': return LoadNumber<uint16_t>(data);
        case 'd': return LoadNumber<int32_t>(data);
        case 'l': return LoadNumber<int64_t>(data);
        case 'n': return LoadNumber<double>(data);
        case 's': return LoadString(data);
        case '{': {
            const size_t size = _LoadBuffer2Table(data);
            // A malformed inner table comes back as 0 and is thrown again here, so every table
            // around it fails as well.
            Check(size > 0, "a table is malformed");
            return size;
        }
        default:
            Check(tag >= '0' && tag <= '9', "an unknown tag");
            lua_pushinteger(mState, tag - '0');
            return 1;
    }
}

size_t LuaCodec::_LoadBuffer2Table(ByteView data) {
    const int height = lua_gettop(mState);
    try {
        return LoadEntries(data);
    } catch (const FormatError& error) {
        Log::Error(error.what());
        // Drops the half-built table along with any key or value still above it.
        lua_settop(mState, height);
        return 0;
    }
}

size_t LuaCodec::LoadEntries(ByteView data) {
    CheckDepth();
    lua_newtable(mState);
    size_t position = 1;
    const auto next = [&] {
        Check(position < data.size(), "a table has no end");
        return data[position];
    };
    const auto loadValue = [&] { position += _LoadBuffer2Value(data.subspan(position)); };

    // A nil element still uses up its index: after 5, nil, 7 the table has values at 1 and 3 only.
    for (lua_Integer index = 1; next() != ';' && next() != '}'; ++index) {
        loadValue();
        lua_rawseti(mState, -2, index);
    }
    if (next() == ';') ++position;
    while (next() != '}') {
        loadValue();
        const bool isNan = lua_type(mState, -1) == LUA_TNUMBER && std::isnan(lua_tonumber(mState, -1));
        // Lua raises its own error for such keys, so they are turned into a FormatError first,
        // which _LoadBuffer2Table catches.
        Check(!lua_isnil(mState, -1) && !isNan, "a key is nil or not a number");
        loadValue();
        lua_rawset(mState, -3);
    }
    return position + 1;
}

int32_t LuaCodec::SaveLuaToBuffer(std::span<uint8_t> buf, int32_t bufOffset, int32_t index) {
    CheckIndex(bufOffset, std::ssize(buf) + 1);
    // Saving pops what it encodes, so it works on a copy and the caller's value stays in place.
    lua_pushvalue(mState, index);
    return _SaveLuaToBuffer(buf.subspan(bufOffset));
}

int32_t LuaCodec::_SaveLuaToBuffer(std::span<uint8_t> room) {
    int32_t result = kNotEncodable;
    switch (lua_type(mState, -1)) {
        case LUA_TNIL: result = Write(room, 'N'); break;
        case LUA_TBOOLEAN: result = Write(room, lua_toboolean(mState, -1) ? 'T' : 'F'); break;
        case LUA_TNUMBER: result = SaveNumber(room); break;
        case LUA_TSTRING: result = SaveString(room); break;
        case LUA_TTABLE: result = _SaveTable2Buffer(room); break;
        default: break;
    }
    lua_pop(mState, 1);
    return result;
}

int32_t LuaCodec::SaveNumber(std::span<uint8_t> room) {
    // Asks for the widest form, 9 bytes, whatever the number, which covers every Write below.
    if (room.size() <= sizeof(double)) return kNoRoom;
    int isWhole = 0;
    // A float with a whole value counts as an integer, so 3.0 is saved as the single character 3,
    // while 3.5 takes the double form.
    const int64_t number = lua_tointegerx(mState, -1, &isWhole);
    if (!isWhole) return Write(room, 'n', lua_tonumber(mState, -1));
    if (number >= 0 && number <= 9) return Write(room, static_cast<char>('0' + number));
    // The narrowest form that fits wins: 200 takes 2 bytes with its tag, 300 takes 3, and -1 or
    // 70000 takes 5.
    if (std::in_range<uint8_t>(number)) return Write(room, 'b', static_cast<uint8_t>(number));
    if (std::in_range<uint16_t>(number)) return Write(room, 'w', static_cast<uint16_t>(number));
    if (std::in_range<int32_t>(number)) return Write(room, 'd', static_cast<int32_t>(number));
    return Write(room, 'l', number);
}

int32_t LuaCodec::SaveString(std::span<uint8_t> room) {
    const std::string_view text = Binding::TextAt(mState, -1);
    if (room.size() < kStringHeader + text.size()) return kNoRoom;
    // The length field has 16 bits, so 65535 bytes is the longest text.
    Check(std::in_range<uint16_t>(text.size()), "a text is too long");
    Write(room, 's', static_cast<uint16_t>(text.size()));
    std::ranges::copy(text, room.begin() + kStringHeader);
    return static_cast<int32_t>(kStringHeader + text.size());
}

int32_t LuaCodec::_SaveTable2Buffer(std::span<uint8_t> room) {
    const int height = lua_gettop(mState);
    int32_t result = kNotEncodable;
    try {
        result = SaveEntries(room);
    } catch (const SaveFailure& failure) {
        result = failure.result;
        Log::Error(result == kNoRoom ? "The script table does not fit its buffer"
                                     : "The script table cannot be encoded");
    } catch (const FormatError& error) {
        // Here the result is still kNotEncodable, as SaveEntries never returned.
        Log::Error(error.what());
    }
    lua_settop(mState, height);
    return result;
}

// A table with the element 10 and the field x set to true takes 10 bytes: 2 for the number, 4 for
// the key, 1 for the flag and 3 for the marks.
int32_t LuaCodec::SaveEntries(std::span<uint8_t> room) {
    CheckDepth();
    const int table = lua_gettop(mState);
    size_t used = 0;
    const auto advance = [&](int32_t result) {
        // Throwing leaves both loops at once, and _SaveTable2Buffer turns the failure back into a
        // result.
        if (result <= 0) throw SaveFailure{result};
        used += result;
    };
    // An opening mark needs room for the closing one as well.
    const auto open = [&](char mark) { advance(room.size() - used < 2 ? kNoRoom : Write(room.subspan(used), mark)); };
    const auto saveTop = [&] { advance(_SaveLuaToBuffer(room.subspan(used))); };

    open('{');
    lua_Integer count = 0;
    // Stops at the first nil, so with values at 1, 2 and 4 only two are elements, and 4 is saved
    // as a pair.
    for (; lua_rawgeti(mState, table, count + 1) != LUA_TNIL; ++count) saveTop();
    bool hasPairs = false;
    // The nil that ended the elements begins the walk over the keys.
    for (; lua_next(mState, table); lua_settop(mState, table + 1)) {
        // Keys that are not integers become 0, which is outside the range skipped below, so they
        // are saved as pairs.
        const lua_Integer key = lua_isinteger(mState, -2) ? lua_tointeger(mState, -2) : 0;
        if (key >= 1 && key <= count) continue;
        if (!std::exchange(hasPairs, true)) open(';');
        // The copy of the key is written and popped first, then the value, which leaves the
        // original key for lua_next to continue from.
        lua_pushvalue(mState, -2);
        saveTop();
        saveTop();
    }
    advance(Write(room.subspan(used), '}'));
    return static_cast<int32_t>(used);
}
