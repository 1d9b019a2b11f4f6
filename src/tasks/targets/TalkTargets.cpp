#include "tasks/targets/TalkTargets.h"

#include "app/PreloadManager.h"
#include "base/Log.h"
#include "base/Text.h"
#include "map/LevelManager.h"
#include "map/MapManager.h"
#include "map/autoplay/AutoTaskManager.h"
#include "tasks/Task.h"
#include "tasks/targets/TargetParameters.h"
#include "ui/UIHelper.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcAi.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"

namespace {

using namespace TargetHooks;
using TargetTexts::Of;

/// The counts that time types 3 and 4 hold against their limit.
constexpr int32_t kTypeThreeGroup = 2008;
constexpr int32_t kTypeThreeNumber = 22;
constexpr int32_t kTypeFourGroup = 4667;
constexpr int32_t kTypeFourNumber = 32;
constexpr int32_t kMostRuns = 5;
constexpr int32_t kCoolingDone = -1;
constexpr std::string_view kBadGiveItems = "交道具任務配置錯誤";

/// A flag kept in one slot: the target hooks itself in while it is not done.
int32_t LoadFlag(TaskTarget& target, bool& done, int32_t groupId, int32_t number) {
    done = TaskValue(groupId, number) > 0;
    done ? target.UnRegister() : target.Register();
    return 1;
}

}  // namespace

// ---- TalkWithNpc

void TalkWithNpc::InitTarget(const List<std::string>& values) {
    const TargetParameters parameters(values);
    mNpcTemplateId = parameters.Strict(0);
    szMapArea = parameters.Text(1);
    mOption = parameters.Text(2);
    mMsg = parameters.Text(3);
    mStaticDesc = parameters.Text(5);
    mDynamicDesc = parameters.Text(6);
    mDone = false;
}

int32_t TalkWithNpc::LoadTarget(int32_t groupId, int32_t startTaskId) {
    return LoadFlag(*this, mDone, groupId, startTaskId);
}

void TalkWithNpc::Start() {
    mDone = false;
    Register();
}

void TalkWithNpc::Close(const std::string&) { UnRegister(); }
void TalkWithNpc::Register() { AddNpcMenu(task.Lock(), mNpcTemplateId, szMapArea); }
void TalkWithNpc::UnRegister() { RemoveNpcMenu(task.Lock(), mNpcTemplateId); }

// ---- TalkSelectTask

void TalkSelectTask::InitTarget(const List<std::string>& values) {
    const TargetParameters parameters(values);
    mNpcTemplateId = parameters.Strict(0);
    szMapArea = parameters.Text(1);
    mStaticDesc = parameters.Text(4);
    mDynamicDesc = parameters.Text(5);
    mDone = false;
}

int32_t TalkSelectTask::LoadTarget(int32_t groupId, int32_t startTaskId) {
    return LoadFlag(*this, mDone, groupId, startTaskId);
}

void TalkSelectTask::Start() {
    mDone = false;
    Register();
}

void TalkSelectTask::Close(const std::string&) { UnRegister(); }
void TalkSelectTask::Register() { AddNpcMenu(task.Lock(), mNpcTemplateId, szMapArea); }
void TalkSelectTask::UnRegister() { RemoveNpcMenu(task.Lock(), mNpcTemplateId); }

// ---- TalkWithNpc4CdTime

void TalkWithNpc4CdTime::InitTarget(const List<std::string>& values) {
    const TargetParameters parameters(values);
    mNpcTemplateId = parameters.Strict(0);
    szMapArea = parameters.Text(1);
    mOption = parameters.Text(2);
    mMsg = parameters.Text(3);
    mStaticDesc = parameters.Text(5);
    mDynamicDesc = parameters.Text(6);
    mCdTaskGroup = parameters.Strict(9);
    mCdTaskId = parameters.Strict(10);
    mTimeType = parameters.Strict(11);
    mDone = false;
}

int32_t TalkWithNpc4CdTime::LoadTarget(int32_t groupId, int32_t startTaskId) {
    mTimeframe = TaskValue(groupId, startTaskId);
    mDone = mTimeframe == kCoolingDone;
    mDone ? UnRegister() : Register();
    return 1;
}

void TalkWithNpc4CdTime::Start() {
    mDone = false;
    Register();
}

void TalkWithNpc4CdTime::Close(const std::string&) { UnRegister(); }
void TalkWithNpc4CdTime::Register() { AddNpcMenu(task.Lock(), mNpcTemplateId, szMapArea); }
void TalkWithNpc4CdTime::UnRegister() { RemoveNpcMenu(task.Lock(), mNpcTemplateId); }

std::string TalkWithNpc4CdTime::GetStaticDesc() const {
    const auto openOrOver = [](bool open) { return Of(open ? "TaskTarget_4" : "TaskTarget_6"); };
    const std::string duration = UIHelper::ChangeTimeSencond(mTimeframe);
    std::string status;
    switch (mTimeType) {
        case 1: {
            const bool cooling = TaskValue(mCdTaskGroup, mCdTaskId) != 0;
            if (mTimeframe < 1)
                status = openOrOver(cooling);
            else
                status = cooling ? Format(Of("TaskTarget_5"), duration) : Of("TaskTarget_6");
            break;
        }
        case 2: status = Of("TaskTarget_0") + duration + "[-]"; break;
        case 3: status = openOrOver(TaskValue(kTypeThreeGroup, kTypeThreeNumber) < kMostRuns); break;
        case 4: status = openOrOver(TaskValue(kTypeFourGroup, kTypeFourNumber) < kMostRuns); break;
        default: break;
    }
    return mStaticDesc + "\n" + status;
}

