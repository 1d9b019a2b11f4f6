/*
 * Opens the sample's ranking window and clicks through its menu, checking which board is selected,
 * which groups are spread and what each entry looks like. A click on an entry goes through the
 * menu, which updates its current board and broadcasts the selection; the fixture notes the ids in
 * order, so an unwanted or repeated selection shows up as well as a missing one. Layout takes
 * effect over frames, so positions are read after frames have run. The last test lays out the
 * title bar on its own, with a board type made by hand.
 */
#include "activities/ActivityEvents.h"
#include "activities/ranks/RankSetting.h"
#include "activities/ranks/windows/UIRankListTitle.h"
#include "activities/ranks/windows/UIRankMenu.h"
#include "core/Messenger.h"
#include "engine/scene/SceneObject.h"
#include "support/game/FedAgent.h"
#include "support/game/WindowTest.h"
#include "widgets/WidgetSprite.h"
#include "widgets/layout/TableLayout.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"

namespace {

using testing::ElementsAre;
namespace Event = MessengerKeyDefine;

/// The sample's ranking window, which builds its menu from the sample's two groups of two boards each: 等級榜 (1)
/// with 101 and 102, and 戰力榜 (2) with 201 and 202.
class RankMenuTest : public WindowTest {
protected:
    // The listener has to be added before the window opens, because opening already selects board
    // 101 and that selection would otherwise be missed.
    void SetUp() override {
        WindowTest::SetUp();
        agent = FedAgent(DovNetAgent::ConnectionState::GameServer);
        Messenger<Ref<RankMenuTemplate>>::AddListener(
            Event::RankSELECT_MENU, [this](Ref<RankMenuTemplate> board) { selected.push_back(board->id); });
        window = Open("UIRank");
        menu = window->Owner()->Find("Menu")->GetComponent<UIRankMenu>();
        RunFrames(2);
    }

    // Groups and boards are kept in one table by id, so this finds either kind.
    Ref<UIRankMenuItem> Entry(int32_t id) const { return menu->menus[id]; }
    static bool IsMarked(const Ref<UIRankMenuItem>& entry) { return entry->spSelect->Owner()->Active(); }
    static bool IsWhite(const Ref<UIRankMenuItem>& entry) { return entry->lblMenuName->GetColor() == Color::White(); }
    bool ShowsMyRank() const { return window->Owner()->Find("Mine")->Active(); }

