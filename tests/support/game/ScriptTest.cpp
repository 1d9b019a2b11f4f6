/*
 * Runs Lua chunks against a script manager that reads loose files instead of bundles, from folders
 * made in a temporary working directory. Scripts are written before the manager starts, and chunks
 * run only after it has.
 */
#include "support/game/ScriptTest.h"

#include "assets/AssetBundleManager.h"
#include "base/Files.h"
#include "base/Text.h"
#include "support/engine/BuildFolders.h"

ScriptTest::ScriptTest() {
    AssetBundleManager::IsSimulateEditorMode = true;
    // Comes before the folders are made, so that a relative prefix leads into the temporary
    // folder.
    std::filesystem::current_path(folder.Path());
    std::filesystem::create_directories(LuaScriptMgr::LuaAssetNamePrefix);
}

void ScriptTest::WriteScript(const std::string& name, std::string_view text) const {
    Files::WriteText(std::string(LuaScriptMgr::LuaAssetNamePrefix) + name + ".lua", text);
}

void ScriptTest::StartManager() {
    scripts = SceneObject::Create("LuaScriptMgr")->AddComponent<LuaScriptMgr>();
    RunFrames();
}

void ScriptTest::StartSampleScripts() {
    std::filesystem::copy(BuildFolders::SampleSources() / "lua", LuaScriptMgr::LuaAssetNamePrefix,
                          std::filesystem::copy_options::recursive);
    StartManager();
}

std::string ScriptTest::Run(std::string_view chunk) const { return Text::Join(scripts->DoString(chunk), ","); }

// Only a LuaError becomes text; any other exception goes on to the test.
std::string ScriptTest::ErrorOf(std::string_view chunk) const {
    try {
        Run(chunk);
        return "";
    } catch (const LuaError& error) {
        return error.what();
    }
}

void ScriptTest::SetGlobal(std::string_view name, const LuaArgument& value) const {
    LuaScriptMgr::GloablLuaEnv()->Global()->Set(name, value);
}
