#pragma once

#include <array>
#include <optional>
#include <string>
#include <unordered_set>

#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Marks.h"
#include "core/Singleton.h"
#include "core/values/CostData.h"
#include "core/values/ItemDefine.h"
#include "core/values/ItemIndex.h"
#include "core/values/MagicAttrib.h"
#include "data/TableHandler.h"
#include "net/records/MagicRecords.h"

/// The pet tables: templates, races, what pets give their master, aptitudes and potencies, levels, skills, the items
/// that may be used on pets and what a released pet returns. Everything is read through the static operations; the
/// tables load on the background thread, and are complete once "Key_ConfigLoadFinish" has gone out.
class REFLECTED PetsSetting final : public Singleton<PetsSetting> {
public:
    struct REFLECTED Limit {
        int32_t maxLimit = 0;
        int32_t minLimit = 0;
    };

    /// The attributes that pets of a name group give their master at a level.
    struct REFLECTED GiveMasterInfo final : Object {
        int32_t nNameGroup = 0;
        int32_t nLevel = 0;
        List<MagicAttrib> mMagicList;
        int32_t nBattlePoint = 0;
    };

    /// One pet template.
    struct REFLECTED PetsData final : Object {
        int32_t nId = -1;
        std::string petName;
        std::string petDesc;
        /// The entity template that the pet is shown and measured with.
        int32_t npcID = -1;
        int32_t sophisticationCount = 1;
        ItemIndex sophisticationItem;
        std::string iconName;
        int32_t raceId = -1;
        std::string color;
        PropQuality qlt = PropQuality::Normal;
        bool IsGodPet = false;
        int32_t nDevelopLevel = 0;
        int32_t nDevelopChance = -1;
        /// 0 marks the last form of a name group.
        int32_t nDevelopTo = -1;
        int32_t nNomalAttack = -1;
        int32_t nRaceSkillID = -1;
        int32_t nFightPower = -1;
        int32_t nLifeTimeCost = -1;
        /// The player's level from which the handbook lists the template.
        int32_t nFightLevel = -1;
        int32_t skillGridOpenCount = -1;
        std::array<Limit, 1> growUpperLimit{};
        std::array<Limit, 6> aptitudeLimit{};
        std::array<int32_t, 4> PotencyAllot{};
        Limit skillCountLimit;
        int32_t nSkillGroup = -1;
        /// The handbook's order, ascending.
        int32_t nBookRank = 0;
        int32_t sophistiNeedLevel = -1;
        Ref<GiveMasterInfo> basicMasterInfo;
        std::string getway;
        /// The templates of one name group are the forms of one pet.
        int32_t nNameGroup = 0;
        int32_t nNameGroupItemCount = 0;
        bool handBookShow = false;

        /// The skill group of the name group's last form; an empty list when there is none.
        std::optional<List<int32_t>> GetAllSkillId() const;
        int32_t GetTotleAllot() const;
        /// By handbook order.
        int32_t CompareTo(const Ref<Object>& other) const;
    };

    struct REFLECTED PetRace final : Object {
        int32_t nId = -1;
        std::string raceName;
        std::string iconName;
    };

    struct REFLECTED AptitudeDefine final : Object {
        /// Entry i belongs to aptitude i + 1.
        List<MagicDefine> mAptitudeMagicList;
        List<float> mAptitudePowerList;
    };

    struct REFLECTED PotencyDefine final : Object {
        List<MagicDefine> mPotencyMagicList;
        ItemIndex mIndex;
        int32_t itemNum = 1;
    };

    /// The constants that hold for all pets.
    struct REFLECTED FightPetDefine final : Object {
        float AptitudeFightPower = 0;
        float AptitudeLimitFightPower = 0;
        float LevelFightPower = 0;
        float GrowFightPower = 0;
        int32_t BasicLife = 0;
        ItemIndex SkillLockItem;
        ItemIndex SophisticationCostItem;
        int32_t AptitudeAddLowRandom = 0;
        List<int32_t> SkillLockItemCost;
        std::array<std::string, 6> listAptitudeName;
        std::array<std::string, 4> PotencyName;
        std::array<int32_t, 3> ZoneOpenLv{};
    };

