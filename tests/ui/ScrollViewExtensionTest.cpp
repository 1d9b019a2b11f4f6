/*
 * Shows that a long list is served by a few row objects that are reused as it scrolls. The
 * constructor wires up a clipped view, a grid with rows 80 high and a row prototype. Init() then
 * sets the number of rows, and a frame must pass before the list adapts to a new position.
 */
#include "ui/controls/ScrollViewExtension.h"

#include "base/Text.h"
#include "support/engine/SceneTest.h"
#include "widgets/Panel.h"
#include "widgets/layout/ScrollView.h"
#include "widgets/layout/WidgetGrid.h"

namespace {

class RecycledList : public SceneTest {
protected:
    RecycledList() {
        view->AddComponent<Panel>()->clipping = Clipping::Hard;
        list->mScrollView = view->AddComponent<ScrollView>();
        list->grid = SceneObject::Create("Grid", view)->AddComponent<WidgetGrid>();
        list->grid->cellHeight = 80;
        list->itemTemp = SceneObject::CreatePrototype("Row");
        list->itemTemp->AddComponent<ScrollerViewItem>();
        list->scrollData.showCount = 3;
    }

    std::string ShownRows() const {
        List<int32_t> rows;
        // Hidden rows are not among these. Reused rows stand in no fixed order, so the indices are
        // sorted.
        for (const auto& row : view->GetComponentsInChildren<ScrollerViewItem>()) rows.Add(row->index);
        rows.Sort();
        return Text::Join(rows, ",");
    }

    Ref<SceneObject> view = SceneObject::Create("View");
    // Members are initialised in the order of declaration, so view must stay above list.
    Ref<ScrollViewExtension> list = view->AddComponent<ScrollViewExtension>();
};

TEST_F(RecycledList, KeepsOnlyTheRowsNearTheView) {
    list->Init(100, false);
    EXPECT_EQ(ShownRows(), "0,1,2");
    RunFrames();
    EXPECT_EQ(ShownRows(), "0,1,2,3");

    list->mScrollView->MoveBy({0, 800, 0});
    RunFrames();
    // 800 / 80 = 10 rows have scrolled past. Rows 10 to 12 fill the view, with one more kept on
    // either side.
    EXPECT_EQ(ShownRows(), "9,10,11,12,13");
    EXPECT_EQ(list->grid->Owner()->Children().Count(), 7) << "two hidden rows wait for reuse";

    list->Init(5, 3);
    RunFrames();
    EXPECT_EQ(list->currentIndex(), 3);
    // Starting at row 3, the list keeps row 2 before it and ends at 4, the last of five.
    EXPECT_EQ(ShownRows(), "2,3,4");
    list->Init(0, true);
    EXPECT_EQ(ShownRows(), "");
}

}  // namespace
