/*
 * Keeps the player's recipe book in step with the server's life-skill messages, answers the
 * crafting windows from the loaded tables and the main bag, and stores a record of makes for each
 * role in the preferences. A message goes from ProtocolProcess to one handler, which changes the
 * book on Player::me(). The red-dot questions narrow from the bag to an item and then to a recipe.
 * They need the tables loaded first, since an item leads to its recipes through its template's
 * ProduceRecipes.
 */
#include "items/crafting/RecipeManager.h"

#include <algorithm>

#include "activities/pets/PlayerPets.h"
#include "base/Format.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "engine/storage/Preferences.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "items/ItemRoom.h"
#include "items/PlayerItem.h"
#include "items/crafting/PlayerRecipe.h"
#include "items/tables/ItemSetting.h"
#include "items/tables/ItemTemplates.h"
#include "lua/LuaValues.h"
#include "net/ProtoFactory.h"
#include "proto/kprotocol.pb.h"
#include "tasks/OpenSystemManager.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

constexpr std::string_view kMakeRecordPrefix = "LifeSkillRecord";
// The last character has to stay equal to kEntryEnd and the joints to kPartSeparator, or
// GetMakeRecord can no longer take apart what WriteMakeRecord wrote.
constexpr std::string_view kMakeEntryFormat = "{0}_{1}_{2}|";
constexpr char kEntryEnd = '|';
constexpr char kPartSeparator = '_';

PlayerRecipe& Book() { return *Player::me()->GetRecipe(); }

bool OwnsPetOf(int32_t nameGroup) { return nameGroup > 0 && Player::me()->mPets->HasNameGroup(nameGroup); }

/// The crafting page that a family's recipes are made on.
const std::string& MakingPageOf(int32_t belong) {
    static const std::string kEquipMakePage = "EquipMakePage";
    static const std::string kItemMakePage = "ItemMakePage";
    return belong == RecipeInfo::kEquipmentMaking ? kEquipMakePage : kItemMakePage;
}

/// Every item of the main bag, row by row from the top, each row from the left.
template <class Visit>
bool AnyInBag(Visit&& visit) {
    // A cell id of 0 is an empty cell, and an id that ItemManager does not know is passed over.
    // The walk ends at the first item for which visit gives true.
    const Ref<ItemRoom> bag = PlayerItem::GetRoom(ITEM_ROOM::MAINBAG);
    for (int32_t y = 0; y < bag->maxHeight(); ++y)
        for (int32_t x = 0; x < bag->maxWidth(); ++x)
            if (const uint32_t id = bag->GetCell(x, y))
                if (const Ref<Item> item = ItemManager::Instance().GetItemByID(id); item && visit(item)) return true;
    return false;
}

/// The recipes that a bag's item goes into, when its template knows of any.
const List<Ref<RecipeInfo>>* RecipesOf(const Item& item) {
    return item.info && !item.info->ProduceRecipes.IsEmpty() ? &item.info->ProduceRecipes : nullptr;
}

/// A piece of the make record: its first three parts as numbers. A piece that the record's own writing could not
/// have made is left out.
std::optional<Vector3> ReadMakeEntry(std::string_view piece) {
    // "3_1_205" gives (3, 1, 205), while "3_1" and "3_x_205" give nothing; parts after the third
    // are ignored.
    const List<std::string> parts = Text::Split(piece, kPartSeparator);
    if (parts.Count() < 3) return std::nullopt;
    Vector3 entry;
    for (int32_t part = 0; part < 3; ++part) {
        const std::optional<int32_t> number = TryParse<int32_t>(parts[part]);
        if (!number) return std::nullopt;
        // A float holds every whole number exactly only up to 16,777,216, so a larger recipe id
        // could come back rounded.
        entry[part] = static_cast<float>(*number);
    }
    return entry;
}

}  // namespace

// ---- The server's records

