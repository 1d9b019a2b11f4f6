/*
 * Checks the UI helper functions, mostly by comparing what they return with texts written out in
 * full. Tables of cases cover the formatting, while the later tests use labels, buttons, bars and
 * scripts made for the occasion. Two of the helpers carry state from call to call: the attribute
 * accumulation keeps its sums until told to finish, and the bar moves a step at each call. Their
 * steps therefore have to run in the order written.
 */
#include "ui/UIHelper.h"

#include "base/Files.h"
#include "combat/UIHelperAttributes.h"
#include "combat/attributes/MagicDesc.h"
#include "core/values/ItemDefine.h"
#include "data/TabFileEx.h"
#include "engine/platform/Application.h"
#include "support/game/WindowTest.h"
#include "tasks/TaskAward.h"
#include "tasks/UIHelperAwards.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "widgets/WidgetSprite.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/text/WidgetLabel.h"
#include "world/player/PlayerProfileSettingMgr.h"
#include "world/player/UIHelperPlayer.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

namespace H = UIHelper;
using enum MAGIC_ATTRIB;

class UIHelperTest : public WindowTest {
protected:
    // Gives the component an object of its own, without a parent unless one is passed.
    template <class T>
    static Ref<T> Make(const Ref<SceneObject>& parent = nullptr) {
        return SceneObject::Create("Part", parent)->AddComponent<T>();
    }

    // Reduces attributes to their first values in list order, so merged lists can be compared as
    // plain numbers.
    static List<int32_t> Amounts(const List<MagicAttrib>& attributes) {
        List<int32_t> amounts;
        for (const MagicAttrib& attribute : attributes) amounts.Add(attribute.value[0]);
        return amounts;
    }
};

}  // namespace

TEST_F(UIHelperTest, WritesNumbersTimesAndNames) {
    // Amounts are cut, not rounded: 99999 becomes 9萬. Durations in words show two neighbouring
    // units, so 3720 seconds are 1小時2分, and a negative one counts as 0. The clock forms do not
    // wrap at a day: 6000 minutes give 100:00. A description takes its values for the level asked
    // for, here 2, and comes out empty if one placeholder has none.
    const std::pair<std::string, std::string> cases[] = {
        {H::NormalizeCount(9999, 5), "9999"},
        {H::NormalizeCount(99999, 5), "9萬"},
        {H::NormalizeCount(250'000'000, 5), "2億"},
        {H::NormalizeCount(INT32_MAX, 11), "2147483647"},
        {H::NormalizeCountFor8(9'999'999, true), "9999999"},
        {H::NormalizeCountFor8(987'654'321, false), "98765萬"},
        {H::NormalizeCountFor8(987'654'321, true), "9億"},
        {H::BattlePointChange(98'765'432, 5), "9876萬"},
        {H::BattlePointChange(12, 1), "12"},
        {H::ChangeTime(3599.9f), "00:59:59"},
        {H::ChangeTime(7200), "02:00:00"},
        {H::ChangeTime(360'000), "100:00:00"},
        {H::ChangeTimeSencond(60), "1分0秒"},
        {H::ChangeTimeSencond(3720), "1小時2分"},
        {H::ChangeTimeSencond(86400), "1天0小時"},
        {H::ChangeTimeSencond(-70), "0秒"},
        {H::Min2Hour24Format(545), "9:05"},
        {H::Min2Hour24Format(6000), "100:00"},
        {H::Sec2Min24Format(3725), "02:05"},
        {H::Sec2Hour24Format(3725), "1:02:05"},
        {H::GetOwnCostNumShowString(1, 2), "[a91b1c]1[-]/2"},
        {H::GetOwnCostNumShowString(2, 2), "[27681d]2/2[-]"},
        {H::simpleClearColorSymbol("a<b<c>d>e"), "ae"},
        {H::simpleClearColorSymbol("a>b<c"), "a>b<c"},
        {H::simpleClearColorSymbol("甲【乙】丙", "【", "】"), "甲丙"},
        {H::GetCardQltBg(PropQuality::Red2), "kp_s5"},
        {H::GetGemQltBg(PropQuality::black), "sg_q7"},
        {H::GetCardQltBg(PropQuality::Locked), ""},
        {H::GetPropQualityStr(PropQuality::Normal), "普通"},
        {H::GetPropQualityStr(PropQuality::Gold3), "金色"},
        {H::GetResNameByPath("ui/font/Main.font"), "Main"},
        {H::GetDesc("{0}+{1}", {{0, {{2, 12.499f}}}, {1, {{2, 3.0f}}}}, 2), "12.5+3"},
        {H::GetDesc("{0}+{1}", {{0, {{2, 1.0f}}}, {1, {{1, 3.0f}}}}, 2), ""},
    };
    // Each failure is reported and the loop goes on, so one run shows all the wrong rows.
    for (const auto& [written, expected] : cases) EXPECT_EQ(written, expected);
}

TEST_F(UIHelperTest, ReadsColoursBitsAndTitles) {
    // Eight digits are read as red, green, blue and alpha: 80 is 128. A wrong digit throws, while
    // a wrong length is logged and gives white.
    EXPECT_EQ(H::HexColorToColor("FF000080"), Color::FromBytes(255, 0, 0, 128));
    EXPECT_THROW(H::HexColorToColor("FF0000zz"), FormatError);
    EXPECT_EQ(H::HexColorToColor("FF0000"), Color::White());
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("Check Your Color:FF0000")));
    // Bits 7 to 4 of 0xF0 give 15. On -1 a bound of 31 gives INT32_MAX, so the result stays
    // positive, and a bound of 32 gives 0.
    EXPECT_THAT((List{H::LoadBits(0xF0, 7, 4), H::LoadBits(-1, 0, 31), H::LoadBits(-1, 0, 32)}),
                ElementsAre(15, INT32_MAX, 0));

    // Entries whose id is not a number, such as x:b and the bare colon, are left out. An id
    // without content is kept, which is why 2 stands alone.
    List<std::string> titles;
    for (const auto& title : H::ParseCustomTitle("1:a|x:b|:|2", "|", ":"))
        titles.Add(ToText(title->Id) + title->Content);
    EXPECT_THAT(titles, ElementsAre("1a", "2"));
}

