/*
 * Reads the parameters of each kill target by position, takes its progress from the server's task
 * values and builds its texts. InitTarget has to run before LoadTarget, which compares or
 * completes what the first one stored. The counting targets are done once the loaded count reaches
 * the need, while HitBoss and PlayerLevelUp hand a done flag to LoadDone. Here a count changes
 * only in LoadTarget, so new progress shows after another load.
 */
#include "tasks/targets/KillTargets.h"

#include "base/Text.h"
#include "items/Item.h"
#include "items/tables/ItemTemplates.h"
#include "map/autoplay/AutoTaskManager.h"
#include "tasks/Task.h"
#include "tasks/TaskManager.h"
#include "tasks/targets/TargetParameters.h"

namespace {

using namespace TargetHooks;
using TargetTexts::Of;

/// Who the hunters of `KillPlayer` hunt.
constexpr std::string_view kPlayers = "玩家";
/// How many the player has killed of the monster hunt, shown below its line.
constexpr int32_t kHuntGroup = 4022;
constexpr int32_t kHuntNumber = 66;

/// "KillNpc_0", then the name and the count that is needed.
std::string KillAction(const std::string& name, int32_t needed) {
    return Of("KillNpc_0") + Format("{0} {1}", name, needed);
}

// With the name "Wolf", 3 killed and 10 needed, "Wolf:[3/10]" follows the text of "KillNpc_0".
std::string KillLine(const std::string& name, int32_t count, int32_t needed) {
    return Of("KillNpc_0") + Format("{0}:[{1}/{2}]", name, count, needed);
}

// An item that cannot be created, or has no info, gives an empty name, so the line is still built.
std::string ItemName(const ItemIndex& index) {
    const Ref<Item> item = Item::CreateItem(index);
    return item && item->info ? item->info->szName : std::string();
}

}  // namespace

// ---- KillNpc

void KillNpc::InitTarget(const List<std::string>& values) {
    const TargetParameters parameters(values);
    // Read unsigned but kept in the signed field of the base. GetStaticDesc casts it back, so an
    // id above 2147483647 survives the round trip.
    mNpcTemplateId = static_cast<int32_t>(parameters.StrictUnsigned(0));
    mNeedCount = parameters.Strict(2);
    mNameDesc = parameters.Text(5);
    mAutotask = parameters.Lenient(7);
}

int32_t KillNpc::LoadTarget(int32_t groupId, int32_t startTaskId) {
    mCount = TaskValue(groupId, startTaskId);
    // The count must be loaded first, because IsDone compares it: 3 of 5 registers the exclusive
    // dialog, 5 of 5 does not.
    if (!IsDone()) Register();
    return 1;
}

std::string KillNpc::GetTargetDesc() const { return KillAction(mNameDesc, mNeedCount); }

std::string KillNpc::GetStaticDesc() const {
    // "[-]" ends the colour after the name, so the count behind it stays uncoloured. The name
    // comes from the template, not from mNameDesc.
    const std::string name =
        Format("{0}{1}[-]", Of("KillNPc_NpcNameColor"), TargetTexts::NpcName(static_cast<uint32_t>(mNpcTemplateId)));
    return KillLine(name, mCount, mNeedCount);
}

// ---- KillNpcCount

void KillNpcCount::InitTarget(const List<std::string>& values) {
    const TargetParameters parameters(values);
    mLevel = parameters.Strict(0);
    szMapArea = parameters.Text(1);
    // The need starts at the base, so it is usable before the first load.
    mBaseNeedCount = mNeedCount = parameters.Strict(2);
    mNameDesc = parameters.Text(5);
    mStaticDesc = parameters.TextIfAny(6);
}

int32_t KillNpcCount::LoadTarget(int32_t groupId, int32_t) {
    mCount = TaskValue(groupId, kCountNumber);
    // Added to the untouched base each time: base 20 and extra 10 give 30, and a second load gives
    // 30 again, not 40.
    mNeedCount = mBaseNeedCount + TaskValue(groupId, kExtraNumber);
    mMapName = TaskManager::Instance().GetMapName(CampMap(szMapArea));
    return 0;
}

std::string KillNpcCount::GetTargetDesc() const { return KillAction(mNameDesc, mNeedCount); }

std::string KillNpcCount::GetStaticDesc() const {
    // Read anew on every call and from its own group, so it can change without LoadTarget.
    const std::string hunted = Format(Of("KillNpc_6"), TaskValue(kHuntGroup, kHuntNumber));
    // A text from the parameters replaces the whole built line, level and count included; the hunt
    // number is added either way.
    if (!mStaticDesc.empty()) return Format("{0}\n{1}", mStaticDesc, hunted);
    std::string line = Of("KillNpc_0");
    if (CampMap(szMapArea) != 0) line += mMapName + Of("KillNpc_1");
    line += Format(Of("KillNpc_5"), mLevel, mCount, mNeedCount);
    return Format("{0}\n{1}", line, hunted);
}

