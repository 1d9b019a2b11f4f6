#pragma once

#include <array>
#include <optional>
#include <string>

#include "base/List.h"
#include "core/values/CostData.h"
#include "core/values/ItemDefine.h"
#include "net/records/MagicRecords.h"

class RecipeInfo;
struct BASICPROP_EQUIP_SUITE;
struct BASICPROP_EQUIPMENT;
struct BASICPROP_GEM;
struct BASICPROP_MEDICINE;
struct BASICPROP_OTHER;

enum class KE_ITEM_REQUIREMENT : int32_t {
    emEQUIP_REQ_NONE = 0,
    emEQUIP_REQ_ROUTE = 1,
    emEQUIP_REQ_LEVEL = 5,
    emEQUIP_REQ_FACTION = 6,
    emEQUIP_REQ_SERIES = 7,
    emEQUIP_REQ_SEX = 8,
    emEQUIP_REQ_FAKE = 9,
};

/// What it takes to wear a piece of equipment.
struct REFLECTED BPT_EQUIP_REQATTR {
    KE_ITEM_REQUIREMENT eType{};
    int32_t nValue = 0;
};

/// An attribute that counts from the enhancement level `nTimes` on.
struct REFLECTED BPT_EQUIP_ENHMA {
    int32_t nTimes = 0;
    MAGIC_ATTRIB nAttrib{};
    std::array<BPT_RANGE, 3> aryRange;
};

struct REFLECTED BPT_SUITE_RANDMA {
    int32_t nLvl = 0;
    MAGIC_ATTRIB nAttrib{};
    std::array<BPT_RANGE, 3> aryRange;
};

struct REFLECTED BPT_MED_ATTRIB {
    MAGIC_ATTRIB nAttrib{};
    int32_t nValue = 0;
    int32_t nTime = 0;
};

/// What `nNum` pieces of a suit give.
struct REFLECTED BPT_EQUIP_SUITEMA {
    int32_t nNum = 0;
    MAGIC_ATTRIB nAttrib{};
    List<int32_t> aryValue;
};

struct REFLECTED BASICPROP_SUITEINFO final : Object {
    int32_t nSuiteID = 0;
    List<BPT_EQUIP_SUITEMA> arySuite;
    std::string szName;
};

/// An item template: what all items of one index share.
struct REFLECTED BASICPROP_BASEDATA : Object {
    static constexpr int32_t kExtParamCount = 20;

    std::string szName;
    std::string szKind;
    std::string szClass;
    int32_t nItemGenre = 0;
    int32_t nDetailType = 0;
    int32_t nParticular = 0;
    int32_t nLevel = 0;
    int32_t nSeries = 0;
    int32_t nObjIdx = 0;
    int32_t nPriceType = 0;
    int32_t nPrice = 0;  // -1 when no merchant buys it
    int32_t nValue = 0;  // its share of the battle point
    int32_t nBindType = 0;
    bool bValuable = false;
    std::array<int32_t, kExtParamCount> aryExtParam{};
    PropQuality mPropQuality = PropQuality::Normal;
    int32_t nEnhanceLimit = 0;
    int32_t nEnhanceLevelLimit = 0;
    std::string szIconImage;
    std::string szIntro;
    std::string szHelp;
    eCurrencyType reqCurrencyType = eCurrencyType::EC_UnKnown;
    int32_t reqCurrencyNum = 0;
    List<Ref<RecipeInfo>> ProduceRecipes;

    ItemIndex Index() const { return {nItemGenre, nDetailType, nParticular, nLevel}; }
    /// The text that labels print as the symbol of the price's currency.
    std::string szCurrTypeIcon() const;

