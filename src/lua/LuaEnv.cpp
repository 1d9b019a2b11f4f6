#include "lua/LuaEnv.h"

#include <lualib.h>

#include "base/Log.h"
#include "lua/binding/Box.h"
#include "lua/binding/Members.h"

using namespace Binding;

namespace {

/// The work of one step of the collector, as the bytes allocated that call for it: 2 to the power of this. With the
/// interpreter's own 8 KiB, the step of each release tick took 0.65 ms of a brawl's frame, at times 1.9, over the
/// sample's 835 KiB of scripts; with 1 KiB it takes about 0.2. The collector keeps its pace against what scripts
/// allocate; the release tick alone drives it an eighth as far, which ended a cycle of a like heap in 8 ticks.
constexpr int kCollectorStepSizeLog2 = 10;

/// Takes away what reaches outside the client. Its arguments are the loader's searcher and the log.
constexpr std::string_view kRestrictions = R"(
    local searcher, log = ...
    local loadAnything = load
    function load(chunk, name, _, ...) return loadAnything(chunk, name, "t", ...) end
    function print(...)
        local words = table.pack(...)
        for i = 1, words.n do words[i] = tostring(words[i]) end
        log(table.concat(words, "\t"))
    end
    io, dofile, loadfile, package.loadlib, package.searchpath, string.dump = nil
    os = {clock = os.clock, date = os.date, difftime = os.difftime, time = os.time}
    debug = {traceback = debug.traceback}
    package.loaded.io, package.loaded.os, package.loaded.debug = nil, os, debug
    package.searchers = {package.searchers[1], searcher}
)";

void LoadText(lua_State* state, std::string_view text, std::string_view name) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    const std::string chunkName = "@" + std::string(name);
    if (luaL_loadbufferx(state, text.data(), text.size(), chunkName.c_str(), "t") != LUA_OK) lua_error(state);
}

int AddTraceback(lua_State* state) {
    const char* message = luaL_tolstring(state, 1, nullptr);
    // An error that has passed through compiled code has its traceback already.
    if (!std::string_view(message).ends_with("in ?")) luaL_traceback(state, state, message, 1);
    return 1;
}

int RunWork(lua_State* state) {
    const auto& work = *static_cast<const std::function<void(lua_State*)>*>(lua_touserdata(state, 1));
    lua_settop(state, 0);
    work(state);
    return 0;
}

/// A line from `print` names the script that printed.
int WriteToLog(lua_State* state) {
    constexpr int32_t kPrinter = 2;
    lua_Debug caller;
    std::string_view source = "lua";
    if (lua_getstack(state, kPrinter, &caller) && lua_getinfo(state, "S", &caller)) {
        const std::string_view chunk =
            std::string_view(caller.source).substr(caller.source[0] == '@' || caller.source[0] == '=');
        // A chunk loaded with no name is named by its own text.
        const bool isName = chunk.find_first_of(" \n") == std::string_view::npos;
        if (const std::string_view name = Log::SourceOf(chunk); isName && !name.empty()) source = name;
    }
    Log::Write(LogLevel::Info, source, TextAt(state, 1));
    return 0;
}

}  // namespace

LuaEnv::LuaEnv(Loader loader) : mState(luaL_newstate()), mLoader(std::move(loader)) {
    if (!mState) throw LuaError("The interpreter cannot start");
    *static_cast<LuaEnv**>(lua_getextraspace(mState)) = this;
    Protected([](lua_State* state) {
        luaL_openlibs(state);
        LoadText(state, kRestrictions, "restrictions");
        lua_pushcfunction(state, Checked<SearchWithLoader>);
        lua_pushcfunction(state, Checked<WriteToLog>);
        lua_call(state, 2, 0);
        OpenBoxes(state);
        PushHostTable(state);
        lua_setglobal(state, "Host");
        lua_gc(state, LUA_GCINC, 0, 0, kCollectorStepSizeLog2);
    });
}

LuaEnv::~LuaEnv() { Dispose(); }

LuaEnv& LuaEnv::Of(lua_State* state) { return **static_cast<LuaEnv**>(lua_getextraspace(state)); }

int LuaEnv::SearchWithLoader(lua_State* state) {
    const Loader& loader = Of(state).mLoader;
    std::string name(TextAt(state, 1));
    const std::optional<Bytes> text = loader ? loader(name) : std::nullopt;
    if (text) {
        LoadText(state, AsText(*text), name);
    } else {
        PushText(state, Format("no script '{0}'", name));
    }
    return 1;
}

void LuaEnv::RunProtected(const std::function<void(lua_State*)>& work) {
    constexpr int kSlots = 3;
    if (IsDestroyed()) throw NullError("The script environment has been disposed");
    if (!lua_checkstack(mState, kSlots)) throw LuaError("stack overflow");
    const Ref<LuaEnv> keptAlive = this;
    const int height = lua_gettop(mState);
    lua_pushcfunction(mState, AddTraceback);
    lua_pushcfunction(mState, Checked<RunWork>);
    lua_pushlightuserdata(mState, const_cast<std::function<void(lua_State*)>*>(&work));
    ++mDepth;
    const bool failed = lua_pcall(mState, 1, 0, height + 1) != LUA_OK;
    --mDepth;
    const std::string message = failed && lua_type(mState, -1) == LUA_TSTRING ? lua_tostring(mState, -1) : "";
    lua_settop(mState, height);
    if (IsDestroyed()) Close();
    if (failed) throw LuaError(message);
}

Ref<LuaReference> LuaEnv::Refer(lua_State* state, int index) {
    const void* address = lua_topointer(state, index);
    if (const auto known = mReferences.find(address); known != mReferences.end()) return known->second;
    const bool isTable = lua_istable(state, index);
    lua_pushvalue(state, index);
    const int32_t slot = luaL_ref(state, LUA_REGISTRYINDEX);
    if (isTable) return New<LuaTable>(*this, address, slot);
    return New<LuaFunction>(*this, address, slot);
}

Ref<LuaTable> LuaEnv::Global() {
    if (!mGlobal) {
        Protected([&](lua_State* state) {
            lua_pushglobaltable(state);
            mGlobal = Refer(state, -1).As<LuaTable>();
        });
    }
    return mGlobal;
}

Ref<LuaTable> LuaEnv::NewTable() {
    Ref<LuaTable> table;
    Protected([&](lua_State* state) {
        lua_newtable(state);
        table = Refer(state, -1).As<LuaTable>();
    });
    return table;
}

List<Any> LuaEnv::DoString(std::string_view text, std::string_view chunkName) {
    Ref<LuaFunction> chunk;
    Protected([&](lua_State* state) {
        LoadText(state, text, chunkName);
        chunk = Refer(state, -1).As<LuaFunction>();
    });
    return chunk->CallWith({});
}

void LuaEnv::Tick() {
    Protected([this](lua_State* state) {
        for (const int32_t slot : std::exchange(mReleasedSlots, {})) luaL_unref(state, LUA_REGISTRYINDEX, slot);
        // A box is small, so the collector would otherwise be slow to let go of the objects behind them.
        lua_gc(state, LUA_GCSTEP, 0);
    });
}

void LuaEnv::Dispose() {
    MarkDestroyed();
    mGlobal = nullptr;
    Close();
}

void LuaEnv::Close() {
    // A script may dispose of its own environment; the interpreter then ends when that call does.
    if (mDepth == 0 && mState) lua_close(std::exchange(mState, nullptr));
}
