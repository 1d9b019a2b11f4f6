#pragma once

#include <optional>

#include "base/Dictionary.h"
#include "core/values/CostData.h"
#include "core/values/ItemDefine.h"
#include "net/records/MagicRecords.h"

/// What it takes to activate a look. The comments name the condition's argument.
enum class KE_WardrobeReqActiveType : int32_t {
    emWardrobe_ReqType_None,
    emWardrobe_ReqType1,  // a level
    emWardrobe_ReqType2,  // a battle power
    emWardrobe_ReqType3,  // a material
    emWardrobe_ReqType4,  // an amount of cash
    emWardrobe_ReqType5,  // the id of some clothes
    emWardrobe_ReqType6,  // this and the next two are never met
    emWardrobe_ReqType7,
    emWardrobe_ReqType8,
    emWardrobe_ReqType9,   // a stage of the wings
    emWardrobe_ReqType10,  // a stage of the weapon
    emWardrobe_ReqType11,  // a level of the mask
    emWardrobe_ReqType12,  // a level of the horse
    emWardrobe_ReqType13,  // camp positions
    emWardrobe_ReqType14,  // a task number and a count
    emWardrobe_ReqType15,  // a currency and an amount
    emWardrobe_ReqType16,  // none: the player is the emperor
};

struct REFLECTED KWardrobeReqActiveCond {
    KE_WardrobeReqActiveType eType{};
    std::string nValue;
};

/// One look of the catalogue.
struct REFLECTED KWardrobeData final : Object {
    int32_t nId = 0;
    std::string strName;
    std::string iconName;
    int32_t nFactionLimit = 0;  // below 1, every faction may wear it
    std::string szDesc;
    std::string szResMale;
    std::string szResFemale;
    bool bIsNew = false;
    bool bIsHide = false;
    bool canColor = false;
    KITEM_TIMEOUT sTimeOut;
    int32_t nMagicType = 0;
    std::array<KWardrobeReqActiveCond, 10> sReqActiveCond;
    std::array<int32_t, 6> colorParams{};  // a horse's first is its number of seats
    ItemIndex ActiveStuffItem;
    int32_t CostItemNum = 0;
    ItemIndex TimeExpendStuffItem;
    int32_t TimeExpendStuffItemNum = 0;
    PropQuality mQlt = PropQuality::Normal;
    bool isPriceLess = false;
    std::string modelshowab;
    std::string modelshowname;
    int32_t BuyValidTime = 0;
    std::string activeDesc;
    bool CanBeUpStar = false;
    uint8_t UnShow = 0;
    int32_t ShowLevel = 0;
    uint8_t IsSpcial = 0;
    int32_t SetSkill = 0;
    int32_t Rank = 0;
    int16_t CostTaskId = 0;
    int32_t AudioId = 0;
};

/// What looks of one magic type give at one star level.
struct REFLECTED KWardrobeMagicData final : Object {
    static constexpr int32_t kOwnedAttributes = 5;
    static constexpr int32_t kWornAttributes = 3;

    std::array<int32_t, 4> nSkillId{};
    std::array<int32_t, 4> nSkillLevel{};
    /// Those for owning the look, and then those for wearing it.
    std::array<MagicAttrib, kOwnedAttributes + kWornAttributes> sMagicAttrib;
    int32_t nBattlePoint = 0;
    CommonMaterialData mCostItem;
    std::array<int32_t, 2> nCostTask{};  // a task number and the count needed
    int32_t nShipBattlePoint = 0;
    std::array<MagicAttrib, 5> mShipMagicAttrib;
};

struct REFLECTED KWardrobeskillShowData final : Object {
    int32_t nMagicType = 0;
    int32_t nIndex = 0;  // the skill slot
    int32_t nSkillId = 0;
    int32_t nSkillLevel = 0;
    int32_t nReqUnLockLevel = 0;
};

/// What only the levels of the horse have.
struct REFLECTED RideUpgradeEx final : Object {
    int32_t BaseSuccess = 0;
    int32_t MinExp = 0;
    int32_t ExpToSuccess = 0;
    int32_t GrowFightpower = 0;
    std::array<MagicAttrib, 8> GrowValues;
};

/// One level of the horse, the weapon, the wings or the mask.
struct REFLECTED WardrobeUpgrade final : Object {
    int32_t Level = 0;
    std::string Name;
    std::string abName;
    std::string resName;
    int32_t Effect = 0;
    std::string Stage;
    int32_t Star = 0;
    int32_t Exp = 0;
    int32_t NeedLevel = 0;
    std::string GDPL;
    int32_t AddExp = 0;
    int32_t Count = 0;
    int32_t Value = 0;
    int32_t Fightpower = 0;
    std::array<MagicAttrib, 8> magicAttrib;
    std::optional<List<int32_t>> wardrobeId;
    bool StopAuto = false;
    std::optional<std::array<int32_t, 2>> CostMoney;  // a currency type and an amount
    int32_t Success = 0;
    int32_t wpSuccess = 0;
    int32_t wpSuccessOneTime = 0;
    std::string RANKDES;
    CommonMaterialData SuccessItem;  // for the scripts to fill, like `NeedItem`
    int32_t AdditionPercentageLimit = 0;
    CommonMaterialData NeedItem;
    Ref<RideUpgradeEx> rideUpgradeEx;
    int32_t AudioId = 0;
};

/// By how much the player's skills raise one attribute.
struct REFLECTED UpgradeEnhant final : Object {
    Dictionary<int32_t, Dictionary<int32_t, int32_t>> IdLvPercent;  // by skill, then by its level
};

struct REFLECTED MaskcheckData {
    int32_t CheckID = 0;
    CommonMaterialData CostItem;
};

struct REFLECTED MaskcheckPoorData {
    int32_t CheckID = 0;
    CommonMaterialData GetItem;
    int32_t Probability = 0;
};

struct REFLECTED MaskShowZone {
    int32_t ZoneID = 0;
    int32_t ZoneLevel = 0;
    int32_t LevelNeed = 0;
    int32_t TaskLimit = 0;
};

struct REFLECTED ShowZoneWashCost {
    int32_t ZoneWashType = 0;
    CommonMaterialData CostItem;
    int32_t LowLimit = 0;
    int32_t HighLimit = 0;
};

/// One dye, and where it ends on a slider from 0 to 1.
struct REFLECTED Coloration {
    int32_t nId = 0;
    float colorValue = 0;
    ItemIndex mCostItem;
    int32_t CostNum = 0;
};
