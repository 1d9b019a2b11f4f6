/*
 * Switches the body of the panel between its pages by comparing the page shown with the page
 * requested. Clicks, messages and scene loads set the request through SetShowType and announce it
 * at once; OnFrame then sees the difference, and RefreshUI closes the old page, opens the new one
 * and redraws the tabs. Requests made within one frame therefore collapse into the last.
 */
#include "hud/main/UIMainTaskTeam.h"

#include "core/Messenger.h"
#include "core/defines/ClientHooks.h"
#include "hud/HudEvents.h"
#include "hud/main/team/UIMainTeam.h"
#include "map/LevelManager.h"
#include "map/MapEvents.h"
#include "map/MapManager.h"
#include "tasks/windows/tracker/UIMainDngTask.h"
#include "tasks/windows/tracker/UIMainTaskContainer.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "widgets/WidgetSprite.h"
#include "widgets/controls/WidgetButton.h"

namespace {

namespace Key = MessengerKeyDefine;
using eShowType = UIMainTaskTeam::eShowType;

bool DungeonShowsItsTask() { return MapManager::Instance().IsShowDngTask(LevelManager::Instance().currentMapId); }

void Show(const Ref<WidgetSprite>& sprite, bool show) {
    if (sprite) sprite->Owner()->SetActive(show);
}

}  // namespace

void UIMainTaskTeam::OnCreate() {
    // Pages that are not assigned stay out of the dictionary, so the loops over it need no null
    // checks, and a request for such a page opens nothing.
    if (TaskComponent) mComponentDic.Add(eShowType::Task, TaskComponent);
    if (TeamComponent) mComponentDic.Add(eShowType::Team, TeamComponent);
    if (DngTaskComponent) mComponentDic.Add(eShowType::DngTask, DngTaskComponent);
    Messenger<>::AddListener(Key::Key_OnSceneLoaded, {this, &UIMainTaskTeam::OnSceneChanged});
    Messenger<int32_t>::AddListener(Key::Key_SwitchMainTaskAndTeam, {this, &UIMainTaskTeam::OnSwitchRequest});
    for (const auto& [type, page] : mComponentDic) page->Init();
    // The handler is bound by its name, so renaming SwitchUI means changing these strings too.
    UIHelper::AddBtnClickEvent(TaskBtn, this, "SwitchUI", {Any(eShowType::Task)});
    UIHelper::AddBtnClickEvent(TeamBtn, this, "SwitchUI", {Any(eShowType::Team)});
    if (mBossDamageBtn) mBossDamageBtn->SetActive(false);
}

void UIMainTaskTeam::OnDispose() {
    Messenger<>::RemoveListener(Key::Key_OnSceneLoaded, {this, &UIMainTaskTeam::OnSceneChanged});
    Messenger<int32_t>::RemoveListener(Key::Key_SwitchMainTaskAndTeam, {this, &UIMainTaskTeam::OnSwitchRequest});
    for (const auto& [type, page] : mComponentDic) page->DeInit();
}

void UIMainTaskTeam::SetShowType(eShowType type) {
    mNextShowType = type;
    Messenger<int32_t>::Broadcast(Key::MainTaskTeamSetShowType, static_cast<int32_t>(type));
}

// The pages disappear at once, but mCurrShowType keeps its value until the next frame, when
// RefreshUI closes the page properly and clears the tabs.
void UIMainTaskTeam::UnSelAll() {
    for (const auto& [type, page] : mComponentDic) page->Owner()->SetActive(false);
    mNextShowType = eShowType::None;
    Messenger<int32_t>::Broadcast(Key::MainTaskTeamSetShowType, 0);
}

void UIMainTaskTeam::OnFrame() {
    // The two start as None and Task, so the first frame opens the task page unless another
    // request came before it.
    if (mCurrShowType != mNextShowType) RefreshUI();
}

void UIMainTaskTeam::RefreshUI() {
    // For None, or a page that was not assigned, the lookup gives null and there is nothing to
    // close.
    if (const Ref<IMainTaskTeamComponent> shown = mComponentDic.GetOr(mCurrShowType)) shown->Close();
    mCurrShowType = mNextShowType;
    if (const Ref<IMainTaskTeamComponent> next = mComponentDic.GetOr(mCurrShowType)) next->Open();
    ShowTabs();
}

void UIMainTaskTeam::ShowTabs() {
    if (mCurrShowType == eShowType::None) {
        for (const auto& sprite : {TaskBtnsel, TeamBtnsel}) Show(sprite, false);
        for (const auto& sprite : {TaskBtnBG, TeamBtnBG}) Show(sprite, true);
        if (TaskBtn) TaskBtn->Owner()->GetComponent<WidgetSprite>()->SetEnabled(false);
        if (TeamBtn) TeamBtn->Owner()->GetComponent<WidgetSprite>()->SetEnabled(false);
        return;
    }
    // The dungeon's page belongs to the task tab, so whatever is not the team counts as tasks
    // here.
    const bool tasks = mCurrShowType != eShowType::Team;
    for (const auto& [button, selected, background, chosen] :
         {std::tuple{TaskBtn, TaskBtnsel, TaskBtnBG, tasks}, {TeamBtn, TeamBtnsel, TeamBtnBG, !tasks}}) {
        if (button) button->Owner()->GetComponent<WidgetSprite>()->SetEnabled(chosen);
        Show(selected, chosen);
        Show(background, !chosen);
    }
    HideBossDag();
}

// A click on the tab whose page is already shown opens the full window instead of requesting the
// page again. The dungeon's page has no such window.
void UIMainTaskTeam::SwitchUI(eShowType showType) {
    switch (showType) {
        case eShowType::Team:
            if (mCurrShowType == eShowType::Team)
                UIManager::Instance().OpenUI("UITeam");
            else
                SetShowType(eShowType::Team);
            break;
        case eShowType::Task:
            // IsDngTask alone is enough to take this branch; the plain task page and the task list
            // are reached when both conditions fail.
            if (DungeonShowsItsTask() || IsDngTask) {
                SetShowType(eShowType::DngTask);
            } else if (mCurrShowType == eShowType::Task) {
                if (MapManager::Instance().IsShowTaskList(LevelManager::Instance().currentMapId))
                    UIManager::Instance().OpenUI("UITaskList");
            } else {
                SetShowType(eShowType::Task);
            }
            break;
        // Leaves before the click is counted as the player's own choice.
        default: return;
    }
    mPlayerClicked = true;
    HideBossDag();
}

void UIMainTaskTeam::HideBossDag() {
    if (mBossDamageRankObj) mBossDamageRankObj->SetActive(false);
    if (!mBossDamageBtn) return;
    if (const Ref<WidgetSprite> sprite = mBossDamageBtn->GetComponentInChildren<WidgetSprite>(Hidden::Include))
        sprite->SetSpriteName("rw_xiaoyuan");
}

void UIMainTaskTeam::OnSceneChanged() {
    // Scene loads that come before the main window is ready leave the request as it is.
    if (!Hooks().isUIMainInit()) return;
    SetShowType(DungeonShowsItsTask() ? eShowType::DngTask : eShowType::Task);
    // The page was picked for the scene and not by hand, so the mark of the player's choice starts
    // afresh.
    mPlayerClicked = false;
}
