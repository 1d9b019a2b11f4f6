#pragma once

#include "lua/LuaScriptMgr.h"
#include "support/base/TemporaryFolder.h"
#include "support/engine/SceneTest.h"

/// The script manager over loose scripts that the test writes.
class ScriptTest : public SceneTest {
protected:
    ScriptTest();

    void WriteScript(const std::string& name, std::string_view text) const;
    /// Makes the manager, and runs its first frame.
    void StartManager();
    /// Starts the manager on the sample's own scripts.
    void StartSampleScripts();
    /// Gives the chunk's results as text, joined by commas.
    std::string Run(std::string_view chunk) const;
    /// Gives the text of the error that the chunk raises; empty when it raises none.
    std::string ErrorOf(std::string_view chunk) const;
    void SetGlobal(std::string_view name, const LuaArgument& value) const;

    TemporaryFolder folder;
    Ref<LuaScriptMgr> scripts;
};
