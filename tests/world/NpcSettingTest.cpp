/*
 * Checks how table text becomes template values and how a template is then made for a given series
 * and level. The NpcSetting tests parse short tab-separated tables into local objects, so nothing
 * read in one reaches another. The NpcTemplates tests ask the shared npcs registry instead, where
 * equal requests must return the same object and different ones must not disturb each other.
 */
#include "support/game/WorldTest.h"

using testing::ElementsAre;

namespace {

TEST(NpcSetting, ReadsTemplatesByTheRuleOfEachColumn) {
    LogCapture log;
    NpcSetting tables;
    tables.LoadNpcData(
        AsBytes("Id\tIdle\tHide\tIsCollection\tPickEff\tRunSpeed\n"
                "0\n65536\n"
                "65535\t2\t-1\t-1\tbundle,asset,more\t\n"
                "3\t1\t1\t0\t\t7\n"));
    // Only ids from 1 to 65535 are kept. 65536 is reported just like 0, and unlike a repeated id
    // neither of them stops the reading.
    EXPECT_THAT(log.Take(), ElementsAre("NpcTemplateId <=0", "NpcTemplateId <=0"));

    const NpcTemplate& odd = *tables.LoadNpcTemplateData(65535);
    // Each flag has its own rule: Idle does not accept 2 and Hide does not accept -1, but
    // IsCollection takes -1 as true.
    EXPECT_EQ(std::tie(odd.bPlayIdleState, odd.bIsHide, odd.bIsCollection), std::tuple(false, false, true));
    // The effect is split at its commas into bundle and asset, and a third piece is ignored.
    EXPECT_EQ(std::tie(odd.szPickEffAbName, odd.szPickEffResName), std::tuple("bundle", "asset"));
    // An empty cell and a column that is absent both leave the default in place.
    EXPECT_EQ(std::tie(odd.nRunSpeed, odd.nWalkSpeed, odd.nDeathFrame), std::tuple(10, 5, 18));
    const NpcTemplate& plain = *tables.LoadNpcTemplateData(3);
    EXPECT_EQ(std::tie(plain.bPlayIdleState, plain.bIsHide, plain.bIsCollection, plain.nRunSpeed),
              std::tuple(true, true, false, 7));
}

TEST(NpcSetting, ARepeatedIdOrHalfAnEffectEndsTheTable) {
    for (const std::string badRow : {"1\t", "2\tbundle"}) {
        NpcSetting tables;
        EXPECT_THROW(tables.LoadNpcData(AsBytes("Id\tPickEff\n1\t\n" + badRow + "\n3\t\n")), Error);
        // The row before the bad one stays and id 3 behind it is never reached, so a caller that
        // catches the error holds a partly filled table.
        EXPECT_EQ(tables.npcTemplates.Keys(), List<uint32_t>{1});
    }
}

TEST(NpcSetting, ALaterModelOrEliteRowReplacesAnEarlierOne) {
    NpcSetting tables;
    tables.LoadResTypeInfo(AsBytes("NpcResType\tResName\tSubActionName4\ncart\told\t\ncart\tnew\tsit\n"));
    const NpcSetting::NpcResTypeInfo& cart = *tables.GetNpcResTypeInfo("cart");
    // SubActionName4 lands at index 3, as the columns count from 1. The camera position is a
    // default, since the table has no column for it.
    EXPECT_EQ(std::tie(cart.resName, cart.subActionName[3], cart.camPos),
              std::tuple("new", "sit", Vector3(0, 2, 7.3f)));

    tables.LoadNpcGoldTemplate(AsBytes("Id\tRunSpeed\tColor\n0\t1\t\n2\t5\tgreen\n2\t6\tred2\n"));
    EXPECT_FALSE(tables.GetNpcGoldTemplateInfo(0));
    const NpcGoldTemplateInfo& elite = *tables.GetNpcGoldTemplateInfo(2);
    EXPECT_EQ(std::tie(elite.mRunSpeed, elite.mColor, elite.mDefense, elite.mExp),
              std::tuple(6, PropQuality::Red2, 1, 0));
}

class NpcTemplates : public WorldTest {
protected:
    static constexpr auto kFire = SERIES_TYPE::series_fire;
    static constexpr uint32_t kBoar = 101;
};

TEST_F(NpcTemplates, EachLevelIsACachedCopyWithTheScriptsValues) {
    const Ref<NpcTemplate> boar = npcs.GetNpcTemplate(kBoar, kFire, 10);
    EXPECT_EQ(std::tie(boar->nLifeMax, boar->nDefend, boar->nAttackRating, boar->eSeries),
              std::tuple(300, 25, 70, kFire));
    EXPECT_THAT(boar->sPhysicDamage.value, ElementsAre(24, 0, 38));
    EXPECT_EQ(npcs.GetNpcTemplate(kBoar, kFire, 10), boar);
    // At level 0 the series makes no difference: both requests yield one shared object, whose life
    // is 0.
    EXPECT_EQ(npcs.GetNpcTemplate(kBoar, kFire, 0), npcs.GetNpcTemplate(kBoar, SERIES_TYPE::series_wood, 0));
    EXPECT_EQ(npcs.GetNpcTemplate(kBoar, kFire, 0)->nLifeMax, 0);
    EXPECT_EQ(npcs.npcSetting->baseAttrib.deadFrameForFake, 36);

    EXPECT_FALSE(npcs.GetNpcTemplate(999, kFire, 1));
    EXPECT_FALSE(npcs.GetNpcTemplate(kBoar, SERIES_TYPE{6}, 1));
    // Cut to sixteen bits, 65546 would become 10 and hit the copy cached above, so the level has
    // to be checked before it is narrowed.
    EXPECT_FALSE(npcs.GetNpcTemplate(kBoar, kFire, 65536 + 10));
}

TEST_F(NpcTemplates, OtherParametersMakeACopyOfTheirOwn) {
    const Ref<NpcTemplate> strong = npcs.GetSpTemplate(kBoar, kFire, 10, "", "", "strong");
    EXPECT_EQ(strong->nLifeMax, 600);
    EXPECT_EQ(npcs.GetSpTemplate(kBoar, kFire, 10, "", "", "strong"), strong);
    // The parameter doubled the life of its own copy to 600; the plain level 10 template must
    // still say 300.
    EXPECT_EQ(npcs.GetNpcTemplate(kBoar, kFire, 10)->nLifeMax, 300);
    EXPECT_FALSE(npcs.GetSpTemplate(kBoar, kFire, 10, "", "", ""));
    EXPECT_FALSE(npcs.GetSpTemplate(999, kFire, 10, "", "", "strong"));
}

}  // namespace
