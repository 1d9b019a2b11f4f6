/*
 * Judges for the own player whether looks can be activated or raised, puts their conditions into
 * words and orders lists of them. A check runs from wardItemCanActive through GetNumString, which
 * guards Evaluate, and on to IsReached for the types that show their argument. Nothing is cached
 * here: level, task values, money and owned looks are read from Player::me() on each call, so the
 * player must exist before anything is judged or sorted.
 */
#include "activities/UIHelperCamps.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "core/GameUtils.h"
#include "core/Utils.h"
#include "data/StringsMgr.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "items/wardrobe/PlayerWardrobe.h"
#include "items/wardrobe/WardrobeSetting.h"
#include "lua/LuaScriptMgr.h"
#include "ui/UIHelper.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

using enum KE_WardrobeReqActiveType;
using Look = WardrobeSetting::Look;
using Looks = WardrobeSetting::Looks;

// The group in which MaskCount looks up task numbers, both for conditions and for the star costs
// of any kind of look.
constexpr int32_t kMaskTaskGroup = 4535;
constexpr int32_t kLevelsInAStage = 10;
constexpr int32_t kShownDigits = 6;
// wardItemCanActive compares with this exact text, so any other result, an empty one included,
// means not met.
constexpr std::string_view kMet = "true";

Ref<WardrobeBase> OwnPart(KE_WardrobeType kind) { return Player::me()->mWardrobe->GetWardrobe(kind); }
int32_t MaskCount(int32_t task) { return Player::me()->GetTaskValue(kMaskTaskGroup, task); }
int32_t SystemLevel(int32_t task) { return Player::me()->GetTaskValue(WardrobeSetting::GodSystemGroupId, task); }

/// A stage that is begun counts.
int32_t SystemStage(int32_t task) {
    const int32_t level = SystemLevel(task);
    // Rounds up: level 0 is stage 0, 10 is stage 1, and 11 is already stage 2.
    return level / kLevelsInAStage + (level % kLevelsInAStage > 0 ? 1 : 0);
}

/// For the conditions that show their argument while they are not met.
bool IsReached(const KWardrobeReqActiveCond& condition) {
    const std::string& argument = condition.nValue;
    const List<int32_t> numbers = Utils::String2IntArray(argument);
    switch (condition.eType) {
        case emWardrobe_ReqType9: return SystemStage(WardrobeSetting::GodWingLevelTaskId) >= Parse<int32_t>(argument);
        case emWardrobe_ReqType10:
            return SystemStage(WardrobeSetting::GodWeaponLevelTaskId) >= Parse<int32_t>(argument);
        case emWardrobe_ReqType11:
            return SystemLevel(WardrobeSetting::GodEquipmentLevelTaskId) >= Parse<int32_t>(argument);
        case emWardrobe_ReqType12: return SystemLevel(WardrobeSetting::GodRideLevelTaskId) >= Parse<int32_t>(argument);
        case emWardrobe_ReqType13: return numbers.Contains(Player::me()->npc->CampPos);
        case emWardrobe_ReqType14: return MaskCount(numbers[0]) >= numbers[1];
        case emWardrobe_ReqType15: return Player::me()->GetMyECNum(eCurrencyType{numbers[0]}) >= numbers[1];
        // Types without a case here or in Evaluate end up as met, emWardrobe_ReqType_None among
        // them, so a new type needs its own case.
        default: return true;
    }
}

std::string MetOrShow(bool isMet, const auto& shown) {
    return isMet ? std::string(kMet) : Format("[ff0000]{0}[-]", shown);
}

// What an unmet condition shows depends on its type. At level 30 with an argument of 40, the level
// condition gives the player's own "[ff0000]30[-]", while a mask level that has not reached 12
// gives the argument, "[FF0000]12[-]".
std::string Evaluate(const KWardrobeReqActiveCond& condition) {
    const Player& me = *Player::me();
    const std::string& argument = condition.nValue;
    const auto amount = [&](int32_t owned) {
        return MetOrShow(owned >= Parse<int32_t>(argument), UIHelper::NormalizeCount(owned, kShownDigits));
    };
    switch (condition.eType) {
        case emWardrobe_ReqType1: return MetOrShow(me.GetLevel() >= Parse<int32_t>(argument), me.GetLevel());
        case emWardrobe_ReqType2: return amount(me.curBattlePoint);
        case emWardrobe_ReqType3: {
            if (argument.empty()) return std::string(kMet);
            const CommonMaterialData material = Utils::String2CommonMaterialData(argument);
            return MetOrShow(ItemManager::HasEnoughNum(material), material.materialNum);
        }
        case emWardrobe_ReqType4: return amount(me.cashMoney);
        case emWardrobe_ReqType5:
            return MetOrShow(OwnPart(KE_WardrobeType::emWARDROBE_CLOTHES)->Owns(Parse<int32_t>(argument)), 0);
        case emWardrobe_ReqType6: return MetOrShow(false, argument);
        case emWardrobe_ReqType7:
        case emWardrobe_ReqType8: return MetOrShow(false, 0);
        case emWardrobe_ReqType16: return me.npc->Emperor == 1 ? std::string(kMet) : "";
        default: return IsReached(condition) ? std::string(kMet) : Format("[FF0000]{0}[-]", argument);
    }
}

