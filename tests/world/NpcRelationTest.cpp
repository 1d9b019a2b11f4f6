/*
 * Pins down how two entities are judged friend or foe, from the text of a relation set up to the
 * yes or no of IsEnemy. The first tests parse strings and feed broken tables to the CampManager
 * singleton. The NpcRelations fixture then puts two players and a boar on a map and asks again
 * after changing a few fields. Within a test the later expectations build on the fields set before
 * them, so the order of its lines matters.
 */
#include "world/npc/NpcRelation.h"

#include "activities/CampManager.h"
#include "support/game/WorldTest.h"

using testing::ElementsAre;

namespace {

using Between = CampRelation::CampRelatonType;
using Relation = CharacterRelation::RelationType;

TEST(NpcRelationSets, AreReadFromSignedNames) {
    LogCapture log;
    // The masks come in the order all, any, none: a plus fills the first, a bare name the second
    // and a minus the third. Here player gives 0x10, camp and white together 0x600, and dead 0x80.
    // The gap between two commas is skipped without a log entry.
    EXPECT_EQ(NpcRelation::ParseRelationSet("+player,,-dead,camp,white"), (KNPC_RELATION_SET{0x10, 0x600, 0x80}));
    // Names are matched whole, so the trailing space makes "npc " unknown. Asking for enemy while
    // barring it is logged as well, yet both masks keep the bit.
    EXPECT_EQ(NpcRelation::ParseRelationSet("-,npc ,+enemy,-enemy"), (KNPC_RELATION_SET{0x8000, 0, 0x8000}));
    EXPECT_THAT(log.Take(), ElementsAre("[ERR]no relation define --> %s-", "[ERR]no relation define --> %snpc ",
                                        "Relation Redundancies"));
    KNPC_RELATION_SET set;
    EXPECT_FALSE(NpcRelation::ParseRelationSet("", set));
}

TEST(NpcRelationSets, AreMadeFromTheOlderFlags) {
    const std::pair<int32_t, std::string_view> cases[] = {
        {31, ""},
        {13, "npc,player,-self"},
        {0, "-obj,-hide,-dead"},
        {2, "self,-obj,-hide,-dead"},
        {4, "camp,white,-obj,-partner,-hide,-dead,-enemy"},
        {12, "camp,white,enemy,-obj,-partner,-hide,-dead"},
        {16, "-hide,-dead"},
        {40, "+player,enemy,-obj,-hide,-dead"},
        {200, "enemy,-obj"},
    };
    // The value 8 is what lets enemies in: 4 gives a set that bars them, while 12, which is 4 + 8,
    // names enemy beside camp and white.
    for (const auto& [flags, text] : cases)
        EXPECT_EQ(NpcRelation::ConvertOldRelation(NPC_RELATION{flags}), NpcRelation::ParseRelationSet(text)) << flags;
}

TEST(CampTables, ABadRowEndsItsTable) {
    LogCapture log;
    const std::string_view cases[][3] = {
        {"camp", "CampId\tCampType\n\tNormal\n", "Invald camp Id!"},
        {"camp", "CampId\tCampType\n1\tNormal\n1\tNormal\n2\tNormal\n", "Dumplicate camp Id!"},
        {"camp", "CampId\tCampType\n3\tUnknown\n", "Invailid camp Type!"},
        {"CampRelation", "CampType\nnormal\n", "Invalid camp type."},
        {"CampRelation", "CampType\tSystem\nNormal\tCount\n", "Invalid camp relation."},
        {"SelfNpcRelation", "NpcKind\nLingShou\n", "Invalid self npc kind."},
        {"AlliedNpcRelation", "NpcKind\tNormal\nPet\tUnknown\n", "Invalid character relatiion."},
        {"HostilePlayerRelation", "FightModeType\nCount\n", "Invalid self fightmodeType."},
    };
    for (const auto& [name, text, error] : cases) {
        CampManager::Instance().OnLoadConfig(name, AsBytes(text));
        EXPECT_THAT(log.Take(), ElementsAre(error));
    }
    // Camp 1 was read before its duplicate and stays; camp 2 stood behind the bad row and was
    // never reached. The third camp table did not empty the list either.
    EXPECT_EQ(CampManager::Instance().GetNormalCampList(), List<int32_t>{1});
}

class NpcRelations : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        me = world->AddOwnPlayer();
        other = world->AddPlayer(8, kSquare);
        boar = world->Add(9, Breed::Boar, kSquare);
        // Both sides need a usable fight mode, because a target whose mode is Unknown gives an
        // Unknown relation even within one family.
        me->fightModeType = other->fightModeType = FightModeType::Butcher;
    }

    Relation RelationTo(const Ref<Npc>& target) const { return camps.DetermineCharacterRelation(me, target); }

    CampManager& camps = CampManager::Instance();
    Ref<Npc> me, other, boar;
};

