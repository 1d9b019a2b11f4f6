#pragma once

#include <string>

#include "base/Bytes.h"
#include "base/Dictionary.h"
#include "base/Marks.h"

enum class KE_STATEEFFECT_POSTYPE : int32_t {
    emSTATEEFFECT_POSTYPE_None,
    emSTATEEFFECT_POSTYPE_Head,
    emSTATEEFFECT_POSTYPE_HeadUi,  ///< in the name plate, not in the world
    emSTATEEFFECT_POSTYPE_Body,
    emSTATEEFFECT_POSTYPE_Foot,
    emSTATEEFFECT_POSTYPE_Ground,
    emSTATEEFFECT_POSTYPE_Num,
};

/// One row of the table of state effects.
struct REFLECTED KSTATEEFFECT_DATA {
    int32_t nId = 0;
    KE_STATEEFFECT_POSTYPE ePosType{};
    std::string assetBundleName;
    std::string szEffectName;
    std::string szBoneName;
    bool bAttachPos = false;
    bool bAttachRotation = false;
    bool bLoop = false;

    // These are for the row's other readers, and do not steer the display.
    int32_t nLayer = 0;
    bool bBuff = false;
    std::string szIconName;
    std::string szTipMsg;
    float fScale = 0;
    float fHeightOffset = 0;
    int32_t nDrawProp = 0, nShowLevel = 0, nShowTime = 0;
    bool bOptimized = false;
};

class REFLECTED StateEffectSetting final : public Object {
public:
    /// A row whose id is below 1 ends the table.
    void Load(ByteView bytes);
    /// False, with an empty record, when there is no such row.
    bool GetEffectData(int32_t effectId, KSTATEEFFECT_DATA& data) const;
    /// Null unless the row is there and names an effect.
    NOT_REFLECTED const KSTATEEFFECT_DATA* FindShowable(int32_t effectId) const;

private:
    Dictionary<int32_t, KSTATEEFFECT_DATA> mDictStateEffect;
};
