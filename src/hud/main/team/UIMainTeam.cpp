#include "hud/main/team/UIMainTeam.h"

#include <cmath>

#include "activities/titles/UIHelperTitles.h"
#include "actors/ActorEvents.h"
#include "actors/mounts/MutiPlayerMount.h"
#include "assets/LoadStates.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "data/StringsMgr.h"
#include "engine/scene/Time.h"
#include "items/wardrobe/PlayerWardrobe.h"
#include "items/wardrobe/WardrobeItem.h"
#include "map/LevelManager.h"
#include "map/MapManager.h"
#include "social/InteractBtnManager.h"
#include "social/SocialEvents.h"
#include "social/team/TeamFollowBattle.h"
#include "social/team/TeamMgr.h"
#include "social/team/TeamProtocol.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "ui/controls/UIGeneralItem.h"
#include "widgets/WidgetSprite.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

namespace Key = MessengerKeyDefine;

enum Label { NameText, LevelText, Location, EmptyText, RideText };
enum Sprite { Job, Life, Title, RideButton };
enum Mark { Captain, Follow, Driver };

constexpr std::string_view kAddIcon = "dw_tianjia";
constexpr std::string_view kOnlineName = "[00ffff]{0}[-]";
constexpr std::string_view kOfflineText = "[7B7B7BFF]{0}[-]";
constexpr std::string_view kButtonText = "[FCF5DF]{0}[-]";
constexpr float kTitleScale = 0.8f;
/// The follow button counts the captain's call down this long, and a second longer on opening.
constexpr float kCallShown = 10;
constexpr float kCallShownOnOpen = 11;
constexpr std::string_view kRemovePassenger = "driver_RemovePassenger";
constexpr std::string_view kAddPassenger = "driver_AddPassenger";
constexpr std::string_view kSameDriver = "passenger_sameDriver";

std::string Text(std::string_view key) { return StringsMgr::Get(key); }

void Show(const Ref<SceneObject>& object, bool show) { UIHelper::SetActive(object, show); }
void Show(const Ref<Widget>& widget, bool show) {
    if (widget) widget->Owner()->SetActive(show);
}

Vector3 At(const Ref<Widget>& widget) { return widget->GetTransform()->LocalPosition(); }
void Place(const Ref<Widget>& widget, Vector3 at) { widget->GetTransform()->SetLocalPosition(at); }

bool ForbidsFollowing(std::string_view mapType) { return MapManager::Instance().CheckForbitTeamFollow(mapType); }

std::string CurrentMapType() {
    const Ref<MapSettingInfo> map = MapManager::Instance().GetMapSettingInfo(LevelManager::Instance().currentMapId);
    return map ? map->mapType : std::string();
}

/// Whether the player rides in a group whose driver is someone else.
bool IsPassengerOfOther() {
    const MutiPlayerMount& mount = MutiPlayerMount::Instance();
    return mount.GetPassengerCount() > 0 && mount.GetDriverID() != Player::me()->id;
}

}  // namespace

void UIMainTeam::OnCreate() {
    UIHelper::AddBtnClickEvent(LeaveTeamBtn, this, "LeaveTeam");
    UIHelper::AddBtnClickEvent(FollowBattleBtn, this, "FollowBattle");
    UIHelper::AddBtnClickEvent(CreateTeamBtn, this, "CreateTeam");
    UIHelper::AddBtnClickEvent(ApplyTeamBtn, this, "ApplyTeam");
    for (int32_t slot = 0; slot < TeammateItems.Count(); ++slot) {
        const Ref<UIGeneralItemArray>& item = TeammateItems[slot];
        UIHelper::AddBtnClickEvent(item->GetComponent<WidgetButton>(), this, "OnTeammateClick", {Any(slot + 1)});
        UIHelper::AddBtnClickEvent(item->Sprites[RideButton]->GetComponent<WidgetButton>(), this, "OnDriveClick",
                                   {Any(slot + 1)});
    }
    if (!TeammateItems.IsEmpty())
        teamGrid = TeammateItems[0]->GetTransform()->Parent()->Owner()->GetComponent<WidgetGrid>();
}

