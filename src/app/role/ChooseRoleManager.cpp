/*
 * Keeps the account's roles, the current page and the selections of the role screen, and turns
 * them into gateway requests. The role list's packet fills `characterList` and picks the first
 * page. Page changes run through `ChangeState`, which calls the hooks, keeps the trail for going
 * back and broadcasts the page's name. Choices of a role or faction are checked here before they
 * reach `ChooseRoleStage`, which may be absent.
 */
#include "app/role/ChooseRoleManager.h"

#include <nlohmann/json.hpp>

#include "app/StateManager.h"
#include "app/login/ServerLstMgr.h"
#include "app/role/ChooseRoleStage.h"
#include "base/Log.h"
#include "base/Text.h"
#include "base/reflect/Enums.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "core/sdk/NtModule.h"
#include "data/FactionSetting.h"
#include "data/StringsMgr.h"
#include "host/HostServices.h"
#include "net/DovNetAgent.h"
#include "social/family/FamilyManager.h"
#include "ui/UIManager.h"

namespace {

bool CheckSex(int32_t sex) {
    const bool isValid = sex == 0 || sex == 1;
    if (!isValid) Log::Error("Role choice: there is no sex {0}", sex);
    return isValid;
}

bool CheckFaction(int32_t faction) {
    const bool isValid = faction >= 1 && faction <= FactionSetting::KD_MAX_FACTION;
    if (!isValid) Log::Error("Role choice: there is no faction {0}", faction);
    return isValid;
}

// U+3000 is the full-width space of East Asian text. It is made a plain space before trimming, so
// a name of nothing but such spaces counts as blank.
bool IsBlank(std::string_view name) { return Text::Trim(Text::Replace(name, "\u3000", " ")).empty(); }

/// The connecting tip stays up until the answer comes, so it is shown only for a request that went out.
bool SendAndWait(Protocol& request) {
    const bool isSent = DovNetAgent::Instance()->Send2GateWay(request);
    if (isSent)
        UIManager::ShowConnectTips(StringsMgr::Get("G_RECONNETMSG_3"));
    else
        UIManager::CloseConnectTips();
    return isSent;
}

void ReportCreation(const std::string& roleName) {
    // The server info is dereferenced at once, so a server must have been chosen by now.
    const ServerInfo& zone = *ServerLstMgr::Instance().mCurServerInfo;
    const nlohmann::ordered_json event{{"step", "BeginCreateRole"},
                                       {"CreateCount", 0},
                                       {"fightPower", 0},
                                       {"roleName", roleName},
                                       {"zoneName", zone.InternalName},
                                       {"zoneId", ToText(zone.MergeServerId)}};
    // `replace` puts U+FFFD in place of bytes that are not valid UTF-8. The default handler would
    // throw on a role name with such bytes.
    NtModule::OnGameEvent(event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    Log::Info("BeginCreateRole");
    HostServices::analytics->Track("BeginCreateRole");
}

}  // namespace

ChooseRoleManager::ChooseRoleManager() = default;
ChooseRoleManager::~ChooseRoleManager() = default;

bool ChooseRoleManager::InitMgr() {
    // What a page does is up to the stage and the scripts, so these have no hooks.
    for (const eChooseState page : {eChooseState::CreateRole, eChooseState::ChooseRole, eChooseState::ChooseFace})
        AddState(New<ChooseState>(page));
    return true;
}

void ChooseRoleManager::Update() {
    if (currentState) currentState->onUpdate();
}

void ChooseRoleManager::ProtoProcess(ByteView packet) {
    characterList.Clear();
    characterList = Protocol::Read<CharacterListData>(packet).characters;
    characterList.Sort(
        [](const Ref<RoleListItem>& left, const Ref<RoleListItem>& right) { return left->CompareTo(right) < 0; });
    // An account without roles starts on the page that creates one. `mIsReady` is set after the
    // change, so `AllActsIsReady` is still false while the page's hooks run.
    ChangeState(characterList.IsEmpty() ? eChooseState::CreateRole : eChooseState::ChooseRole, true);
    mIsReady = true;
}

void ChooseRoleManager::Clear() {
    mIsReady = false;
    mStateTraceBack.Clear();
    characterList.Clear();
    // The page is dropped without its `onLeave` and without a broadcast.
    currentState = nullptr;
}

bool ChooseRoleManager::AllActsIsReady() const {
    const Ref<ChooseRoleStage> stage = ChooseRoleStage::Instance();
    if (!stage || !currentState || !mIsReady || !stage->AllActsIsReady()) return false;
    // The presentations matter only on the page that creates a role. The other pages wait just for
    // the podiums' actors.
    return currentState->state != eChooseState::CreateRole || stage->AllCreateRoleIsReady();
}

// Asking for the current page runs no hooks and adds nothing to the trail, but its name is still
// broadcast.
void ChooseRoleManager::ChangeState(eChooseState state, bool trace) {
    // `Num` marks the end of the pages and is not one itself.
    if (state < eChooseState::CreateRole || state >= eChooseState::Num) return;
    if (currentState && currentState->state != state) {
        if (trace) mStateTraceBack.Add(currentState->state);
        currentState->onLeave();
        currentState = nullptr;
    }
    // An empty `currentState` means here that the page was left above or that there was none. It
    // is set before `onEnter`, so the hook already sees the new page.
    if (const Ref<ChooseState> page = mAllStates.GetOr(state); page && !currentState) {
        currentState = page;
        page->onEnter();
    }
    Messenger<std::string>::Broadcast(MessengerKeyDefine::Key_ChooseRoleState, EnumName(state));
}

void ChooseRoleManager::ReturnLastState() {
    UIManager::CloseConnectTips();
    // Going back is not traced, or two pages would lead to each other forever. With a trail of
    // just `ChooseRole`, the first return shows that page and the second leaves for the login
    // screen.
    if (!mStateTraceBack.IsEmpty()) return ChangeState(mStateTraceBack.TakeLast(), false);
    DovNetAgent::Instance()->Close();
    StateManager::Instance()->ChangeState("LoginState");
    Clear();
}

void ChooseRoleManager::ChooseRoleIndex(int32_t index) {
    const Ref<RoleListItem> role = characterList[index];
    curSelRoleIndex = index;
    if (!CheckSex(role->sex) || !CheckFaction(role->faction)) return;
    // The stage uses this sex to find the podium whose camera the player turns, so it must match
    // the role on show.
    curSelSex = role->sex;
    if (const Ref<ChooseRoleStage> stage = ChooseRoleStage::Instance())
        stage->ChooseRole(role->sex, role->faction, role->wHelmResId, role->wHairId, role->wArmorResId,
                          role->wWeaponResId, role->wBackResId, List<uint16_t>::From(role->wFeature));
}

void ChooseRoleManager::ChooseSex(int32_t sex) {
    if (CheckSex(sex)) curSelSex = sex;
}

void ChooseRoleManager::ChooseFaction(int32_t faction, int32_t sex) {
    if (!CheckSex(sex) || !CheckFaction(faction)) return;
    curSelSex = sex;
    curSelFaction = faction;
    // The faction's number serves as the id of its weapon, clothes and hair: faction 3 sets all
    // three to 3. `OnCreateRole` sends these ids.
    mCurSelWeaponId = mCurSelClothesId = mCurSelHairId = faction;
    if (const Ref<ChooseRoleStage> stage = ChooseRoleStage::Instance()) stage->PlayRole(curSelCampId, faction, sex);
}

// A missing or blank name gets a tip on the screen, while a bad sex or faction is only logged. The
// ids of the look come from the last `ChooseFaction`, not from `faction`, so that call has to come
// first with the same faction.
void ChooseRoleManager::OnCreateRole(const std::optional<std::string>& roleName, int32_t sex, int32_t faction,
                                     int32_t campId, int32_t mapId, int32_t byRecommendCamp,
                                     const std::string& robotCode) {
    if (!roleName || IsBlank(*roleName)) return UIManager::PushScreenTip(StringsMgr::Get("G_NameCannotEmpty"));
    if (!CheckSex(sex) || !CheckFaction(faction)) return;
    NEW_PLAYER_COMMAND request;
    request.szRoleName = *roleName;
    request.szVerifyCode = robotCode;
    request.wArmorResId = static_cast<uint16_t>(mCurSelClothesId);
    request.wWeaponResId = static_cast<uint16_t>(mCurSelWeaponId);
    request.wHairId = static_cast<uint16_t>(mCurSelHairId);
    request.byRoleNo = static_cast<uint8_t>(sex);
    request.byProfession = static_cast<uint8_t>(faction);
    request.sbCmap = static_cast<int8_t>(campId);
    request.wNativePlaceId = static_cast<uint16_t>(mapId);
    request.wFeature = mCurSelFeatureIds;
    request.byRecommendCamp = static_cast<uint8_t>(byRecommendCamp);
    // Reported once the request has gone out, before the gateway has answered it.
    if (SendAndWait(request)) ReportCreation(*roleName);
}

// Inside this class the plain name means the method, so the record of the same name needs the
// leading `::`.
void ChooseRoleManager::VerifyRoleName(const std::string& RoleName) {
    ::VerifyRoleName request;
    request.szRoleName = RoleName;
    DovNetAgent::Instance()->Send2GateWay(request);
}

void ChooseRoleManager::DeleteRole(const std::string& RoleName) {
    DEL_PLAYER_COMMAND request;
    request.szRoleName = RoleName;
    DovNetAgent::Instance()->Send2GateWay(request);
}

void ChooseRoleManager::OnEnterGame(int32_t nRoleIndex) {
    curSelRoleIndex = nRoleIndex;
    // An index outside the list is still kept as the selection, but no request is sent for it.
    if (!characterList.HasIndex(nRoleIndex)) return;
    const Ref<RoleListItem> role = characterList[nRoleIndex];
    SelectRole request;
    request.RoleId = role->RoleId;
    if (!SendAndWait(request)) return;
    HostServices::analytics->Track("BeginEnterGame");
    FamilyManager::Instance().SelfFamily->SetName(role->familyName);
}

void ChooseRoleManager::ShowEnterGameQueue(const Ref<QueueInfo>& queueInfo) {
    // Stored before the broadcast, which carries no arguments: listeners have to read the queue
    // from here.
    EnterGameQueueInfo = queueInfo;
    Messenger<>::Broadcast(MessengerKeyDefine::Key_ShowEnterGameQueue);
}
