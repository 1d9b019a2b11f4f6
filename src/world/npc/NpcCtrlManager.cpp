#include "world/npc/NpcCtrlManager.h"

#include "base/Numbers.h"
#include "core/GameUtils.h"
#include "data/TabFileEx.h"

namespace {

Ref<NpcCtrlData> ReadTiming(const TabRow& row) {
    const float total = row.Float("TotalTime", 1);
    const auto ticks = [](float seconds) { return CeilToInt(seconds * GameUtils::FramePerSecondInServer); };
    const auto percent = [&](std::string_view column) {
        return total > 0 ? CeilToInt(row.Float(column) * 100 / total) : 0;
    };

    const Ref<NpcCtrlData> timing = New<NpcCtrlData>();
    timing->totalFrame = std::max(ticks(total), 1);
    timing->framePercentHit = percent("HitTime");
    timing->framePercentIdle = percent("IdleTime");
    timing->framePercentBreak = percent("BreakTime");
    timing->framePercentShake = percent("ShakeTime");
    timing->nShakeCnt = row.Int("ShakeCount");
    timing->fShakeRange = row.Float("ShakeRange");
    timing->fShakeDuration = row.Float("ShakeDuration");
    timing->animEffFrame = ticks(row.Float("AnimEffTime"));
    timing->animEffId = row.Int("AnimEffId");
    timing->animSndFrame = ticks(row.Float("AnimSndTime"));
    timing->animSndId = row.Int("AnimSndId");
    return timing;
}

}  // namespace

void NpcCtrlManager::OnLoadConfig(std::string_view, ByteView data) {
    const TabFileEx table(data);
    const TabColumn npcResTypeColumn = table.Column("NpcResType");
    const TabColumn actionNameColumn = table.Column("ActionName");
    for (const TabRow& row : table.Rows())
        mDicNpcCtrlDatas.GetOrAdd(row.String(npcResTypeColumn)).Add(row.String(actionNameColumn), ReadTiming(row));
}

Ref<NpcCtrlData> NpcCtrlManager::GetData(std::string_view resName, std::string_view actionName) const {
    const auto* actions = mDicNpcCtrlDatas.Find(resName);
    return actions ? actions->GetOr(actionName) : nullptr;
}