void RecipeManager::ProtocolProcess(ByteView body) {
    using enum RecipeProtocol;
    using Process = void (RecipeManager::*)(ByteView);
    static constexpr std::pair<RecipeProtocol, Process> kProcesses[] = {
        {emRecipe_S2C_ADDSKILL, &RecipeManager::ProcessS2CAddSkill},
        {emRecipe_S2C_DELSKILL, &RecipeManager::ProcessS2CDelSkill},
        {emRecipe_S2C_SETSKILLLEVEL, &RecipeManager::ProcessS2CSetSkillLevel},
        {emRecipe_S2C_SETSKILLEXP, &RecipeManager::ProcessS2CSetSkillExp},
        {emRecipe_S2C_ADDRECIPE, &RecipeManager::ProcessS2CAddRecipe},
        {emRecipe_S2C_DELRECIPE, &RecipeManager::ProcesS2CDelRecipe},
        {emRecipe_S2C_PRODUCTRESULT, &RecipeManager::ProcessProduceResult},
    };
    // Taken first, because the handlers parse the body as the message alone. A sub-id that the
    // table lacks falls through the loop and changes nothing.
    const RecipeProtocol subId = TakeSubId<RecipeProtocol>(body);
    for (const auto& [id, process] : kProcesses)
        if (id == subId) return (this->*process)(body);
}

void RecipeManager::ProcessS2CAddSkill(ByteView body) {
    const auto message = ProtoFactory::Read<Kprotocol::KLIFESKILL_ADDSKILL>(body);
    // A skill that the book holds already keeps its level and experience.
    Book().AddSkill(message->skill_id(), message->skill_level(), message->skill_exp());
}

void RecipeManager::ProcessS2CDelSkill(ByteView body) {
    Book().RemoveSkill(ProtoFactory::Read<Kprotocol::KLIFESKILL_DELSKILL>(body)->skill_id());
}

// PlayerRecipe::Set changes only a skill that it finds, so a level that arrives before its skill
// was added is dropped.
void RecipeManager::ProcessS2CSetSkillLevel(ByteView body) {
    const auto message = ProtoFactory::Read<Kprotocol::KLIFESKILL_SETSKILLLEVEL>(body);
    Book().SetSkillLevel(message->skill_id(), message->level());
}

void RecipeManager::ProcessS2CSetSkillExp(ByteView body) {
    const auto message = ProtoFactory::Read<Kprotocol::KLIFESKILL_SETSKILLEXP>(body);
    Book().SetSkillExp(message->skill_id(), message->exp());
}

void RecipeManager::ProcessS2CAddRecipe(ByteView body) {
    Book().AddRecipe(ProtoFactory::Read<Kprotocol::KLIFESKILL_ADDRECIPE>(body)->recipe_id());
}

void RecipeManager::ProcesS2CDelRecipe(ByteView body) {
    Book().RemoveRecipe(ProtoFactory::Read<Kprotocol::KLIFESKILL_DELRECIPE>(body)->recipe_id());
}

void RecipeManager::ProcessProduceResult(ByteView body) {
    // The result is not read: the message need only be well formed.
    ProtoFactory::Read<Kprotocol::KLIFESKILL_PRODUCE_RESULT>(body);
}

// ---- The crafting windows' questions

List<Ref<SkillExpInfo>> RecipeManager::GetRecipeList(Job, int32_t) const { return mDicSkillExp.Values(); }

std::optional<List<int32_t>> RecipeManager::GetAllKind(int32_t belong) {
    List<int32_t>* kinds = mBelong2Kinds.Find(belong);
    if (!kinds) return std::nullopt;
    kinds->Sort();
    return *kinds;
}

// Level is a life-skill level, while ShowNeedLevel is held against the player's own. A recipe with
// skillLevel 3 and ShowNeedLevel 40 is listed for Level 3 once the player reaches 40, and not for
// Level 4. A job of 0 matches only recipes without a job limit.
List<int32_t> RecipeManager::GetLevelRecipeList(int32_t belong, int32_t kindId, int32_t Level, Job job) const {
    const int32_t playerLevel = Player::me()->GetLevel();
    List<int32_t> listed;
    for (const int32_t id : GetRecipeByKind(kindId)) {
        const Ref<RecipeInfo> recipe = GetRecipe(id);
        if (recipe && recipe->belong == belong && recipe->IsMatchJob(job) && recipe->kind == kindId &&
            (recipe->skillLevel == 0 || recipe->skillLevel == Level) && playerLevel >= recipe->ShowNeedLevel &&
            !OwnsPetOf(recipe->nCheckPetNameGroup))
            listed.Add(id);
    }
    return listed;
}

