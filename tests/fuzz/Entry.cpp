#include <cstdlib>
#include <vector>

#include "app/FillHooks.h"
#include "base/Dictionary.h"
#include "base/Immortal.h"
#include "base/Log.h"
#include "fuzz/Fuzzer.h"
#include "fuzz/ScriptTable.h"
#include "lua/LuaScriptMgr.h"

namespace {

using Feed = void (*)(ByteView);

struct Registered {
    Feed feed = nullptr;
    std::vector<const char*> flags;
};

Dictionary<std::string, Registered>& Fuzzers() { return Immortal<Dictionary<std::string, Registered>>(); }

const Registered& ChosenFuzzer() {
    Log::SetEnabled(false);
    FillClientHooks();
    const char* name = std::getenv("WAYFARER_FUZZER");
    return Fuzzers()[name ? name : "(set WAYFARER_FUZZER)"];
}

/// How much memory the game's scripts hold, in bytes; none before they are loaded.
int64_t GameScriptMemory() {
    int64_t bytes = 0;
    try {
        if (const Ref<LuaEnv> env = LuaScriptMgr::GloablLuaEnv())
            env->Protected([&](lua_State* state) {
                bytes = int64_t{lua_gc(state, LUA_GCCOUNT)} * 1024 + lua_gc(state, LUA_GCCOUNTB);
            });
    } catch (const Error&) {
    }
    return bytes;
}

/// When the input left the game's scripts holding more, they let go of what it handed them, for the same reason as
/// the fuzzed values do. A full collection costs more than many an input, so it waits for a growth.
void CollectGameScriptGarbage(int64_t memoryBefore) {
    try {
        if (const Ref<LuaEnv> env = LuaScriptMgr::GloablLuaEnv())
            if (GameScriptMemory() > memoryBefore) CollectScriptGarbage(*env);
    } catch (const Error&) {
        // A finaliser's failure is the scripts' own.
    }
}

}  // namespace

Fuzzer::Fuzzer(std::string_view name, Feed feed, std::initializer_list<const char*> flags) {
    Fuzzers().Add(name, {feed, flags});
}

/// Puts the chosen fuzzer's own flags before those of the command line, which may still override them.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const std::vector<const char*>& flags = ChosenFuzzer().flags;
    if (flags.empty()) return 0;
    static std::vector<char*> arguments;
    arguments.assign(*argv, *argv + 1);
    for (const char* flag : flags) arguments.push_back(const_cast<char*>(flag));
    arguments.insert(arguments.end(), *argv + 1, *argv + *argc);
    *argc = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    *argv = arguments.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Feed feed = ChosenFuzzer().feed;
    const int64_t scriptMemory = GameScriptMemory();
    try {
        feed({data, size});
    } catch (const Error&) {
        // Refused in good order.
    }
    CollectGameScriptGarbage(scriptMemory);
    return 0;
}
