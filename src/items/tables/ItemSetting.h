#pragma once

#include <optional>

#include "base/Bytes.h"
#include "base/Dictionary.h"
#include "base/Immortal.h"
#include "items/tables/EquipmentRows.h"
#include "items/tables/ItemShowRows.h"
#include "items/tables/ItemTemplates.h"

class Item;
class LuaTable;
enum class ePlayerActorEquipPart : int32_t;

/// The item templates and the tables around them. Most are filled on the table loader's thread, so none may be read
/// before it has finished. What a table does not hold reads as empty, 0 or all zeros.
class REFLECTED ItemSetting {
public:
    // ---- Templates (ItemSetting.cpp)

    /// The pieces of each suit.
    [[clang::no_destroy]] static inline Dictionary<int32_t, List<ItemIndex>> m_SuiteIds;
    [[clang::no_destroy]] static inline Dictionary<ItemIndex, Ref<BASICPROP_OTHER>> m_ScriptItems;

    NOT_REFLECTED static void OnLoadConfig(std::string_view file, ByteView data);

    /// Also empty when the template is of another kind.
    template <class T>
    static Ref<T> Get(const ItemIndex& index) {
        return GetAnyItems(index).As<T>();
    }
    static Ref<BASICPROP_BASEDATA> GetAnyItems(const ItemIndex& index) { return Loaded().m_Items.GetOr(index); }
    static Ref<BASICPROP_BASEDATA> GetPropBaseData(const ItemIndex& index) { return GetAnyItems(index); }
    static Ref<BASICPROP_EQUIPMENT> GetMeleeWeapon(const ItemIndex& index) {
        return Loaded().m_GeMeleeWeapons.GetOr(index);
    }
    static Ref<BASICPROP_EQUIPMENT> GetRangeWeapon(const ItemIndex& index) {
        return Loaded().m_GeRangeWeapons.GetOr(index);
    }
    /// For all its name, it knows only the rings.
    static Ref<BASICPROP_EQUIPMENT> GetArmor(const ItemIndex& index) { return Loaded().m_GeArmors.GetOr(index); }
    static Ref<Item> CreateItem(const ItemIndex& index);

    // ---- Resource names, cool-downs and values (ItemSettingValues.cpp)

    NOT_REFLECTED static void LoadResNameToId(std::string_view config, ByteView data);
    /// A prefix and at least three digits. Both sexes share the ids.
    static std::string ResId2Name(int32_t id, int32_t sex, ePlayerActorEquipPart nPart);
    /// -1 for a name of no range.
    static int32_t ResName2Id(std::string_view name);

    /// In logic ticks.
    static int32_t GetCDTime(int32_t cdType) { return Loaded().mCdType.GetOr(cdType); }
    static int32_t GetBatchUseCnt(std::string_view className) { return Loaded().mBatchUseItem.GetOr(className); }

    /// From genre, detail, particular, level and count. The first of the two cuts off fractions; the second refuses
    /// them.
    static CommonMaterialData ParseCommonMaterialData(const List<std::string>& materialData);
    static CommonMaterialData ParseCommonItemData(const List<std::string>& materialData);
    static CurrencyData ParseCurrencyData(const List<std::string>& currencyData);
    /// The count is 1 unless the table has a fifth entry.
    static CommonMaterialData ParseItemByLua(const Ref<LuaTable>& child);
    static int32_t GetEquipSellPrice(const Ref<BASICPROP_EQUIPMENT>& equipInfo, int32_t index);
    static int32_t GetSexByFaction(int32_t faction) { return faction == 2 || faction == 3 ? 1 : 0; }

    // ---- Enhancement, up-levels and stars (ItemSettingEnhancement.cpp)

    /// `nMin` is the percentage by which enhancement raises a base value.
    static BPT_RANGE GetGrowthValue(int32_t growId, int32_t level);
    /// `nMin` is the amount that the up-level adds to a base value.
    static BPT_RANGE GetUpLevelGrowthValue(int32_t growId, int32_t level);
    static Ref<EquipUpLevelInfo> GetEquipUpLevelInfo(int32_t detailType, int32_t level);
    static Ref<EquipStarInfo> GetEquipStarInfo(int32_t detailType, int32_t level);
    static Ref<EquipSpecialEnhance> GetEquipSpecialEnhance(int32_t detailType, int32_t costId);
    /// One step for each quality from normal to orange.
    static List<int32_t> GetEquipLvlDiff(int32_t equipLevel) { return Loaded().mEquipLvlDiffInfo.GetOr(equipLevel); }
    static BPT_RANGE GetEquipInheritInfo(int32_t detailType, int32_t star);