// The first recipe found with the product wins and is cached. A miss is not cached, so it scans
// all the recipes again on the next call.
int32_t RecipeManager::GetRecipeId(const ItemIndex& productIndex) {
    if (const int32_t* cached = mProduct2RecipeIdCache.Find(productIndex)) return *cached;
    for (const auto& [id, recipe] : mDicRecipes)
        for (const RecipeInfo::Product& product : recipe->productList)
            if (product.index == productIndex) return mProduct2RecipeIdCache.Add(productIndex, id);
    return 0;
}

// Stops at the first step above the player, so mLevelLv has to be in rising order of nLevel. With
// steps 1, 2 and 3 at levels 1, 40 and 70, a player of level 55 gets 2; one below the first step
// gets 0.
int32_t RecipeManager::GetRightLv() const {
    const int32_t level = Player::me()->GetLevel();
    int32_t right = 0;
    for (const sLevelInfo& step : mLevelLv) {
        if (step.nLevel > level) break;
        right = step.nId;
    }
    return right;
}

Dictionary<int32_t, List<Ref<RecipeInfo>>> RecipeManager::GetAllRecipeInBag(Job job) const {
    Dictionary<int32_t, List<Ref<RecipeInfo>>> byBelong;
    AnyInBag([&](const Ref<Item>& item) {
        if (const List<Ref<RecipeInfo>>* recipes = RecipesOf(*item))
            for (const Ref<RecipeInfo>& recipe : *recipes) {
                // Unlike in GetLevelRecipeList, a job of 0 lets the recipes of every job through.
                if (job != 0 && !recipe->IsMatchJob(job)) continue;
                List<Ref<RecipeInfo>>& found = byBelong.GetOrAdd(recipe->belong);
                // A recipe hangs on the template of each of its materials, so two of them in the
                // bag, or two stacks of one, would list it twice.
                if (!found.Contains(recipe)) found.Add(recipe);
            }
        return false;
    });
    return byBelong;
}

bool RecipeManager::CanProduceRecipe(int32_t nBelong) const {
    if (!Player::me()->npc) return false;
    const Job job = Player::me()->GetFactionId();
    return AnyInBag([&](const Ref<Item>& item) { return CanProduceRecipe(item, job, nBelong); });
}

bool RecipeManager::CanProduceRecipe(const Ref<Item>& item, Job job, int32_t nBelong) const {
    const List<Ref<RecipeInfo>>* recipes = RecipesOf(*item);
    if (!recipes) return false;
    for (const Ref<RecipeInfo>& recipe : *recipes) {
        if (job != 0 && !recipe->IsMatchJob(job)) continue;
        if (nBelong >= 1 && recipe->belong != nBelong) continue;
        if (OpenSystemManager::Instance().IsOpened(MakingPageOf(recipe->belong)) && CanProduceRecipe(recipe))
            return true;
    }
    return false;
}

bool RecipeManager::CanProduceRecipe(const Ref<RecipeInfo>& recipe) const {
    if (!recipe || recipe->GiveRedTip < 1) return false;
    const Player& player = *Player::me();
    if (player.GetLevel() < recipe->ShowNeedLevel || player.GetCurMakePoint() < recipe->cost) return false;
    // With a stuff.count of 3 and a GiveRedTip of 2, the bag must hold 6. The make points above
    // are asked for one make only.
    for (const RecipeInfo::Stuff& stuff : recipe->stuffList)
        if (AmountAtHand(stuff.index) < stuff.count * recipe->GiveRedTip) return false;
    // The last test depends on the family: equipment has to improve on what is worn, anything else
    // has to pass the pet condition.
    if (recipe->belong != RecipeInfo::kEquipmentMaking) return !OwnsPetOf(recipe->nCheckPetNameGroup);
    return IsBetterThanWorn(*recipe);
}

