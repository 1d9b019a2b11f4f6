/*
 * Runs the tree menu: builds the top-level items, keeps the one chosen leaf and broadcasts its
 * path. Clicks and SelectMenuItem both end in OnSelectMenuItem, so they follow the same rules.
 */
#include "ui/menus/UIMenuController.h"

#include "base/Log.h"
#include "base/Text.h"
#include "core/Messenger.h"
#include "ui/UIHelper.h"
#include "ui/menus/UIMenuItem.h"
#include "widgets/layout/TableLayout.h"

namespace {

constexpr float kScrollStrength = 13;

// Climbs from the item to the top, putting each index in front: child 0 of entry 1 gives {1, 0}.
List<int32_t> PathTo(Ref<UIMenuItem> item) {
    List<int32_t> path;
    for (; item; item = item->ParentMenuItem()) path.Insert(0, item->MenuItemIndex());
    return path;
}

}  // namespace

// Hooks the click on the templates of every level, and must run before SetMenuData has items made
// from them. The flag keeps a second call from hooking them twice.
void UIMenuController::Init() {
    if (std::exchange(mInit, true)) return;
    for (Ref<UIMenuItem> level = MenuItem; level; level = level->SubMenuItem)
        UIHelper::AddBtnClickEvent(level->MenuBtn, this, "OnSelectMenuItem", {level});
}

void UIMenuController::SetMenuData(const std::string& messengerKey, const List<Ref<MenuData>>& menuDatas) {
    Init();
    mMsgCallBack = messengerKey;
    // A choice left over from the old menu would make OnSelectMenuItem ignore a click on that same
    // item.
    mSelMenuItem = nullptr;
    mCurMenuItems = UIHelper::InitItem(MenuTable->GetTransform(), MenuItem, menuDatas.Count());
    for (int32_t index = 0; index < menuDatas.Count(); ++index)
        mCurMenuItems[index]->SetMenuData(index, menuDatas[index], nullptr);
    MenuTable->Arrange();
}

void UIMenuController::OnSelectMenuItem(const Ref<UIMenuItem>& menuItem) {
    if (menuItem == mSelMenuItem) return;
    // An entry with a submenu only folds or unfolds; the chosen leaf stays chosen and nothing is
    // broadcast.
    if (menuItem->HasSubMenu()) return menuItem->Select(!menuItem->IsSelect());
    if (mSelMenuItem) mSelMenuItem->Select(false);
    mSelMenuItem = menuItem;
    menuItem->Select(true);
    if (!mMsgCallBack.empty()) Messenger<List<int32_t>>::Broadcast(Symbol(mMsgCallBack), PathTo(menuItem));
}

void UIMenuController::SelectMenuItem(const List<int32_t>& menuItemIndexArray) {
    List<int32_t> path = menuItemIndexArray;
    if (path.IsEmpty() || path.Any([](int32_t index) { return index < 0; }))
        return Log::Error("[{0}] is no path in the menu {1}", Text::Join(path, ", "), Name());
    // For {1, 0}, the first index picks top-level entry 1 and the remaining {0} is followed inside
    // it.
    if (const int32_t first = path.TakeAt(0); mCurMenuItems.HasIndex(first))
        OnSelectMenuItem(mCurMenuItems[first]->SelectMenuItem(path));
    if (Owner()->ActiveInHierarchy()) StartRoutine(KeepChoiceInView());
}

Routine UIMenuController::KeepChoiceInView() {
    for (bool isSettled = false; !isSettled;) {
        co_await NextFrame();
        // Read before the scroll, so one last scroll follows once the table has come to rest.
        isSettled = !MenuTable->Enabled();
        if (mSelMenuItem && MenuPanel)
            UIHelper::DragTargetToPanel(MenuPanel, mSelMenuItem->GetTransform(), kScrollStrength);
    }
}
