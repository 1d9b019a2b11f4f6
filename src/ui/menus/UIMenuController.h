#pragma once

#include "engine/scene/Component.h"
#include "ui/menus/MenuData.h"

class Panel;
class TableLayout;
class UIMenuItem;

/// A vertical tree menu. A chosen leaf is broadcast as its path: the `List<int32_t>` of indices from the top down.
class UIMenuController final : public Component {
public:
    /// Clips and scrolls the menu.
    Ref<Panel> MenuPanel;
    Ref<TableLayout> MenuTable;
    /// The template of a top-level entry.
    Ref<UIMenuItem> MenuItem;

    /// Builds the menu anew, with nothing chosen. With an empty `messengerKey` choices are not broadcast.
    void SetMenuData(const std::string& messengerKey, const List<Ref<MenuData>>& menuDatas);
    /// Chooses a leaf, or else unfolds or folds the entry.
    void OnSelectMenuItem(const Ref<UIMenuItem>& menuItem);
    /// Does the same for the last entry of the path that exists, and scrolls to the chosen leaf.
    /// An empty path, or one with a negative index, is logged and refused.
    void SelectMenuItem(const List<int32_t>& menuItemIndexArray);

private:
    void Init();
    Routine KeepChoiceInView();

    bool mInit = false;
    List<Ref<UIMenuItem>> mCurMenuItems;
    Ref<UIMenuItem> mSelMenuItem;
    std::string mMsgCallBack;
};
