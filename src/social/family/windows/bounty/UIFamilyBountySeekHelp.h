#pragma once

#include "core/Messenger.h"
#include "ui/UIBase.h"
#include "ui/UIData.h"

class FamilyBountySeekItem;
class Item;
class ScrollView;
class TableLayout;
class WidgetLabel;

/// Opens "UIFamilyBountySeekHelp" on a member's help list.
class REFLECTED UIFamilyBountySeekHelpData final : public UIData {
public:
    int32_t memberId = 0;
};

/// The tasks that another member of the family asks help with, each with a button to hand its item in for him.
class UIFamilyBountySeekHelp final : public UIBase {
public:
    Ref<FamilyBountySeekItem> templateItem;
    /// The player's helps left.
    Ref<WidgetLabel> leftSeekCount;
    Ref<WidgetLabel> memberName;
    Ref<TableLayout> table;
    Ref<ScrollView> scrollView;

    void OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) override;
    void OnClickEvent(const Ref<SceneObject>& obj) override;

    const List<Ref<FamilyBountySeekItem>>& Rows() const { return seekItemList_; }
    int32_t MemberId() const { return memberId_; }

private:
    void OnDeactivate() override;
    void OnActivate() override;

    void OnSeekHelpList();
    void OnForHelpResult();
    void OnItem(Ref<Item> item);
    void RefreshGoodsCount(uint32_t itemId);

    List<Ref<FamilyBountySeekItem>> seekItemList_;
    int32_t memberId_ = 0;
    Subscriptions mSubscriptions;
};