// ---- KillPlayer

void KillPlayer::InitTarget(const List<std::string>& values) {
    const TargetParameters parameters(values);
    // The need stands at place 1 here, not at 2 as for the monster kinds.
    mNeedCount = parameters.Strict(1);
    mNameDesc = parameters.Text(4);
}

int32_t KillPlayer::LoadTarget(int32_t groupId, int32_t startTaskId) {
    mCount = TaskValue(groupId, startTaskId);
    return 1;
}

std::string KillPlayer::GetTargetDesc() const { return KillAction(mNameDesc, mNeedCount); }
std::string KillPlayer::GetStaticDesc() const { return KillLine(std::string(kPlayers), mCount, mNeedCount); }

// ---- TargetKillNpc4Item

void TargetKillNpc4Item::InitTarget(const List<std::string>& values) {
    const TargetParameters parameters(values);
    mNpcName = TargetTexts::NpcName(parameters.StrictUnsigned(0));
    szMapArea = parameters.Text(1);
    // Strips braces and commas around the number before parsing: "{123}" becomes 123, which gives
    // the index 20, 1, 123, 1.
    const int32_t item = Parse<int32_t>(Text::Trim(parameters.Text(2), "{},"));
    szItemName = ItemName({kItemGenre, kItemDetail, item, kItemLevel});
    mNeedCount = parameters.Strict(4);
    mNameDesc = parameters.Text(7);
    mStaticDesc = parameters.TextIfAny(8);
}

int32_t TargetKillNpc4Item::LoadTarget(int32_t groupId, int32_t startTaskId) {
    mCount = TaskValue(groupId, startTaskId);
    // Looks up the map name, which MapPart needs. Start touches no progress, so calling it after
    // the count is read loses nothing.
    Start();
    return 1;
}

void TargetKillNpc4Item::Start() { mMapName = TaskManager::Instance().GetMapName(CampMap(szMapArea)); }

// The area is tested on each call, but the name is the one Start stored, so Start or LoadTarget
// has to come first.
std::string TargetKillNpc4Item::MapPart() const {
    return CampMap(szMapArea) != 0 ? mMapName + Of("KillNpc_1") : std::string();
}

std::string TargetKillNpc4Item::GetTargetDesc() const {
    return Of("KillNpc_0") + MapPart() + Format(Of("KillNpc_3"), mNameDesc, szItemName, mNeedCount);
}

std::string TargetKillNpc4Item::GetStaticDesc() const {
    const std::string progress =
        Of("KillNpc_0") + MapPart() + Format(Of("KillNpc_4"), mNpcName, szItemName, mCount, mNeedCount);
    // Unlike in KillNpcCount, the text from the parameters does not replace the progress but
    // stands on a line above it.
    return mStaticDesc.empty() ? progress : mStaticDesc + "\n" + progress;
}

// ---- HitBoss

void HitBoss::InitTarget(const List<std::string>& values) {
    const TargetParameters parameters(values);
    mNpcName = TargetTexts::NpcName(parameters.StrictUnsigned(0));
    mDynamicDesc = parameters.Text(3);
    mStaticDesc = parameters.Text(4);
    // Clears the flag of an earlier use, so the target begins undone.
    mDone = false;
}

int32_t HitBoss::LoadTarget(int32_t groupId, int32_t startTaskId) {
    return LoadDone(*this, mDone, groupId, startTaskId);
}

// ---- PlayerLevelUp

void PlayerLevelUp::InitTarget(const List<std::string>& values) {
    const TargetParameters parameters(values);
    // Only stored: IsDone goes by mDone and does not compare the player's level with this.
    mLevel = parameters.Strict(0);
    mDynamicDesc = parameters.Text(1);
    mStaticDesc = parameters.Text(2);
    mDone = false;
}

int32_t PlayerLevelUp::LoadTarget(int32_t groupId, int32_t startTaskId) {
    return LoadDone(*this, mDone, groupId, startTaskId);
}

void PlayerLevelUp::Start() { StartUndone(*this, mDone); }

// Close comes here too, so closing the target stops the automatic main task under the owner's id.
// Without an owner there is no id to stop, and nothing happens.
void PlayerLevelUp::UnRegister() {
    if (const Ref<Task> owner = task.Lock()) AutoTaskManager::Instance().StopAutoMainTask(owner->taskId);
}
