/*
 * Follows skill data from its sources to the objects the game asks for: table rows, settings, Lua
 * scripts and enchantments. A row gives the original template, a script refines a copy of it for
 * each level, and enchantments produce further variants for the character who has them. The tests
 * load small samples, query the shared `skills` manager and compare the log as well, since bad
 * input is mostly reported and skipped instead of thrown. log.Take() is called after the step that
 * should complain, and its exact list also proves that nothing else did.
 */
#include "combat/skills/enchantments/SkillEnhantManager.h"
#include "support/game/SkillTest.h"

using enum MAGIC_ATTRIB;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using SkillTables = SkillTest;
using Texts = std::vector<std::string>;

// One text per attribute, in list order: the number of its type, a colon and its values.
Texts Describe(const List<MagicAttrib>& attributes) {
    Texts texts;
    for (const MagicAttrib& each : attributes)
        texts.push_back(Format("{0}:{1}", Underlying(each.attribType), Text::Join(each.value, ",")));
    return texts;
}

}  // namespace

TEST_F(SkillTables, RowsHaveDefaultsAndOnlyTheLevelsThatTheyAllow) {
    // The second row for 7 wins over the first. 65536 is refused with the same message as 0; its
    // low sixteen bits are all 0.
    DefineSkills({"SkillId=7 SkillName=old", "SkillId=0", "SkillId=65536", "SkillId=7 SkillName=new SkillType=2",
                  "SkillId=5001"});
    EXPECT_THAT(log.Take(), ElementsAre("nFightSkillTemplateId <=0", "nFightSkillTemplateId <=0"));

    const Ref<FightSkill> skill = skills.GetSkill(7, 5);
    // Asking twice gives the same object, while each level has a template of its own.
    EXPECT_EQ(skill, skills.GetSkill(7, 5));
    EXPECT_NE(skills.GetSkillLevelTemplate(7, 4), skills.GetSkillLevelTemplate(7, 5));
    EXPECT_EQ(skill->GetFightSkillName(), "new");
    EXPECT_EQ(skill->GetActionName(), "att01");
    EXPECT_EQ(skill->GetAuraTime(), -1);
    EXPECT_EQ(skill->GetCommonCooldownTime(), 1);
    EXPECT_TRUE(skill->IsTargetOnly());

    // Without a column for it, a skill has five levels here, so 6 is refused. Row 5001 was loaded
    // without complaint and still gives no skill. None of these requests is logged, as the single
    // message at the end shows.
    for (const auto& [id, level] : {std::pair{7, 0}, {7, 6}, {7, 65}, {0, 1}, {5001, 1}, {65536, 1}})
        EXPECT_FALSE(skills.GetSkill(id, level)) << id << " " << level;
    for (const auto& [id, level] : {std::pair{-1, 1}, {5001, 1}, {7, 65}, {7, -1}})
        EXPECT_FALSE(skills.GetSkillMagic(id, level)) << id << " " << level;
    EXPECT_EQ(skills.GetSkillName(8, 1), "");
    EXPECT_THAT(log.Take(), ElementsAre("!IsContainTemplateId(8)"));
}

