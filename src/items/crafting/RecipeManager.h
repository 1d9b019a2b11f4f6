#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/Bytes.h"
#include "base/Dictionary.h"
#include "base/Math.h"
#include "core/Singleton.h"
#include "core/values/ItemIndex.h"
#include "proto/ItemEnums.h"

class Item;
class LuaTable;
class TabFileEx;

/// A faction number, as recipes and kinds limit themselves to one.
using Job = int32_t;

/// One life skill, with the experience that each of its levels takes.
class REFLECTED SkillExpInfo final : public Object {
public:
    int32_t id = 0;
    std::string name;
    std::string desc;
    std::string spriteName;
    int32_t gene = 0;
    int32_t belong = 0;
    /// The highest level that the experience table holds, once it has been read.
    int32_t maxLevel = 0;
    std::string expFile;
    Dictionary<int32_t, int32_t> dicSkillExp;

    /// Reads the experience table's column of this skill. A level that comes twice ends the read.
    NOT_REFLECTED void LoadSkillExp(const TabFileEx& table);
    /// -1 for a level that the table lacks.
    int32_t GetBaseExp(int32_t level) const { return dicSkillExp.GetOr(level, -1); }
};

/// What a life skill makes, and of what.
class REFLECTED RecipeInfo final : public Object {
public:
    static constexpr int32_t kProductSlots = 12;
    static constexpr int32_t kStuffSlots = 5;
    static constexpr int32_t kEquipmentMaking = 1;

    struct REFLECTED Product {
        ItemIndex index;
        int32_t luck = 0;
        int32_t series = 0;
        int32_t bind = 0;
        int32_t rate = 0;
        int32_t showRate = 0;
        int32_t produceNum = 0;
    };

    struct REFLECTED Stuff {
        ItemIndex index;
        int32_t series = 0;
        int32_t bind = 0;
        /// What one make uses.
        int32_t count = 0;
    };

    int32_t id = 0;
    std::string name;
    int32_t kind = 0;
    /// `kEquipmentMaking`, or the making of any other item.
    int32_t belong = 0;
    /// The life-skill level that lists it; 0 lists it at every level.
    int32_t skillLevel = 0;
    /// Make points.
    int32_t cost = 0;
    int32_t vigourCost = 0;
    int32_t faction = 0;
    int32_t expGain = 0;
    int32_t makeTime = 0;
    /// The player's level from which it is listed and counted.
    int32_t ShowNeedLevel = 0;
    List<Stuff> stuffList;
    List<Product> productList;
    Job jobLimit = 0;
    int32_t highID = -1;
    /// How many makes the bag must hold for the red dot; none at 0 or less.
    int32_t GiveRedTip = 0;
    std::string Desc;
    /// Above 0, it is listed and counted only while the player owns no pet of this name group.
    int32_t nCheckPetNameGroup = 0;

    bool IsMatchJob(Job job) const { return jobLimit == 0 || jobLimit == job; }
};

/// The life skills' tables, the recipe book's records from the server, and the questions of the crafting windows.
class REFLECTED RecipeManager final : public Singleton<RecipeManager> {
public:
    using RecipeProtocol = ::RecipeProtocol;

    /// An item that gives make points back.
    struct REFLECTED Energy {
        int32_t Id = 0;
        std::string Name;
        std::string EnergyGdpl;
        ItemIndex Gdpl;
    };

    struct REFLECTED NoticeInfo {
        int32_t ID = 0;
        int32_t Lv = 0;
        std::string Word;
    };

    struct REFLECTED sKindDescInfo final : Object {
        std::string name;
        std::string iconName;
        List<Job> jobs;
    };

    /// A step of the server's age.
    struct REFLECTED sLevelInfo {
        int32_t nId = 0;
        std::string szName;
        int32_t nLevel = 0;
    };

    /// For the scripts, which fill it themselves.
    struct REFLECTED ShowLvInfo {
        int32_t mId = 0;
        std::string name;
        std::string level;
    };

    static constexpr int32_t kMakeRecordLength = 50;