std::optional<std::string> NameMaterial(const std::string& argument) {
    const List<std::string> parts = Text::Split(argument, ',');
    if (parts.Count() < 5) return std::nullopt;
    const auto at = [&](int32_t part) { return Parse<int32_t>(parts[part]); };
    const Ref<Item> item = Item::CreateItem(ItemIndex{at(0), at(1), at(2), at(3)});
    if (!item) return std::nullopt;
    return Format("{0}{1}", ItemManager::GetColorStr(item->info->szName, item->info->mPropQuality, false), at(4));
}

/// Each group ends with a semicolon.
std::string NamePositions(const std::string& argument) {
    List<std::string> groups = Text::Split(argument, ';');
    // Whatever follows the last semicolon is dropped: "1,2;3;" names positions 1, 2 and 3, but
    // "1,2;3" would lose the 3.
    groups.TakeLast();
    List<std::string> names;
    for (const std::string& group : groups)
        for (const std::string& position : Text::Split(group, ','))
            names.Add(UIHelper::GetCampPostionName(Parse<int32_t>(position)));
    return Text::Join(names, StringsMgr::Get("STR_OR"));
}

std::optional<std::string> NameArgument(const KWardrobeReqActiveCond& condition) {
    switch (condition.eType) {
        case emWardrobe_ReqType3: return NameMaterial(condition.nValue);
        case emWardrobe_ReqType5: {
            const Look look = WardrobeSetting::GetWardDataById(Parse<int32_t>(condition.nValue));
            // An unknown look leaves the name empty but keeps the sentence, whereas a material
            // that cannot be named drops the whole description.
            return look ? look->strName : "";
        }
        case emWardrobe_ReqType13: return NamePositions(condition.nValue);
        default: return condition.nValue;
    }
}

/// Whether the first condition's task count is reached; nothing when that condition is malformed.
std::optional<bool> IsMaskReady(const KWardrobeData& mask) {
    const std::string& argument = mask.sReqActiveCond.front().nValue;
    // Without its semicolon, "120,3;" becomes the numbers 120 and 3, and the mask is ready once
    // task 120 has reached 3.
    const auto numbers = GameUtils::ParseToInt(Text::Split(Text::Replace(argument, ";", ""), ','));
    if (numbers && numbers->Count() >= 2) return MaskCount((*numbers)[0]) >= (*numbers)[1];
    Log::Error("The first condition of the mask {0} is not a task and a count: \"{1}\"", mask.nId, argument);
    return std::nullopt;
}

Looks Joined(std::initializer_list<Looks> groups) {
    Looks all;
    for (const Looks& group : groups) all.AddRange(group);
    return all;
}

}  // namespace

std::string WardrobeSetting::GetNumString(const KWardrobeReqActiveCond& activeCond) {
    std::string text;
    // The text is assigned only when Evaluate returns, so a failure leaves it empty and the
    // condition unmet.
    Guarded("Checking a wardrobe condition", [&] { text = Evaluate(activeCond); });
    return text;
}

std::optional<std::string> WardrobeSetting::GetActiveDescByType(int32_t nType) {
    const auto describe = LuaScriptMgr::GetLuaMemberInPath<LuaFunction>("WardrobeSetting.GetConitionDesc");
    return describe ? describe->Call<std::optional<std::string>>(nType) : std::nullopt;
}

std::string WardrobeSetting::GetAdditionDescString(const KWardrobeReqActiveCond& activeCond) {
    const std::string format = GetActiveDescByType(Underlying(activeCond.eType)).value_or("");
    if (format.empty() || activeCond.eType < emWardrobe_ReqType1 || activeCond.eType > emWardrobe_ReqType16) return "";
    std::string text;
    Guarded("Describing a wardrobe condition", [&] {
        if (const std::optional<std::string> argument = NameArgument(activeCond)) text = Format(format, *argument);
    });
    return text;
}

