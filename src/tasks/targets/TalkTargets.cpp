/*
 * Puts a task's menu entry on NPCs of a template and takes it off again, and builds the texts
 * shown meanwhile. InitTarget has to run first, because Register reads the template and area that
 * it fills from fixed parameter positions. LoadTarget or Start then picks the hook to call, and
 * Close ends with UnRegister. The kinds differ in where their texts stand, in what they add to the
 * hooks, and in how they work out their description.
 */
#include "tasks/targets/TalkTargets.h"

#include "actors/PreloadManager.h"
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

}  // namespace

// ---- NpcMenuTarget

int32_t NpcMenuTarget::LoadTarget(int32_t groupId, int32_t startTaskId) {
    return LoadDone(*this, mDone, groupId, startTaskId);
}

// Every kind here inherits this, so TalkWithNpc4CdTime also starts undone, and its mTimeframe
// keeps the old value until the next LoadTarget.
void NpcMenuTarget::Start() { StartUndone(*this, mDone); }

void NpcMenuTarget::InitNpcMenu(const TargetParameters& parameters, int32_t areaAt, int32_t staticAt,
                                int32_t dynamicAt) {
    mNpcTemplateId = parameters.Strict(0);
    szMapArea = parameters.Text(areaAt);
    mStaticDesc = parameters.Text(staticAt);
    mDynamicDesc = parameters.Text(dynamicAt);
    mDone = false;
}

// Each load of an undone target comes here, so this can run again with no UnRegister in between.
void NpcMenuTarget::Register() { AddNpcMenu(task.Lock(), mNpcTemplateId, szMapArea); }
void NpcMenuTarget::UnRegister() { RemoveNpcMenu(task.Lock(), mNpcTemplateId); }

// ---- TalkWithNpc and TalkSelectTask

void TalkWithNpc::InitTarget(const List<std::string>& values) {
    const TargetParameters parameters(values);
    InitNpcMenu(parameters, 1, 5, 6);
    mOption = parameters.Text(2);
    mMsg = parameters.Text(3);
}

void TalkSelectTask::InitTarget(const List<std::string>& values) { InitNpcMenu(TargetParameters(values), 1, 4, 5); }

// ---- TalkWithNpc4CdTime

void TalkWithNpc4CdTime::InitTarget(const List<std::string>& values) {
    const TargetParameters parameters(values);
    InitNpcMenu(parameters, 1, 5, 6);
    mOption = parameters.Text(2);
    mMsg = parameters.Text(3);
    // These three are strict: an absent or non-numeric text throws, with the fields above already
    // filled.
    mCdTaskGroup = parameters.Strict(9);
    mCdTaskId = parameters.Strict(10);
    mTimeType = parameters.Strict(11);
}

int32_t TalkWithNpc4CdTime::LoadTarget(int32_t groupId, int32_t startTaskId) {
    mTimeframe = TaskValue(groupId, startTaskId);
    // Unlike LoadDone, which takes a value above 0 as done, this compares with -1 alone. A slot of
    // 0 or 90 keeps the menu entry, and -1 removes it.
    mDone = mTimeframe == kCoolingDone;
    mDone ? UnRegister() : Register();
    return 1;
}

std::string TalkWithNpc4CdTime::GetStaticDesc() const {
    const auto openOrOver = [](bool open) { return Of(open ? "TaskTarget_4" : "TaskTarget_6"); };
    // Only the lines that show the time left need the string table's texts of a duration.
    const auto duration = [this] { return UIHelper::ChangeTimeSencond(mTimeframe); };
    std::string status;
    switch (mTimeType) {
        case 1: {
            // The cool-down task's value and the time left decide together. With a value of 3 and
            // 90 left, the line is TaskTarget_5 with the duration; with 3 and 0 left it is
            // TaskTarget_4. With a value of 0 it is TaskTarget_6, whatever time is left.
            const bool cooling = TaskValue(mCdTaskGroup, mCdTaskId) != 0;
            if (mTimeframe < 1)
                status = openOrOver(cooling);
            else
                status = cooling ? Format(Of("TaskTarget_5"), duration()) : Of("TaskTarget_6");
            break;
        }
        case 2: status = Of("TaskTarget_0") + duration() + "[-]"; break;
        // Counts of 0 to 4 give TaskTarget_4, and 5 or more give TaskTarget_6. The time left plays
        // no part in types 3 and 4.
        case 3: status = openOrOver(TaskValue(kTypeThreeGroup, kTypeThreeNumber) < kMostRuns); break;
        case 4: status = openOrOver(TaskValue(kTypeFourGroup, kTypeFourNumber) < kMostRuns); break;
        // Any other type leaves the status empty, so the description still ends with the line
        // break added below.
        default: break;
    }
    return mStaticDesc + "\n" + status;
}