    struct REFLECTED PetSkillSet final : Object {
        int32_t skillId = -1;
        int32_t skillType = -1;
        /// The skills that this one displaces.
        List<int32_t> mutextId;
        ItemIndex mLearnItem;
        int32_t nLearnable = 0;
        int32_t rankValue = 0;
        int32_t highLevel = 0;
    };

    /// How many items of a count group may be used on one pet.
    struct REFLECTED PetItemCount final : Object {
        int32_t CountGroup = 0;
        int32_t maxCount = 0;
        int32_t cleanType = 0;
    };

    /// An item that may be used on pets: of type 0 it raises aptitudes, of 1 their limits, of 2 it gives experience.
    struct REFLECTED PetItemInfo final : Object {
        int32_t CountGroup = 0;
        ItemIndex mItemIndex;
        int32_t nItemType = 0;
        /// 0 for every race.
        int32_t nRaceNeed = 0;
        int32_t nValue = 0;
        int32_t nLevelNeed = 0;
    };

    /// What a released pet of a colour and level returns.
    struct REFLECTED PetDelete final : Object {
        std::string color;
        int32_t level = 0;
        float returnBookRate = 0;
        List<CommonMaterialData> itemList;
    };

    static constexpr int32_t kAptitudeCount = 6;
    static constexpr int32_t kPotencyCount = 4;

    /// Registers the thirteen tables.
    void StartLoad();

    NOT_REFLECTED void LoadAptitudeDefine(std::string_view, ByteView bytes);
    NOT_REFLECTED void LoadFightPetDefine(std::string_view, ByteView bytes);
    NOT_REFLECTED void LoadRaceName(std::string_view, ByteView bytes);
    NOT_REFLECTED void LoadFightPetSetting(std::string_view, ByteView bytes);
    NOT_REFLECTED void LoadPetItemCount(std::string_view, ByteView bytes);
    NOT_REFLECTED void LoadPetItemCountInfo(std::string_view, ByteView bytes);
    NOT_REFLECTED void LoadLevelInfo(std::string_view, ByteView bytes);
    NOT_REFLECTED void LoadSkillIDByGroupID(std::string_view, ByteView bytes);
    NOT_REFLECTED void LoadSkill(std::string_view, ByteView bytes);
    NOT_REFLECTED void LoadPotencyDefine(std::string_view, ByteView bytes);
    NOT_REFLECTED void LoadPetDelete(std::string_view, ByteView bytes);
    NOT_REFLECTED void LoadPetGiveMaster(std::string_view, ByteView bytes);
    NOT_REFLECTED void LoadPetSkillDesc(std::string_view, ByteView bytes);

    // Lookups: none for a key without a row.

