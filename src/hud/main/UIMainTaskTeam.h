#pragma once

#include "base/Dictionary.h"
#include "engine/scene/Component.h"

class IMainTaskTeamComponent;
class UIMainDngTask;
class UIMainTaskContainer;
class UIMainTeam;
class WidgetButton;
class WidgetSprite;

/// The panel of the main screen with a task tab and a team tab, whose body shows one page: the task tracker, the
/// dungeon's goals, or the team. A requested page is shown in the next frame.
class UIMainTaskTeam final : public Component {
public:
    enum class REFLECTED eShowType : int32_t { None, Task, DngTask, Team };

    /// The task tab always opens the dungeon's page.
    bool IsDngTask = true;
    Ref<UIMainTaskContainer> TaskComponent;
    Ref<UIMainDngTask> DngTaskComponent;
    Ref<UIMainTeam> TeamComponent;
    Ref<WidgetButton> TaskBtn;
    Ref<WidgetButton> TeamBtn;
    Ref<WidgetSprite> TaskBtnsel;
    Ref<WidgetSprite> TeamBtnsel;
    Ref<WidgetSprite> TaskBtnBG;
    Ref<WidgetSprite> TeamBtnBG;
    /// The player has chosen a page by hand since the last scene load.
    bool mPlayerClicked = false;
    /// Shared with the corner of the main screen.
    Ref<SceneObject> mBossDamageRankObj;
    Ref<SceneObject> mBossDamageBtn;

    void SetShowType(eShowType type);
    void UnSelAll();
    void SwitchUI(eShowType showType);
    void RefreshUI();
    void HideBossDag();
    void OnSceneChanged();

    eShowType CurrentShowType() const { return mCurrShowType; }

private:
    void OnCreate() override;
    void OnDispose() override;
    void OnFrame() override;
    void ShowTabs();
    void OnSwitchRequest(int32_t type) { SetShowType(static_cast<eShowType>(type)); }

    eShowType mCurrShowType = eShowType::None;
    eShowType mNextShowType = eShowType::Task;
    Dictionary<eShowType, Ref<IMainTaskTeamComponent>> mComponentDic;
};
