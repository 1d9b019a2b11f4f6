/*
 * Exercises the ladder of ability titles from small tables in text form: reading rows, joining
 * attributes, finding icons and placing the icon beside a name. The fixture loads the ladder
 * before each test, and the tests then add their own tables, hook or widgets on top of that static
 * state. Deliberately bad cells are paired with expected error logs.
 */
#include "activities/titles/AbilityTitleMgr.h"
#include "items/ItemTestTables.h"
#include "ui/UIManager.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "widgets/WidgetAtlas.h"
#include "widgets/WidgetSprite.h"
#include "widgets/WidgetTest.h"
#include "widgets/text/WidgetLabel.h"

namespace {

using testing::ElementsAre;

// Level 5 stands twice and before level 2, so that replacement and order can both be seen. The row
// of level 2 carries the faulty Material2.
constexpr std::string_view kLadder =
    "Level|Title|MinPoint|Titleicon|MaterialCnt|Material1|Material2|DailyAward|DailyMoneyReward|AddPoint|TopColor|"
    "BottomColor|SizeOffset|ResName\n"
    "1|初窺|0|abtitle_1|0|||17,1,1,1,2;18,1,1,1,1|4,100;2,5|10|255,128,0||1.5|plaque\n"
    "5|舊名|50|old|0|||||||||\n"
    "2|小成|100||2|18,1,1,1,5|18,1,2,1||||10,20,30,40|0,0,0|2.5;-3|\n"
    "5|登堂|300|abtitle_5|1|1,2,3,4,9|||||||||\n";
// The rows cover a level that the ladder has, one that it lacks, and an empty level cell.
constexpr std::string_view kMagic =
    "Level|MagicName|Value1|Value2|Value3\n"
    "1|lifemax_v|50||\n"
    "3|lifemax_v|1|2|3\n"
    "|lifemax_v|7|8|9\n";

class AbilityTitleTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Level 2 is on Row4 because the header counts as row 1.
        ExpectError(" Setting Error!  [abilityTitle --- Row4 TitleMaterial2");
        AbilityTitleMgr::OnLoadConfig("abilitytitle", TableOf(kLadder));
    }
};

}  // namespace

TEST_F(AbilityTitleTest, ReadsTheLadderRowByRowAndALaterLevelReplacesTheEarlier) {
    // The later row for 5 keeps the place of the first one, ahead of 2.
    EXPECT_THAT(AbilityTitleMgr::GetAllLevels(), ElementsAre(1, 5, 2));
    const AbilityTitle& first = *AbilityTitleMgr::Get(1);
    // The next row in the table is level 5, so nextLv does not follow the table's order.
    EXPECT_EQ(first.nextLv, 2);
    EXPECT_EQ(first.title, "初窺");
    EXPECT_TRUE(first.enhMatrial.IsEmpty());
    EXPECT_THAT(first.dailyAwards, ElementsAre(CommonMaterialData{17, 1, 1, 1, 2}, CommonMaterialData{18, 1, 1, 1, 1}));
    EXPECT_EQ(first.dailyMoneyAwards.Count(), 2);
    EXPECT_EQ(first.dailyMoneyAwards[1], (CurrencyData{eCurrencyType::EC_TYPE_BANGYUAN, 5}));
    EXPECT_EQ(first.addPoint, 10);
    EXPECT_EQ(first.ResName, "plaque");
    // Three channels give an opaque colour, and an empty cell opaque black.
    EXPECT_NEAR(first.topColor.g, 128.0f / 255, 1e-6);
    EXPECT_EQ(first.topColor.a, 1);
    EXPECT_EQ(first.bottomColor, Color(0, 0, 0, 1));
    EXPECT_EQ(first.bgSizeOffset, Vector2(1.5f, 0));

    // The second material has four numbers, which is logged, and leaves its entry empty.
    const AbilityTitle& second = *AbilityTitleMgr::Get(2);
    // This assertion ends the test on failure, as the indexing below needs both entries.
    ASSERT_EQ(second.enhMatrial.Count(), 2);
    EXPECT_EQ(second.enhMatrial[0].index, (ItemIndex{18, 1, 1, 1}));
    EXPECT_EQ(second.enhMatrial[0].cost, 5);
    EXPECT_EQ(second.enhMatrial[1].index, ItemIndex{});
    EXPECT_EQ(second.enhMatrial[1].cost, 0);
    EXPECT_NEAR(second.topColor.a, 40.0f / 255, 1e-6);
    EXPECT_EQ(second.bgSizeOffset, Vector2(2.5f, -3));

    EXPECT_EQ(AbilityTitleMgr::Get(5)->title, "登堂");
    EXPECT_EQ(AbilityTitleMgr::Get(5)->enhMatrial[0].cost, 9);
    EXPECT_FALSE(AbilityTitleMgr::Get(3));
}

