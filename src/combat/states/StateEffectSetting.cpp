#include "combat/states/StateEffectSetting.h"

#include "base/Log.h"
#include "data/TabFileEx.h"

namespace {

KE_STATEEFFECT_POSTYPE ReadPosType(std::string_view word) {
    constexpr std::array kWords{"", "head", "headui", "body", "foot", "ground"};
    const auto found = std::ranges::find(kWords, word);
    return static_cast<KE_STATEEFFECT_POSTYPE>(found == kWords.end() ? 0 : found - kWords.begin());
}

KSTATEEFFECT_DATA ReadRow(const TabRow& row) {
    return {
        .nId = row.Int("Id"),
        .ePosType = ReadPosType(row.String("PosType")),
        .assetBundleName = row.String("AssetBundleName"),
        .szEffectName = row.String("EffectName"),
        .szBoneName = row.String("BoneNameId"),
        .bAttachPos = row.Int("AttachPos") == 1,
        .bAttachRotation = row.Int("AttachRotation") == 1,
        .bLoop = row.Int("Loop") > 0,
        .nLayer = row.Int("Layer"),
        .bBuff = row.Int("Buff") == 1,
        .szIconName = row.String("IconFile"),
        .szTipMsg = row.String("Tip"),
        .fScale = row.Float("Scale", 1),
        .fHeightOffset = row.Float("HeightOffset"),
        .bOptimized = row.Int("Optimized") == 1,
    };
}

}  // namespace

void StateEffectSetting::Load(ByteView bytes) {
    const TabFileEx table(bytes);
    const TabColumn idColumn = table.Column("Id");
    for (const TabRow& row : table.Rows()) {
        if (row.Int(idColumn) < 1) return Log::Error("StateEffect: nId <= 0!");
        mDictStateEffect.Set(row.Int(idColumn), ReadRow(row));
    }
}

bool StateEffectSetting::GetEffectData(int32_t effectId, KSTATEEFFECT_DATA& data) const {
    data = mDictStateEffect.GetOr(effectId);
    return mDictStateEffect.ContainsKey(effectId);
}

const KSTATEEFFECT_DATA* StateEffectSetting::FindShowable(int32_t effectId) const {
    const KSTATEEFFECT_DATA* row = mDictStateEffect.Find(effectId);
    return row && !row->szEffectName.empty() ? row : nullptr;
}