// ---- TalkWithNpc4Mission

void TalkWithNpc4Mission::InitTarget(const List<std::string>& values) {
    // The base fills positions 0 to 3, 5 and 6; this kind adds 9 and 11 from the same list.
    TalkWithNpc::InitTarget(values);
    const TargetParameters parameters(values);
    mMission = parameters.Text(9);
    mTalkType = parameters.Text(11);
}

void TalkWithNpc4Mission::Register() {
    TalkWithNpc::Register();
    // The routine starts with the menu entry and has to be stopped with it, or it would go on
    // polling each frame for a target that no longer waits.
    StartTargetRoutine(PreloadCutScene(this));
}

void TalkWithNpc4Mission::UnRegister() {
    TalkWithNpc::UnRegister();
    StopTargetRoutine();
}

// Static, with the target passed by value, so that the coroutine's frame holds its own Ref across
// the waits instead of a bare this pointer.
Routine TalkWithNpc4Mission::PreloadCutScene(Ref<TalkWithNpc4Mission> self) {
    // Only whether the talk type is empty matters here, not its text. Both loops test before they
    // wait, so a condition that already holds costs no extra frame.
    if (!self->mTalkType.empty()) {
        while (!MapManager::Instance().IsDngMap(LevelManager::Instance().currentMapId)) co_await NextFrame();
    } else {
        const auto isNear = [&self] {
            // The player's NPC is fetched anew on each test, since it may be absent in one frame
            // and present in a later one.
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
    InitNpcMenu(parameters, 1, 6, 7);
    mOption = parameters.Text(2);
    mMsg = parameters.Text(3);
    mItemDesc = parameters.Text(5);
    InitGiveItems(mItemDesc);
}

void GiveItem::InitGiveItems(std::string_view itemDesc) {
    constexpr int32_t kCountField = 6;
    try {
        const std::string bare = Text::Replace(Text::Replace(itemDesc, "{", ""), "}", "");
        const List<std::string> fields = Text::Split(bare, ',');
        // For "{0,6,1,2,3,0,5}" the index is 6, 1, 2, 3 and the count is 5; fields 0 and 5 are not
        // read.
        const ItemIndex index{Parse<int32_t>(fields[1]), Parse<int32_t>(fields[2]), Parse<int32_t>(fields[3]),
                              Parse<int32_t>(fields[4])};
        const int32_t count = Parse<int32_t>(fields[kCountField]);
        // Both lists grow only after every number has been parsed, so a malformed text cannot
        // leave an item without its count. Entries are appended, never replaced.
        giveItems.Add(index);
        giveItemsCount.Add(count);
    } catch (const std::exception&) {
        Log::Error(kBadGiveItems);
    }
}

void GiveItem::UnRegister() {
    NpcMenuTarget::UnRegister();
    // Reached on Close and also when a load finds the target done, so the automatic run for this
    // task ends in both cases. A target whose task is gone skips it.
    if (const Ref<Task> owner = task.Lock()) AutoTaskManager::Instance().StopAutoMainTask(owner->taskId);
}

// ---- ProtectNpc

void ProtectNpc::InitTarget(const List<std::string>& values) { InitNpcMenu(TargetParameters(values), 8, 18, 19); }

std::string ProtectNpc::GetTargetDesc() const {
    const int32_t guarded = Player::me()->protectNPC;
    const Ref<Npc> npc = guarded > 0 ? NpcManager::Instance().GetNpc(guarded) : nullptr;
    // A map is looked up only when the NPC was found, so the one test below covers no guarded id,
    // an unknown NPC and an unknown map.
    const Ref<MapSettingInfo> map = npc ? MapManager::Instance().GetMapSettingInfo(CampMap(szMapArea)) : nullptr;
    if (!map) return mDynamicDesc;
    // World positions less the map's offsets are the map's own coordinates.
    const Vector3 place = npc->GetPosition();
    // The map's second axis is the world's z. With x at 130 and offsetX at 100, the link carries
    // 30.
    return TargetTexts::PositionLink(szMapArea, ToInt(place.x - static_cast<float>(map->offsetX)),
                                     ToInt(place.z - static_cast<float>(map->offsetY)));
}
