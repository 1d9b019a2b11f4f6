#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Bytes.h"
#include "lua/LuaValues.h"

struct lua_State;

/// One interpreter. Its scripts find every reflected type under the global table `Host`. They have the standard
/// libraries except what reaches files and other programs, and chunks load as text only.
class LuaEnv final : public Object {
public:
    /// Gives a script's text, and may rewrite the name, which then names the chunk.
    using Loader = std::function<std::optional<Bytes>(std::string& name)>;

    /// `loader` serves the scripts' `require`.
    explicit LuaEnv(Loader loader = {});
    ~LuaEnv() override;

    Ref<LuaTable> Global();
    Ref<LuaTable> NewTable();
    /// Gives the chunk's results. Throws `LuaError`.
    List<Any> DoString(std::string_view text, std::string_view chunkName = "chunk");

    /// Lets go of the script values that compiled code no longer holds.
    void Tick();
    /// Ends the interpreter; references to the environment test false from now on.
    void Dispose();

    /// Runs `work` on an empty stack. Whatever it raises comes out as a `LuaError`.
    template <class Work>
    void Protected(const Work& work) {
        // By reference, which a function object holds without the heap.
        RunProtected(std::cref(work));
    }
    static LuaEnv& Of(lua_State* state);
    /// The reference to the table or function at `index`.
    Ref<LuaReference> Refer(lua_State* state, int index);

private:
    friend class LuaReference;

    static int SearchWithLoader(lua_State* state);
    void RunProtected(const std::function<void(lua_State*)>& work);
    void Close();

    lua_State* mState;
    Loader mLoader;
    /// How many calls into the interpreter are under way.
    int32_t mDepth = 0;
    std::unordered_map<const void*, LuaReference*> mReferences;
    std::vector<int32_t> mReleasedSlots;
    /// Kept, since most ways to a script value begin with it.
    Ref<LuaTable> mGlobal;
};
