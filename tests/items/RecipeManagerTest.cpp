/*
 * Feeds the recipe manager config tables, protocol bodies, script calls and item packets, then
 * checks what its queries return. The manager is one shared instance, so a table loaded earlier in
 * a test still counts in the checks after it, and some cases lean on that. The table tests load
 * small tables of their own, while the bag tests use the sample's recipes and put items into a
 * test world first.
 */
#include "items/crafting/RecipeManager.h"

#include <gmock/gmock.h>

#include "activities/pets/PetItem.h"
#include "activities/pets/PetsSetting.h"
#include "activities/pets/PlayerPets.h"
#include "engine/storage/Preferences.h"
#include "items/Item.h"
#include "items/ItemTestTables.h"
#include "items/crafting/PlayerRecipe.h"
#include "items/tables/ItemSetting.h"
#include "items/tables/ItemTemplates.h"
#include "support/base/Hex.h"
#include "support/game/ScriptTest.h"
#include "support/game/WorldTest.h"
#include "world/player/Player.h"

namespace {

using enum S2CProto;
using testing::ElementsAre;
using testing::Pair;

RecipeManager& Recipes() { return RecipeManager::Instance(); }
// Bars are the usual column breaks and go through TableOf; text that holds a tab is passed on as
// raw bytes, so its bars stay inside the cells.
void Load(std::string_view name, std::string_view text) {
    Recipes().OnLoadConfig(name, Text::Contains(text, "\t") ? ToBytes(text) : TableOf(text));
}

// Keeps order and repeats, so ElementsAre on the result checks both.
template <class Record>
std::vector<int32_t> IdsOf(const List<Ref<Record>>& records) {
    std::vector<int32_t> ids;
    for (const Ref<Record>& record : records) ids.push_back(record->id);
    return ids;
}

// The parts are genre, detail type, particular type and level, in the order of the table columns.
constexpr ItemIndex kHerb{18, 1, 1, 1};
constexpr ItemIndex kTusk{18, 1, 2, 1};
constexpr ItemIndex kPotion{17, 1, 1, 1};
constexpr ItemIndex kIronArmor{1, 3, 2, 1};
constexpr ItemIndex kClothArmor{1, 3, 1, 1};

TEST(RecipeTables, ASlotNeedsAllFourPartsOfItsTemplateAndMaterialsKnowTheirRecipes) {
    ItemSetting::OnLoadConfig("scriptitem", TableOf("Name|Genre|DetailType|ParticularType|Level\nherb|18|1|1|1\n"));
    // Row 7 names three products, but the second has level 0 and is dropped, so the third, with
    // its show rate of 60, becomes index 1. Its materials sit in slots 1, 2 and 4; slot 3 has no
    // columns, and slot 4 moves up to index 2.
    Load("recipe",
         "ID|Name|Kind|Belong|Produce1Genre|Produce1Detail|Produce1Parti|Produce1Level|Produce1Num|"
         "Produce2Genre|Produce2Detail|Produce2Parti|Produce2Level|Produce3Genre|Produce3Detail|Produce3Parti|"
         "Produce3Level|Produce3Show|Stuff1Genre|Stuff1Detail|Stuff1Parti|Stuff1Level|Stuff1Num|Stuff2Genre|"
         "Stuff2Detail|Stuff2Parti|Stuff2Level|Stuff4Genre|Stuff4Detail|Stuff4Parti|Stuff4Level|Stuff4Num|RedTip\n"
         "7|potion|3|2|17|1|1|1|2|17|1|2|0|17|1|3|1|60|18|1|1|1|3|99|1|1|1|18|1|1|1|4|2\n"
         "8|salve|1|2|||||||||||||||18|1|1|1|1\n"
         "9|sword|5|1\n");
    const Ref<RecipeInfo> potion = Recipes().GetRecipe(7);
    ASSERT_EQ(potion->productList.Count(), 2);
    EXPECT_EQ(potion->productList[0].index, kPotion);
    EXPECT_EQ(potion->productList[0].produceNum, 2);
    EXPECT_EQ(potion->productList[1].index, (ItemIndex{17, 1, 3, 1}));
    EXPECT_EQ(potion->productList[1].showRate, 60);
    ASSERT_EQ(potion->stuffList.Count(), 3);
    EXPECT_EQ(potion->stuffList[1].index, (ItemIndex{99, 1, 1, 1})) << "a material without a template stays";
    EXPECT_EQ(potion->stuffList[2].count, 4);
    EXPECT_EQ(std::tuple(potion->highID, potion->GiveRedTip, potion->jobLimit), std::tuple(-1, 2, 0));

    // The herb is named twice by the potion and once by the salve.
    const List<Ref<RecipeInfo>>& uses = ItemSetting::GetAnyItems(kHerb)->ProduceRecipes;
    EXPECT_THAT(IdsOf(uses), ElementsAre(7, 7, 8));
    // The potion brings kind 3 to family 2 before the salve brings kind 1, so the answer is sorted
    // and not in load order.
    EXPECT_EQ(Recipes().GetAllKind(2), (List<int32_t>{1, 3}));
    EXPECT_EQ(Recipes().mBelong2Kinds[2], (List<int32_t>{1, 3})) << "sorted in place";
    // An unknown family gives no list at all, whereas an unknown kind gives an empty one.
    EXPECT_EQ(Recipes().GetAllKind(4), std::nullopt);
    EXPECT_EQ(Recipes().GetRecipeByKind(5), (List<int32_t>{9}));
    EXPECT_TRUE(Recipes().GetRecipeByKind(6).IsEmpty());
}

TEST(RecipeTables, EachSkillReadsItsOwnExperienceColumnAndTheLastRowIsNotRead) {
    // The id picks the column: 9 reads exp_yaoji, 11 exp_jiagong and 6 exp_wuqi. Two of the three
    // rows are read, so the top level is 2 in spite of MaxLevel, and level 3 answers -1.
    Load("skills_compose", "ID|Name|MaxLevel\n9|herbs|10\n11|tools|10\n6|blades|10\n");
    Load("skills_compose_exp",
         "level|exp_jiagong|exp_wuqi|exp_yaoji\n"
         "1|10|20|30\n"
         "2|11|21|31\n"
         "3|12|22|32\n");
    const auto experience = [](int32_t id) {
        const Ref<SkillExpInfo> skill = Recipes().GetSkillExpInfo(id);
        return std::tuple(skill->GetBaseExp(1), skill->GetBaseExp(2), skill->GetBaseExp(3), skill->maxLevel);
    };
    EXPECT_EQ(experience(9), std::tuple(30, 31, -1, 2));
    EXPECT_EQ(experience(11), std::tuple(10, 11, -1, 2));
    EXPECT_EQ(experience(6), std::tuple(20, 21, -1, 2));
    EXPECT_THAT(IdsOf(Recipes().GetRecipeList(3, 1)), ElementsAre(9, 11, 6));

    // A lone experience row is also the last, so nothing is read and the top level falls to 0.
    Load("skills_compose", "ID|MaxLevel\n5|10\n");
    Load("skills_compose_exp", "level|exp_jiagong\n1|10\n");
    EXPECT_EQ(Recipes().GetSkillExpInfo(5)->maxLevel, 0);
    EXPECT_TRUE(Recipes().GetSkillExpInfo(5)->dicSkillExp.IsEmpty());
}

TEST(RecipeTables, ARepeatedKeyOrABadCellEndsItsTableAtThatRow) {
    struct Case {
        std::string_view table;
        std::string_view text;
        std::function<int32_t()> kept;
    };
    const Case cases[] = {
        {"skills_compose", "ID\n1\n2\n1\n3\n", [] { return Recipes().mDicSkillExp.Count(); }},
        {"recipe", "ID\n1\n2\n1\n3\n", [] { return Recipes().mDicRecipes.Count(); }},
        // Written with tabs, since a kind's jobs are parted by bars.
        {"recipekinddesc", "KindId\tJob\n1\t1|2\n2\t\n1\t0\n3\t0\n", [] { return Recipes().mKind2Desc.Count(); }},
        {"recipekinddesc", "KindId\tJob\n5\t3\n6\t3|x\n7\t0\n", [] { return Recipes().mKind2Desc.Count(); }},
        {"Energy", "ID|GDPL\n1|17,2,1,1\n2|17,2,1\n3|17,2,1,1\n", [] { return Recipes().EnergyInfoDic.Count(); }},
        {"Energy", "ID|GDPL\n4|17,2,x,1\n", [] { return Recipes().EnergyInfoDic.Count(); }},
    };
    // The order of the cases matters, since loads add to what is there: the second kind table puts
    // row 5 on top of kinds 1 and 2, which makes 3, and the second Energy table fails at once and
    // leaves the earlier row.
    const int32_t kept[] = {2, 2, 2, 3, 1, 1};
    for (size_t index = 0; index < std::size(cases); ++index) {
        SCOPED_TRACE(cases[index].text);
        EXPECT_ANY_THROW(Load(cases[index].table, cases[index].text));
        EXPECT_EQ(cases[index].kept(), kept[index]);
    }
    EXPECT_EQ(Recipes().GetKind2Desc(1)->jobs, (List<Job>{1, 2}));
    EXPECT_EQ(Recipes().GetKind2Desc(2)->jobs, (List<Job>{0})) << "an empty cell is every job";
    EXPECT_EQ(Recipes().EnergyInfoDic[0].Gdpl, (ItemIndex{17, 2, 1, 1}));

    // Skill 1 is still there from the first case. The end row stands last and goes unread, so the
    // repeated level 1 falls among the rows that are read.
    EXPECT_ANY_THROW(Load("skills_compose_exp", "level|exp_jiagong\n1|5\n2|6\n1|7\nend\n"));
    EXPECT_EQ(Recipes().GetSkillExpInfo(1)->dicSkillExp.Count(), 2);
}

TEST(RecipeTables, NoticesCountFromTheirThirdRowAndServerStepsReplaceTheirList) {
    Load("notice", "BelongID|Level|Words\nbelong|level|words\n2|1|first\n1|3|second\n");
    EXPECT_EQ(Recipes().GetNotice()[1].Word, "second");
    EXPECT_EQ(Recipes().GetNotice()[0].Lv, 1);
    Load("serverLv", "LvId|Name|Level\n1|a|1\n");
    Load("serverLv", "LvId|Name|Level\n4|dawn|1\n5|noon|30\n6|dusk|60\n");
    EXPECT_EQ(Recipes().mLevelLv.Count(), 3);
    EXPECT_EQ(Recipes().GetRightLv(), 4) << "a player outside the world is at level 1";
}

struct RecordCase {
    const char* body;
    int32_t level;  // of skill 3, 0 when the book lacks it
    int32_t experience;
    bool knowsRecipe300;
};

TEST(LifeSkillRecords, EachSubIdChangesTheBookAsItSays) {
    // The first byte is the sub-id. 04 teaches a recipe, 02 sets only the level, 03 only the
    // experience, and 01 drops the skill. 05 to 07 leave skill 3 as it was and recipe 300 unknown.
    const RecordCase cases[] = {
        {"04 08 AC 02", 4, 40, true},    {"02 08 03 10 05", 5, 40, false},
        {"03 08 03 10 09", 4, 9, false}, {"00 08 03 10 05 18 07", 4, 40, false},  // a skill it has keeps its level
        {"01 08 03", 0, 0, false},       {"02 08 04 10 05", 4, 40, false},        // a skill it lacks is not added
        {"05 08 AC 02", 4, 40, false},   {"06 08 03 10 01", 4, 40, false},
        {"07 08 03", 4, 40, false},
    };
    for (const RecordCase& entry : cases) {
        SCOPED_TRACE(entry.body);
        PlayerRecipe& book = *Player::me()->GetRecipe();
        book.RemoveAllSkill();
        book.RemoveAllRecipe();
        book.AddSkill(3, 4, 40);
        Recipes().ProtocolProcess(FromHex(entry.body));
        PlayerRecipe::RecipeData skill;
        const bool has = book.GetSkillData(3, skill);
        EXPECT_EQ(std::tuple(has ? skill.skillLevel : 0, has ? skill.skillExp : 0, book.mSetRecipes.Contains(300)),
                  std::tuple(entry.level, entry.experience, entry.knowsRecipe300));
        // Also shows a skill added under another id, which the lookup of skill 3 would miss.
        EXPECT_EQ(book.GetSkillList().Count(), has ? 1 : 0);
    }
}

TEST(LifeSkillRecords, RecipesComeOnceAndABodyWithoutASubIdIsRefused) {
    PlayerRecipe& book = *Player::me()->GetRecipe();
    // Skill 0 has to be in the book, since a level message for a skill it lacks adds nothing.
    book.AddSkill(0, 4, 40);
    Recipes().ProtocolProcess(FromHex("04 08 AC 02"));
    Recipes().ProtocolProcess(FromHex("04 08 AC 02"));
    EXPECT_EQ(book.mSetRecipes.Count(), 1);
    // A sub-id alone is its message with every field 0: skill 0 goes to level 0.
    Recipes().ProtocolProcess(FromHex("02"));
    EXPECT_EQ(book.mDicRecipes[0].skillLevel, 0);
    EXPECT_EQ(book.mDicRecipes[0].skillExp, 40);

    // An empty body and one that breaks off inside its message both throw before the book changes,
    // so the count stays at 1.
    EXPECT_THROW(Recipes().ProtocolProcess({}), FormatError);
    EXPECT_THROW(Recipes().ProtocolProcess(FromHex("04 08")), FormatError);
    EXPECT_EQ(book.mSetRecipes.Count(), 1);
}

class MakeRecord : public ScriptTest {
protected:
    // Records are written by a script call, so the scripts must be running. The guid becomes the
    // end of the preference key.
    MakeRecord() {
        StartSampleScripts();
        Player::me()->mGuidString = "role-a";
    }