TEST_F(SkillTables, SettingsNameStylesRelationsAndProtectedMaps) {
    // List entries are split at commas but not trimmed: " field" keeps its blank, so the map type
    // "field" is not found. In the relation, terms with a plus, with a minus and with neither fill
    // three separate masks, one bit each here.
    skills.InitFightSkillSetting(
        AsBytes("[Mix]\nProtectMapType=city, field,,\n[RelationSet]\nFoe=+enemy,-dead,npc\n"
                "[SkillStyleDef]\n33=wide\n31=sign\n[SkillStyle]\nAoeSkill=wide,sign\n"));
    DefineSkills({"SkillId=1 SkillStyle=odd,wide Relation=Foe", "SkillId=2 SkillStyle=sign Relation=None"});
    // Style 33 comes out as 2, the same bit as style 1 would have, and the undefined "odd" adds
    // nothing.
    EXPECT_EQ(skills.GetSkill(1, 1)->GetSkillStyle(), 2);
    EXPECT_TRUE(skills.GetSkill(1, 1)->IsAoeSkill());
    // Style 31 is the sign bit of a 32-bit number. A skill with that bit alone does not count as
    // an area skill, although AoeSkill lists its style.
    EXPECT_FALSE(skills.GetSkill(2, 1)->IsAoeSkill());
    EXPECT_EQ(skills.GetSkill(1, 1)->GetTargetRelation(), (KNPC_RELATION_SET{1 << 15, 1 << 2, 1 << 7}));
    EXPECT_EQ(skills.GetSkill(2, 1)->GetTargetRelation(), KNPC_RELATION_SET{});
    EXPECT_TRUE(skills.ContainsProtectMapType("city"));
    EXPECT_FALSE(skills.ContainsProtectMapType("field"));
    // The sample leaves this setting out, so the default is seen.
    EXPECT_EQ(skills.freshPlayerProtectLevel(), 49);
    EXPECT_THROW(skills.InitFightSkillSetting(AsBytes("[Mix]\nHitPercentMin=some\n")), FormatError);
}

TEST_F(SkillTables, DescriptionsFillInTheLevelsBetweenThoseListed) {
    FightSkillTemplate::LevelValues values;
    // Each group in braces holds pairs of level and value and becomes a numbered placeholder. From
    // 10 at level 1 to 50 at level 5 is 10 a level, so level 4, at index 3 from the first, has 40
    // only if counting starts at 1, as the next checks do.
    EXPECT_EQ(FightSkillSetting::stringToValue("deals {1,10;5,50} for {3,7;odd;3,8;4,x}s", values),
              "deals {0} for {1}s");
    EXPECT_EQ(values[0].Count(), 5);
    EXPECT_EQ(values[0][4], 40);
    // The entry without a comma is passed over in silence. The repeated level 3 is logged and its
    // first value, 7, stays; the value that is no number is logged and becomes 0.
    EXPECT_EQ(values[1].Values(), (List<float>{7, 0}));
    EXPECT_THAT(log.Take(), ElementsAre(">>>>>3,8>>>7", HasSubstr("}s  4,x")));
}

TEST_F(SkillTables, ScriptsRefineEachLevelAndTheirAttributesAreSorted) {
    DefineSkills({"SkillId=1 CostValue=5 AttackRadius=9"});
    // The functions are defined on the common FightSkill table, so they answer for any skill. Of
    // the six attributes, the unknown name is dropped silently and the third, with two values
    // instead of three, is dropped with a message.
    RunScript(R"(
        function FightSkill:GetLevelData(_, level)
            return {{szName = "skill_cost_v", szData = level * 10 .. ",0,0"}, {szName = "unknown", szData = "1,1,1"},
                    {szName = "lifemax_v", szData = "1,2"}, {szName = "state_stun_attack", szData = "30,5,0"},
                    {szName = "lifemax_v", szData = "4,5,6"}, {szName = "missile_speed_v", szData = "7,0,0"}}
        end
        function FightSkill:GetConflictingSkillList() return {3, "4"} end
        function FightSkill:GetStateGroupReplaceType() return 8 end)");
    const Ref<FightSkillTemplate> refined = skills.GetSkillLevelTemplate(1, 3);
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("Skill 1, level 3, attribute 3")));
    // At level 3 the script's 3 * 10 replaces the row's cost of 5, in the refined copy alone. The
    // radius, of which the script says nothing, comes through from the row.
    EXPECT_EQ(refined->cost, 30);
    EXPECT_EQ(refined->m_nAttackRadius, 9);
    EXPECT_EQ(skills.GetOriginalTemplate(1)->cost, 5);
    // A script may give ids as numbers or as texts.
    EXPECT_EQ(refined->m_vecConflictingState, (List<int32_t>{3, 4}));
    // The 8 that the script returns is not accepted as a type of replacement.
    EXPECT_EQ(refined->m_eStateGroupReplaceType, KE_STATE_REPLACETYPE::emKEREPLACETYPE_NONE);

    const Ref<FightSkillMagic> magic = skills.GetSkillMagic(1, 3);
    EXPECT_EQ(Describe(magic->GetStateDamageMagic()), Texts{"1052:30,5,0"});
    EXPECT_EQ(Describe(magic->GetStateMagic()), Texts{"85:4,5,6"});
    EXPECT_EQ(Describe(magic->GetMissileMagic()), Texts{"1538:7,0,0"});
    // The complete list is sorted by purpose and not in the script's order. The stun attribute
    // appears under two types with the same values, 553 and 1052, of which the second is the one
    // among the state damage.
    EXPECT_THAT(Describe(magic->GetSkillAllMagic()),
                ElementsAre("1281:30,0,0", "553:30,5,0", "1052:30,5,0", "85:4,5,6", "1538:7,0,0"));
}