    // ---- The workshop: refining, sockets, repairs, gems, composing and stages (ItemSettingWorkshop.cpp)

    /// What refining costs from one magic level, by how far the levels lie apart.
    struct REFLECTED EquipRefineInfo final : Object {
        int32_t mMagicLvl = 0;
        int32_t mBaseCost = 0;
        /// The thresholds of the difference, each with its percentage of the base cost.
        List<int32_t> mDiffList;
        List<int32_t> mPercentList;
    };

    /// 0 up to the first threshold, and then the percentage of the last threshold that the difference passes.
    static int32_t GetEquipRefineCost(int32_t magicLevel, int32_t levelDifference);
    static List<CommonMaterialData> GetEquipOpenSlotCost(int32_t equipLevel, int32_t slotIndex);
    /// The repair type is 0 for a normal repair and 1 for the other.
    static List<CommonMaterialData> GetEquipRepairCost(int32_t repairType, const Ref<Item>& item);
    static List<CommonMaterialData> GetGemUpgradeCost(const ItemIndex& gem);
    /// The player level that raising the gem takes.
    static int32_t GetGemUpgradeLvlLimit(const ItemIndex& gem);
    static int32_t GetGemBreakUpCount(const ItemIndex& gem);
    /// One above the highest gem level within reach, by the rows up to the first that is out of it.
    static int32_t GetGemLevelByPlayerLevel(int32_t playerLevel);
    /// The first gem template that fits the item's kind, or all zeros.
    static ItemIndex GetEquipGem(const Ref<Item>& equip);
    static Ref<EquipComposeData> GetEquipComposeData(const ItemIndex& from);
    static Ref<EquipUpStage> GetEquipUpStageData(const ItemIndex& from);

    // ---- Suites of templates (ItemSettingSuites.cpp)

    static Ref<BASICPROP_SUITEINFO> GetSuiteInfo(int32_t suiteId) { return Loaded().m_SuiteInfos.GetOr(suiteId); }
    /// A copy.
    static List<ItemIndex> GetSuiteList(int32_t suiteId) { return m_SuiteIds.GetOr(suiteId); }

    // ---- Dragon balls (ItemSettingDragonBalls.cpp)

    /// These two add up the steps below `level`.
    static MagicAttrib GetDragonBallAdditionMagic(int32_t id, int32_t level);
    static int32_t GetDragonBallAdditionFightPower(int32_t id, int32_t level);
    static List<CommonMaterialData> GetDragonBallAdditionCostItems(int32_t id, int32_t level);
    static List<CurrencyData> GetDragonBallAdditionCostMoneys(int32_t id, int32_t level);
    static int32_t GetDragonBallAdditionItemPrice(int32_t id, int32_t level);
    static MagicAttrib GetDragonBallWashMagic(int32_t id, int32_t level);
    static int32_t GetDragonBallWashFightPower(int32_t id, int32_t level);

    // ---- Show data, for the scripts (ItemSettingShowData.cpp)

    [[clang::no_destroy]] static inline Dictionary<int32_t, Ref<OtherItemShowData>> mOtherItemShowData;
    [[clang::no_destroy]] static inline Dictionary<int32_t, Ref<WrapItemShowData>> mWrapItemShowData;
    [[clang::no_destroy]] static inline Dictionary<int32_t, Ref<WuhunItemShowData>> mWuhunItemShowData;
    /// No table fills it.
    [[clang::no_destroy]] static inline Dictionary<ItemIndex, Ref<AngerTransformItemTipsData>> mTransfromItemTipsData;

    static Ref<OtherItemShowData> GetOtherItemShowData(int32_t showId) { return mOtherItemShowData.GetOr(showId); }
    static Ref<WrapItemShowData> GetWrapItemShowData(int32_t showId) { return mWrapItemShowData.GetOr(showId); }
    static Ref<WuhunItemShowData> GetWuhunItemShowData(int32_t showId) { return mWuhunItemShowData.GetOr(showId); }
    static Ref<AngerTransformItemTipsData> GetTransformItemTipsData(const ItemIndex& itemIndex) {
        return mTransfromItemTipsData.GetOr(itemIndex);
    }
    NOT_REFLECTED static void LoadOtherItemShowData(ByteView data);
    NOT_REFLECTED static void LoadWrapItemShowData(ByteView data);
    NOT_REFLECTED static void LoadWuhunItemshow(ByteView data);
    NOT_REFLECTED static void LoadAngerTransfromItemTipsData(ByteView data);

private:
    using Template = const Ref<BASICPROP_BASEDATA>&;
    using Equipment = Dictionary<ItemIndex, Ref<BASICPROP_EQUIPMENT>>;
    using Growth = Dictionary<int32_t, BPT_RANGE>;
    using AdditionSteps = List<DragonBallAdditionMagicData>;