    // Wraps the entries in one script table, so a single call can append several makes. An empty
    // error text means that the script ran through.
    void Write(std::string_view entries) const {
        EXPECT_EQ(ErrorOf("Host.RecipeManager.Instance():WriteMakeRecord({" + std::string(entries) + "})"), "");
    }
};

TEST_F(MakeRecord, EntriesAreAppendedForEachRoleAndReadNewestFirst) {
    EXPECT_TRUE(RecipeManager::Instance().GetMakeRecord().IsEmpty());
    // Each entry is stored as index, success and recipe id joined by underscores and closed by a
    // bar. New ones go at the end, so reading turns the order round.
    Write("{nIndex = 3, bSucc = 1, nRecipeId = 1205}, {nIndex = 4, bSucc = 0, nRecipeId = 1205}");
    EXPECT_EQ(Preferences::GetString("LifeSkillRecordrole-a"), "3_1_1205|4_0_1205|");
    EXPECT_THAT(RecipeManager::Instance().GetMakeRecord(), ElementsAre(Vector3(4, 0, 1205), Vector3(3, 1, 1205)));

    Player::me()->mGuidString = "role-b";
    EXPECT_TRUE(RecipeManager::Instance().GetMakeRecord().IsEmpty());
    Write("{nIndex = 1, bSucc = 1, nRecipeId = 7}");
    EXPECT_EQ(Preferences::GetString("LifeSkillRecordrole-b"), "1_1_7|");
    EXPECT_EQ(Preferences::GetString("LifeSkillRecordrole-a"), "3_1_1205|4_0_1205|");
}

TEST_F(MakeRecord, OnlyTheFiftyNewestAreReadAndPiecesThatAreNoEntryAreLeftOut) {
    for (int32_t make = 1; make <= 60; ++make)
        Write("{nIndex = " + std::to_string(make) + ", bSucc = 1, nRecipeId = 9}");
    const List<Vector3> record = RecipeManager::Instance().GetMakeRecord();
    ASSERT_EQ(record.Count(), 50);
    EXPECT_EQ(record.First(), Vector3(60, 1, 9));
    EXPECT_EQ(record.Last(), Vector3(11, 1, 9));
    // Nine entries such as 1_1_9| take 6 bytes and fifty-one with a two-digit index take 7, in all
    // 411: the limit of fifty belongs to reading, not to storing.
    EXPECT_EQ(Preferences::GetString("LifeSkillRecordrole-a").size(), 9 * 6 + 51 * 7) << "never trimmed";

    // An empty piece, a part that is no number and a piece of two parts are passed over, while
    // 4_0_9_5 is read by its first three numbers.
    Preferences::SetString("LifeSkillRecordrole-a", "1_1_9||2_x_9|3_0|4_0_9_5|");
    EXPECT_THAT(RecipeManager::Instance().GetMakeRecord(), ElementsAre(Vector3(4, 0, 9), Vector3(1, 1, 9)));
}

TEST_F(MakeRecord, ARecordAboutToOutgrowThePreferencesLosesItsOldestHalf) {
    // The success digit alternates, so losing the last old entry would shift the pattern and fail
    // the comparison with the old record below.
    std::string record;
    // Room for one more make of six bytes, and not for two.
    for (int32_t make = 0; record.size() + 12 <= Preferences::kLongestValue; ++make)
        record += "1_" + std::to_string(make % 2) + "_9|";
    Preferences::SetString("LifeSkillRecordrole-a", record);
    Write("{nIndex = 2, bSucc = 1, nRecipeId = 9}");
    EXPECT_EQ(Preferences::GetString("LifeSkillRecordrole-a").size(), record.size() + 6)
        << "kept whole up to the bound";
    Write("{nIndex = 3, bSucc = 1, nRecipeId = 9}");
    const std::string kept = Preferences::GetString("LifeSkillRecordrole-a");
    EXPECT_LE(kept.size(), Preferences::kLongestValue / 2);
    EXPECT_TRUE(kept.ends_with("|2_1_9|3_1_9|"));
    // The two new entries take the last 12 bytes; what stands before them has to be the unbroken
    // end of the old record.
    EXPECT_TRUE(std::string_view(record).ends_with(kept.substr(0, kept.size() - 12))) << "cut between two entries";
    EXPECT_EQ(RecipeManager::Instance().GetMakeRecord().Count(), 50);
}

/// The sample's recipes: the potion takes 3 herbs and wants two makes' worth for its red dot, the piglet's contract
/// is listed only while the player has no piglet, and the iron armour is forged from 6 tusks and 2 herbs.
class RecipeBag : public WorldTest {
protected:
    // These ids must match the sample's recipe table. The first two belong to family 2, the others
    // to family 1.
    static constexpr int32_t kPotionRecipe = 1001;
    static constexpr int32_t kContractRecipe = 1003;
    static constexpr int32_t kArmorRecipe = 2001;
    static constexpr int32_t kRingRecipe = 2002;