// ---- TalkWithNpc4Mission

void TalkWithNpc4Mission::InitTarget(const List<std::string>& values) {
    TalkWithNpc::InitTarget(values);
    const TargetParameters parameters(values);
    mMission = parameters.Text(9);
    mTalkType = parameters.Text(11);
}

void TalkWithNpc4Mission::Register() {
    TalkWithNpc::Register();
    StartTargetRoutine(PreloadCutScene(this));
}

void TalkWithNpc4Mission::UnRegister() {
    TalkWithNpc::UnRegister();
    StopTargetRoutine();
}

Routine TalkWithNpc4Mission::PreloadCutScene(Ref<TalkWithNpc4Mission> self) {
    if (!self->mTalkType.empty()) {
        while (!MapManager::Instance().IsDngMap(LevelManager::Instance().currentMapId)) co_await NextFrame();
    } else {
        const auto isNear = [&self] {
            const Ref<Npc> me = Player::me()->npc;
            return me && me->ai->FindNpcById(self->mNpcTemplateId);
        };
        while (!isNear()) co_await NextFrame();
    }
    PreloadManager::Instance().PreloadAllCutscene(self->mMission);
}

// ---- GiveItem

void GiveItem::InitTarget(const List<std::string>& values) {
    const TargetParameters parameters(values);
    mNpcTemplateId = parameters.Strict(0);
    szMapArea = parameters.Text(1);
    mOption = parameters.Text(2);
    mMsg = parameters.Text(3);
    mItemDesc = parameters.Text(5);
    mStaticDesc = parameters.Text(6);
    mDynamicDesc = parameters.Text(7);
    mDone = false;
    InitGiveItems(mItemDesc);
}

void GiveItem::InitGiveItems(std::string_view itemDesc) {
    constexpr int32_t kCountField = 6;
    try {
        const std::string bare = Text::Replace(Text::Replace(itemDesc, "{", ""), "}", "");
        const List<std::string> fields = Text::Split(bare, ',');
        const ItemIndex index{Parse<int32_t>(fields[1]), Parse<int32_t>(fields[2]), Parse<int32_t>(fields[3]),
                              Parse<int32_t>(fields[4])};
        const int32_t count = Parse<int32_t>(fields[kCountField]);
        giveItems.Add(index);
        giveItemsCount.Add(count);
    } catch (const std::exception&) {
        Log::Error(kBadGiveItems);
    }
}

int32_t GiveItem::LoadTarget(int32_t groupId, int32_t startTaskId) {
    return LoadFlag(*this, mDone, groupId, startTaskId);
}

void GiveItem::Start() {
    mDone = false;
    Register();
}

void GiveItem::Close(const std::string&) { UnRegister(); }
void GiveItem::Register() { AddNpcMenu(task.Lock(), mNpcTemplateId, szMapArea); }

void GiveItem::UnRegister() {
    const Ref<Task> owner = task.Lock();
    RemoveNpcMenu(owner, mNpcTemplateId);
    AutoTaskManager::Instance().StopAutoMainTask(owner->taskId);
}

// ---- ProtectNpc

void ProtectNpc::InitTarget(const List<std::string>& values) {
    const TargetParameters parameters(values);
    mNpcTemplateId = parameters.Strict(0);
    szMapArea = parameters.Text(8);
    mStaticDesc = parameters.Text(18);
    mDynamicDesc = parameters.Text(19);
    mDone = false;
}

int32_t ProtectNpc::LoadTarget(int32_t groupId, int32_t startTaskId) {
    return LoadFlag(*this, mDone, groupId, startTaskId);
}

void ProtectNpc::Start() {
    mDone = false;
    Register();
}

void ProtectNpc::Close(const std::string&) { UnRegister(); }
void ProtectNpc::Register() { AddNpcMenu(task.Lock(), mNpcTemplateId, szMapArea); }
void ProtectNpc::UnRegister() { RemoveNpcMenu(task.Lock(), mNpcTemplateId); }

std::string ProtectNpc::GetTargetDesc() const {
    const int32_t guarded = Player::me()->protectNPC;
    const Ref<Npc> npc = guarded > 0 ? NpcManager::Instance().GetNpc(guarded) : nullptr;
    const Ref<MapSettingInfo> map = npc ? MapManager::Instance().GetMapSettingInfo(CampMap(szMapArea)) : nullptr;
    if (!map) return mDynamicDesc;
    // World positions less the map's offsets are the map's own coordinates.
    const Vector3 place = npc->GetPosition();
    return TargetTexts::PositionLink(szMapArea, ToInt(place.x - static_cast<float>(map->offsetX)),
                                     ToInt(place.z - static_cast<float>(map->offsetY)));
}
