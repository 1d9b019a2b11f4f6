#include "combat/states/StateEffectSetting.h"

#include "base/Log.h"
#include "data/TabFileEx.h"

namespace {

KE_STATEEFFECT_POSTYPE ReadPosType(std::string_view word) {
    constexpr std::array kWords{"", "head", "headui", "body", "foot", "ground"};
    const auto found = std::ranges::find(kWords, word);
    return static_cast<KE_STATEEFFECT_POSTYPE>(found == kWords.end() ? 0 : found - kWords.begin());
}

/// The columns of the table of state effects, found once for the table.
struct StateEffectColumns {
    explicit StateEffectColumns(const TabFileEx& table)
        : id(table.Column("Id")),
          posType(table.Column("PosType")),
          assetBundleName(table.Column("AssetBundleName")),
          effectName(table.Column("EffectName")),
          boneNameId(table.Column("BoneNameId")),
          attachPos(table.Column("AttachPos")),
          attachRotation(table.Column("AttachRotation")),
          loop(table.Column("Loop")),
          layer(table.Column("Layer")),
          buff(table.Column("Buff")),
          iconFile(table.Column("IconFile")),
          tip(table.Column("Tip")),
          scale(table.Column("Scale")),
          heightOffset(table.Column("HeightOffset")),
          optimized(table.Column("Optimized")) {}

    TabColumn id, posType, assetBundleName, effectName, boneNameId, attachPos, attachRotation, loop, layer, buff,
        iconFile, tip, scale, heightOffset, optimized;
};

KSTATEEFFECT_DATA ReadRow(const TabRow& row, const StateEffectColumns& columns) {
    return {
        .nId = row.Int(columns.id),
        .ePosType = ReadPosType(row.String(columns.posType)),
        .assetBundleName = row.String(columns.assetBundleName),
        .szEffectName = row.String(columns.effectName),
        .szBoneName = row.String(columns.boneNameId),
        .bAttachPos = row.Int(columns.attachPos) == 1,
        .bAttachRotation = row.Int(columns.attachRotation) == 1,
        .bLoop = row.Int(columns.loop) > 0,
        .nLayer = row.Int(columns.layer),
        .bBuff = row.Int(columns.buff) == 1,
        .szIconName = row.String(columns.iconFile),
        .szTipMsg = row.String(columns.tip),
        .fScale = row.Float(columns.scale, 1),
        .fHeightOffset = row.Float(columns.heightOffset),
        .bOptimized = row.Int(columns.optimized) == 1,
    };
}

}  // namespace

void StateEffectSetting::Load(ByteView bytes) {
    const TabFileEx table(bytes);
    const StateEffectColumns columns(table);
    for (const TabRow& row : table.Rows()) {
        if (row.Int(columns.id) < 1) return Log::Error("StateEffect: nId <= 0!");
        mDictStateEffect.Set(row.Int(columns.id), ReadRow(row, columns));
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
