#pragma once

#include <array>

#include "base/Dictionary.h"
#include "hud/main/IMainTaskTeamComponent.h"

class UIGeneralItemArray;
class WidgetButton;
class WidgetGrid;
class WidgetLabel;
struct Teammate;
enum class eLevelLoadState : int32_t;

/// The team page of the main screen's panel: the other members with their school, level, name, title, life or
/// place, and their captain, follow and ride marks; the buttons to make, seek and leave a team and to follow.
class UIMainTeam final : public IMainTaskTeamComponent {
public:
    static constexpr int32_t kRideActions = 8;

    Ref<SceneObject> TeammateObj;
    /// In screen order.
    List<Ref<UIGeneralItemArray>> TeammateItems;
    Ref<SceneObject> TeamBtnTrans;
    Ref<WidgetButton> LeaveTeamBtn;
    Ref<WidgetButton> FollowBattleBtn;
    Ref<WidgetButton> CreateTeamBtn;
    Ref<WidgetButton> ApplyTeamBtn;
    Ref<SceneObject> SelfCaptainObj;
    Ref<WidgetLabel> FollowBattleBtnLabel;
    Ref<SceneObject> NoTeamObj;

    void Init() override;
    void DeInit() override;
    void Open() override;
    void Close() override;

    void SetDirty() { mIsDirty = true; }
    void UpdateTeammates() { SetDirty(); }
    void OnTeamStateChange() { SetDirty(); }
    void Refresh();

    void SetTeammateItem(const Ref<UIGeneralItemArray>& slot, const Ref<Teammate>& teammate, bool isCaptain);
    void ClearTeammateItem(const Ref<UIGeneralItemArray>& slot, bool showAdd);
    void SetABTitleAndName(const Ref<UIGeneralItemArray>& slot, const Ref<Teammate>& teammate);
    void RefreshMiniInfo(const Ref<UIGeneralItemArray>& slot, const Ref<Teammate>& teammate);
    void SetTeamRideState();
    void SetFollowBtn();

    void LeaveTeam();
    void CreateTeam();
    void ApplyTeam();
    void FollowBattle();
    /// Slots count from 1.
    void OnTeammateClick(int32_t index);
    void OnDriveClick(int32_t index);

    void UpdateTeammateMiniInfo(int32_t playerId);
    void SysncTeammateInfo(int32_t playerId);
    void OnPassengerCountChange();
    void OnLevelLoad(const std::string& level, eLevelLoadState state);

private:
    void OnCreate() override;
    void OnFrame() override;
    /// The members other than the player, in list order.
    List<Ref<Teammate>> Others() const;
    bool IsCallCoolingDown() const;

    bool mIsDirty = true;
    Dictionary<int32_t, Ref<UIGeneralItemArray>> mPlayerId2Item;
    Ref<WidgetGrid> teamGrid;
    std::array<std::string, kRideActions> driveState;
};
