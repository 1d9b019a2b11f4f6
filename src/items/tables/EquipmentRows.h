#pragma once

#include <string>

#include "base/List.h"
#include "base/Math.h"
#include "core/values/CostData.h"
#include "core/values/ItemDefine.h"
#include "core/values/MagicAttrib.h"

/// One up-level step of one kind of equipment.
struct REFLECTED EquipUpLevelInfo final : Object {
    ITEM_EQUIP_DETAILTYPE mType{};
    int32_t Level = 0;
    CurrencyData Cost;
    CurrencyData ReturnMoney;
    int32_t Ability = 0;  // battle points
    CommonMaterialData CostItem;
    CommonMaterialData ReturnItem;
};

/// One star level of one kind of equipment.
struct REFLECTED EquipStarInfo final : Object {
    ITEM_EQUIP_DETAILTYPE mType{};
    int32_t mLvl = 0;
    int32_t stage = 0;
    /// These three run in step, with an entry for each material that can be chosen.
    List<CommonMaterialData> mMaterials;
    List<int32_t> IsNotices;
    List<int32_t> mSuccessRates;
    int32_t mNeedBindMoneyNum = 0;
    int32_t mBattlePoint = 0;
    int32_t mFailureMinStar = 0;
    int32_t mFailureMaxStar = 0;
    List<CommonMaterialData> mCycleMaterials;
    List<CurrencyData> mCurrencyDatas;
    CommonMaterialData mLuckItemMaterial;
    std::string DROPDES;
};

/// An item that raises equipment straight to a star level.
struct REFLECTED EquipSpecialEnhance final : Object {
    int32_t DetailType = 0;
    int32_t costID = 0;
    ItemIndex index;
    int32_t toLevel = 0;
    int32_t NeedStar = 0;
};

/// One wash slot of a dragon ball.
struct REFLECTED DargonBallWashData {
    int32_t state = 0;  // above 0 while its attribute counts
    int32_t MagicId = 0;
    int32_t level = 0;
};

/// What each level gives and costs, from `Level` up to the next step's.
struct DragonBallAdditionMagicData {
    int32_t Level = 0;
    std::string MagicName;
    int32_t MagicValue1 = 0;
    int32_t MagicValue2 = 0;
    int32_t MagicValue3 = 0;
    int32_t AddExp = 0;
    List<CommonMaterialData> CostItems;
    List<CurrencyData> CostMoneys;
    int32_t ItemPrice = 0;
    int32_t FightPower = 0;
};

struct DragonBallWashMagicData {
    int32_t MagicID = 0;
    int32_t Level = 0;
    MagicAttrib WashMagicAttrib;
    int32_t NeedStage = 0;
    int32_t FightPower = 0;
};

/// What a gem level asks of the player, and what breaking the gem up gives.
struct REFLECTED GemLevelAndLimit {
    int32_t mLimitLevel = 0;  // the player level that raising a gem of this level takes
    int32_t mWeight = 0;      // the count that breaking it up yields
    int32_t mGemLevel = 0;
};

/// How one piece of equipment is composed.
struct REFLECTED EquipComposeData final : Object {
    ItemIndex FromEquipID;
    ItemIndex TargetEquipID;  // not in the table, so all zeros
    /// Each a detail type plus a particular type times 65536.
    List<int32_t> NeedDetailAndParticularType;
    int32_t NeedNum = 0;
    int32_t SuccessValue = 0;
    List<CommonMaterialData> NeedItem;
    List<CurrencyData> costMoney;
};

/// How one piece of equipment is raised to the next stage.
struct REFLECTED EquipUpStage final : Object {
    ItemIndex FromEquipID;
    ItemIndex TargetEquipID;
    int32_t NeedLevel = 0;
    /// The three numbers of each material entry, as the table has them.
    List<Vector3> NeedItem;
    CurrencyData NeedMoney;
};
