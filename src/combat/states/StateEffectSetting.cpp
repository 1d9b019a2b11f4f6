/*
 * Turns the bytes of a tab-separated table into records keyed by id, and answers lookups in them.
 * Load finds the columns once, then has ReadRow fill one KSTATEEFFECT_DATA for each row through
 * lists that pair a column name with a member. A new plain column therefore needs just an entry in
 * the list of its type, while columns with their own rule are read by hand in ReadRow.
 */
#include "combat/states/StateEffectSetting.h"

#include "base/Log.h"
#include "data/TabFileEx.h"

namespace {

// The index in the list is the enum value, so the words must stay in the enum's order: "body" is
// at index 3, which is Body. The match is exact, and an unknown word gives 0, None, like an empty
// one.
KE_STATEEFFECT_POSTYPE ReadPosType(std::string_view word) {
    constexpr std::array kWords{"", "head", "headui", "body", "foot", "ground"};
    const auto found = std::ranges::find(kWords, word);
    return static_cast<KE_STATEEFFECT_POSTYPE>(found == kWords.end() ? 0 : found - kWords.begin());
}

constexpr TabField<KSTATEEFFECT_DATA, std::string> kTexts[] = {
    {"AssetBundleName", &KSTATEEFFECT_DATA::assetBundleName},
    {"EffectName", &KSTATEEFFECT_DATA::szEffectName},
    {"BoneNameId", &KSTATEEFFECT_DATA::szBoneName},
    {"IconFile", &KSTATEEFFECT_DATA::szIconName},
    {"Tip", &KSTATEEFFECT_DATA::szTipMsg},
};

constexpr TabField<KSTATEEFFECT_DATA, int32_t> kNumbers[] = {
    {"Id", &KSTATEEFFECT_DATA::nId},
    {"Layer", &KSTATEEFFECT_DATA::nLayer},
};

/// Flags that only a 1 sets.
constexpr TabField<KSTATEEFFECT_DATA, bool> kFlags[] = {
    {"AttachPos", &KSTATEEFFECT_DATA::bAttachPos},
    {"AttachRotation", &KSTATEEFFECT_DATA::bAttachRotation},
    {"Buff", &KSTATEEFFECT_DATA::bBuff},
    {"Optimized", &KSTATEEFFECT_DATA::bOptimized},
};

/// The columns of the table of state effects, found once for the table.
struct StateEffectColumns : TabColumns {
    using TabColumns::TabColumns;

    FoundColumnsOf<kTexts> texts = Find(kTexts);
    FoundColumnsOf<kNumbers> numbers = Find(kNumbers);
    FoundColumnsOf<kFlags> flags = Find(kFlags);
    TabColumn id = Find("Id"), posType = Find("PosType"), loop = Find("Loop"), scale = Find("Scale"),
              heightOffset = Find("HeightOffset");
};

KSTATEEFFECT_DATA ReadRow(const TabRow& row, const StateEffectColumns& columns) {
    KSTATEEFFECT_DATA effect;
    ReadColumns(row, effect, columns.numbers);
    effect.ePosType = ReadPosType(row.Text(columns.posType));
    ReadColumns(row, effect, columns.texts);
    // A 2 leaves such a flag false, whereas the loop column below takes any positive number.
    for (const auto& [column, flag] : columns.flags) effect.*flag = row.Int(column) == 1;
    effect.bLoop = row.Int(columns.loop) > 0;
    effect.fScale = row.Float(columns.scale, 1);
    effect.fHeightOffset = row.Float(columns.heightOffset);
    return effect;
}

}  // namespace

void StateEffectSetting::Load(ByteView bytes) {
    const TabFileEx table(bytes);
    const StateEffectColumns columns(table);
    for (const TabRow& row : table.Rows()) {
        // This leaves the whole function: with a 0 in the third row, the first two rows stay
        // stored and nothing after them is read.
        if (row.Int(columns.id) < 1) return Log::Error("StateEffect: nId <= 0!");
        mDictStateEffect.Set(row.Int(columns.id), ReadRow(row, columns));
    }
}

// The caller's record is overwritten even when the result is false.
bool StateEffectSetting::GetEffectData(int32_t effectId, KSTATEEFFECT_DATA& data) const {
    data = mDictStateEffect.GetOr(effectId);
    return mDictStateEffect.ContainsKey(effectId);
}

// Unlike GetEffectData it copies nothing, and it treats a row without an effect name as missing.
const KSTATEEFFECT_DATA* StateEffectSetting::FindShowable(int32_t effectId) const {
    const KSTATEEFFECT_DATA* row = mDictStateEffect.Find(effectId);
    return row && !row->szEffectName.empty() ? row : nullptr;
}