    /// The ids from `firstId` up to the next range's share one name pattern; without one they have no name.
    struct ResRange {
        std::string pattern;
        int32_t firstId;
    };

    static void LoadTemplates(std::string_view file, ByteView data);
    static void OnAnyLoaded(const ItemIndex& index, Template record);
    static void OnScriptItemLoaded(const ItemIndex& index, Template record);
    static void OnMeleeWeaponLoaded(const ItemIndex& index, Template record);
    static void OnRangeWeaponLoaded(const ItemIndex& index, Template record);
    static void OnOnArmorLoaded(const ItemIndex& index, Template record);
    static void OnSuitLoaded(const ItemIndex& index, Template record);

    static void InitCdType(ByteView data);
    static void LoadBatchUseItem(ByteView data);
    static void LoadGrowth(ByteView data, Growth& store);
    static void LoadUpLevels(ByteView data);
    static void LoadStars(ByteView data);
    static void LoadSpecialEnhance(ByteView data);
    static void LoadLevelDifferences(ByteView data);
    static void LoadInheritance(ByteView data);
    static void LoadDragonBallAdditions(ByteView data);
    static void LoadDragonBallWashes(ByteView data);
    static const DragonBallWashMagicData* FindWash(int32_t id, int32_t level);
    static void LoadRefineInfo(ByteView data);
    static void LoadOpenSlotCosts(ByteView data);
    static void LoadRepairCosts(ByteView data);
    static void LoadGemUpgrades(ByteView data);
    static void LoadComposition(ByteView data);
    static void LoadUpStages(ByteView data);
    static void LoadSuiteInfos(ByteView data);

    /// What the tables hold once loaded, kept to the end of the process.
    struct Tables {
        Dictionary<ItemIndex, Ref<BASICPROP_BASEDATA>> m_Items;
        Equipment m_GeMeleeWeapons;
        Equipment m_GeRangeWeapons;
        Equipment m_GeArmors;
        Dictionary<int32_t, List<ResRange>> mResNameId;  // by resource type, the highest ids first
        Dictionary<std::string, int32_t> mResName2Id;
        Dictionary<int32_t, int32_t> mCdType;
        Dictionary<std::string, int32_t> mBatchUseItem;
        Growth mEquipGrowthValue;
        Growth mUpLevelGrowthValue;
        Dictionary<int32_t, Ref<EquipUpLevelInfo>> mEquipUpLevelInfo;
        Dictionary<int32_t, Ref<EquipStarInfo>> mEquipStarInfo;
        Dictionary<int32_t, Ref<EquipSpecialEnhance>> mSpecialEnhance;
        Dictionary<int32_t, List<int32_t>> mEquipLvlDiffInfo;
        Dictionary<int32_t, int32_t> mEquipInheritInfo;
        Dictionary<int32_t, AdditionSteps> DragonBallAdditionMagicDatas;
        Dictionary<int32_t, Dictionary<int32_t, DragonBallWashMagicData>> DragonBallWashMagicDatas;
        Dictionary<int32_t, Ref<EquipRefineInfo>> mEquipRefineInfo;
        Dictionary<int32_t, List<CommonMaterialData>> mEquipOpenSlotMaterial;
        Dictionary<int32_t, List<CommonMaterialData>> mEquipRepairMaterial;
        Dictionary<int32_t, List<CommonMaterialData>> mGemUpgradeMaterial;
        Dictionary<int32_t, GemLevelAndLimit> mGemUpgradeLimit;  // in the table's order
        Dictionary<ItemIndex, Ref<EquipComposeData>> EquipComposeDatas;
        std::optional<Dictionary<ItemIndex, Ref<EquipUpStage>>> EquipUpStageDatas;  // none until its table loads
        Dictionary<int32_t, Ref<BASICPROP_SUITEINFO>> m_SuiteInfos;
    };
    static Tables& Loaded() { return Immortal<Tables>(); }
};