TEST_F(SkillTables, MissilesWaitByTheirStyle) {
    // With a wait of 4 and data of 3: style 0 waits 4 for all, style 1 waits 4 + 3, and style 2
    // adds 3 more for each missile. Style 5 goes outwards from the middle one, so number 0 of five
    // waits 4 + 2 * 3 = 10. Style 7 ignores the wait.
    const std::pair<int32_t, const char*> cases[] = {
        {0, "4 4 4 4 4"}, {1, "7 7 7 7 7"}, {2, "4 7 10 13 16"}, {5, "10 7 4 7 10"}, {7, "0 0 0 0 0"}};
    for (const auto& [style, expected] : cases) {
        DefineSkills(
            {Format("SkillId={0} MslsGenerate={1} WaitTime=4 MslsGenerateData=3 ChildSkillNum=5", style + 1, style)});
        List<int32_t> waits;
        for (int32_t number = 0; number < 5; ++number)
            waits.Add(skills.GetSkill(style + 1, 1)->GetMissileGenerateTime(number, 0));
        EXPECT_EQ(Text::Join(waits, " "), expected);
    }
}

TEST_F(SkillTables, EachSetOfEnchantmentsGivesItsOwnSkill) {
    Learn(201);
    // Both characters use the same skill at the same level, so a variant stored without regard to
    // its enchantments would show up in the other's numbers.
    const Ref<Npc> other = world->AddPlayer(8, kSquare);
    me->ApplyMagicAttrib({magic_addenchant, 1, 2, 0});
    other->ApplyMagicAttrib({magic_addenchant, 2, 5, 0});

    EXPECT_EQ(own().GetFightSkill(201)->GetChildSkillNum(), 3);
    EXPECT_EQ(own().GetFightSkill(201)->GetDelayPerCast(false), 72);
    // The variant is made once and then reused, while after the removal the plain skill itself is
    // returned, not an equal copy.
    EXPECT_EQ(own().GetFightSkill(201), own().GetFightSkill(201));
    EXPECT_EQ(other->skillList->GetFightSkill(201, 1)->GetChildSkillNum(), 1);
    EXPECT_EQ(other->skillList->GetFightSkill(201, 1)->GetDelayPerCast(false), 36);

    me->RemoveMagicAttrib({magic_addenchant, 1, 2, 0});
    EXPECT_EQ(own().GetFightSkill(201), skills.GetSkill(201, 1));
    EXPECT_FALSE(SkillEnhantManager::Instance().GetEnhant(1001, 1));
    EXPECT_FALSE(SkillEnhantManager::Instance().GetEnhant(9, 1));
    // The missing 1001 gives null silently; 9 is the one that is logged.
    EXPECT_THAT(log.Take(), ElementsAre("pls check skillenchant.txt ID:9"));
}

