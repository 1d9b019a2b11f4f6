/*
 * Brings up the interface without a game around it: tables, scripts, window manager, icons and
 * fonts. Loading runs over frames, so each stage is started and then awaited before what depends
 * on it. Tests then open windows by name and get them back once they have settled.
 */
#include "support/game/WindowTest.h"

#include "base/Text.h"
#include "data/TableMgr.h"
#include "engine/bundle/BuiltIn.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "lua/LuaScriptMgr.h"
#include "ui/ScreenInfo.h"
#include "ui/icons/DynamicAtlasMgr.h"
#include "widgets/WidgetRoot.h"

void WindowTest::SetUp() {
    WithAssets::SetUp();
    // Kept across scenes, as the interface's root is, so that a change of scene does not destroy
    // the services.
    const Ref<SceneObject> services = SceneObject::Create("Services");
    services->KeepAcrossScenes();
    services->AddComponent<TableMgr>();
    scripts = services->AddComponent<LuaScriptMgr>();
    StartInterface();
    Await("the scripts", [&] { return scripts->IsInitialized(); });
    LoadTables();
    Await("the icons and fonts",
          [] { return DynamicAtlasMgr::Instance().IsIconAssetLoadOver() && UIManager::MoneyFont(); });
}

void WindowTest::StartInterface() {
    const Ref<WidgetRoot> root = CreateRoot();
    root->Owner()->KeepAcrossScenes();
    const auto camera = [&](std::string_view name) { return root->Owner()->Find(name)->GetComponent<Camera>(); };
    ScreenInfo::Instance().Init();
    windows.InitUI(root->GetTransform(), root->font, camera("UICamera"), camera("TopCamera"), camera("MeshCamera"));
    // Runs on over later frames; SetUp waits for the fonts and icons at its end.
    root->StartRoutine(windows.LoadSharedAssets());
    Instantiate(BuiltIn::Load<SceneObject>("ItemCells/ItemCells"), root->Owner());
    DynamicAtlasMgr::Instance().LoadIconAsset();
}

void WindowTest::LoadTables() {
    TableMgr& tables = TableMgr::Instance();
    tables.StartLoad();
    tables.StartParseConfig();
    Await("the foreground tables", [&] { return tables.IsForegroundLoadFinish(); });
    // Its own steps would go on to the task and map files.
    tables.SetEnabled(false);
    // Started by hand, as the disabled component no longer takes its own steps.
    tables.StartLoadConfigBackground();
    Await("the other tables", [&] { return tables.IsBackgroundLoadFinish(); });
}

Ref<UIBase> WindowTest::Open(const std::string& name, const Ref<UIData>& data) {
    windows.OpenUI(name, data);
    SettleWindows();
    // Asked for only after the windows have settled, because a window that is still loading has no
    // root yet.
    const Ref<UIBase> window = windows.GetOrAddUIInfo(name)->RootUI;
    if (!window) throw StateError(Format("{0} did not open", name));
    return window;
}

void WindowTest::SettleWindows() {
    Await("the windows", [&] {
        // Waits until no window listed as opened is still on its way; with none listed it holds at
        // once.
        return !windows.GetOpenedUiNameList().Any([&](const std::string& name) { return !windows.IsOpen(name); });
    });
    RunFrames();
}

std::string WindowTest::RunScript(std::string_view chunk) { return Text::Join(scripts->DoString(chunk), ","); }

// Throws on a timeout, so that no later step runs on a half-loaded interface.
void WindowTest::Await(std::string_view what, const std::function<bool()>& condition) {
    if (!RunUntil(condition)) throw StateError(Format("Gave up waiting for {0}", what));
}
