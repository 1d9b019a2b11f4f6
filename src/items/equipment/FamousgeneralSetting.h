#pragma once

#include "base/Bytes.h"
#include "base/Dictionary.h"
#include "base/Immortal.h"
#include "core/values/CostData.h"
#include "core/values/MagicAttrib.h"

/// What one general gives to one kind of equipment.
struct REFLECTED FamousgeneralData final : Object {
    int32_t FamousGeneralID = 0;
    int32_t EquipDetailType = 0;
    int32_t EquipLevelType = 0;
    int32_t FamousGeneralLevel = 0;
    std::string ShowColor;
    std::string ShowName;
    int32_t FightPower = 0;
    int32_t MagicID = 0;
};

/// What `SuitCount` pieces give.
struct REFLECTED FamousgeneralSuitData {
    int32_t SuitCount = 0;
    int32_t FightPower = 0;
    int32_t MagicID = 0;
};

struct REFLECTED FamousgeneralSuit final : Object {
    int32_t FamousGeneralID = 0;
    int32_t EquipLevelType = 0;
    int32_t FamousGeneralLevel = 0;
    List<FamousgeneralSuitData> SuitDatas;
};

/// The bonuses of equipment that is bound to a famous general.
class REFLECTED FamousgeneralSetting {
public:
    static constexpr int32_t MaxSuitCount = 4;

    /// Set when an item with a general arrives; for the scripts to read and clear.
    static inline bool IsDrity = true;

    NOT_REFLECTED static void LoadFamousgeneral(ByteView data);
    NOT_REFLECTED static void LoadFamousgeneralsuit(ByteView data);
    NOT_REFLECTED static void LoadFamousgeneralmagic(ByteView data);
    NOT_REFLECTED static void LoadFamousgeneralcost(ByteView data);

    /// Each part must fit a byte.
    static int32_t MakeKey(int32_t id, int32_t detailType, int32_t levelType, int32_t level) {
        return id | detailType << 8 | levelType << 16 | level << 24;
    }

    /// These three log an error when they find nothing.
    static Ref<FamousgeneralData> GetFamousgeneralData(int32_t id, int32_t detailType, int32_t levelType,
                                                       int32_t level);
    static Ref<FamousgeneralSuit> GetFamousgeneralSuit(int32_t id, int32_t levelType, int32_t level);
    static std::optional<List<MagicAttrib>> GetMaigcs(int32_t magicId);
    static std::optional<List<CurrencyData>> GetFamousgeneralcost(int32_t equipLevel);

private:
    /// What the tables hold once loaded, kept to the end of the process.
    struct Tables {
        Dictionary<int32_t, Ref<FamousgeneralData>> DicFamousgeneralData;
        Dictionary<int32_t, Ref<FamousgeneralSuit>> DicFamousgeneralsuit;
        Dictionary<int32_t, List<MagicAttrib>> DicFamousgeneralMagic;
        Dictionary<int32_t, List<CurrencyData>> DicFamousgeneralCost;
    };
    static Tables& Loaded() { return Immortal<Tables>(); }
};