TEST_F(SkillTables, EnchantmentsAddMultiplyAndSet) {
    DefineSkills({"SkillId=1"});
    // Operation 1 adds, 2 adds a percentage and 3 sets; the number may also be given as text.
    // Enchantment 1 is the one asked for as "TwinSwords", and the other answers by level, its
    // second level naming the same attribute twice to provoke the message.
    RunScript(R"(
        function FightSkill:GetLevelData() return {{szName = "lifemax_v", szData = "100,7,0"}} end
        function SkillEnchant:GetSkillList() return {"1"} end
        function SkillEnchant:GetMagicList(_, className, level)
            if className == "TwinSwords" then return {{MagicType = "lifemax_v", Value1Op = "1", Value1Value = 10}} end
            return ({{{MagicType = "lifemax_v", Value1Op = 2, Value1Value = 50}},
                     {{MagicType = "lifemax_v", Value2Op = 3, Value2Value = 9}, {MagicType = "lifemax_v"}}})[level]
        end)");
    const auto stateWith = [&](const Dictionary<int32_t, int32_t>& enchantments) {
        // Enchantments of the previous call would otherwise stay and add to the new ones.
        own().npcEnhant->ResetAll();
        for (const auto& [id, level] : enchantments) own().npcEnhant->AddEnhant(id, level);
        return Describe(own().GetFightSkill(1, 1)->GetStateMagic());
    };
    // The percentage is taken of the original value and not of the sum: 100 + 10 + 50 = 160, where
    // 50% on top of 110 would give 165.
    EXPECT_THAT(stateWith({{1, 1}, {2, 1}}), ElementsAre("85:100,7,0", "85:160,7,0"));
    EXPECT_THAT(stateWith({{2, 1}}), ElementsAre("85:100,7,0", "85:150,7,0"));
    EXPECT_THAT(stateWith({{2, 2}}), ElementsAre("85:100,9,0", "85:100,9,0"));
    EXPECT_THAT(stateWith({}), ElementsAre("85:100,7,0"));
    EXPECT_THAT(log.Take(), ElementsAre("have same magictype in one skillitem"));
}

TEST_F(SkillTables, SlotsAreOrderedByWeightAndRefundsAreSummed) {
    skills.OnLoadConfig("skillorder",
                        AsBytes(TableOf({"profession=3 locationvalue1=5 locationvalue2=1 locationvalue3=1 "
                                         "locationvalue4=9 locationvalue7=3"})));
    // Slots come in ascending order of weight. Slots 5 and 6 have none and count as 0, so they
    // lead; 2 and 3 tie at 1 and keep their order.
    EXPECT_EQ(skills.SkillOrder[3], (List<int32_t>{5, 6, 2, 3, 7, 1, 4}));

    skills.OnLoadConfig("SkillGrowCost", AsBytes(TableOf({"SkillID=201 ReturnItem=1,2,3,4,2 ReturnMoney=1,100",
                                                          "SkillID=202 ReturnItem=1,2,3,4,3 ReturnMoney=1,50",
                                                          "SkillID=203 ReturnItem=5,5,5,5,5"},
                                                         "Level=2")));
    Learn(201);
    // The rows are for level 2, so a skill at level 1 has nothing to give back, which is expressed
    // as {3, 0}.
    EXPECT_EQ(skills.GetSkillGrowCostRetruns()->ReturnMoney, (List<int32_t>{3, 0}));
    for (const int32_t id : {201, 202, 203, 204}) Learn(id, 2);
    const Ref<SkillGrowCost> refund = skills.GetSkillGrowCostRetruns();
    // Money of the same kind is summed, 100 + 50, and so is the same item, 2 + 3 = 5. Skill 204
    // has no row; it is logged and the rest is still returned.
    EXPECT_EQ(refund->ReturnMoney, (List<int32_t>{1, 150}));
    EXPECT_EQ(refund->ReturnItems, (List<CommonMaterialData>{{1, 2, 3, 4, 5}}));
    EXPECT_THAT(log.Take(), ElementsAre("Error Not Find SkillGrowCost skillid:204,lv:2"));
}
