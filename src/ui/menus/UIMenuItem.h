#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "ui/menus/MenuData.h"

class TweenScale;
class WidgetButton;
class WidgetGrid;
class WidgetLabel;

/// One entry of a tree menu. It makes its sub-entries when it is first unfolded.
class UIMenuItem final : public Component {
public:
    Ref<WidgetLabel> DescribeLabel;
    Ref<WidgetButton> MenuBtn;
    std::string BtnSelSpriteName;
    std::string BtnUnSelSpriteName;
    /// Holds the sub-entries. A scale tween on it unfolds and folds them.
    Ref<WidgetGrid> SubMenuGrid;
    /// The template of a sub-entry.
    Ref<UIMenuItem> SubMenuItem;

    /// Among its siblings.
    int32_t MenuItemIndex() const { return mIndex; }
    Ref<MenuData> CurMenuData() const { return mData; }
    /// Empty at the top level.
    Ref<UIMenuItem> ParentMenuItem() const { return mParent.Lock(); }
    /// A leaf is selected, and any other entry unfolded.
    bool IsSelect() const { return mIsSelect; }
    bool HasSubMenu() const { return mData && !mData->SubMenuData.IsEmpty(); }

    /// Leaves it folded, and forgets the sub-entries of the record before.
    void SetMenuData(int32_t index, const Ref<MenuData>& menuData, const Ref<UIMenuItem>& parentMenuItem);
    void Select(bool select);
    /// Selects its way down `list` for as long as the indices exist, and gives the entry that it reached.
    Ref<UIMenuItem> SelectMenuItem(const List<int32_t>& list);
    void ShowSubMenu(bool show);
    void OnTweenOver();

private:
    void OnFrame() override;
    void Init();
    void OnSubMenuItem(const Ref<UIMenuItem>& item, int32_t index);
    /// In the share of the full time that is left to go.
    void ScaleSubMenuTo(float height);
    /// Has the layouts above make room for the sub-entries.
    void RearrangeMenu() const;

    int32_t mIndex = 0;
    Ref<MenuData> mData;
    WeakRef<UIMenuItem> mParent;
    bool mIsSelect = false;
    Ref<TweenScale> mSubMenuTweener;
    /// The template's, which a copy of an entry that has been in use must keep too.
    REFLECTED std::optional<float> mTweenerDuration;
    bool mInit = false;
    List<Ref<UIMenuItem>> mCurMenuItems;
};