TEST_F(AbilityTitleTest, AttributesJoinTheirLevelAndOnesWithoutALevelAreSkipped) {
    ExpectError("Dont find AbilityTitle by lv:3");
    AbilityTitleMgr::LoadMagic("abilitymagic", TableOf(kMagic));
    const List<MagicAttrib>& first = AbilityTitleMgr::Get(1)->basicProData;
    ASSERT_EQ(first.Count(), 2) << "a row without a level belongs to level 1";
    EXPECT_EQ(first[0].attribType, MAGIC_ATTRIB::magic_lifemax_v);
    // Empty value cells become -1, not 0.
    EXPECT_EQ(first[0].value, (std::array<int32_t, 3>{50, -1, -1}));
    EXPECT_EQ(first[1].value, (std::array<int32_t, 3>{7, 8, 9}));
}

TEST_F(AbilityTitleTest, IconsComeThroughTheReplaceableHook) {
    EXPECT_TRUE(AbilityTitleMgr::HasAbTitle(1));
    EXPECT_FALSE(AbilityTitleMgr::HasAbTitle(2)) << "a level without an icon";
    EXPECT_FALSE(AbilityTitleMgr::HasAbTitle(4));
    // The hook takes over completely: level 4 gains an icon though the ladder lacks it, and level
    // 1 loses the one it has there.
    AbilityTitleMgr::TitleIconFunc = [](int32_t level) { return level == 4 ? std::string("noble") : std::string(); };
    EXPECT_TRUE(AbilityTitleMgr::HasAbTitle(4));
    EXPECT_FALSE(AbilityTitleMgr::HasAbTitle(1));
    // Clearing the hook brings the table's icons back, and keeps the static hook from outlasting
    // this test.
    AbilityTitleMgr::TitleIconFunc = nullptr;
    EXPECT_EQ(AbilityTitleMgr::GetAbTitleIcon(5), "abtitle_5");
}

TEST_F(AbilityTitleTest, TheIconStandsBesideTheNameBySideItIsAnchoredOn) {
    const Ref<WidgetAtlas> titles = New<WidgetAtlas>();
    titles->SetSprites({{"abtitle_1", 0, 0, 40, 20}});
    UIManager::SetTitleAtlas(titles);
    const Ref<SceneObject> object = Make(R"({"ABTitleLabel": {"mABTitle": "Title"}, "children": [
        {"name": "Name", "position": [300, 10, 0], "WidgetLabel": {"text": "鐵掌孫二"}},
        {"name": "Title", "UIMainGeneralItem": {"Icon": ".", "ExtLabel": "../Name"}, "WidgetSprite": {}}]})");
    const Ref<ABTitleLabel> label = object->GetComponent<ABTitleLabel>();
    const Ref<WidgetLabel> name = Get<WidgetLabel>("Made/Name");
    const float printed = name->PrintedSize().x;
    // With no width the three pivots would all expect the same offset.
    ASSERT_GT(printed, 0);
    const struct {
        Pivot pivot;
        float offset;
    } cases[] = {{Pivot::Left, 14}, {Pivot::TopRight, printed + 14}, {Pivot::Bottom, printed / 2 + 14}};
    // Each offset is the distance from the name's anchor to its left edge, plus 14. If the text
    // were 80 wide, the icon would stand at 286, 206 and 246.
    for (const auto& [pivot, offset] : cases) {
        name->SetPivot(pivot);
        label->UpdateABTitle(1);
        EXPECT_TRUE(label->mABTitle->Owner()->Active());
        EXPECT_NEAR(label->mABTitle->GetTransform()->LocalPosition().x, 300 - offset, 0.01) << static_cast<int>(pivot);
        EXPECT_EQ(label->mABTitle->GetTransform()->LocalPosition().y, 10);
    }
    // Runs while the icon is active from the cases above, so it shows the icon being switched off.
    label->UpdateABTitle(2);
    EXPECT_FALSE(label->mABTitle->Owner()->Active()) << "a level without an icon hides it";
}

TEST_F(AbilityTitleTest, AMaterialCountBeyondTheTablesColumnsStopsAtThem) {
    // A slip of the keyboard in the count must not fill billions of entries.
    ExpectError(" Setting Error!  [abilityTitle --- Row2 TitleMaterial2");
    ExpectError(" Setting Error!  [abilityTitle --- Row2 TitleMaterial3");
    // This table has no Material2 or Material3 column, so those two entries are logged and left
    // empty; the count of two billion still yields three.
    AbilityTitleMgr::OnLoadConfig("abilitytitle", TableOf("Level|MaterialCnt|Material1\n7|2000000000|1,2,3,4,5\n"));
    const AbilityTitle& title = *AbilityTitleMgr::Get(7);
    ASSERT_EQ(title.enhMatrial.Count(), 3);
    EXPECT_EQ(title.enhMatrial[0].cost, 5);
    EXPECT_EQ(title.enhMatrial[2].index, ItemIndex{});
}