TEST_F(UIHelperTest, GreyingALabelStripsOnlyARealColourCode) {
    // A code of six or eight hex digits at the very start is replaced, and its closing mark serves
    // the grey. A code further in stays, and the text is wrapped as a whole. A leading [-] has the
    // brackets but no digits, so it is wrapped too.
    const std::pair<std::string, std::string> cases[] = {
        {"[783615]買[-]", "[2F2F2F]買[-]"},
        {"[783615FF]買[-]", "[2F2F2F]買[-]"},
        {"買[FF0000]3[-]", "[2F2F2F]買[FF0000]3[-][-]"},
        {"[-]", "[2F2F2F][-][-]"},
    };
    const auto label = Make<WidgetLabel>();
    for (const auto& [before, after] : cases) {
        label->SetText(before);
        H::SetBtnLabelGray("btn_1", label, true);
        EXPECT_EQ(label->Text(), after);
    }
}

TEST_F(UIHelperTest, WritesTextsInTheDataFolderOnly) {
    const std::string folder = Application::DataPath();
    // A relative path is taken from the data folder; an absolute one is accepted if it lies
    // inside.
    H::WriteStringToTxT("一", "notes/a.txt");
    H::WriteStringToTxT("二", folder + "/b.txt");
    EXPECT_EQ(Files::ReadText(folder + "/notes/a.txt") + Files::ReadText(folder + "/b.txt"), "一二");
    // The second path shares the folder's name as a prefix without lying in it, so comparing the
    // leading characters would not be enough. The others climb out by way of the parent.
    for (const std::string& path : {folder + "/../c.txt", folder + "-other/c.txt", std::string("../c.txt")})
        EXPECT_THROW(H::WriteStringToTxT("", path), FileError) << path;
}

TEST_F(UIHelperTest, ReusesChildrenAndChecksBindings) {
    const auto model = Make<WidgetLabel>();
    const auto parent = SceneObject::Create("List");
    // Asking for 2 returns the first two children and switches the rest off. Asking for 7 takes up
    // the five again and adds two, so 7 exist and not 14.
    const auto five = H::InitItem(parent->GetTransform(), model, 5);
    EXPECT_THAT(H::InitItem(parent->GetTransform(), model, 2), ElementsAre(five[0], five[1]));
    EXPECT_FALSE(five[2]->Owner()->Active());
    EXPECT_EQ(H::InitItem(parent->GetTransform(), model, 7)[4], five[4]);
    EXPECT_EQ(parent->GetComponentsInChildren<WidgetLabel>().Count(), 7);

    const auto button = Make<WidgetButton>();
    // The argument count is checked when the handler is bound: too few throw at once, not at the
    // click. Surplus ones are ignored.
    EXPECT_THROW(H::AddBtnClickEvent(button, model, "SetText"), IndexError);
    H::AddBtnClickEvent(button, model, "SetText", {"clicked", "spare"});
    button->OnClick();
    EXPECT_EQ(model->Text(), "clicked");
    // A target without a button is logged, not thrown.
    H::AddBtnClickEvent(parent, model, "FitToContent", nullptr);
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("List has no WidgetButton")));
}

