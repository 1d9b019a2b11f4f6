#pragma once

#include "support/engine/ScreenTest.h"
#include "support/game/AssetLayers.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"

class LuaScriptMgr;

/// Windows without a login: the sample's assets, scripts and tables, the interface's root, and the window manager with
/// its shared fonts and icons. No window is open at first. `TableMgr::Instance().SetEnabled(true)` loads the task
/// and map files too.
class WindowTest : public WithAssets<ScreenTest> {
protected:
    void SetUp() override;

    /// Opens a window or a tab, and waits for it. Throws when it does not come.
    Ref<UIBase> Open(const std::string& name, const Ref<UIData>& data = nullptr);
    /// Runs frames until no window is loading.
    void SettleWindows();
    /// Gives the chunk's results as text, joined by commas.
    std::string RunScript(std::string_view chunk);

    UIManager& windows = UIManager::Instance();
    Ref<LuaScriptMgr> scripts;

private:
    void StartInterface();
    void LoadTables();
    void Await(std::string_view what, const std::function<bool()>& condition);
};
