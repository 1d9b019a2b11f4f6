#pragma once

#include <optional>
#include <string>

#include "base/Bytes.h"
#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Marks.h"
#include "core/values/CostData.h"

/// One goal, from the table "achievement". Its state and progress are task values of the player.
class REFLECTED Achievement final : public Object {
public:
    int32_t achieveID = 0;
    int32_t nLevel = 0;
    std::string achieveName;
    /// The system (category) and the son type (sub-category) it is shown under.
    int32_t nSystem = 0;
    int32_t nType = 0;
    int32_t awardId = 0;
    int32_t starLevel = 0;
    int32_t AEValue = 0;
    std::string mDesc;
    /// The number that the goal counts to.
    int32_t nNumeber = 1;
    int32_t achieveMoney = 0;
    /// Whether the progress count is shown.
    bool showValue = false;
    /// The order inside its son type.
    int32_t order = 0;
    /// Left out of the lists and counts by state.
    bool hide = false;
};

/// A system or a son type.
class REFLECTED AchieveItem final : public Object {
public:
    int32_t mID = 0;
    std::string mName;
    int32_t weight = 0;
};

/// The title that a reward grants.
struct REFLECTED AchieveCoreData {
    uint8_t byTitleGenre = 0;
    uint8_t byTitleDetailType = 0;
    uint8_t byTitleLevel = 0;
    uint32_t dwTitleParam = 0;
    int64_t lTitleEndTime = 0;
    uint8_t byTitleStatus = 0;
};

/// The item and the currency that a reward grants.
struct REFLECTED AchieveItemData {
    ::CommonMaterialData CommonMaterialData;
    ::CurrencyData CurrencyData;
    int32_t AwardId = 0;
    std::string Desc;
};

/// The five achievement tables, and the look-ups of the achievement window.
class REFLECTED AchieveSetting final {
public:
    static void LoadAchievement(std::string_view name, ByteView bytes);
    static void LoadAchievementaward(std::string_view name, ByteView bytes);
    static void LoadAchievementaward_ex(std::string_view name, ByteView bytes);
    static void LoadAchieveSonWeight(std::string_view name, ByteView bytes);
    static void LoadAchieveWeight(std::string_view name, ByteView bytes);

    /// None, with an error in the log, for an id without a record.
    static Ref<Achievement> GetAchievementById(int32_t id);
    /// By weight.
    static List<Ref<AchieveItem>> GetCurAchieveSystems();
    /// The son types of the system's shown achievements, each once, by weight.
    static List<Ref<AchieveItem>> GetSonAchieveBySystem(int32_t systemId);
    /// Hidden ones too, in their order.
    static List<Ref<Achievement>> GetAchievementBySonType(int32_t typeId);
    static std::optional<AchieveCoreData> GetAchieveReward(int32_t awardId);
    /// Nothing, with an error in the log, for an award without a record.
    static std::optional<AchieveItemData> GetAchieveRewardEX(int32_t awardId);

    static Dictionary<int32_t, Ref<AchieveItem>>& dicAchieveWeight();
    static Dictionary<int32_t, Ref<AchieveItem>>& dicAchieveSonWeight();
    static Dictionary<int32_t, Ref<Achievement>>& dicAchievements();
    static Dictionary<int32_t, AchieveCoreData>& dicAchieveAwards();
    static Dictionary<int32_t, AchieveItemData>& dicAchieveItemAwards();
};