    /// Empty when it is of another kind.
    Ref<BASICPROP_OTHER> ToOther() { return AsOther(); }
    Ref<BASICPROP_MEDICINE> ToMedicine() { return AsMedicine(); }
    Ref<BASICPROP_EQUIPMENT> ToEquipment() { return AsEquipment(); }
    Ref<BASICPROP_EQUIP_SUITE> ToSuite() { return AsSuite(); }
    Ref<BASICPROP_GEM> ToGem() { return AsGem(); }
    /// The same, for whoever holds the template already.
    NOT_REFLECTED BASICPROP_OTHER* AsOther();
    NOT_REFLECTED BASICPROP_MEDICINE* AsMedicine();
    NOT_REFLECTED BASICPROP_EQUIPMENT* AsEquipment();
    NOT_REFLECTED BASICPROP_EQUIP_SUITE* AsSuite();
    NOT_REFLECTED BASICPROP_GEM* AsGem();

protected:
    /// Each kind names itself, so that the tests above need no search of the object's bases: items ask them many
    /// times over while their attributes are made.
    enum class Kind : uint8_t { Plain, Other, Medicine, Gem, Equipment, Suite };
    virtual Kind KindOf() const { return Kind::Plain; }
};

/// Anything that is not worn.
struct BASICPROP_OTHER : BASICPROP_BASEDATA {
    int32_t nStackMax = 0;
    int32_t nReqLevel = 0;
    int32_t nCDType = 0;
    std::string szForbidType;

protected:
    Kind KindOf() const override { return Kind::Other; }
};

struct BASICPROP_MEDICINE final : BASICPROP_OTHER {
    List<BPT_MED_ATTRIB> aryAttrib;

protected:
    Kind KindOf() const override { return Kind::Medicine; }
};

struct BASICPROP_GEM final : BASICPROP_OTHER {
    List<BPT_ATTR> aryBasic;
    List<ITEM_EQUIP_DETAILTYPE> arySlotEquipPos;  // the kinds of equipment that take it
    bool bOnlyOne = false;

protected:
    Kind KindOf() const override { return Kind::Gem; }
};

struct BASICPROP_EQUIPMENT : BASICPROP_BASEDATA {
    static constexpr int32_t kAttributeSlots = 5;  // of each of the first two lists
    static constexpr int32_t kEnhanceSlots = 8;

    List<BPT_ATTR> aryBasic;
    List<BPT_ATTR> aryColor;
    List<BPT_EQUIP_REQATTR> aryReq;
    List<BPT_EQUIP_ENHMA> aryEnh;
    int32_t nCategory = 0;
    int32_t nRANumLimit = 0;
    int32_t nRALevelID = 0;
    int32_t nRATypeID = 0;
    BPT_RANGE openSlot;
    BPT_RANGE slotNum;
    std::string szSkillDec;
    /// Two selling prices, each a currency type and an amount.
    std::array<std::array<int32_t, 2>, 2> aryEquipRecoverCurrency{};
    std::optional<CommonMaterialData> StuffMaterial;
    bool IsFake = false;

protected:
    Kind KindOf() const override { return Kind::Equipment; }
};

struct BASICPROP_EQUIP_SUITE final : BASICPROP_EQUIPMENT {
    List<BPT_SUITE_RANDMA> aryRand;
    int32_t nSuiteID = 0;

protected:
    Kind KindOf() const override { return Kind::Suite; }
};

inline BASICPROP_OTHER* BASICPROP_BASEDATA::AsOther() {
    const Kind kind = KindOf();
    return kind == Kind::Other || kind == Kind::Medicine || kind == Kind::Gem ? static_cast<BASICPROP_OTHER*>(this)
                                                                              : nullptr;
}

inline BASICPROP_MEDICINE* BASICPROP_BASEDATA::AsMedicine() {
    return KindOf() == Kind::Medicine ? static_cast<BASICPROP_MEDICINE*>(this) : nullptr;
}

inline BASICPROP_EQUIPMENT* BASICPROP_BASEDATA::AsEquipment() {
    const Kind kind = KindOf();
    return kind == Kind::Equipment || kind == Kind::Suite ? static_cast<BASICPROP_EQUIPMENT*>(this) : nullptr;
}

inline BASICPROP_EQUIP_SUITE* BASICPROP_BASEDATA::AsSuite() {
    return KindOf() == Kind::Suite ? static_cast<BASICPROP_EQUIP_SUITE*>(this) : nullptr;
}

inline BASICPROP_GEM* BASICPROP_BASEDATA::AsGem() {
    return KindOf() == Kind::Gem ? static_cast<BASICPROP_GEM*>(this) : nullptr;
}
