/*
 * One row of the tree menu, which makes its child rows only when it is first unfolded. Select sets
 * the row's look and calls ShowSubMenu, which starts the scale tween; OnFrame rearranges the
 * layouts while it runs, and OnTweenOver hides a folded submenu.
 */
#include "ui/menus/UIMenuItem.h"

#include "ui/UIHelper.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/tween/WidgetTweens.h"

namespace {

constexpr float kAsGoodAsFolded = 0.1f;

}  // namespace

void UIMenuItem::SetMenuData(int32_t index, const Ref<MenuData>& menuData, const Ref<UIMenuItem>& parentMenuItem) {
    mIndex = index;
    mData = menuData;
    mParent = parentMenuItem;
    // Must precede Select(false), which then folds the submenu at once without a tween, and makes
    // the next unfolding build rows from the new data.
    mInit = false;
    mCurMenuItems.Clear();
    DescribeLabel->SetText(menuData->DisplayString);
    Select(false);
}

void UIMenuItem::Select(bool select) {
    mIsSelect = select;
    MenuBtn->SetNormalSprite(select && !HasSubMenu() ? BtnSelSpriteName : BtnUnSelSpriteName);
    ShowSubMenu(select && HasSubMenu());
}

Ref<UIMenuItem> UIMenuItem::SelectMenuItem(const List<int32_t>& list) {
    Ref<UIMenuItem> reached = this;
    // Unfolding creates the child rows, so each level has to be selected before the next index can
    // be looked up. The walk stops at the first index that does not exist and returns the row
    // reached.
    Select(true);
    for (const int32_t index : list) {
        if (!reached->mCurMenuItems.HasIndex(index)) break;
        reached = reached->mCurMenuItems[index];
        reached->Select(true);
    }
    return reached;
}

void UIMenuItem::Init() {
    if (std::exchange(mInit, true)) return;
    UIHelper::InitItem(SubMenuGrid->GetTransform(), SubMenuItem, mData->SubMenuData.Count(),
                       {this, &UIMenuItem::OnSubMenuItem});
    SubMenuGrid->Arrange();
    mSubMenuTweener = SubMenuGrid->GetComponent<TweenScale>();
    // The full duration is read only once, because ScaleSubMenuTo overwrites the tween's own.
    // Returning here also keeps the finish event from being added again after new data.
    if (!mSubMenuTweener || mTweenerDuration) return;
    mTweenerDuration = mSubMenuTweener->duration;
    UIHelper::AddTweenerFinishEvent(mSubMenuTweener, this, "OnTweenOver");
}

void UIMenuItem::OnSubMenuItem(const Ref<UIMenuItem>& item, int32_t index) {
    item->SetMenuData(index, mData->SubMenuData[index], this);
    // Rows are later found by their place in this list, so they must arrive in index order.
    mCurMenuItems.Add(item);
}

void UIMenuItem::ShowSubMenu(bool show) {
    if (!SubMenuGrid) return;
    if (show) {
        if (!HasSubMenu()) return;
        Init();
        SubMenuGrid->Owner()->SetActive(true);
        ScaleSubMenuTo(1);
    } else if (mInit) {
        // The grid stays active while it shrinks; OnTweenOver switches it off.
        if (mSubMenuTweener) ScaleSubMenuTo(0);
    } else {
        SubMenuGrid->GetTransform()->SetLocalScale({1, 0, 1});
        SubMenuGrid->Owner()->SetActive(false);
    }
    RearrangeMenu();
}

void UIMenuItem::ScaleSubMenuTo(float height) {
    const Ref<Transform> container = SubMenuGrid->GetTransform();
    if (!mSubMenuTweener) return container->SetLocalScale({1, height, 1});
    const float present = container->LocalScale().y;
    mSubMenuTweener->from = {1, present, 1};
    mSubMenuTweener->to = {1, height, 1};
    // Time follows the distance left, so a reversal keeps its speed: with a full duration of 0.4,
    // folding from height 0.5 takes 0.2.
    mSubMenuTweener->duration = std::abs(height - present) * mTweenerDuration.value_or(0);
    mSubMenuTweener->Restart();
}

void UIMenuItem::OnFrame() {
    if (mSubMenuTweener && mSubMenuTweener->IsActiveAndEnabled()) RearrangeMenu();
}

void UIMenuItem::OnTweenOver() {
    // Unfolding ends here too, but at height 1, so the grid stays visible.
    if (SubMenuGrid->GetTransform()->LocalScale().y < kAsGoodAsFolded) SubMenuGrid->Owner()->SetActive(false);
    RearrangeMenu();
}

void UIMenuItem::RearrangeMenu() const {
    if (const Ref<ChildLayout> layout = Owner()->GetComponentInParent<ChildLayout>()) layout->ArrangeLater();
    // A submenu's height changes the layout of the levels above it, so the request climbs to the
    // top row, which has no parent.
    if (mParent) mParent->RearrangeMenu();
}
