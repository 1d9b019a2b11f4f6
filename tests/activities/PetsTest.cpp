/*
 * Feeds the pet code from its three entrances and checks what comes out in PlayerPets, PetItem and
 * the own player's attributes. Server records are built as protobuf messages, wrapped as bytes and
 * given to the world, so that parsing and dispatch take part; script replies go straight into
 * PetsProxy as Lua tables; settings come from small text tables. The fixture's tests share the
 * sample's tables and the state of one own player, so the order of syncs, queue changes and level
 * changes within a test matters. The plain table tests install an empty PetsSetting before they
 * load rows. Errors are checked through the log, which is emptied each time it is taken.
 */
#include "activities/ActivityEvents.h"
#include "activities/pets/PetItem.h"
#include "activities/pets/PetsProxy.h"
#include "activities/pets/PetsSetting.h"
#include "activities/pets/PlayerPets.h"
#include "base/Text.h"
#include "core/Messenger.h"
#include "items/ItemTestTables.h"
#include "lua/LuaScriptMgr.h"
#include "net/records/Protocol.h"
#include "proto/PlayerEnums.h"
#include "support/base/Hex.h"
#include "support/game/WorldTest.h"
#include "ui/UIEvents.h"
#include "world/player/Player.h"

namespace {

namespace K = Kprotocol;
using testing::ElementsAre;
using testing::IsEmpty;
using namespace MessengerKeyDefine;

/// The sample's first pet: it gives 10 defence of its own and 5 more at level 1, and 8 at level 2 with 20 life.
constexpr uint32_t kPiglet = 1;
// The level's share is replaced as the pet rises, not added to: 10 + 5 here, but 10 + 8 at level
// 2.
constexpr int32_t kPigletDefenceAtLevel1 = 15;

/// A table of bars in place of tabs, a line for each text.
Bytes Table(std::initializer_list<std::string_view> lines) {
    // The inner += returns the text itself, so the line and its newline are both appended in
    // place. The last line ends in a newline too.
    std::string text;
    for (const std::string_view line : lines) (text += line) += '\n';
    return TableOf(text);
}

class PetsTest : public WorldTest {
protected:
    // The base must be set up first, since it provides the world that the own player is added to.
    // Without that player, pets() would have nothing to reach.
    void SetUp() override {
        WorldTest::SetUp();
        own = world->AddOwnPlayer();
    }

    PlayerPets& pets() { return *Player::me()->mPets; }

    /// The body of record 230 after its sub-id: the pet sync type and the message.
    void SendPets(ByteView body) {
        // The sub-id has to be the first byte, with the body straight after it. An empty body is
        // still sent as a record holding the sub-id alone, which is how a missing kind byte is
        // tested.
        DovVariableLengthProtocol record(S2CProto::s2c_synplayer_extend);
        record.Data = {Underlying(KE_PLAYER_PROTOCOL::emPLAYER_S2C_PET)};
        record.Data.insert(record.Data.end(), body.begin(), body.end());
        world->Receive(record.ToBytes());
    }

    void SendPet(const K::KPET_PROTOCOL_DATA& pet) {
        // The kind byte comes first and the serialized message takes the rest of the body, with no
        // length between them.
        Bytes body{Underlying(KPET_SYNC_TYPE::emPET_SYNC_DATA)};
        const std::string message = pet.SerializeAsString();
        body.insert(body.end(), message.begin(), message.end());
        SendPets(body);
    }

    // The two aptitudes and the two limits must stay equal in number: a sync whose limits are
    // fewer is refused as a whole. Tests that want a bad record remove a limit from this one.
    static K::KPET_PROTOCOL_DATA Piglet(int32_t id, uint32_t level = 1) {
        K::KPET_PROTOCOL_DATA pet;
        pet.set_id(id);
        pet.set_template_id(kPiglet);
        pet.set_level(level);
        for (const uint32_t aptitude : {100, 200}) pet.add_aptitudes(aptitude);
        for (const uint32_t limit : {300, 400}) pet.add_aptitudes_ul(limit);
        return pet;
    }