TEST_F(UIHelperTest, ReadsAddsAndWordsAttributes) {
    const std::string life = *MagicDesc::GetStringFromId(magic_lifemax_v);
    const auto table = TabFileEx::FromText(
        Format("Magic1Name\tMagic1Value1\tMagic1Value2\tMagic3Name\n{0}\t10\t0\t{0}\n{0}\t15\t0\n{0}\t7\t1\n", life));
    // Row 2 is the first below the heading. It names attributes 1 and 3, but 3 has no value
    // columns. With the last argument true that leaves one, with false the list has all 8 places.
    EXPECT_EQ(H::MagicsReadFromConfig(*table, 2, 8, true).Count(), 1);
    EXPECT_EQ(H::MagicsReadFromConfig(*table, 2, 8, false).Count(), 8);
    // Sums build up over the calls until one passes true, which returns and clears them.
    // Attributes are added if their second values agree: 10 + 15 = 25 for 0, and 7 apart for 1.
    // The repeated call starts afresh and gives 7 alone.
    for (const int32_t row : {2, 3}) H::MagicsReadFromConfigByAccumulation(*table, row, 8, false);
    const List<MagicAttrib> sums = H::MagicsReadFromConfigByAccumulation(*table, 4, 8, true);
    EXPECT_THAT(Amounts(sums), ElementsAre(25, 7));
    EXPECT_THAT(Amounts(H::MagicsReadFromConfigByAccumulation(*table, 4, 8, true)), ElementsAre(7));
    // A second value of -1 joins the entry that has 0, so 25 + 1 = 26. A second value of 2 matches
    // neither entry and is appended.
    EXPECT_THAT(Amounts(H::SimpleMergeMagics(sums, {{magic_lifemax_v, 1, -1, 0}, {magic_lifemax_v, 2, 2, 0}})),
                ElementsAre(26, 7, 2));

    const MagicAttrib weakness(magic_strength_v, -5, 0, 0);
    // Strength comes before life although it is passed last, the zero attribute gets no line, and
    // each line ends with the separator.
    EXPECT_EQ(H::GetMagicDesc({sums[0], {magic_energy_v, 0, 0, 0}, weakness}, "\n", true), "力量 -5\n生命 +25\n");
    // The value alone is written without its sign: 力量, then 5, then 25.
    EXPECT_EQ(H::GetMagicName(weakness) + H::GetMagicValue(weakness) + H::GetMagicValue(sums[0]), "力量525");
}

TEST_F(UIHelperTest, AwardConditionsAreCalledByName) {
    // An award needs every named condition to return something true. Silent returns nothing and so
    // fails, even beside a Yes, while the empty calls count as no condition.
    RunScript("function Yes() return 1 end function No() return false end function Silent() end");
    const List<TaskAward> awards{{"exp", {100}, {"return ()", "return Yes()", "return ()"}, 0},
                                 {"money", {50}, {}, 0},
                                 {"exp", {1}, {"return Yes()", "return Silent()"}, 0},
                                 {"exp", {2}, {"return No()"}, 0},
                                 {"item", {17, 1, 2, 3}, {"return ()"}, 4}};
    List<CommonMaterialData> cells{{}};
    std::string text = "old";
    H::ParseTaskAward(awards, cells, text, "  ");
    // The old text is replaced, not added to. Three of the five awards pass, and each of them
    // fills a cell.
    EXPECT_EQ(text, "<exp>100  <bs>50");
    ASSERT_EQ(cells.Count(), 3);
    EXPECT_EQ(cells.Last(), CommonMaterialData(17, 1, 2, 3, 4));

    // A condition is a name to call, never a chunk to run.
    H::ParseTaskAward({{"exp", {1}, {"return (function() Ran = 1 end)()"}, 0}}, cells, text, "");
    // The refused award is held back, and the cells of the call before are gone.
    EXPECT_TRUE(cells.IsEmpty());
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("names no function")));
    EXPECT_EQ(RunScript("return Ran or 0"), "0");
}

TEST_F(UIHelperTest, TheTrailOfABarCatchesUp) {
    const auto bar = Make<UIMainGeneralItem>();
    for (Ref<WidgetSprite>* layer : {&bar->Icon, &bar->ExtSpr}) {
        *layer = Make<WidgetSprite>(bar->Owner());
        (*layer)->SetType(SpriteType::Filled);
        (*layer)->SetFillAmount(0.8f);
    }
    // Each call stands for one frame. The result pairs the bar's fill with that of its trail.
    const auto run = [&](int frames, float fill) {
        for (; frames > 0; --frames) H::SmoothChangeBarVal(bar, fill, 0);
        return Vector2(bar->Icon->FillAmount(), bar->ExtSpr->FillAmount());
    };
    // The bar jumps to its value while the trail falls from 0.8 to 0.75 in 5 frames, 0.01 a frame
    // on average. The 25 frames left at that pace fit into the next 40, which also shows that the
    // trail stops at the bar. On a rise both arrive in one frame.
    EXPECT_NEAR(glm::distance(run(5, 0.5f), Vector2(0.5f, 0.75f)), 0, 0.001f);
    EXPECT_EQ(run(40, 0.5f), Vector2(0.5f));
    EXPECT_EQ(run(1, 0.9f), Vector2(0.9f));
}