TEST_F(NpcRelations, CampsGoByTheirTypesUnlessAllied) {
    EXPECT_EQ(camps.DetermineCampRelation(me, other), Between::Self);
    other->currentCamp = 2;
    EXPECT_EQ(camps.DetermineCampRelation(me, other), Between::Hostile);
    me->curAllianceCamp = 2;
    EXPECT_EQ(camps.DetermineCampRelation(me, other), Between::Allied);
    // An alliance works one way. The first player's allied camp 2 matches the other's camp, but
    // the other has named no ally, so from its side the two stay hostile.
    EXPECT_EQ(camps.DetermineCampRelation(other, me), Between::Hostile);
    other->currentCamp = 99;
    EXPECT_EQ(RelationTo(other), Relation::Unknown);
    EXPECT_EQ(camps.mDicCampName[2], "赤霞");

    boar->kind = NpcKind::LingShou;
    EXPECT_EQ(RelationTo(boar), Relation::Neutral);
    // A kind outside the handled ones gives Unknown instead of falling back to a default relation.
    boar->kind = NpcKind{200};
    EXPECT_EQ(RelationTo(boar), Relation::Unknown);
}

TEST_F(NpcRelations, TeamsAndFightingFamiliesComeBeforeTheTables) {
    EXPECT_EQ(RelationTo(other), Relation::Hostile);
    me->teamId = other->teamId = 4;
    EXPECT_EQ(RelationTo(other), Relation::Friendly);
    // Clearing one side is enough to end the team, since 0 and 4 no longer match; the family cases
    // below depend on that.
    me->teamId = 0;

    me->fightModeType = other->fightModeType = FightModeType::Tong;
    EXPECT_EQ(RelationTo(other), Relation::Hostile);
    me->FamilyId = other->FamilyId = 3;
    EXPECT_EQ(RelationTo(other), Relation::Friendly);
    other->fightModeType = FightModeType::Unknown;
    EXPECT_EQ(RelationTo(other), Relation::Unknown);
}

TEST_F(NpcRelations, APetStandsAsItsOwnerDoes) {
    boar->kind = NpcKind::Pet;
    for (const auto& [owner, relation] :
         {std::pair{7, Relation::Friendly}, {8, Relation::Hostile}, {55, Relation::Unknown}}) {
        // Id 8 is the other player from SetUp, so the pet takes over its hostility. Nobody here
        // has id 55, and a pet without a reachable owner is Unknown.
        boar->ownerId = owner;
        EXPECT_EQ(RelationTo(boar), relation) << owner;
    }
}

TEST_F(NpcRelations, TheGuardedThePeacefulAndTheDeadFightNobody) {
    EXPECT_FALSE(NpcRelation::IsEnemy(me, nullptr));
    EXPECT_FALSE(NpcRelation::IsEnemy(me, me));
    // The first value is the player looking at the boar, the second the boar looking at the
    // player; the answers may differ.
    const auto hostility = [&] { return std::pair(NpcRelation::IsEnemy(me, boar), NpcRelation::IsEnemy(boar, me)); };
    EXPECT_EQ(hostility(), std::pair(true, true));
    me->defenseState = 1;
    EXPECT_EQ(hostility(), std::pair(true, false));
    me->defenseState = me->fightMode = 0;
    EXPECT_EQ(hostility(), std::pair(false, false));
    me->fightMode = 1;
    boar->SetDoing(NPC_DOING::do_death);
    // Death counts for the one who asks: the dead boar has no enemies, yet it is still an enemy to
    // the player.
    EXPECT_EQ(hostility(), std::pair(true, false));
}

TEST_F(NpcRelations, ASetNeedsAllOfOneMaskAnyOfTheNextAndNoneOfTheLast) {
    const std::pair<std::string_view, bool> cases[] = {{"", true},
                                                       {"player,npc", true},
                                                       {"player,obj", false},
                                                       {"+npc,+enemy,+team", true},
                                                       {"+npc,+camp", false},
                                                       {"npc,-enemy", false},
                                                       {"-dead,-self", true}};
    // The boar is no player, yet "player,npc" passes because one bare name is enough. "+npc,+camp"
    // fails because each plus must hold and camp does not.
    for (const auto& [text, passes] : cases)
        EXPECT_EQ(NpcRelation::CheckRelationSet(me, boar, NpcRelation::ParseRelationSet(text)), passes) << text;
}

}  // namespace
