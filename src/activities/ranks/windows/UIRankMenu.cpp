/*
 * Builds the ranking menu of groups and their boards, and keeps its entries in step through
 * broadcast events. AddMenu creates the entries, a group before its boards. A click is broadcast
 * to the subscribed entries, and each decides for itself whether to select, deselect, spread or
 * fold. The board chosen in the end is stored as the menu's CurMenu and announced with
 * RankSELECT_MENU. Spreading or folding an entry arranges the menu's table again.
 */
#include "activities/ranks/windows/UIRankMenu.h"

#include "activities/ActivityEvents.h"
#include "activities/ranks/RankSetting.h"
#include "base/Format.h"
#include "base/Log.h"
#include "engine/scene/SceneObject.h"
#include "ui/UIBase.h"
#include "widgets/WidgetSprite.h"
#include "widgets/layout/ScrollView.h"
#include "widgets/layout/TableLayout.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"

namespace {

using namespace MessengerKeyDefine;

constexpr Color kSelectedColor = Color::White();
constexpr Color kIdleColor{0.4150943f, 0.246707f, 0.1625133f, 1};
constexpr const char* kArrowSpread = "arrowWrite";
constexpr const char* kArrowFolded = "arrowBlack";
constexpr float kFoldedAngle = 180;

bool IsGroup(const RankMenuTemplate& menu) { return menu.parentId < 1; }

bool ShowsMyRank(const RankMenuTemplate& board) { return board.mShowMyRank >= 1 || board.mShowMyRankLevel > 0; }

void Announce(Symbol event, const Ref<RankMenuTemplate>& menu) {
    Messenger<Ref<RankMenuTemplate>>::Broadcast(event, menu);
}

// Does nothing when no menu is alive.
void SetCurrent(const Ref<RankMenuTemplate>& menu) {
    if (const Ref<UIRankMenu> main = UIRankMenu::Instance()) main->CurMenu = menu;
}

// The comma expression enables the layout before ArrangeDue receives its object. A null layout is
// skipped.
void ArrangeNow(const Ref<ChildLayout>& layout) {
    if (layout) ChildLayout::ArrangeDue((layout->SetEnabled(true), layout->Owner()));
}

}  // namespace

// ---- The menu

void UIRankMenu::OnCreate() {
    sInstance = this;
    if (itemTemplate) itemTemplate->Owner()->SetActive(false);
}

void UIRankMenu::OnDispose() {
    // Clears the shared pointer only while it still names this menu, so a newer menu that has
    // taken it over stays reachable.
    if (sInstance.Lock().Get() == this) sInstance = nullptr;
}

// Follows the parents upward and stops at the first one met twice. If A has parent B and B has
// parent A, the walk from A adds B, meets A again and returns true. A loop further up counts as
// well, so the walk always ends.
bool UIRankMenu::ReturnsToItself(const RankMenuTemplate& setting) {
    HashSet<const RankMenuTemplate*> seen{&setting};
    for (const RankMenuTemplate* group = setting.parent.Get(); group; group = group->parent.Get())
        if (!seen.Add(group)) return true;
    return false;
}

// Adds an entry at most once, and only while its setting is shown. The check for loops must come
// before the call for the group, which would otherwise recurse without end.
void UIRankMenu::AddMenu(const Ref<RankMenuTemplate>& setting) {
    if (!setting->IsShow() || menus.ContainsKey(setting->id)) return;
    if (ReturnsToItself(*setting)) return Log::Error("The rank menu {0} is among its own groups", setting->id);

    if (const Ref<RankMenuTemplate>& group = setting->parent) {
        if (!menus.ContainsKey(group->id)) AddMenu(group);
        // A group outside its day window keeps its boards out too.
        if (!menus.ContainsKey(group->id)) return;
        menus.Add(setting->id, menus[group->id]->AddChild(this, setting));
        return;
    }
    const Ref<SceneObject> copy =
        UIBase::Instantiate(itemTemplate->Owner(), table->GetTransform(), UIRankMenuItem::EntryName(*setting));
    const Ref<UIRankMenuItem> entry = copy->GetComponent<UIRankMenuItem>();
    entry->Set(this, setting);
    menus.Add(setting->id, entry);
    entry->isParent = true;
}

void UIRankMenu::SortMenu() {
    for (const auto& [id, entry] : menus) entry->SortMenu();
    RepositionLater();
}

void UIRankMenu::RepositionLater() { StartRoutine(Reposition()); }

// Waits for the end of the frame, so that entries added or switched during it are in place. The
// table is arranged before the scroll view, if its parent has one, is reset.
Routine UIRankMenu::Reposition() {
    co_await EndOfFrame();
    ArrangeNow(table);
    if (const Ref<SceneObject> parent = table->Owner()->Parent())
        if (const Ref<ScrollView> view = parent->GetComponent<ScrollView>()) view->ResetPosition();
}

// ---- An entry

std::string UIRankMenuItem::EntryName(const RankMenuTemplate& menuSetting) {
    // Order 3 with the name "Power" gives "03Power". The padding makes text order agree with
    // number order from 0 to 99: "02" sorts before "10", where "2" would not.
    return Format("{0:D2}{1}", menuSetting.orderIndex, menuSetting.name);
}

void UIRankMenuItem::Set(const Ref<UIRankMenu>& menu, const Ref<RankMenuTemplate>& menuSetting) {
    // OnMenuClick flips this flag, so starting folded makes the first click on a group spread it.
    isSpreadOut = false;
    mainMenu = menu;
    setting = menuSetting;
    lblMenuName->SetText(menuSetting->name);
}

