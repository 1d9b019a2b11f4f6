#pragma once

#include "base/Dictionary.h"
#include "core/Messenger.h"
#include "engine/scene/Component.h"

class RankMenuTemplate;
class TableLayout;
class UIBase;
class UIRankMenuItem;
class WidgetGrid;
class WidgetLabel;
class WidgetSprite;

/// The two-level menu of the ranking window: groups, which fold out their boards. The scripts add each menu row and
/// sort the whole at the end; the entries announce the board to show.
class UIRankMenu final : public Component {
public:
    /// The entry of a group, and that of a board.
    Ref<UIRankMenuItem> itemTemplate;
    Ref<UIRankMenuItem> ChildItemTemplate;
    /// Every entry by its menu's id.
    Dictionary<int32_t, Ref<UIRankMenuItem>> menus;
    /// Holds the groups; its parent scrolls.
    Ref<TableLayout> table;
    /// The selected board.
    Ref<RankMenuTemplate> CurMenu;
    Ref<UIBase> uiBase;

    /// The live menu, while there is one.
    static Ref<UIRankMenu> Instance() { return sInstance.Lock(); }

    void Init() {}
    /// Adds nothing for a menu outside its day window, or for one whose entry exists. A board's group comes first.
    void AddMenu(const Ref<RankMenuTemplate>& setting);
    void SortMenu();
    /// Lays the groups out again once this frame's changes are done, and scrolls back to the top.
    void RepositionLater();

private:
    void OnCreate() override;
    void OnDispose() override;
    Routine Reposition();
    /// Whether adding the menu would lead back to it through its groups.
    static bool ReturnsToItself(const RankMenuTemplate& setting);

    static inline WeakRef<UIRankMenu> sInstance;
};

/// One entry of the ranking menu: a group with its boards beneath, or a board.
class UIRankMenuItem final : public Component {
public:
    Ref<WidgetLabel> lblMenuName;
    /// Where a group's boards are made.
    Ref<SceneObject> goChildRoot;
    /// May be absent.
    Ref<WidgetSprite> spArrow;
    Ref<WidgetSprite> spSelect;
    Ref<WidgetSprite> spBg;
    Ref<WidgetGrid> tbChild;
    /// A group's boards; none until the first is added.
    std::optional<List<Ref<UIRankMenuItem>>> childs;
    /// The area of the player's own rank, shown for boards that have one.
    Ref<SceneObject> MyRankGO;
    /// The group of a board.
    WeakRef<UIRankMenuItem> menuParent;
    WeakRef<UIRankMenu> mainMenu;
    Ref<RankMenuTemplate> setting;
    bool isSpreadOut = false;
    bool isParent = false;
    int32_t count = 0;

    void Set(const Ref<UIRankMenu>& menu, const Ref<RankMenuTemplate>& menuSetting);
    void SetAsParent(bool parent) { isParent = parent; }
    Ref<UIRankMenuItem> AddChild(const Ref<UIRankMenu>& menu, const Ref<RankMenuTemplate>& menuSetting);
    void SortMenu();
    void SetSpreadOut(bool spread);
    void OnClick();

    /// The copy's name, which orders it among its siblings.
    static std::string EntryName(const RankMenuTemplate& menuSetting);

private:
    void OnActivate() override;
    void OnDeactivate() override { mSubscriptions.RemoveAll(); }
    void OnMenuClick(Ref<RankMenuTemplate> clicked);
    void OnFirstEnter(Ref<RankMenuTemplate> entered);
    void SelectBoard(const UIRankMenuItem& board);
    void Deselect();
    void ShowMyRank(const RankMenuTemplate& board) const;
    /// Whether this entry is one of the boards of the group `group`.
    bool IsBoardOf(const RankMenuTemplate& group) const;
    bool HasBoards() const { return childs && !childs->IsEmpty(); }

    Subscriptions mSubscriptions;
};