bool WardrobeSetting::wardItemCanActive(const Look& wardData) {
    return Player::me()->GetLevel() >= wardData->ShowLevel &&
           std::ranges::all_of(wardData->sReqActiveCond, [](const KWardrobeReqActiveCond& condition) {
               return condition.eType == emWardrobe_ReqType_None || GetNumString(condition) == kMet;
           });
}

bool WardrobeSetting::wardItemCanUpgrade(const Look& wardData, KE_WardrobeType seletType) {
    if (Player::me()->GetLevel() < wardData->ShowLevel || !wardData->CanBeUpStar) return false;
    const Ref<WardrobeItem> owned = OwnPart(seletType)->GetItem(wardData->nId);
    // A level of 255 must stop here: GetMagicData takes a uint8_t, so 255 + 1 would wrap to 0 and
    // ask for the wrong row.
    if (!owned || owned->GetLevel() == UINT8_MAX) return false;
    const Ref<KWardrobeMagicData> next = GetMagicData(wardData->nMagicType, owned->GetLevel() + 1);
    if (!next) return false;
    const auto [task, needed] = next->nCostTask;
    // A star level costs either a task count or a material; a task number below 1 selects the
    // material.
    return task < 1 ? ItemManager::HasEnoughNum(next->mCostItem) : MaskCount(task) >= needed;
}

bool WardrobeSetting::canActiveAndStarUp(KE_WardrobeType mType) {
    // Camp and emperor conditions read the player's npc, so it must exist before any look is
    // judged.
    if (!Player::me()->npc) return false;
    const std::optional<Looks> looks = GetWardrobeList(mType, Player::me()->GetFactionId());
    return looks && looks->Any([&](const Look& look) {
        return OwnPart(mType)->Owns(look->nId) ? wardItemCanUpgrade(look, mType) : wardItemCanActive(look);
    });
}

Looks WardrobeSetting::Sort(const Looks& dataList, KE_WardrobeType type) {
    const Ref<WardrobeBase> part = OwnPart(type);
    const auto isWorn = [&](const Look& look) { return part->IsEquipped(look->nId); };
    Looks first, owned, missing;
    // Added ahead of the loop, which skips it, so the worn look leads and appears even when its
    // ShowLevel is above the player's level.
    if (const Look* worn = dataList.Find(isWorn)) first.Add(*worn);
    for (const Look& look : dataList) {
        if (look->ShowLevel > Player::me()->GetLevel() || isWorn(look)) continue;
        (!part->Owns(look->nId) ? missing : look->sTimeOut.isOutTime() ? owned : first).Add(look);
    }
    // Only masks are ranked, highest first. The first group is left alone, as sorting it could
    // move the worn look from the front.
    if (type == KE_WardrobeType::emWARDROBE_MASK)
        for (Looks* group : {&owned, &missing})
            group->Sort([](const Look& left, const Look& right) { return left->Rank > right->Rank; });
    return Joined({first, owned, missing});
}

Looks WardrobeSetting::SortMask(const Looks& dataList) {
    const Ref<WardrobeBase> part = OwnPart(KE_WardrobeType::emWARDROBE_MASK);
    Looks ready, owned, locked;
    for (const Look& mask : dataList) {
        if (mask->ShowLevel > Player::me()->GetLevel()) continue;
        // A mask whose first condition is a mask level has no task count to compare, so it goes
        // with the owned ones and not to IsMaskReady. The branch after it tests whether there is
        // an answer, not what the answer is: a mask with a malformed condition is left out.
        if (part->Owns(mask->nId) || mask->sReqActiveCond.front().eType == emWardrobe_ReqType11)
            owned.Add(mask);
        else if (const std::optional<bool> isReady = IsMaskReady(*mask))
            (*isReady ? ready : locked).Add(mask);
    }
    // Swapping only the ranks puts higher ranks first and, within a rank, lower ids first: rank 5
    // id 9, rank 5 id 2 and rank 8 id 4 come out as ids 4, 2, 9.
    for (Looks* group : {&ready, &owned})
        group->Sort([](const Look& a, const Look& b) { return std::tie(b->Rank, a->nId) < std::tie(a->Rank, b->nId); });
    // Locked masks run the other way by rank, lowest first: the same three would come out as 2, 9,
    // 4.
    locked.Sort([](const Look& a, const Look& b) { return std::tie(a->Rank, a->nId) < std::tie(b->Rank, b->nId); });
    return Joined({ready, owned, locked});
}
