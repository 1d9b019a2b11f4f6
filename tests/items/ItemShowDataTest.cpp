/*
 * Feeds small text tables to ItemSetting and reads the rows back by id or by item index. The
 * table's name selects the loader, and the loaders differ in two ways that matter here: whether
 * the row below the header is data or a description to skip, and whether a gap in numbered columns
 * ends the reading or leaves an empty slot. Load and lookup share static state, so a lookup has to
 * follow its Load.
 */
#include <gmock/gmock.h>

#include "items/ItemTestTables.h"
#include "items/tables/ItemSetting.h"

namespace {

using enum MAGIC_ATTRIB;

void Load(std::string_view name, std::string_view text) { ItemSetting::OnLoadConfig(name, TableOf(text)); }

// Row 2 stands where this table has its description and is skipped although its id could be read.
// Slots follow the column number: "7,2" in ShowSkill1 puts skill 7, level 2 in slot 0, and "9,4,1"
// in ShowSkill3 fills slot 2, its third number unused.
TEST(ItemShowData, AShowRowKeepsAllEightAttributesAndItsSkills) {
    Load("itemshow",
         "ShowID|Neednum|ShowBattlePoint|ABName|ShowSkill1|ShowSkill3|Magic3Name|Magic3Value1|Magic3Value3\n"
         "2|described|in|row|2||||\n"
         "1|3|120|ui_show|7,2|9,4,1|lifemax_v|50|6\n");
    EXPECT_FALSE(ItemSetting::GetOtherItemShowData(2));
    const Ref<OtherItemShowData> show = ItemSetting::GetOtherItemShowData(1);
    ASSERT_TRUE(show);
    EXPECT_EQ(show->NeedCount, 3);
    EXPECT_EQ(show->ShowBattlePoint, 120);
    EXPECT_EQ(show->AbName, "ui_show");
    EXPECT_THAT(show->nSkillId, testing::ElementsAre(7, 0, 9, 0, 0, 0));
    EXPECT_THAT(show->nSkillLevel, testing::ElementsAre(2, 0, 4, 0, 0, 0));
    // A gap keeps its place here: Magic3 lands at index 2 with nothing before it, and the missing
    // Magic3Value2 column reads as 0.
    ASSERT_EQ(show->sMagicAttrib.Count(), 8);
    EXPECT_EQ(show->sMagicAttrib[2], MagicAttrib(magic_lifemax_v, 50, 0, 6));
    EXPECT_EQ(show->sMagicAttrib[2].value[0], 50);
    EXPECT_EQ(show->sMagicAttrib[0].attribType, magic_invalid);
    EXPECT_EQ(show->sMagicAttrib[7].attribType, magic_invalid);
}

// Rows are stored as they are read, so the exception leaves row 5 in place, while the bad row 6
// and the row 8 after it never arrive.
TEST(ItemShowData, ASkillCellWithoutALevelEndsTheTable) {
    for (const std::string_view cell : {"7", "7,x"}) {
        EXPECT_ANY_THROW(Load("itemshow", Format("ShowID|ShowSkill2\n-|-\n5|1,1\n6|{0}\n8|1,1\n", cell)));
        EXPECT_TRUE(ItemSetting::GetOtherItemShowData(5)) << cell;
        EXPECT_FALSE(ItemSetting::GetOtherItemShowData(6)) << cell;
        EXPECT_FALSE(ItemSetting::GetOtherItemShowData(8)) << cell;
    }
}

TEST(ItemShowData, WrapAndAngerRowsReadTheirOwnFirstRows) {
    // This table has no description row, so row 4 right below the header counts. CameraP gives two
    // numbers and z becomes 0; GroupItem splits at ";" into items and at "," into their parts.
    Load("warpitemshow",
         "ShowID|WarpTypeID|fieldofview|CameraP|CameraR|WarpID|GroupItem\n"
         "4|2|35.5|0,1.5|10,20,30|8|1,1,1,1;1,3,1,1\n");
    const Ref<WrapItemShowData> wrap = ItemSetting::GetWrapItemShowData(4);
    ASSERT_TRUE(wrap);
    EXPECT_EQ(wrap->WrapTypeId, 2);
    EXPECT_FLOAT_EQ(wrap->Fieldofview, 35.5f);
    EXPECT_EQ(wrap->CameraPosition, Vector3(0, 1.5f, 0));
    EXPECT_EQ(wrap->CameraRotation, Vector3(10, 20, 30));
    EXPECT_EQ(wrap->WarpID, 8);
    EXPECT_THAT(wrap->GroupItems, testing::ElementsAre(ItemIndex(1, 1, 1, 1), ItemIndex(1, 3, 1, 1)));
    EXPECT_FALSE(ItemSetting::GetWrapItemShowData(5));

    // Here the first row is a description again, so id 3 is not found.
    Load("wuhunitemshow", "ShowID|AngryID|desc|ShowSkill\n3|9|ignored|-\n4|2|武魂|怒擊\n");
    EXPECT_FALSE(ItemSetting::GetWuhunItemShowData(3));
    const Ref<WuhunItemShowData> wuhun = ItemSetting::GetWuhunItemShowData(4);
    ASSERT_TRUE(wuhun);
    EXPECT_EQ(wuhun->AngryID, 2);
    EXPECT_EQ(wuhun->desc, "武魂");
    EXPECT_EQ(wuhun->ShowSkill, "怒擊");
}

TEST(ItemShowData, TransformTipsStopAtTheFirstUnnamedAttribute) {
    EXPECT_FALSE(ItemSetting::GetTransformItemTipsData({18, 5, 1, 1}));
    // There is no Magic2Name column, so reading ends after the first attribute and Magic3Name is
    // not reached.
    Load("transformitemtipsdata",
         "Genre|DetailType|ParticularType|Level|NpcId|BattlePoint|Magic1Name|Magic1Value2|Magic3Name\n"
         "18|5|1|1|202|900|lifemax_v|4|lifemax_v\n");
    const Ref<AngerTransformItemTipsData> tips = ItemSetting::GetTransformItemTipsData({18, 5, 1, 1});
    ASSERT_TRUE(tips);
    EXPECT_EQ(tips->NpcId, 202);
    EXPECT_EQ(tips->BattlePoint, 900);
    EXPECT_THAT(tips->DisplayAttribs, testing::ElementsAre(MagicAttrib(magic_lifemax_v, 0, 4, 0)));
}

}  // namespace