    /// A pet as the scripts' replies give it.
    Ref<LuaTable> ScriptPet(int32_t id, int32_t level) {
        // Doubled braces are literal braces to Format. Each call assigns a new table to the global
        // ScriptPet, so a table returned earlier is untouched, while a later script can still
        // change the newest one by its name.
        LuaScriptMgr::Instance()->DoString(Format(
            "ScriptPet = {{id = {0}, templateId = 1, level = {1}, name = 'x', extraSkills = {{}}, aptitudes = {{}}, "
            "aptitudesUL = {{}}, potency = {{}}, finalPotency = {{}}, itemLimits = {{[3] = 2}}}}",
            id, level));
        return LuaScriptMgr::GetLuaMember<LuaTable>("ScriptPet");
    }

    Ref<Npc> own;
};

TEST_F(PetsTest, SettingsAndRemovalReadTheServersBytes) {
    // Automatic summoning on, AI mode 2 and the queue 5, -1, 7, with -1 as a ten-byte varint.
    SendPets(FromHex("00 08 01 10 02 1A 0C 05 FF FF FF FF FF FF FF FF FF 01 07"));
    EXPECT_EQ(std::tuple(pets().autoSummon, pets().aiMode), std::tuple(true, 2));
    EXPECT_THAT(pets().GetListBattleQueue(), ElementsAre(5, -1, 7));

    SendPet(Piglet(5));
    // Removing pet 5 also clears its place in the queue. The slot turns into -1 rather than
    // closing up, so pet 7 stays third.
    SendPets(FromHex("02 08 05"));
    EXPECT_FALSE(pets().GetPetItemData(5));
    EXPECT_THAT(pets().GetListBattleQueue(), ElementsAre(-1, -1, 7));

    // A kind byte alone is a message with nothing set; a body without it is refused, and an unknown kind ignored.
    SendPets(FromHex("00"));
    // A settings message replaces the earlier settings as a whole: absent fields fall back to
    // false, 0 and an empty queue instead of keeping the old values.
    EXPECT_EQ(std::tuple(pets().autoSummon, pets().aiMode), std::tuple(false, 0));
    EXPECT_EQ(pets().GetListBattleQueue().Count(), 0);
    SendPets({});
    EXPECT_THAT(log.Take(), ElementsAre(testing::HasSubstr("Handle gameserver protocol")));
    SendPets(FromHex("03 08 05"));
    EXPECT_THAT(log.Take(), IsEmpty());
}

TEST_F(PetsTest, ARepeatedQueueEntryBecomesAnEmptySlot) {
    // The second 5 is stored as -1 and logged. Dropping it would move 7 from the third slot to the
    // second.
    for (const int32_t slot : {5, 5, 7}) pets().SetBattleQueue(slot);
    EXPECT_THAT(pets().GetListBattleQueue(), ElementsAre(5, -1, 7));
    EXPECT_THAT(log.Take(), ElementsAre("pet battle queue contain id 5,it's repeat"));
    pets().ClearBattleQueue();
    // -1 marks an empty slot, so repeating it is not a duplicate and logs nothing.
    for (const int32_t slot : {-1, -1, 3}) pets().SetBattleQueue(slot);
    EXPECT_THAT(pets().GetListBattleQueue(), ElementsAre(-1, -1, 3));
    EXPECT_THAT(log.Take(), IsEmpty());
}

TEST_F(PetsTest, ASyncFillsThePetFromItsRecord) {
    K::KPET_PROTOCOL_DATA pet = Piglet(4);
    // A sync drops the entries that are zero or negative, so 0 and -3 go and the count is 2, not
    // 4.
    for (const int32_t skill : {0, 102, -3, 103}) pet.add_extra_skill_list(skill);
    // Aptitudes are cut to 16 bits: 70000 - 65536 = 4464.
    pet.set_aptitudes(0, 70000);
    // With the same key given twice, the first value holds: 3 stays at 1 and the 9 is ignored.
    for (const auto& [key, value] : {std::pair(3, 1), std::pair(3, 9)}) {
        K::KPET_ITEM_LIMIT* limit = pet.add_item_limit();
        limit->set_key(key);
        limit->set_value(value);
    }
    SendPet(pet);
    const Ref<PetItem> item = pets().GetPetItemData(4);
    EXPECT_THAT(item->extraSkillsList, ElementsAre(102, 103));
    EXPECT_EQ(item->extraSkillNum, 2);
    EXPECT_THAT(item->aptitudesList, ElementsAre(4464, 200));
    EXPECT_EQ(item->itemLimit.GetOr(3), 1);
    EXPECT_EQ(item->petName, "小野豬");

    // The first record carried no name and the pet still got one; a name in the record takes its
    // place.
    pet.set_pet_name("阿寶");
    SendPet(pet);
    EXPECT_EQ(pets().GetPetItemData(4)->petName, "阿寶");
    // A sync puts a new PetItem in place of the old one instead of updating it. A reference held
    // from before, such as item, goes on showing the old state.
    EXPECT_NE(pets().GetPetItemData(4), item);
}

TEST_F(PetsTest, GiveMasterAttributesFollowThePetsWithoutPilingUp) {
    // The player's defence without pets is the base for the sums below, so they don't depend on
    // the sample's own figure.
    const int32_t before = own->defend;
    SendPet(Piglet(1));
    // The same pet synced again must take back its first 15 before giving 15 anew; otherwise the
    // player would be at 30 above the base.
    SendPet(Piglet(1));
    EXPECT_EQ(own->defend, before + kPigletDefenceAtLevel1);

    // A record that cannot be built changes nothing: its limits are shorter than its aptitudes.
    K::KPET_PROTOCOL_DATA broken = Piglet(1, 2);
    broken.mutable_aptitudes_ul()->RemoveLast();
    SendPet(broken);
    EXPECT_THAT(log.Take(), ElementsAre(testing::HasSubstr("Handle gameserver protocol")));
    // Level 2 was in the refused record. Had it been partly applied, the level would read 2 or the
    // defence would be 18 above the base.
    EXPECT_EQ(pets().GetPetItemData(1)->level, 1);
    EXPECT_EQ(own->defend, before + kPigletDefenceAtLevel1);

    // An item use replaces the pet and what it gives; a fetched pet keeps what was given.
    PetsProxy::s2cUseItem(Any(1), ScriptPet(1, 2), Any(0));
    EXPECT_EQ(own->defend, before + 10 + 8);
    // The level moves to 3 while the defence stays at the 18 given for level 2, since a fetched
    // pet doesn't work out its gifts again.
    PetsProxy::s2cGetPet(ScriptPet(1, 3));
    EXPECT_EQ(own->defend, before + 10 + 8);
    EXPECT_EQ(pets().GetPetItemData(1)->level, 3);

    // Removal has to take back the 18 that was really given, not what a pet of level 3 would give,
    // or the defence would not return to its start.
    SendPets(FromHex("02 08 01"));
    EXPECT_EQ(own->defend, before);
}

TEST_F(PetsTest, SortedViewPutsTheQueueFirstEachByBook) {
    K::KPET_PROTOCOL_DATA king = Piglet(2);
    king.set_template_id(2);
    king.set_summoned(1);
    SendPet(king);
    SendPet(Piglet(1));
    SendPet(Piglet(3));
    pets().SetBattleQueue(3);
    pets().SetBattleQueue(2);
    const auto ids = [](const List<Ref<PetItem>>& list) {
        std::vector<int32_t> numbers;
        for (const Ref<PetItem>& pet : list) numbers.push_back(pet->nId);
        return numbers;
    };
    // Pets 3 and 2 are queued and come first; pet 1 follows although it has the same template as
    // pet 3. Being summoned doesn't move pet 2 to the front.
    EXPECT_THAT(ids(pets().GetAllSortPetData()), ElementsAre(3, 2, 1));
    EXPECT_EQ(pets().GetSummonedPet()->nId, 2);
    // Each piglet gives 20 of its own and 10 at level 1, the king 40 and 10.
    EXPECT_EQ(pets().GetMasterBattlePoint(), 2 * (20 + 10) + 40 + 10);

    // The AI mode is set to a value other than 0 so that the check can tell keeping it from
    // resetting it: Clear empties the pets and the queue but leaves the mode.
    pets().aiMode = 3;
    pets().Clear();
    EXPECT_EQ(std::tuple(pets().PetsCount(), pets().GetListBattleQueue().Count(), pets().aiMode), std::tuple(0, 0, 3));
    EXPECT_FALSE(pets().GetSummonedPet());
}

TEST_F(PetsTest, SharesAreWorkedOutInSinglePrecision) {
    const Ref<PetsSetting::AptitudeDefine> define = PetsSetting::GetAptitudeDefine();
    // Entries pair with the pet's aptitudes by position. The third has no aptitude at its place,
    // so its 9 adds nothing and life is 100 * 1.5 * 10 = 1500.
    define->mAptitudeMagicList = {{"lifemax_v", 1.5f}, {"adddefense_v", 0.7f}, {"lifemax_v", 9}};
    PetItem pet;
    pet.level = 10;
    pet.aptitudesList = {100, 10};
    EXPECT_EQ(pet.GetApitudeAttribValue("lifemax_v"), 1500);
    // As a float, 0.7 lies just under its decimal value. In double precision 0.7f * 10 * 10 is
    // about 69.999999, which cut to an integer would give 69; single precision rounds the product
    // to 70.
    EXPECT_EQ(pet.GetApitudeAttribValue("adddefense_v"), 70);
    pet.aptitudesList = {100};
    // The defence entry is second and the pet now has one aptitude, so the share is 0 and nothing
    // is read past the end.
    EXPECT_EQ(pet.GetApitudeAttribValue("adddefense_v"), 0);

    List<Ref<PetsSetting::PotencyDefine>> potencies = PetsSetting::GetPotencyDefine();
    potencies[0]->mPotencyMagicList = {{"lifemax_v", 0.5f}};
    potencies[1]->mPotencyMagicList = {{"lifemax_v", 20}, {"lifemax_v", 7}};
    // The growth limit multiplies the share: 5 * 0.5 * 3 = 7.5, cut to 7. The second potency is
    // missing from the pet's list and counts for nothing.
    pet.growLimit = 3;
    pet.finalPotencyList = {5};
    EXPECT_EQ(pet.GetPotencyAttribValue("lifemax_v"), 7);
    pet.finalPotencyList = {5, 1};
    // Of the two life entries in one potency the first is used: 1 * 20 * 3 = 60 on top of 7.5
    // makes 67.5, cut to 67. Adding the 7 as well would give 88.
    EXPECT_EQ(pet.GetPotencyAttribValue("lifemax_v"), 67);

    pet.maxPotency = 10;
    pet.potencyList = {4, 4, 4};
    // 12 points are spent out of 10, and the rest is held at 0 instead of becoming -2.
    EXPECT_EQ(pet.GetLeftPotency(), 0);
}

TEST_F(PetsTest, SkillsDisplacedByAnotherAreNotInEffect) {
    PetItem pet;
    pet.normalSkill = 301;
    pet.raceSkill = 20;
    // The 0 is an empty place and must not appear among the skills in effect.
    pet.extraSkillsList = {302, 0};
    // The sample's skill 302 displaces 301.
    EXPECT_THAT(pet.GetAllValidSkills(), ElementsAre(20, 302));

    K::KViewPetInfo view;
    view.set_template_id(kPiglet);
    view.set_level(2);
    // A viewed pet keeps its skills unfiltered, unlike a synced one: 0 stays, and -1 becomes 65535
    // when cut to 16 bits.
    for (const int32_t skill : {0, 102, -1, 103}) view.add_extra_skills_list(skill);
    for (const uint32_t aptitude : {70000u, 5u}) view.add_aptitudes(aptitude);
    // One limit beside two aptitudes is accepted here, though a sync with fewer limits than
    // aptitudes is refused.
    view.add_aptitudesul(9);
    const Ref<PetItem> viewed = PetItem::CreatItem(view);
    EXPECT_THAT(viewed->extraSkillsList, ElementsAre(0, 102, 65535, 103));
    EXPECT_THAT(viewed->aptitudesList, ElementsAre(4464, 5));
    EXPECT_THAT(viewed->aptitudesULList, ElementsAre(9));
    EXPECT_EQ(std::tuple(viewed->nId, viewed->maxExp), std::tuple(-1, 200));
    EXPECT_EQ(viewed->GetMagicDamage(), viewed->GetPhysicDamage());
}

TEST_F(PetsTest, RepliesShowTheirTipsAndKeepTheRecords) {
    std::vector<std::string> tips;
    Messenger<std::string>::AddListener(Key_PushScreenTips, [&](const std::string& tip) { tips.push_back(tip); });
    int32_t queued = 0;
    Messenger<int32_t>::AddListener(Key_PutPetInBattleQueue, [&](int32_t pet) { queued = pet; });
    // The refusal shows its tip, and the event for pet 7 is still broadcast, so listeners hear of
    // a failed attempt too.
    PetsProxy::s2cPutPetInBattleQueue(Underlying(PetErrorType::Error_LevelLimit), 0, 7);
    EXPECT_THAT(tips, ElementsAre("寵物等級不足，不能出戰"));
    EXPECT_EQ(queued, 7);

    SendPet(Piglet(7));
    SendPet(Piglet(8));
    PetsProxy::s2cSummon(Any(7), Any(Underlying(PetErrorType::Error_NotSummon)));
    EXPECT_FALSE(pets().GetPetItemData(7)->summoned);
    // The script side may send the id as text. The "7" is read as a number and marks pet 7 alone.
    PetsProxy::s2cSummon(Any(std::string("7")), Any(0));
    EXPECT_TRUE(pets().GetPetItemData(7)->summoned);
    EXPECT_FALSE(pets().GetPetItemData(8)->summoned);

    // The sample's basic life is 1000: 5% of it is 50.
    std::vector<bool> warnings;
    Messenger<bool>::AddListener(Key_CheckPetCurLife, [&](bool isLow) { warnings.push_back(isLow); });
    pets().SetBattleQueue(7);
    PetsProxy::SetPetLifeChange(7, 51);
    // Pet 8 is far below 50 but is not in the queue, so its change is broadcast as not low. For
    // the queued pet 7 the limit itself counts as low: 51 does not warn and 50 does.
    PetsProxy::SetPetLifeChange(8, 10);
    PetsProxy::SetPetLifeChange(7, 50);
    EXPECT_THAT(warnings, ElementsAre(false, false, true));
}

TEST_F(PetsTest, AViewedPlayersPetsAreTheTablesUnderNumbers) {
    SendPet(Piglet(1));
    // Called for its side effect: it sets the global that the script below edits and puts into
    // Viewed.
    ScriptPet(4, 2);
    LuaScriptMgr::Instance()->DoString(
        "ScriptPet.itemLimits = {[3] = 2, [4] = 'many', kind = 1}\n"
        "Viewed = {Pets = {[4] = ScriptPet, [5] = 'none', named = ScriptPet}, Other = 1}");
    PetsProxy::s2cGetOtherAllInfo(LuaScriptMgr::GetLuaMember<LuaTable>("Viewed"));
    EXPECT_THAT(pets().GetOtherPlayerPetData().Keys(), ElementsAre(4));
    EXPECT_EQ(pets().GetOtherPlayerPetData().GetOr(4)->level, 2);
    EXPECT_THAT(pets().GetOtherPlayerPetData().GetOr(4)->itemLimit.Keys(), ElementsAre(3));
    EXPECT_EQ(pets().GetOtherPlayerPetData().GetOr(4)->itemLimit.GetOr(3), 2);
    EXPECT_THAT(pets().GetDicAllPetData().Keys(), ElementsAre(1)) << "the player's own pets stay";
}

TEST_F(PetsTest, TheHandbookListsTemplatesOfGroupsNotYetOwned) {
    const auto ids = [] {
        std::vector<int32_t> numbers;
        for (const Ref<PetsSetting::PetsData>& pet : PetsSetting::GetHandBookPetList()) numbers.push_back(pet->nId);
        return numbers;
    };
    // The sample's king boar shows from level 5.
    own->level = 4;
    EXPECT_THAT(ids(), ElementsAre(1));
    own->level = 5;
    EXPECT_THAT(ids(), ElementsAre(1, 2));
    // Owning a piglet takes its template off the list, leaving the king's.
    SendPet(Piglet(1));
    EXPECT_THAT(ids(), ElementsAre(2));
    // Without food in the bag, no experience tip; nor for a pet outside the queue.
    EXPECT_FALSE(PetsSetting::canShowAddTip(1));
    EXPECT_FALSE(PetsSetting::CanShowMainPetTip());
}

TEST_F(PetsTest, FoodTipsWhenTheBagHoldsALevelsWorth) {
    // The sample's food gives 60 experience; a piglet of level 1 needs the 200 of level 2.
    const auto give = [&](uint32_t id, uint32_t count) {
        Kprotocol::KITEM_SYNC sync;
        *sync.mutable_item_info() = ViewOf(id, ItemIndex{18, 4, 1, 1}, count);
        sync.mutable_ext_info()->set_room(Underlying(ITEM_ROOM::MAINBAG));
        sync.mutable_ext_info()->set_x(id);
        world->Receive(S2CProto::s2c_syncitem, sync);
    };
    own->level = 1;
    SendPet(Piglet(1));
    give(1, 3);
    EXPECT_FALSE(PetsSetting::canShowAddTip(1)) << "outside the queue";
    pets().SetBattleQueue(1);
    EXPECT_FALSE(PetsSetting::canShowAddTip(1)) << "3 x 60 is below 200";
    // The stacks are added up: (3 + 1) * 60 = 240, which reaches 200, though neither stack does so
    // alone.
    give(2, 1);
    EXPECT_TRUE(PetsSetting::canShowAddTip(1));
    EXPECT_TRUE(PetsSetting::CanShowMainPetTip());
    // The food is still enough, so it is the level gap of 6 - 1 = 5 that stops the tip.
    SendPet(Piglet(1, 6));
    EXPECT_FALSE(PetsSetting::canShowAddTip(1)) << "five levels above its master";

    // Four stacks of food worth 2^30 each overflow a 32-bit product.
    SendPet(Piglet(1));
    // This writes into the settings entry itself. The 3 + 1 pieces are now worth 2^32, which would
    // wrap to 0 in 32 bits and hide the tip.
    PetsSetting::GetPetItemInfoListByType(2).First()->nValue = 1 << 30;
    EXPECT_TRUE(PetsSetting::canShowAddTip(1));

    // A refinement item that the tables lack shows no tip.
    pets().GetPetItemData(1)->petSetData->sophisticationItem = ItemIndex{99, 9, 9, 9};
    EXPECT_FALSE(PetsSetting::canShowRefreshTip(1));
    EXPECT_THAT(log.Take(), ElementsAre(testing::HasSubstr("99,9,9,9")));
}

TEST(PetTables, RowsReadAsTheColumnsSay) {
    // The new instance must be set before the reference is taken, so that the reference names the
    // tables loaded below.
    PetsSetting::SetInstance(New<PetsSetting>());
    PetsSetting& tables = PetsSetting::Instance();
    const std::string head = "PetId|Name|Sophisticationitem|PotencyAllot|Hide|Namegroup|Level|Magic1Name|Magic1Value1";
    tables.LoadFightPetSetting("", Table({head, "notes", "1|a|1,2,3,4|3,3,2,2,5|1|7|1|adddefense_v|4",
                                          "2|b|1,2,3,4|4,4||7|1|", "3|c|1,2,3,4|1|0|8|1|"}));
    const Ref<PetsSetting::PetsData> first = PetsSetting::GetDicPetBaseDataById(1);
    // The allotment has exactly four places: a fifth number is dropped, and a short list is filled
    // up with zeros.
    EXPECT_THAT(first->PotencyAllot, ElementsAre(3, 3, 2, 2));
    EXPECT_THAT(PetsSetting::GetDicPetBaseDataById(2)->PotencyAllot, ElementsAre(4, 4, 0, 0));
    // A 1 in the Hide column makes the pet show in the handbook, and an empty cell keeps it out.
    EXPECT_EQ(std::tuple(first->handBookShow, PetsSetting::GetDicPetBaseDataById(2)->handBookShow),
              std::tuple(true, false));
    // These columns are absent from the table, so the values are the defaults.
    EXPECT_EQ(std::tuple(first->npcID, first->sophisticationCount, first->nBookRank), std::tuple(-1, 1, 0));

    tables.LoadPetGiveMaster("", Table({"Level|Namegroup|Magic1Name|Magic1Value1|Magic2Name|Magic2Value1|FightPower",
                                        "notes", "1|7|adddefense_v|6|lifemax_v|9|3"}));
    // Pet 1 reaches the row through its name group 7. The same attribute is merged, 4 + 6 = 10,
    // and life stays apart at 9; with the flag true, the pet's own 4 is left out.
    const List<MagicAttrib> total = PetsSetting::GetTotalMagic(1, 1, false);
    ASSERT_EQ(total.Count(), 2);
    EXPECT_EQ(std::tuple(total[0].value[0], total[1].value[0]), std::tuple(10, 9));
    EXPECT_EQ(PetsSetting::GetTotalMagic(1, 1, true)[0].value[0], 6);

    tables.LoadFightPetDefine("", Table({"BasicLife|SkillLockItemCost", "100|1", "200|1,2"}));
    // The later row replaces the earlier one, so 200 holds.
    EXPECT_EQ(PetsSetting::GetFightPetDefine()->BasicLife, 200);
    EXPECT_THROW(tables.LoadFightPetDefine("", Table({"BasicLife|SkillLockItemCost", "100|"})), Error);

    tables.LoadLevelInfo("", Table({"Level|NeedExp", "1|100", "2|5000000000"}));
    // The need is kept in 64 bits, as 5000000000 doesn't fit in 32. A level without a row needs 1.
    EXPECT_EQ(std::tuple(PetsSetting::GetPetNeedExpByLevel(2), PetsSetting::GetPetNeedExpByLevel(9)),
              std::tuple(int64_t{5000000000}, int64_t{1}));
    EXPECT_EQ(std::tuple(PetsSetting::GetPetNextLevel(1), PetsSetting::GetPetNextLevel(3)), std::tuple(2, -1));

    tables.LoadPetDelete("", Table({"Colour|Level|ReturnItem", "notes", "green|1|1,2,3,4,5;;6,7,8,9,2"}));
    // The empty piece between the two semicolons is skipped and makes no item.
    EXPECT_EQ(PetsSetting::GetPetDelete("green", 1)->itemList.Count(), 2);
    EXPECT_FALSE(PetsSetting::GetPetDelete("Green", 1));

    // A refinement item without its four numbers stops the table.
    EXPECT_THROW(tables.LoadFightPetSetting("", Table({head, "notes", "4|d|1,2|1|1|1|1|"})), Error);
}

TEST(PetTables, ItemAndSkillListsFilterAndSort) {
    PetsSetting::SetInstance(New<PetsSetting>());
    PetsSetting& tables = PetsSetting::Instance();
    tables.LoadPetItemCountInfo("", Table({"CountGroup|ItemType|RaceNeed", "1|2|0", "2|2|5", "3|2|6", "4|0|0"}));
    const auto groups = [](const List<Ref<PetsSetting::PetItemInfo>>& items) {
        std::vector<int32_t> numbers;
        for (const Ref<PetsSetting::PetItemInfo>& item : items) numbers.push_back(item->CountGroup);
        return numbers;
    };
    // A race need of 0 suits any race, so group 1 is listed along with group 2, while group 3 asks
    // for race 6.
    EXPECT_THAT(groups(PetsSetting::GetPetItemInfoListByType(2, 5)), ElementsAre(1, 2));
    EXPECT_THAT(groups(PetsSetting::GetPetItemInfoListByType(0)), ElementsAre(4));

    tables.LoadSkill("", Table({"SkillID|RankValue|Learnable|HighLevel|MutexID", "1|1|1|0|", "2|5|1|1|1,3", "3|5|1|-1|",
                                "4|3|2|0|"}));
    const auto ids = [](const Dictionary<int32_t, Ref<PetsSetting::PetSkillSet>>& skills) {
        const List<int32_t> keys = skills.Keys();
        return std::vector<int32_t>(keys.begin(), keys.end());
    };
    // Higher rank values come first, and skills 2 and 3, equal at 5, stand in id order. The check
    // relies on Keys() keeping the sorted order.
    EXPECT_THAT(ids(PetsSetting::GetSortSkillSetDic(PetsSetting::GetAllSkillSet())), ElementsAre(2, 3, 4, 1));
    // Skill 4 is in neither list, being marked 2 in Learnable. A HighLevel of -1 counts as low, as
    // 0 does.
    EXPECT_THAT(ids(PetsSetting::GetLowLevelSkillSet()), ElementsAre(1, 3));
    EXPECT_THAT(ids(PetsSetting::GetHighLevelSkillSet()), ElementsAre(2));
    EXPECT_THAT(PetsSetting::GetPetSkillSetData(2)->mutextId, ElementsAre(1, 3));
    // An empty cell is a list without entries, but a trailing comma leaves an empty piece that is
    // not a number and stops the table.
    EXPECT_THROW(tables.LoadSkill("", Table({"SkillID|MutexID", "1|1,"})), Error);
}

}  // namespace
