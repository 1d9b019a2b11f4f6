/*
 * Runs the Lua codec in both directions. Bytes go in through the manager's OnServerCall and are
 * judged by what the script's handler stored, while Lua expressions go out through SaveLuaToBuffer
 * and are judged byte by byte. The fixture's preload script ties the two together with the global
 * v, which the handler and Encode both overwrite. Its call counter shows whether a malformed
 * message got as far as the script.
 */
#include "lua/LuaCodec.h"
#include "lua/binding/Stack.h"
#include "support/game/ScriptTest.h"

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;

class ServerCalls : public ScriptTest {
protected:
    ServerCalls() {
        WriteScript("preload", R"(tbLoadScript = {} function Init() end
            ClientEvent = {calls = 0}
            function ClientEvent:OnServerCall(value) self.calls = self.calls + 1 v = value end)");
        StartManager();
    }

    static void Receive(const std::string& bytes) { LuaScriptMgr::OnServerCall(AsBytes(bytes), 0, std::ssize(bytes)); }

    /// The bytes, or else the failing result as a number.
    std::string Encode(const std::string& expression, size_t room = 100) const {
        Run("v = " + expression);
        Bytes buffer(room);
        int32_t result = 0;
        LuaScriptMgr::GloablLuaEnv()->Protected([&](lua_State* state) {
            lua_getglobal(state, "v");
            result = LuaCodec(state).SaveLuaToBuffer(buffer, 0, 1);
            // The encoder must leave the stack as it found it, with just the value pushed above.
            EXPECT_EQ(lua_gettop(state), 1);
        });
        return result > 0 ? std::string(AsText(buffer).substr(0, result)) : Format("result {0}", result);
    }
};

TEST_F(ServerCalls, ValuesReachTheScript) {
    // Numbers are little-endian: w 2C 01 is 0x012C, or 300. The l case is 2^53 + 1, which a double
    // cannot hold, so it passes only while the value stays an integer.
    const std::pair<std::string, const char*> cases[] = {
        {"5ignored", "v == 5"},
        {"N", "v == nil"},
        {"{Fb\xFFw\x2C\x01}", "v[1] == false and v[2] == 255 and v[3] == 300"},
        {"d\xFF\xFF\xFF\xFF", "v == -1"},
        {"l\x01\0\0\0\0\0\x20\0"s, "v == 9007199254740993"},
        {"n\0\0\0\0\0\0\xE0\x3F"s, "v == 0.5"},
        {"{s\x02\0hi5}"s, "v[1] == 'hi' and v[2] == 5"},
        {"{;}", "next(v) == nil"},
        {"{N{T};s\x01\0a5}"s, "v[2][1] and v.a == 5"},
        {"s\x02\0a\xFF"s, "v == 'a\\u{FFFD}'"}};
    for (const auto& [bytes, check] : cases) {
        Receive(bytes);
        EXPECT_EQ(Run("return "s + check), "True") << check;
    }
}

TEST_F(ServerCalls, MalformedValuesAreLoggedAndCallNoScript) {
    // Nil and NaN appear as keys because a Lua table can hold neither. The NaN literal is split
    // since its last hex escape would otherwise swallow the digit 1.
    for (const std::string& bytes : {""s, "d123"s, "u1234"s, "s\x05\0ab"s, "{1"s, "{;"s, "{;1}"s, "{;N1}"s, "{{;;}}"s,
                                     "{;n\0\0\0\0\0\0\xF8\x7F"
                                     "1}"s,
                                     std::string(413, '{') + std::string(413, '}')}) {
        Receive(bytes);
        EXPECT_FALSE(log.Take().empty()) << bytes;
    }
    LuaScriptMgr::OnServerCall(AsBytes("5"), 1, 1);
    EXPECT_FALSE(log.Take().empty());
    EXPECT_EQ(Run("return ClientEvent.calls"), "0");

    // 412 nested tables still pass; the 413 of the last case above do not.
    Receive(std::string(412, '{') + std::string(412, '}'));
    EXPECT_EQ(Run("return ClientEvent.calls"), "1");
}

TEST_F(ServerCalls, AFailingScriptIsLogged) {
    Run("function ClientEvent:OnServerCall() error('no such window') end");
    Receive("1");
    EXPECT_THAT(log.Take(), ElementsAre("ClientEvent:OnServerCall call error", HasSubstr("no such window")));
}

TEST_F(ServerCalls, TheEncoderTakesTheShortestTag) {
    // The nil ends the list part, so the empty table at index 3 is written as the pair 3{} behind
    // the semicolon.
    const std::pair<const char*, std::string> cases[] = {{"7.0", "7"},
                                                         {"300", "w\x2C\x01"},
                                                         {"-1", "d\xFF\xFF\xFF\xFF"},
                                                         {"2147483648", "l\0\0\0\x80\0\0\0\0"s},
                                                         {"0.5", "n\0\0\0\0\0\0\xE0\x3F"s},
                                                         {"{10, 20, x = 1}",
                                                          "{b\x0A"
                                                          "b\x14;s\x01\0x1}"s},
                                                         {"{true, nil, {}}", "{T;3{}}"},
                                                         {"print", "result 0"}};
    for (const auto& [expression, bytes] : cases) EXPECT_EQ(Encode(expression), bytes) << expression;
    EXPECT_EQ(Encode("1", 8), "result -1");
    EXPECT_THAT(log.Take(), testing::IsEmpty());

    EXPECT_EQ(Encode("{{'long'}}", 8), "result -1");
    EXPECT_EQ(Encode("{print}"), "result 0");
    // A string's length takes two bytes, so 65536 is one too many although the buffer has room.
    EXPECT_EQ(Encode("{('x'):rep(65536)}", 70000), "result 0");
    EXPECT_EQ(Encode("{} v.me = v", 70000), "result 0");
    EXPECT_FALSE(log.Take().empty());
}