    Ref<DovNetAgent> agent;
    Ref<UIBase> window;
    Ref<UIRankMenu> menu;
    std::vector<int32_t> selected;
};

TEST_F(RankMenuTest, OpensOnTheFirstBoardWithItsGroupSpreadAndTheOthersFolded) {
    EXPECT_EQ(UIRankMenu::Instance(), menu);
    // Two groups and their four boards make six entries, the folded group's boards included.
    EXPECT_EQ(menu->menus.Count(), 6);
    EXPECT_THAT(selected, ElementsAre(101));
    EXPECT_EQ(menu->CurMenu->id, 101);
    EXPECT_TRUE(Entry(1)->isSpreadOut);
    EXPECT_TRUE(Entry(1)->tbChild->Owner()->Active());
    EXPECT_FALSE(Entry(2)->tbChild->Owner()->Active());
    EXPECT_EQ(Entry(2)->spArrow->SpriteName(), "arrowBlack");
    EXPECT_EQ(Entry(1)->spArrow->SpriteName(), "arrowWrite");
    EXPECT_TRUE(IsMarked(Entry(1)) && IsMarked(Entry(101)));
    EXPECT_FALSE(IsMarked(Entry(102)));
    EXPECT_TRUE(IsWhite(Entry(1)));
    EXPECT_TRUE(ShowsMyRank()) << "board 101 has its own rank";
    EXPECT_FALSE(Entry(1)->isParent) << "a group with boards is no longer a parent";
    // The child's link to its group must be locked to be used, while the group is reached directly
    // through the menu's table.
    EXPECT_EQ(Entry(101)->menuParent.Lock(), Entry(1));
    EXPECT_EQ(Entry(2)->Owner()->Name(), "02戰力榜") << "the table orders groups by name";
    const Vector3 first = Entry(1)->GetTransform()->LocalPosition(), second = Entry(2)->GetTransform()->LocalPosition();
    // Up is the positive direction, so the first group has the greater y.
    EXPECT_GT(first.y, second.y);
}

TEST_F(RankMenuTest, AGroupClickedSpreadsItselfFoldsTheOthersAndSelectsItsFirstBoard) {
    // Measured while group 1 is spread, to compare with the distance after its boards fold away.
    const float spreadGap = Entry(1)->GetTransform()->LocalPosition().y - Entry(2)->GetTransform()->LocalPosition().y;
    Entry(2)->OnClick();
    RunFrames(2);
    // What is broadcast is the group's first board, 201, not the group's own id 2.
    EXPECT_THAT(selected, ElementsAre(101, 201));
    EXPECT_EQ(menu->CurMenu->id, 201);
    EXPECT_TRUE(Entry(2)->isSpreadOut);
    EXPECT_FALSE(Entry(1)->tbChild->Owner()->Active());
    EXPECT_TRUE(IsMarked(Entry(2)) && IsMarked(Entry(201)));
    EXPECT_FALSE(IsMarked(Entry(1)));
    EXPECT_FALSE(IsWhite(Entry(1)));
    EXPECT_LT(Entry(1)->GetTransform()->LocalPosition().y - Entry(2)->GetTransform()->LocalPosition().y, spreadGap)
        << "the folded group takes less room";

    Entry(2)->OnClick();
    RunFrames(2);
    EXPECT_FALSE(Entry(2)->isSpreadOut) << "a second click folds it again";
    EXPECT_FALSE(Entry(2)->tbChild->Owner()->Active());
}

TEST_F(RankMenuTest, ABoardClickedKeepsItsGroupSelectedAndDeselectsTheRest) {
    // Group 1 is already spread, so its board can be clicked without touching the group first.
    Entry(102)->OnClick();
    EXPECT_THAT(selected, ElementsAre(101, 102));
    EXPECT_EQ(menu->CurMenu->id, 102);
    EXPECT_TRUE(IsMarked(Entry(1)) && IsWhite(Entry(1))) << "deselected as another entry, and selected again";
    EXPECT_TRUE(IsMarked(Entry(102)));
    EXPECT_FALSE(IsMarked(Entry(101)));
    EXPECT_FALSE(ShowsMyRank()) << "board 102 has no own rank";

    // Spreading group 2 selects 201 first; the next click must take the mark from it and give it
    // to 202.
    Entry(2)->OnClick();
    Entry(202)->OnClick();
    EXPECT_TRUE(ShowsMyRank()) << "its own rank's level is enough";
    EXPECT_FALSE(IsMarked(Entry(201)));
    EXPECT_FALSE(IsMarked(Entry(1)));
}

TEST_F(RankMenuTest, EntersAGroupWithoutSelectingAnything) {
    Messenger<Ref<RankMenuTemplate>>::Broadcast(Event::RankFirstEnter, RankSetting::Instance().GetMenu(2));
    // The list still holds the one selection made on opening, although group 1 has been folded.
    EXPECT_THAT(selected, ElementsAre(101));
    EXPECT_FALSE(Entry(1)->tbChild->Owner()->Active());
}

TEST_F(RankMenuTest, AddsNoEntryTwiceAndNoMenuAmongItsOwnGroups) {
    // Counts the direct children of the table, so a group added twice would show here; a board
    // added twice shows in its group's own count below.
    const int32_t groups = menu->table->Owner()->Children().Count();
    menu->AddMenu(RankSetting::Instance().GetMenu(2));
    menu->AddMenu(RankSetting::Instance().GetMenu(201));
    EXPECT_EQ(menu->table->Owner()->Children().Count(), groups);
    EXPECT_EQ(Entry(2)->childs->Count(), 2);

    const Ref<RankMenuTemplate> one = New<RankMenuTemplate>(), other = New<RankMenuTemplate>();
    one->id = 901, other->id = 902;
    one->parentId = 902, other->parentId = 901;
    // Each of the two has the other as its parent, so following the parents upward would never
    // reach a top. AddMenu must notice this, log it once and add neither.
    one->parent = other, other->parent = one;
    menu->AddMenu(one);
    EXPECT_THAT(log.Take(), ElementsAre("The rank menu 901 is among its own groups"));
    EXPECT_FALSE(menu->menus.ContainsKey(901) || menu->menus.ContainsKey(902));
    one->parent = other->parent = nullptr;  // which would otherwise keep each other
}

TEST_F(RankMenuTest, LaysTheColumnTitlesOverTheBarBySharesOfItsWidth) {
    const Ref<UIRankListTitle> bar = window->Owner()->Find("Board/Title")->GetComponent<UIRankListTitle>();
    // The two markers set the width to be shared out: from -300 to 300 is 600.
    bar->tfLeft->SetLocalPosition({-300, 0, 0});
    bar->tfRight->SetLocalPosition({300, 0, 0});
    const Ref<RankTypeTemplate> type = New<RankTypeTemplate>();
    for (const auto& [title, wide] : {std::pair{"排名", 20.0f}, {"名字", 30.0f}, {"等級", 50.0f}})
        type->fields.Add({.title = title, .name = "x", .wide = wide});
    bar->Set(type);
    RunFrames(1);

    EXPECT_EQ(bar->totalLen, 600);
    ASSERT_EQ(bar->fields.Count(), 3);
    // The shares 20, 30 and 50 of 600 give widths of 120, 180 and 300. The fields start at -300,
    // -300 + 120 = -180 and -180 + 180 = 0, and the halves are 60, 90 and 150.
    const float starts[] = {-300, -180, 0}, halves[] = {60, 90, 150};
    for (int32_t index = 0; index < 3; ++index) {
        const Ref<UIRankListTitleField>& field = bar->fields[index];
        EXPECT_EQ(field->GetTransform()->LocalPosition().x, starts[index]) << index;
        // The label and the line are placed relative to their field: the label at its middle, the
        // line at its right edge, twice the half. The last field's line is hidden, as no column
        // follows it.
        EXPECT_EQ(field->label->GetTransform()->LocalPosition().x, halves[index]) << index;
        EXPECT_EQ(field->spSplitLine->GetTransform()->LocalPosition().x, 2 * halves[index]) << index;
        EXPECT_EQ(field->spSplitLine->Owner()->Active(), index < 2) << index;
    }
    EXPECT_EQ(bar->fields[1]->label->Text(), "名字");

    // The same type is set again with one column fewer, so titles left from the first call would
    // raise the count.
    type->fields.RemoveAt(2);
    bar->Set(type);
    RunFrames(1);
    int32_t shown = 0;
    // The bar's two end markers are children too and must be left out; each other active child
    // adds 1.
    for (const Ref<SceneObject>& child : bar->Owner()->Children())
        shown += child->Active() && child->Name() != "Left" && child->Name() != "Right";
    EXPECT_EQ(shown, 2) << "the earlier titles are gone";
}

}  // namespace