    Dictionary<int32_t, Ref<SkillExpInfo>> mDicSkillExp;
    Dictionary<int32_t, Ref<RecipeInfo>> mDicRecipes;
    Dictionary<int32_t, Energy> EnergyInfoDic;
    Dictionary<int32_t, NoticeInfo> NoticeInfoDic;
    Dictionary<int32_t, Ref<sKindDescInfo>> mKind2Desc;
    Dictionary<int32_t, List<int32_t>> mBelong2Kinds;
    Dictionary<int32_t, List<int32_t>> mKind2Recipes;
    Dictionary<ItemIndex, int32_t> mProduct2RecipeIdCache;
    List<sLevelInfo> mLevelLv;
    /// The main bag's amounts, while a caller holds them.
    std::optional<Dictionary<ItemIndex, int32_t>> mCachedPropsCount;

    // ---- The tables (RecipeTables.cpp)

    NOT_REFLECTED void OnLoadConfig(std::string_view config, ByteView data);
    NOT_REFLECTED void LoadAllSkill(ByteView data);
    NOT_REFLECTED void LoadAllSkillExp(ByteView data);
    NOT_REFLECTED void LoadAllRecipe(ByteView data);
    NOT_REFLECTED void LoadRecipeKindDesc(ByteView data);
    NOT_REFLECTED void LoadNotice(ByteView data);
    NOT_REFLECTED void LoadEnergy(ByteView data);
    NOT_REFLECTED void LoadSererLv(ByteView data);

    // ---- The server's records

    /// The body of a life-skill record: a sub-id, and its message.
    NOT_REFLECTED void ProtocolProcess(ByteView body);

    // ---- The crafting windows' questions

    /// Every life skill; the arguments are not used.
    List<Ref<SkillExpInfo>> GetRecipeList(Job job, int32_t belong) const;
    Ref<SkillExpInfo> GetSkillExpInfo(int32_t skillId) const { return mDicSkillExp.GetOr(skillId); }
    Ref<RecipeInfo> GetRecipe(int32_t recipeId) const { return mDicRecipes.GetOr(recipeId); }
    Ref<sKindDescInfo> GetKind2Desc(int32_t kind) const { return mKind2Desc.GetOr(kind); }
    /// Sorts the kinds of the family as it goes; none when the family has no recipe.
    std::optional<List<int32_t>> GetAllKind(int32_t belong);
    List<int32_t> GetRecipeByKind(int32_t kindId) const { return mKind2Recipes.GetOr(kindId); }
    /// What a crafting page lists for a life-skill level.
    List<int32_t> GetLevelRecipeList(int32_t belong, int32_t kindId, int32_t Level, Job job) const;
    /// 0 when no recipe makes it.
    int32_t GetRecipeId(const ItemIndex& productIndex);
    const Dictionary<int32_t, Energy>& GetEnergy() const { return EnergyInfoDic; }
    const Dictionary<int32_t, NoticeInfo>& GetNotice() const { return NoticeInfoDic; }
    /// The step of the server's age that the player's level stands in.
    int32_t GetRightLv() const;
    /// By family, the recipes that the main bag's items go into.
    Dictionary<int32_t, List<Ref<RecipeInfo>>> GetAllRecipeInBag(Job job) const;

    /// The red dots: whether the main bag holds enough to make something of a family (any, at 0 or less).
    bool CanProduceRecipe(int32_t nBelong) const;
    bool CanProduceRecipe(const Ref<Item>& item, Job job, int32_t nBelong) const;
    bool CanProduceRecipe(const Ref<RecipeInfo>& recipe) const;
    /// Until it is cleared, the red dots count the bag as it is now.
    void CachePropsCount();
    void ClearCachePropsCount() { mCachedPropsCount.reset(); }

    /// Appends the entries of a list of tables with "nIndex", "bSucc" and "nRecipeId" to the role's make record.
    void WriteMakeRecord(const Ref<LuaTable>& tbData) const;
    /// The newest makes first, at most `kMakeRecordLength`: (nIndex, bSucc, nRecipeId).
    List<Vector3> GetMakeRecord() const;

private:
    void ProcessS2CAddSkill(ByteView body);
    void ProcessS2CDelSkill(ByteView body);
    void ProcessS2CSetSkillLevel(ByteView body);
    void ProcessS2CSetSkillExp(ByteView body);
    void ProcessS2CAddRecipe(ByteView body);
    void ProcesS2CDelRecipe(ByteView body);
    void ProcessProduceResult(ByteView body);

    void AddRecipe(const Ref<RecipeInfo>& recipe);
    int32_t AmountAtHand(const ItemIndex& index) const;
    bool IsBetterThanWorn(const RecipeInfo& recipe) const;
    static std::string MakeRecordKey();
};