void UIMainTeam::Init() {
    Messenger<>::AddListener(Key::Key_UpdateTeammateInfo, {this, &UIMainTeam::UpdateTeammates});
    Messenger<>::AddListener(Key::Key_OnTeamStateChange, {this, &UIMainTeam::OnTeamStateChange});
    Messenger<int32_t>::AddListener(Key::Key_UpdateTeammateMiniInfo, {this, &UIMainTeam::UpdateTeammateMiniInfo});
    Messenger<int32_t>::AddListener(Key::Key_SyncTeammateInfo, {this, &UIMainTeam::SysncTeammateInfo});
    Messenger<std::string, eLevelLoadState>::AddListener(Key::Key_LevelLoadState, {this, &UIMainTeam::OnLevelLoad});
    Messenger<>::AddListener(Key::Key_MutiPlayerMountStateChange, {this, &UIMainTeam::OnPassengerCountChange});
}

void UIMainTeam::DeInit() {
    Messenger<>::RemoveListener(Key::Key_UpdateTeammateInfo, {this, &UIMainTeam::UpdateTeammates});
    Messenger<>::RemoveListener(Key::Key_OnTeamStateChange, {this, &UIMainTeam::OnTeamStateChange});
    Messenger<int32_t>::RemoveListener(Key::Key_UpdateTeammateMiniInfo, {this, &UIMainTeam::UpdateTeammateMiniInfo});
    Messenger<int32_t>::RemoveListener(Key::Key_SyncTeammateInfo, {this, &UIMainTeam::SysncTeammateInfo});
    Messenger<std::string, eLevelLoadState>::RemoveListener(Key::Key_LevelLoadState, {this, &UIMainTeam::OnLevelLoad});
    Messenger<>::RemoveListener(Key::Key_MutiPlayerMountStateChange, {this, &UIMainTeam::OnPassengerCountChange});
}

void UIMainTeam::Open() {
    Owner()->SetActive(true);
    if (TeamMgr::Instance().IsInTheTeam() &&
        Time::Now() - TeamFollowBattle::Instance().CaptainLastCallTime >= kCallShownOnOpen)
        SetFollowBtn();
}

void UIMainTeam::Close() { Owner()->SetActive(false); }

bool UIMainTeam::IsCallCoolingDown() const {
    return Time::Now() - TeamFollowBattle::Instance().CaptainLastCallTime < kCallShownOnOpen;
}

void UIMainTeam::OnFrame() {
    if (mIsDirty) {
        mIsDirty = false;
        Refresh();
    } else if (TeamMgr::Instance().IsInTheTeam() && IsCallCoolingDown()) {
        SetFollowBtn();
    }
}

List<Ref<Teammate>> UIMainTeam::Others() const {
    List<Ref<Teammate>> others;
    const int32_t me = Player::me()->id;
    for (const Ref<Teammate>& mate : TeamMgr::Instance().Teammates)
        if (mate->PlayerId != me) others.Add(mate);
    return others;
}

void UIMainTeam::Refresh() {
    mPlayerId2Item.Clear();
    const TeamMgr& team = TeamMgr::Instance();
    if (!team.IsInTheTeam()) {
        Show(NoTeamObj, true);
        Show(TeammateObj, false);
        Show(SelfCaptainObj, false);
        return;
    }
    Show(SelfCaptainObj, team.IsCaptain());
    Show(NoTeamObj, false);
    Show(TeammateObj, true);
    const Ref<Teammate> captain = team.GetCaptain();
    int32_t slot = 0;
    for (const Ref<Teammate>& mate : Others()) {
        if (slot == TeammateItems.Count()) break;
        mPlayerId2Item.Set(mate->PlayerId, TeammateItems[slot]);
        SetTeammateItem(TeammateItems[slot++], mate, mate == captain);
    }
    SetTeamRideState();
    for (bool first = true; slot < TeammateItems.Count(); first = false)
        ClearTeammateItem(TeammateItems[slot++], first);
    SetFollowBtn();
}

