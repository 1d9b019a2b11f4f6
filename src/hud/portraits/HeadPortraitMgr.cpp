#include "hud/portraits/HeadPortraitMgr.h"

#include "base/Log.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "core/defines/ClientHooks.h"
#include "engine/scene/Time.h"
#include "hud/HudEvents.h"
#include "hud/portraits/PortraitResInfo.h"
#include "lua/LuaScriptMgr.h"
#include "net/RemoteProcedureCall.h"
#include "tasks/TaskValueMessenger.h"
#include "world/player/Player.h"

namespace {

using enum eHeadPortraitOpt;

constexpr float kQueryInterval = 5;
constexpr float kFirstReviewCheckAfter = 20;

int32_t OwnValue(int32_t number) { return Player::me()->GetTaskValue(HeadPortraitMgr::GroupId, number); }

void SetOwnValue(int32_t number, int32_t value) {
    if (OwnValue(number) != value) Player::me()->SetTaskValue(HeadPortraitMgr::GroupId, number, value);
}

}  // namespace

HeadPortraitMgr::HeadPortraitMgr() = default;
HeadPortraitMgr::~HeadPortraitMgr() = default;

void HeadPortraitMgr::OnCreate() {
    SoleComponent::OnCreate();
    mSubscriptions.Add(MessengerKeyDefine::Key_PlayerLoginEnd, {this, &HeadPortraitMgr::OnLoginEnd});
    mSubscriptions.Add<TaskValueMessenger>({this, &HeadPortraitMgr::OnTaskValueChange}, {GroupId});
}

void HeadPortraitMgr::OnDispose() {
    mIsBeingDestroyed = true;
    mSubscriptions.RemoveAll();
    for (const Ref<PortraitResInfo>& info : mPortraitInfos) info->Destroy();
}

void HeadPortraitMgr::OnFrame() {
    if (!UseCustomPortrait) return;
    for (const Ref<PortraitResInfo>& info : mPortraitInfos) info->Update();
}

void HeadPortraitMgr::OnFixedStep() {
    if (!UseCustomPortrait) return;
    SweepFrames();
    SweepPortraits();
    CheckAuditState();
}

int32_t HeadPortraitMgr::MyHeadFrameId() const { return OwnValue(HeadFrameTaskId); }
int32_t HeadPortraitMgr::MyChatFrameId() const { return OwnValue(ChatFrameTaskId); }
int32_t HeadPortraitMgr::MyPortraitVersion() const { return OwnValue(PortraitVersionTaskId); }
void HeadPortraitMgr::SetMyPortraitVersion(int32_t version) { SetOwnValue(PortraitVersionTaskId, version); }
int32_t HeadPortraitMgr::MyPortraitAuditVersion() const { return OwnValue(PortraitAuditTaskId); }
void HeadPortraitMgr::SetMyPortraitAuditVersion(int32_t version) { SetOwnValue(PortraitAuditTaskId, version); }
std::string HeadPortraitMgr::SelfPortraitId() const { return Player::me()->GetGuidString(); }

void HeadPortraitMgr::SetIsMyHeadPortraitAuditing(bool isAuditing) {
    if (mAuditState == isAuditing) return;
    mAuditState = isAuditing;
    const int32_t audit = MyPortraitAuditVersion();
    if (!isAuditing)
        SetMyPortraitVersion(audit);
    else if (MyPortraitVersion() == audit)
        SetMyPortraitAuditVersion(audit + 1);
    Messenger<>::Broadcast(MessengerKeyDefine::Key_HeadPortraitAuditStateChange);
}

void HeadPortraitMgr::OnLoginEnd() {
    if (IsSelf(mMyPortraitId)) return;
    // Only the service knows whether this role left a photo under review.
    mMyPortraitId = SelfPortraitId();
    mAuditState = true;
    mLastAuditStateCheckTime = Time::Real() - CheckAuditStateInterval + kFirstReviewCheckAfter;
}

void HeadPortraitMgr::CheckAuditState() {
    if (!mAuditState || !Hooks().hasLoginEnded() || Time::Real() - mLastAuditStateCheckTime <= CheckAuditStateInterval)
        return;
    mLastAuditStateCheckTime = Time::Real();
    StartRoutine(AskForReview(SelfPortraitId()));
}

void HeadPortraitMgr::OnTaskValueChange(int32_t groupId, int32_t taskId, int32_t val) {
    if (groupId == GroupId && taskId == HeadFrameTaskId && Hooks().hasLoginEnded())
        OnFrameChange(Player::me()->GetPlayerName(), val);
}

Ref<HeadPortraitData> HeadPortraitMgr::GetPortraitData(std::string_view playerName) const {
    return mPortraitDataDic.GetOr(playerName);
}