    void SetUp() override {
        WorldTest::SetUp();
        own = world->AddOwnPlayer();
        own->level = 1;
        Player::me()->mMakePoint = 100;
    }

    void Put(uint32_t id, const ItemIndex& index, int32_t count, const ItemPos& place) const {
        Kprotocol::KITEM_SYNC sync;
        *sync.mutable_item_info() = ViewOf(id, index, count);
        sync.mutable_ext_info()->set_room(Underlying(place.room));
        sync.mutable_ext_info()->set_x(place.x);
        sync.mutable_ext_info()->set_y(place.y);
        world->Receive(s2c_syncitem, sync);
    }
    // The id gives the cell, ten to a row: item 1 lands at x 1, y 0 and item 12 would land at x 2,
    // y 1, so different ids get different cells.
    void PutInBag(uint32_t id, const ItemIndex& index, int32_t count) const {
        Put(id, index, count, {ITEM_ROOM::MAINBAG, static_cast<int32_t>(id % 10), static_cast<int32_t>(id / 10)});
    }
    void Wear(uint32_t id, const ItemIndex& index) const { Put(id, index, 1, {ITEM_ROOM::EQUIP, 1, 0}); }
    void Remove(uint32_t id) const {
        Kprotocol::KITEM_REMOVE_SYNC removal;
        removal.set_id(id);
        world->Receive(s2c_removeitem, removal);
    }