// While a snapshot is held it is the only source: an item that it lacks counts as 0, even if the
// bag has gained some since.
int32_t RecipeManager::AmountAtHand(const ItemIndex& index) const {
    if (mCachedPropsCount) return mCachedPropsCount->GetOr(index);
    return ItemManager::Instance().GetItemNumInBag(index);
}

// One product is enough. Its value must be strictly above the worn item's, so 500 against 500 is
// no gain; an empty slot needs only that the requirements are met.
bool RecipeManager::IsBetterThanWorn(const RecipeInfo& recipe) const {
    for (const RecipeInfo::Product& product : recipe.productList) {
        const Ref<BASICPROP_EQUIPMENT> equipment = ItemSetting::GetAnyItems(product.index).As<BASICPROP_EQUIPMENT>();
        if (!equipment) continue;
        const KE_EQUIP_POSITION slot =
            ItemManager::GetEquipPos(static_cast<ITEM_EQUIP_DETAILTYPE>(product.index.nDetailType));
        const Ref<Item> worn = ItemManager::Instance().GetItemByPos(ITEM_ROOM::EQUIP, Underlying(slot), 0);
        // A display item of the product has its template's value as its base battle point, so none is made here.
        if (ItemManager::IsMatchReq(equipment->aryReq) && (!worn || worn->baseBattlePoint < equipment->nValue))
            return true;
    }
    return false;
}

// Calling it again replaces the snapshot, and ClearCachePropsCount brings back the live count.
void RecipeManager::CachePropsCount() { mCachedPropsCount = ItemManager::Instance().GetPropsCount(ITEM_ROOM::MAINBAG); }

// ---- The make record

std::string RecipeManager::MakeRecordKey() { return std::string(kMakeRecordPrefix) + Player::me()->GetGuidString(); }

void RecipeManager::WriteMakeRecord(const Ref<LuaTable>& tbData) const {
    const std::string key = MakeRecordKey();
    std::string record = Preferences::GetString(key);
    for (int32_t index = 1; index <= tbData->Length(); ++index) {
        const Ref<LuaTable> entry = tbData->Get<LuaTable>(index);
        // An entry of nIndex 3, bSucc 1 and nRecipeId 205 adds "3_1_205|" at the end, which keeps
        // the newest last.
        record += Format(kMakeEntryFormat, entry->Get<int32_t>("nIndex"), entry->Get<int32_t>("bSucc"),
                         entry->Get<int32_t>("nRecipeId"));
    }
    // After tens of thousands of makes the record would be longer than the preferences keep, and they would drop it
    // whole when next read; the oldest half goes first.
    if (record.size() > Preferences::kLongestValue) {
        // The cut moves on to an entry's end, so that no half entry is left at the front. With a
        // limit of 100 and a record of 120, the search starts at 70; an end found at 75 removes 76
        // characters and leaves 44. If no end is found, the whole record goes.
        const size_t oldestEnd = record.find(kEntryEnd, record.size() - Preferences::kLongestValue / 2);
        record.erase(0, oldestEnd == std::string::npos ? record.size() : oldestEnd + 1);
    }
    Preferences::SetString(key, record);
}

List<Vector3> RecipeManager::GetMakeRecord() const {
    List<Vector3> newestFirst;
    const std::string key = MakeRecordKey();
    if (!Preferences::Has(key)) return newestFirst;
    const List<std::string> pieces = Text::Split(Preferences::GetString(key), kEntryEnd);
    // Walks back from the newest. The closing '|' can leave an empty last piece, which is skipped,
    // and only readable entries count towards the limit. "3_1_205|4_0_206|" gives (4, 0, 206),
    // then (3, 1, 205).
    for (int32_t index = pieces.Count() - 1; index >= 0 && newestFirst.Count() < kMakeRecordLength; --index)
        if (const std::optional<Vector3> entry = pieces[index].empty() ? std::nullopt : ReadMakeEntry(pieces[index]))
            newestFirst.Add(*entry);
    return newestFirst;
}