Ref<HeadPortraitData> HeadPortraitMgr::GetPortraitDataById(std::string_view portraitId) const {
    for (const auto& [name, record] : mPortraitDataDic)
        if (record->UUID == portraitId) return record;
    return nullptr;
}

Ref<HeadPortraitData> HeadPortraitMgr::AddRecord(const std::string& key) {
    const auto record = New<HeadPortraitData>();
    record->PlayerName = key;
    record->HeadFrameId = DefaultHeadFrameId;
    return mPortraitDataDic.Add(key, record);
}

void HeadPortraitMgr::QueryHeadPortraitData(const std::string& playerName, bool forceRequest, bool online) {
    if (!UseCustomPortrait) return;
    if (const Ref<HeadPortraitData> record = GetPortraitData(playerName)) {
        if (forceRequest || record->UUID.empty())
            QueryHeadPortraitDataFromServer(playerName);
        else
            OnNoticeHeadPortraitData(playerName, UpdateAll);
    } else if (playerName == Player::me()->GetPlayerName()) {
        const Ref<HeadPortraitData> own = AddRecord(playerName);
        own->UUID = SelfPortraitId();
        own->PortraitVersion = MyPortraitVersion();
        if (MyHeadFrameId() != 0) own->HeadFrameId = MyHeadFrameId();
        OnNoticeHeadPortraitData(playerName, UpdateAll);
    } else if (online) {
        QueryHeadPortraitDataFromServer(playerName);
    } else {
        AddRecord(playerName);
    }
}

void HeadPortraitMgr::QueryHeadPortraitDataFromServer(const std::string& playerName) {
    const float* last = mQueryTimes.Find(playerName);
    if (last && Time::Now() - *last <= kQueryInterval) return;
    mQueryTimes.Set(playerName, Time::Now());
    RemoteProcedureCall::CallServerScript("PortraitCmd", "GetPortraitInfo", playerName);
}

void HeadPortraitMgr::OnQueryHeadPortraitData(const Ref<LuaTable>& table) {
    if (!table) return Log::Info("not find this player info");
    const std::string name = table->Get<std::string>("RoleName");
    if (name.empty()) return Log::Info("server return null data when query head portrait data from server");

    Ref<HeadPortraitData> record = GetPortraitData(name);
    if (!record) record = AddRecord(name);
    const bool wasKnown = !record->UUID.empty();
    const int32_t oldFrameId = record->HeadFrameId;
    record->UUID = table->Get<std::string>("RoleUuid");
    record->HeadFrameId = table->Get<int32_t>("PortraitBorderId");
    record->PortraitVersion = table->Get<int32_t>("PortraitFlag");
    record->ChatFrameId = table->Get<int32_t>("ChatBorderId");

    if (!wasKnown)
        OnNoticeHeadPortraitData(name, UpdateAll);
    else if (record->HeadFrameId != oldFrameId)
        OnNoticeHeadPortraitData(name, UpdateHeadFrame);
    else
        RefreshPortrait(name);
}

bool HeadPortraitMgr::IsOtherServer(int32_t serverId) {
    return serverId != 0 && serverId != Player::me()->GetServerId();
}

void HeadPortraitMgr::SetPortraitDataFromIM(const std::string& /*playerName*/, const std::string& imUserId,
                                            int32_t portraitVersion, int32_t frameId, int32_t serverId) {
    if (!UseCustomPortrait || !IsOtherServer(serverId)) return;
    if (const Ref<HeadPortraitData> known = GetPortraitData(imUserId)) {
        OnFrameChange(imUserId, frameId);
        known->PortraitVersion = portraitVersion;
        RefreshPortrait(imUserId);
        return;
    }
    const Ref<HeadPortraitData> record = AddRecord(imUserId);
    record->UUID = imUserId;
    record->HeadFrameId = frameId;
    record->PortraitVersion = portraitVersion;
    OnNoticeHeadPortraitData(imUserId, UpdateAll);
}

void HeadPortraitMgr::QueryHeadPortraitDataFromIM(const std::string& imUserId) {
    if (UseCustomPortrait && GetPortraitData(imUserId)) OnNoticeHeadPortraitData(imUserId, UpdateAll);
}

void HeadPortraitMgr::OnFrameChange(const std::string& playerName, int32_t frameId) {
    const Ref<HeadPortraitData> record = GetPortraitData(playerName);
    if (!record || record->HeadFrameId == frameId) return;
    record->HeadFrameId = frameId;
    OnNoticeHeadPortraitData(playerName, UpdateHeadFrame);
}

void HeadPortraitMgr::OnNoticeHeadPortraitData(const std::string& playerName, eHeadPortraitOpt opt) {
    Messenger<std::string, eHeadPortraitOpt>::Broadcast(MessengerKeyDefine::Key_QueryHeadPortraitData, playerName, opt);
}