    // Asks about one recipe. The overload that takes a number asks about a family instead, with 0
    // for all of them.
    static bool Dot(int32_t recipe) { return Recipes().CanProduceRecipe(Recipes().GetRecipe(recipe)); }

    Ref<Npc> own;
};

TEST_F(RecipeBag, ARedDotWantsEveryMaterialForAsManyMakesAsTheRecipeSays) {
    // Stacks are added up: 5 herbs fall short of 2 makes times 3, and the sixth, in a stack of its
    // own, meets it.
    PutInBag(1, kHerb, 5);
    EXPECT_FALSE(Dot(kPotionRecipe));
    EXPECT_FALSE(Recipes().CanProduceRecipe(2));
    PutInBag(2, kHerb, 1);
    EXPECT_TRUE(Dot(kPotionRecipe)) << "two makes of three herbs";
    EXPECT_TRUE(Recipes().CanProduceRecipe(2));
    EXPECT_TRUE(Recipes().CanProduceRecipe(0));
    EXPECT_FALSE(Recipes().CanProduceRecipe(1));

    Player::me()->mMakePoint = 4;
    EXPECT_FALSE(Dot(kPotionRecipe)) << "the make takes 5 points";
    Player::me()->mMakePoint = 100;

    // A snapshot counts the bag as it was.
    Recipes().CachePropsCount();
    // Five herbs are left, which is too few, but the snapshot still says six until it is cleared.
    Remove(2);
    EXPECT_TRUE(Dot(kPotionRecipe));
    Recipes().ClearCachePropsCount();
    EXPECT_FALSE(Dot(kPotionRecipe));
}

TEST_F(RecipeBag, EquipmentIsWorthMakingOnlyWhenItBeatsWhatIsWorn) {
    // Exactly enough for the iron armour, so from here on only the worn piece changes the answer.
    PutInBag(1, kTusk, 6);
    PutInBag(2, kHerb, 2);
    EXPECT_TRUE(Dot(kArmorRecipe)) << "nothing is worn";
    Wear(3, kClothArmor);
    EXPECT_TRUE(Dot(kArmorRecipe));
    Remove(3);
    Wear(4, kIronArmor);
    EXPECT_FALSE(Dot(kArmorRecipe)) << "no better than the iron armour";
    EXPECT_FALSE(Recipes().CanProduceRecipe(1));

    PutInBag(5, kTusk, 10);
    EXPECT_FALSE(Dot(kRingRecipe)) << "it is for level 20";
    // Only the level changes here. The iron armour is still worn, so it is the ring that lights
    // family 1.
    own->level = 20;
    EXPECT_TRUE(Dot(kRingRecipe));
    EXPECT_TRUE(Recipes().CanProduceRecipe(1));
}

TEST_F(RecipeBag, PagesListByFamilyKindLevelAndPet) {
    EXPECT_THAT(Recipes().GetLevelRecipeList(2, 2, 1, 1), ElementsAre(1002, kContractRecipe));
    EXPECT_THAT(Recipes().GetLevelRecipeList(1, 2, 1, 1), ElementsAre());
    EXPECT_THAT(Recipes().GetLevelRecipeList(1, 12, 1, 1), ElementsAre()) << "the ring is for level 20";

    const Ref<PetItem> piglet = New<PetItem>();
    piglet->nId = 1;
    piglet->petSetData = PetsSetting::GetDicPetBaseDataById(1);
    Player::me()->mPets->SetDicAllPetData(piglet);
    EXPECT_THAT(Recipes().GetLevelRecipeList(2, 2, 1, 1), ElementsAre(1002));

    PutInBag(1, kHerb, 9);
    PutInBag(2, kTusk, 1);
    const auto found = Recipes().GetAllRecipeInBag(0);
    EXPECT_THAT(found.Keys(), ElementsAre(2, 1));
    EXPECT_THAT(IdsOf(found[2]), ElementsAre(kPotionRecipe, 1002));
}

TEST_F(RecipeBag, AProductsRecipeIsFoundAndRemembered) {
    // Only a hit is remembered: the potion fills the cache, while the herb, which has no recipe,
    // gives 0 both times and adds no entry.
    EXPECT_EQ(Recipes().GetRecipeId(kPotion), kPotionRecipe);
    EXPECT_THAT(Recipes().mProduct2RecipeIdCache.Keys(), ElementsAre(kPotion));
    EXPECT_EQ(Recipes().GetRecipeId(kHerb), 0);
    EXPECT_EQ(Recipes().GetRecipeId(kHerb), 0);
    EXPECT_EQ(Recipes().mProduct2RecipeIdCache.Count(), 1);

    EXPECT_EQ(Recipes().GetRightLv(), 1);
    // The step follows the player's present level at each call, so raising the level is enough.
    own->level = 30;
    EXPECT_EQ(Recipes().GetRightLv(), 2);
    own->level = 99;
    EXPECT_EQ(Recipes().GetRightLv(), 3);
}

}  // namespace