Ref<UIRankMenuItem> UIRankMenuItem::AddChild(const Ref<UIRankMenu>& menu, const Ref<RankMenuTemplate>& menuSetting) {
    const Ref<SceneObject> copy =
        UIBase::Instantiate(menu->ChildItemTemplate->Owner(), goChildRoot->GetTransform(), EntryName(*menuSetting));
    const Ref<UIRankMenuItem> board = copy->GetComponent<UIRankMenuItem>();
    // The link to the group is weak and read through Lock, while childs holds strong ones, so the
    // two do not keep each other alive.
    board->menuParent = this;
    board->Set(menu, menuSetting);
    isParent = false;
    // The list exists only once a board has been added; SortMenu and OnMenuClick take its absence
    // to mean there are no boards.
    if (!childs) childs.emplace();
    childs->Add(board);
    return board;
}

void UIRankMenuItem::SortMenu() {
    if (!childs) return;
    for (const Ref<UIRankMenuItem>& child : *childs) child->SortMenu();
    if (isParent && tbChild->Owner()->ActiveInHierarchy()) ArrangeNow(tbChild);
}

void UIRankMenuItem::SetSpreadOut(bool spread) {
    isSpreadOut = spread;
    if (spArrow) {
        spArrow->GetTransform()->SetLocalEulerAngles({0, 0, spread ? 0 : kFoldedAngle});
        spArrow->SetSpriteName(spread ? kArrowSpread : kArrowFolded);
    }
    if (tbChild) tbChild->Owner()->SetActive(spread);
    for (Ref<UIRankMenuItem> entry = this; entry; entry = entry->menuParent.Lock())
        if (entry->isParent && entry->tbChild) ArrangeNow(entry->tbChild);
    // The menu's table comes last, after the boards have been shown or hidden.
    if (const Ref<UIRankMenu> menu = mainMenu.Lock()) ArrangeNow(menu->table);
}

void UIRankMenuItem::OnClick() {
    // Set before the broadcast, because the handlers may replace it: a clicked group with boards
    // puts its first board here.
    SetCurrent(setting);
    Announce(RankMenuItemOnClick, setting);
}

void UIRankMenuItem::OnActivate() {
    // Without this, a second activation would subscribe the entry twice, and one click would
    // spread a group and fold it again.
    mSubscriptions.RemoveAll();
    mSubscriptions.Add<Ref<RankMenuTemplate>>(RankMenuItemOnClick, {this, &UIRankMenuItem::OnMenuClick});
    mSubscriptions.Add<Ref<RankMenuTemplate>>(RankFirstEnter, {this, &UIRankMenuItem::OnFirstEnter});
}

bool UIRankMenuItem::IsBoardOf(const RankMenuTemplate& group) const {
    return setting->parent.Get() == &group || setting->parentId == group.id;
}

void UIRankMenuItem::ShowMyRank(const RankMenuTemplate& board) const {
    if (MyRankGO) MyRankGO->SetActive(ShowsMyRank(board));
}

void UIRankMenuItem::SelectBoard(const UIRankMenuItem& board) {
    board.spSelect->Owner()->SetActive(true);
    if (const Ref<UIRankMenuItem> group = board.menuParent.Lock()) {
        group->spSelect->Owner()->SetActive(true);
        group->lblMenuName->SetColor(kSelectedColor);
    }
    ShowMyRank(*board.setting);
    // The current board is stored before it is announced, so a listener that reads CurMenu finds
    // the new one.
    SetCurrent(board.setting);
    Announce(RankSELECT_MENU, board.setting);
}

void UIRankMenuItem::Deselect() {
    spSelect->Owner()->SetActive(false);
    lblMenuName->SetColor(kIdleColor);
}

// Runs in each subscribed entry for every click. When a board is clicked, that board selects
// itself and the others deselect. When a group is clicked, the other entries fold and the group
// goes on to toggle itself and select its first board.
void UIRankMenuItem::OnMenuClick(Ref<RankMenuTemplate> clicked) {
    const bool isSelf = clicked == setting;
    if (!IsGroup(*clicked)) return isSelf ? SelectBoard(*this) : Deselect();
    if (!isSelf) {
        SetSpreadOut(false);
        if (!IsBoardOf(*clicked)) return Deselect();
        // A board of the clicked group with order 1 is left as it is; lighting the first board is
        // up to the group's own handler. Boards with orders 2 and 3 deselect.
        if (setting->orderIndex != 1) Deselect();
        return;
    }
    spSelect->Owner()->SetActive(true);
    // Index 0 is the board added first, not the one with the lowest order: SortMenu arranges the
    // layout but leaves this list as it is.
    if (childs)
        for (int32_t index = 0; index < childs->Count(); ++index)
            (*childs)[index]->spSelect->Owner()->SetActive(index == 0);
    SetSpreadOut(!isSpreadOut);
    // A group without boards only toggles; the code below needs an element 0.
    if (!HasBoards()) return;
    const Ref<RankMenuTemplate>& first = (*childs)[0]->setting;
    SetCurrent(first);
    lblMenuName->SetColor(kSelectedColor);
    Announce(RankSELECT_MENU, first);
    if (const Ref<UIRankMenu> menu = mainMenu.Lock()) menu->RepositionLater();
    ShowMyRank(*first);
}

// Opens the menu at a given entry. For a group, the other entries fold and nothing is selected.
// For a board, every entry except its group folds, then the board spreads its group and selects
// itself.
void UIRankMenuItem::OnFirstEnter(Ref<RankMenuTemplate> entered) {
    if (IsGroup(*entered)) {
        if (entered != setting) SetSpreadOut(false);
        return;
    }
    if (setting != entered->parent) SetSpreadOut(false);
    if (entered != setting) return;
    if (const Ref<UIRankMenuItem> group = menuParent.Lock()) group->SetSpreadOut(true);
    SelectBoard(*this);
}