    static Ref<PetsData> GetDicPetBaseDataById(uint32_t id);
    static const Dictionary<int32_t, Ref<PetsData>>& GetAllPetSetting() { return Instance()._dicPetBaseData; }
    static List<Ref<PetsData>> GetPetsByNameGroup(int32_t group);
    static Ref<GiveMasterInfo> GetMasterInfo(int32_t nameGroup, int32_t level);
    static Ref<PetDelete> GetPetDelete(std::string_view color, int32_t level);
    /// Both fill and return one shared list, which the next call overwrites.
    static List<Ref<PetItemInfo>> GetPetItemInfoListByType(int32_t itemType);
    static List<Ref<PetItemInfo>> GetPetItemInfoListByType(int32_t itemType, int32_t raceId);
    static Ref<PetItemCount> GetPetItemCountByGroupId(int32_t group) {
        return Instance()._dicPetItemCount.GetOr(group);
    }
    /// 1 for a level without a row.
    static int64_t GetPetNeedExpByLevel(int32_t level) { return Instance()._dicPetLevelInfo.GetOr(level, 1); }
    /// -1 at the highest level.
    static int32_t GetPetNextLevel(int32_t curLevel);
    static Ref<PetRace> GetRaceDataById(int32_t id) { return Instance()._dicRaceData.GetOr(id); }
    static const Dictionary<int32_t, Ref<PetSkillSet>>& GetAllSkillSet() { return Instance()._dicPetSkillSetData; }
    static Ref<PetSkillSet> GetPetSkillSetData(int32_t id) { return Instance()._dicPetSkillSetData.GetOr(id); }
    static std::optional<List<int32_t>> GetSkillIdByGroup(int32_t groupId);
    static std::string GetSkillDesc(int32_t id) { return Instance().dicSkillDesc.GetOr(id); }
    static Dictionary<int32_t, Ref<PetSkillSet>> GetLearnableSkillSet();
    static Dictionary<int32_t, Ref<PetSkillSet>> GetHighLevelSkillSet();
    static Dictionary<int32_t, Ref<PetSkillSet>> GetLowLevelSkillSet();
    /// Highest rank first; rows of one rank keep their order.
    static Dictionary<int32_t, Ref<PetSkillSet>> GetSortSkillSetDic(
        const Dictionary<int32_t, Ref<PetSkillSet>>& skills);
    static Ref<AptitudeDefine> GetAptitudeDefine() { return Instance().listAptitudeDefine; }
    static List<Ref<PotencyDefine>> GetPotencyDefine() { return Instance().listPotecyDefine; }
    static Ref<FightPetDefine> GetFightPetDefine() { return Instance().mFightPetDefineData; }
    static const List<Ref<PetItemInfo>>& GetPetItemInfos() { return Instance().lisPetItemCountInfo; }
    /// The template's own give-master attributes, unless `onlyGiveMaster`, merged with its name group's at `level`.
    /// The template must exist.
    static List<MagicAttrib> GetTotalMagic(uint32_t templateId, int32_t level, bool onlyGiveMaster);

    // The red tips of the pet windows, over the own player's pets.

    /// Aptitude items (`show`) or aptitude-limit items can be used on the pet.
    static bool showAddApitudePoint(bool show, int32_t petId);
    static bool canShowAptitudeTip(int32_t petId) {
        return showAddApitudePoint(true, petId) || showAddApitudePoint(false, petId);
    }
    /// Experience items in the bag can raise the pet a level.
    static bool canShowAddTip(int32_t selctPet);
    static bool canShowRefreshTip(int32_t petId);
    static bool CanShowMainPetTip();
    static bool CanShowPetAdvanceTip();
    /// The templates that the handbook lists for the player: a shared list, by handbook order.
    static List<Ref<PetsData>> GetHandBookPetList();

private:
    Ref<FightPetDefine> mFightPetDefineData;
    Ref<AptitudeDefine> listAptitudeDefine;
    Dictionary<int32_t, Ref<PetsData>> _dicPetBaseData;
    Dictionary<int32_t, Ref<PetSkillSet>> _dicPetSkillSetData;
    Dictionary<int32_t, Ref<PetItemCount>> _dicPetItemCount;
    Dictionary<int32_t, int64_t> _dicPetLevelInfo;
    List<Ref<PotencyDefine>> listPotecyDefine;
    List<Ref<PetItemInfo>> lisPetItemCountInfo;
    List<Ref<PetDelete>> _lisPetDelete;
    List<Ref<GiveMasterInfo>> listGiveMater;
    Dictionary<int32_t, std::string> dicSkillDesc;
    List<MagicAttrib> _totalMagicAttribList;
    List<Ref<PetItemInfo>> _petItemInfos;
    Dictionary<int32_t, Ref<PetRace>> _dicRaceData;
    Dictionary<int32_t, List<int32_t>> _skillGroup;
    std::unordered_set<int32_t> _tempNameGroupHash;
    List<Ref<PetsData>> _tempPetsList;
};