void UIMainTeam::SetTeammateItem(const Ref<UIGeneralItemArray>& slot, const Ref<Teammate>& teammate, bool isCaptain) {
    slot->Owner()->SetActive(true);
    Show(slot->Objects[Captain], isCaptain);
    const Ref<WidgetSprite>& job = slot->Sprites[Job];
    Show(job, true);
    job->SetSpriteName(UIHelper::GetJobSmallIcon(teammate->Faction));
    job->FitToContent();
    const Ref<WidgetLabel>& level = slot->Labels[LevelText];
    const std::string levelText = Format("{0}級", teammate->Level);
    level->SetText(teammate->IsOnline ? levelText : Format(kOfflineText, levelText));
    Show(level, true);
    SetABTitleAndName(slot, teammate);
    RefreshMiniInfo(slot, teammate);
    slot->Labels[EmptyText]->SetText("");
    if (teamGrid) teamGrid->SetEnabled(true);
}

void UIMainTeam::SetABTitleAndName(const Ref<UIGeneralItemArray>& slot, const Ref<Teammate>& teammate) {
    const Ref<WidgetLabel>& name = slot->Labels[NameText];
    const Ref<WidgetLabel>& level = slot->Labels[LevelText];
    const Ref<WidgetSprite>& title = slot->Sprites[Title];
    name->SetText(Format(teammate->IsOnline ? kOnlineName : kOfflineText, teammate->PlayerName));
    const Vector3 levelAt = At(level);
    const auto levelEnd = static_cast<float>(level->Width());
    if (UIHelper::SetABTitle(title, teammate->HonorLevel)) {
        Show(title, true);
        title->GetTransform()->SetLocalScale({kTitleScale, kTitleScale, 1});
        const int32_t width = title->Width();
        Place(title, levelAt + Vector3{levelEnd + std::floor(static_cast<float>(width / 2) * kTitleScale), 0, 0});
        Place(name, levelAt + Vector3{levelEnd + std::floor(static_cast<float>(width) * kTitleScale), 0, 0});
    } else {
        Show(title, false);
        const float x = std::floor(At(slot->Labels[Location]).x - static_cast<float>(name->Width() / 2));
        Place(name, {x, levelAt.y, levelAt.z});
    }
}

void UIMainTeam::RefreshMiniInfo(const Ref<UIGeneralItemArray>& slot, const Ref<Teammate>& teammate) {
    const Ref<WidgetSprite>& life = slot->Sprites[Life];
    const Ref<WidgetLabel>& location = slot->Labels[Location];
    const auto paint = [&](Color color) {
        for (const Ref<WidgetSprite>& sprite : slot->Sprites) sprite->SetColor(color);
    };
    if (!teammate) {
        Show(life, false);
        Show(location, false);
        Show(slot->Objects[Follow], false);
        return paint(Color::White());
    }
    if (!teammate->IsOnline) {
        Show(life, false);
        Show(location, true);
        location->SetText(Text("Team_TeammateOffline"));
        paint(Color::Black());
    } else if (teammate->MapId == LevelManager::Instance().currentMapId) {
        Show(life, true);
        life->SetFillAmount(teammate->CurLifeP);
        Show(location, false);
        paint(Color::White());
    } else {
        Show(life, false);
        Show(location, true);
        const Ref<MapSettingInfo> map = MapManager::Instance().GetMapSettingInfo(teammate->MapId);
        location->SetText(map ? map->name : std::string());
        paint(Color::White());
    }
    Show(slot->Objects[Follow], teammate->FollowingBattleState);
}

