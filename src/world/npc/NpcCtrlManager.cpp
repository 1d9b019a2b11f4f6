/*
 * Reads the table of action timings and finds them again by model, then by action. Times in
 * seconds are turned at load into logic ticks and into percentages of the action's length, the
 * units in which the casting and animation steps ask for them. OnLoadConfig fills the nested
 * dictionary, and until then GetData finds nothing.
 */
#include "world/npc/NpcCtrlManager.h"

#include "base/Numbers.h"
#include "core/GameUtils.h"
#include "data/TabFileEx.h"

namespace {

/// The columns of the table of action timings, found once for the table.
struct TimingColumns : TabColumns {
    using TabColumns::TabColumns;

    TabColumn npcResType = Find("NpcResType"), actionName = Find("ActionName"), total = Find("TotalTime"),
              hit = Find("HitTime"), idle = Find("IdleTime"), breakTime = Find("BreakTime"), shake = Find("ShakeTime"),
              shakeCount = Find("ShakeCount"), shakeRange = Find("ShakeRange"), shakeDuration = Find("ShakeDuration"),
              animEffTime = Find("AnimEffTime"), animEffId = Find("AnimEffId"), animSndTime = Find("AnimSndTime"),
              animSndId = Find("AnimSndId");
};

Ref<NpcCtrlData> ReadTiming(const TabRow& row, const TimingColumns& columns) {
    const float total = row.Float(columns.total, 1);
    const auto ticks = [](float seconds) { return CeilToInt(seconds * GameUtils::FramePerSecondInServer); };
    // Rounded up: a hit at 0.3 s of 0.8 s is 37.5 percent, stored as 38. An action of length 0
    // gets 0 for each point instead of a division by zero.
    const auto percent = [&](TabColumn column) { return total > 0 ? CeilToInt(row.Float(column) * 100 / total) : 0; };

    const Ref<NpcCtrlData> timing = New<NpcCtrlData>();
    // At least one tick, because DoSkill divides by this length.
    timing->totalFrame = std::max(ticks(total), 1);
    timing->framePercentHit = percent(columns.hit);
    timing->framePercentIdle = percent(columns.idle);
    timing->framePercentBreak = percent(columns.breakTime);
    timing->framePercentShake = percent(columns.shake);
    timing->nShakeCnt = row.Int(columns.shakeCount);
    timing->fShakeRange = row.Float(columns.shakeRange);
    timing->fShakeDuration = row.Float(columns.shakeDuration);
    timing->animEffFrame = ticks(row.Float(columns.animEffTime));
    timing->animEffId = row.Int(columns.animEffId);
    timing->animSndFrame = ticks(row.Float(columns.animSndTime));
    timing->animSndId = row.Int(columns.animSndId);
    return timing;
}

}  // namespace

void NpcCtrlManager::OnLoadConfig(std::string_view, ByteView data) {
    const TabFileEx table(data);
    const TimingColumns columns(table);
    for (const TabRow& row : table.Rows())
        mDicNpcCtrlDatas.GetOrAdd(row.String(columns.npcResType))
            .Add(row.String(columns.actionName), ReadTiming(row, columns));
}

Ref<NpcCtrlData> NpcCtrlManager::GetData(std::string_view resName, std::string_view actionName) const {
    // An unknown model has no inner dictionary, so this must be tested before the action is looked
    // up.
    const auto* actions = mDicNpcCtrlDatas.Find(resName);
    return actions ? actions->GetOr(actionName) : nullptr;
}
