/*
 * Runs the debug window's buttons and its list of actor object trees. Clicks on the registered
 * buttons arrive in OnClickEvent, which tells nearly all of them apart by object name and then
 * switches pages, starts logging through the overlay, broadcasts debug events or opens the actor
 * list. RefreshLogNpc rebuilds that list from nothing: it walks each actor's tree with RefreshNpc,
 * which turns the paths it finds into rows through AddItem. The grid view is drawn in the late
 * frame step and hidden when the window is deactivated.
 */
#include "tools/debug/UIDebug.h"

#include "actors/GameActorManager.h"
#include "assets/AssetBundleManager.h"
#include "core/Messenger.h"
#include "core/SceneObjectTools.h"
#include "engine/input/Input.h"
#include "engine/render/renderers/ParticleSystem.h"
#include "engine/storage/Preferences.h"
#include "tools/debug/MyDebug.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/layout/ScrollView.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"
#include "world/npc/Npc.h"

namespace {

// Looked up under the window itself; the paths that follow are looked up under this panel.
constexpr const char* kLogNpcPath = "panel/Page1/LogNpc";
constexpr const char* kScrollView = "Scroll View";
constexpr const char* kGrid = "Scroll View/Grid";
constexpr const char* kItem = "Scroll View/Item";
constexpr const char* kClose = "Close/Close";
constexpr const char* kSpacer = " ";
/// Parts of a skeleton, and shadows, are leaves of the tree however many children they have.
constexpr std::array kLeafNames{"Shadow", "Bip", "Bone"};

// A node is a leaf when it has no children, carries a particle system, or has one of the parts
// anywhere in its name, with case counting: "Bip001 Pelvis" matches, "bone_1" does not.
bool IsLeaf(const Ref<Transform>& node) {
    const Ref<SceneObject> object = node->Owner();
    if (object->Children().IsEmpty() || object->GetComponent<ParticleSystem>()) return true;
    return std::ranges::any_of(kLeafNames,
                               [&](const char* part) { return object->Name().find(part) != std::string::npos; });
}

/// Does what a logging button asks of the overlay; without one, nothing.
template <class Work>
void WithOverlay(Work work) {
    if (const Ref<MyDebug> overlay = MyDebug::Instance()) work(*overlay);
}

}  // namespace

void UIDebug::OnCreate() {
    instance = this;
    for (const Ref<SceneObject>& button : ButtonList) UIHelper::AddBtnClickEvent(button, this, "OnClickEvent", button);
}

void UIDebug::OnStart() { pageRoot2->SetActive(false); }

void UIDebug::OnDispose() {
    // Another window may have taken over `instance` by now, and that one must stay reachable.
    if (instance.Get() == this) instance = nullptr;
}

void UIDebug::ShowPage(bool first) {
    pageRoot1->SetActive(first);
    pageRoot2->SetActive(!first);
}

void UIDebug::OnClickEvent(const Ref<SceneObject>& obj) {
    const std::string& name = obj->Name();
    if (name == "BtnPage1") return ShowPage(true);
    if (name == "BtnPage2") return ShowPage(false);
    if (name == "BtnClose") return UIManager::Instance().CloseUI(Owner()->Name());
    // The list's close button is known by its object rather than its name, and it returns before
    // the tip below is changed.
    if (obj == SceneObjectTools::FindChild(LogNpc(), kClose)) return LogNpc()->SetActive(false);
    if (name == "BtnBundle" || name == "BtnRes") return;
    tip->SetText(name);
    if (name == "BtnLogError") {
        Log::Error("--BtnLogError--");
        WithOverlay([](MyDebug& overlay) { overlay.StartLog(MyDebug::MyLogType::Log_Error, true); });
    } else if (name == "BtnLogAll") {
        WithOverlay([](MyDebug& overlay) { overlay.StartLog(MyDebug::MyLogType::Log_All, true); });
    } else if (name == "BtnLogNext") {
        Preferences::SetInt(MyDebug::kLogNextStartKey, 1);
    } else if (name == "BtnServerPos") {
        Messenger<>::Broadcast(DebugEvents::ShowServerPos);
    } else if (name == "BtnServerMissile") {
        Messenger<>::Broadcast(DebugEvents::ServerMissile);
    } else if (name == "BtnLogNpc") {
        LogNpc()->SetActive(true);
        RefreshLogNpc();
    }
}

Ref<SceneObject> UIDebug::LogNpc() const { return SceneObjectTools::FindChild(Owner(), kLogNpcPath); }

// Copies the template row into the grid under the template's own name. Panel, template and grid
// are looked up again for each row, so no references are kept between calls.
void UIDebug::AddItem(const std::string& text) {
    const Ref<SceneObject> panel = LogNpc();
    const Ref<SceneObject> item = SceneObjectTools::FindChild(panel, kItem);
    const Ref<SceneObject> copy =
        UIBase::Instantiate(item, SceneObjectTools::FindChild(panel, kGrid)->GetTransform(), item->Name());
    copy->GetComponent<WidgetLabel>()->SetText(text);
}

void UIDebug::RefreshLogNpc() {
    const Ref<SceneObject> panel = LogNpc();
    const Ref<SceneObject> grid = SceneObjectTools::FindChild(panel, kGrid);
    SceneObjectTools::DestroyChildren(grid);
    const List<Ref<SceneObject>> actors = GameActorManager::Instance()->Owner()->Children();
    for (int32_t at = 0; at < actors.Count(); ++at) {
        const Ref<SceneObject>& child = actors[at];
        const Ref<GameActor> actor = child->GetComponent<GameActor>();
        const Ref<Npc> npc = actor ? actor->GetNpc() : nullptr;
        RefreshNpc(child->GetTransform(), Format("{0}/{1}", npc ? npc->name : kNoEntity, child->Name()));
        // Blank rows go between actors only: three actors give two of them.
        if (at + 1 < actors.Count()) AddItem(kSpacer);
    }
    SceneObjectTools::FindChild(panel, kItem)->SetActive(false);
    grid->GetComponent<WidgetGrid>()->Arrange();
    SceneObjectTools::FindChild(panel, kScrollView)->GetComponent<ScrollView>()->ResetPosition();
    const Ref<SceneObject> close = SceneObjectTools::FindChild(panel, kClose);
    // A refresh runs at every opening of the list, so the old handlers go first; otherwise one
    // click would call OnClickEvent once for each refresh.
    close->GetComponent<WidgetButton>()->onClick.Clear();
    UIHelper::AddBtnClickEvent(close, this, "OnClickEvent", close);
}

// Walks depth first and adds a row only at a leaf, so an inner node shows up just as part of its
// descendants' paths. With `_path` "Wolf/7" and a childless child "Body", the row reads
// "Wolf/7/Body".
void UIDebug::RefreshNpc(const Ref<Transform>& _trans, const std::string& _path) {
    if (IsLeaf(_trans)) return AddItem(_path);
    for (const Ref<SceneObject>& child : List<Ref<SceneObject>>(_trans->Owner()->Children()))
        RefreshNpc(child->GetTransform(), Format("{0}/{1}", _path, child->Name()));
}

void UIDebug::UpdateDebugInfo(const std::string& info) { debugInfo->SetText(info); }

void UIDebug::OnFrame() {
    if (Input::WasKeyReleased(Key::Delete)) AssetBundleManager::Instance().ReleaseAllUnusedBundles();
}

void UIDebug::OnLateFrame() { mGridView.Draw(); }

void UIDebug::OnDeactivate() {
    mGridView.Hide();
    UIBase::OnDeactivate();
}