void UIMainTeam::ClearTeammateItem(const Ref<UIGeneralItemArray>& slot, bool showAdd) {
    slot->Owner()->SetActive(true);
    Show(slot->Objects[Captain], false);
    Show(slot->Objects[Driver], false);
    for (const Label label : {NameText, LevelText, RideText}) slot->Labels[label]->SetText("");
    Show(slot->Sprites[Title], false);
    Show(slot->Sprites[RideButton], false);
    const Ref<WidgetSprite>& job = slot->Sprites[Job];
    Show(job, showAdd);
    if (showAdd) {
        job->SetSpriteName(std::string(kAddIcon));
        job->FitToContent();
    }
    slot->Labels[EmptyText]->SetText(Text(TeamMgr::Instance().IsCaptain() ? "Team_AddMember" : "Team_WaitPlayer"));
    RefreshMiniInfo(slot, nullptr);
}

void UIMainTeam::SetTeamRideState() {
    const Ref<Player>& me = Player::me();
    if (!me->npc) return;
    const MutiPlayerMount& mount = MutiPlayerMount::Instance();
    const int32_t driver = mount.GetDriverID();
    const bool isDriver = driver == me->id;
    bool hasFreeSeat = false;
    if (isDriver) {
        const Ref<WardrobeBase> horse =
            me->mWardrobe ? me->mWardrobe->GetWardrobe(KE_WardrobeType::emWARDROBE_HORSE) : nullptr;
        if (!horse || !horse->mCurEquipItem) return;
        hasFreeSeat = horse->mCurEquipItem->GetColorParam(0) - mount.GetPassengerCount() > 0;
    }
    int32_t slot = 0;
    for (const Ref<Teammate>& mate : Others()) {
        if (slot == TeammateItems.Count()) break;
        const Ref<UIGeneralItemArray>& item = TeammateItems[slot];
        Show(item->Objects[Driver], mate->PlayerId == driver);
        const bool rides = mount.CheckIsInRideTeam(mate->PlayerId);
        std::string_view action;
        std::string_view sprite = "driver_RemovePassengerSpriteName";
        if (!isDriver) {
            if (rides) action = kSameDriver;
        } else if (rides) {
            action = kRemovePassenger;
        } else if (hasFreeSeat) {
            action = kAddPassenger;
            sprite = "driver_AddPassengerSpriteName";
        }
        // A page with more slots than ride actions offers none in the slots beyond them.
        if (slot >= kRideActions) action = {};
        const Ref<WidgetSprite>& button = item->Sprites[RideButton];
        Show(button, !action.empty());
        item->Labels[RideText]->SetText(action.empty() ? std::string() : Text(action));
        if (!action.empty()) {
            button->SetSpriteName(Text(sprite));
            driveState[slot] = std::string(action);
        }
        ++slot;
    }
}

void UIMainTeam::SetFollowBtn() {
    const TeamMgr& team = TeamMgr::Instance();
    const MutiPlayerMount& mount = MutiPlayerMount::Instance();
    const auto set = [&](bool enabled, const std::string& text) {
        FollowBattleBtn->SetIsEnabled(enabled);
        FollowBattleBtnLabel->SetText(text);
    };
    if (team.IsCaptain()) {
        if (ForbidsFollowing(CurrentMapType()) || IsPassengerOfOther())
            return set(false, Text("C_STR_TIMEDESC_CANNOTCALL"));
        const float since = Time::Now() - TeamFollowBattle::Instance().CaptainLastCallTime;
        if (since < kCallShown) {
            const float left = TeamFollowBattle::Instance().CaptainLastCallTime + kCallShown + 1 - Time::Now();
            return set(true, StringsMgr::Get("C_STR_TIMEDESC_ONE_NEW", static_cast<int32_t>(left)));
        }
        return set(true, Format(kButtonText, Text("Team_FollowCall")));
    }
    const bool isDriver = mount.GetDriverID() == Player::me()->id && mount.GetPassengerCount() > 0;
    if (isDriver && team.GetCaptain() && mount.CheckIsInRideTeam(team.GetCaptain()->PlayerId))
        return set(false, Text("C_STR_TIMEDESC_CANNOTFOLLOW"));
    if (!isDriver && mount.GetPassengerCount() > 0) return set(false, Format(kButtonText, Text("Team_FollowBattle")));
    if (ForbidsFollowing(CurrentMapType()) || ForbidsFollowing(team.GetCaptainMapType()))
        return set(false, Text("C_STR_TIMEDESC_CANNOTFOLLOW"));
    const bool following = TeamFollowBattle::Instance().IsFollowBattle();
    set(true, Format(kButtonText, Text(following ? "Team_CancelFollow" : "Team_FollowBattle")));
}

// ---- Clicks

void UIMainTeam::LeaveTeam() { TeamMgr::Instance().LeaveTeam(); }

void UIMainTeam::CreateTeam() { TeamProtocol::CreateTeam(); }

void UIMainTeam::ApplyTeam() { UIManager::Instance().OpenUI("UITeam"); }

void UIMainTeam::FollowBattle() {
    const TeamMgr& team = TeamMgr::Instance();
    if (!team.IsInTheTeam()) return;
    TeamFollowBattle& following = TeamFollowBattle::Instance();
    if (team.IsCaptain())
        following.CaptainCall();
    else if (following.IsFollowBattle())
        following.StopFollow();
    else
        following.TryFollowingBattle();
    SetFollowBtn();
}

void UIMainTeam::OnTeammateClick(int32_t index) {
    const TeamMgr& team = TeamMgr::Instance();
    if (!team.IsInTheTeam()) return;
    if (index < team.GetTeamCount()) {
        const List<Ref<Teammate>> others = Others();
        if (others.HasIndex(index - 1))
            InteractBtnManager::Instance().OpenPlayerInteractUI(others[index - 1]->PlayerName,
                                                                Underlying(eInteractCallUI::Team));
    } else if (team.IsCaptain()) {
        UIManager::Instance().OpenUI("UITeam");
    }
}

void UIMainTeam::OnDriveClick(int32_t index) {
    const TeamMgr& team = TeamMgr::Instance();
    if (!team.IsInTheTeam()) return;
    if (index < team.GetTeamCount()) {
        const List<Ref<Teammate>> others = Others();
        if (!others.HasIndex(index - 1) || index - 1 >= kRideActions) return;
        const std::string& action = driveState[index - 1];
        if (action == kRemovePassenger)
            MutiPlayerMount::Instance().ApplyDel(others[index - 1]->PlayerId);
        else if (action == kAddPassenger)
            MutiPlayerMount::Instance().InviteAdd(others[index - 1]->PlayerId);
    } else if (team.IsCaptain()) {
        UIManager::Instance().OpenUI("UITeam");
    }
}

// ---- Partial updates

void UIMainTeam::UpdateTeammateMiniInfo(int32_t playerId) {
    if (mIsDirty) return;
    if (playerId == Player::me()->id) return SetFollowBtn();
    if (const Ref<UIGeneralItemArray> slot = mPlayerId2Item.GetOr(playerId))
        RefreshMiniInfo(slot, TeamMgr::Instance().GetTeammate(playerId));
}

void UIMainTeam::SysncTeammateInfo(int32_t playerId) {
    if (mIsDirty) return;
    const Ref<UIGeneralItemArray> slot = mPlayerId2Item.GetOr(playerId);
    const Ref<Teammate> mate = TeamMgr::Instance().GetTeammate(playerId);
    if (!slot || !mate) return;
    RefreshMiniInfo(slot, mate);
    SetTeammateItem(slot, mate, TeamMgr::Instance().IsCaptain(playerId));
    SetTeamRideState();
    SetFollowBtn();
}

void UIMainTeam::OnLevelLoad(const std::string&, eLevelLoadState state) {
    if (mIsDirty || state != eLevelLoadState::SceneLoaded) return;
    for (const auto& [playerId, slot] : mPlayerId2Item)
        if (const Ref<Teammate> mate = TeamMgr::Instance().GetTeammate(playerId)) RefreshMiniInfo(slot, mate);
}

void UIMainTeam::OnPassengerCountChange() {
    if (mIsDirty || !TeamMgr::Instance().IsInTheTeam()) return;
    SetTeamRideState();
    SetFollowBtn();
}
