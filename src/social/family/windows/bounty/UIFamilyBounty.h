#pragma once

#include "base/Dictionary.h"
#include "core/Messenger.h"
#include "ui/UIBase.h"

class FamilyBountyItem;
class FamilyBountyTaskData;
class Item;
class ScrollView;
class TableLayout;
class UIPropItem;
class WidgetLabel;
class WidgetSprite;

/// The member's own family bounty: a row for each task, what the completed tasks and the report pay, the help
/// requests left, and the report.
class UIFamilyBounty final : public UIBase {
public:
    static constexpr int32_t kRewardSlots = 4;

    Ref<FamilyBountyItem> templateItem;
    Ref<WidgetLabel> leftTime;
    Ref<WidgetLabel> totalProcess;
    Ref<TableLayout> table;
    Ref<ScrollView> scrollView;
    Ref<SceneObject> postButton;
    /// Where the reward cells go: two for the tasks' items, two for the report's.
    List<Ref<SceneObject>> itemPositions;
    List<Ref<WidgetLabel>> moneys;
    List<Ref<WidgetSprite>> icons;

    void OnClickEvent(const Ref<SceneObject>& obj) override;
    void OnPostButton();
    /// Refreshes the row of one task.
    void RefreshTaskUI(int32_t taskId);
    void UpdateRewardState();

    const List<Ref<FamilyBountyItem>>& Rows() const { return uiTaskList_; }
    int32_t CompleteCount() const { return process_; }

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDispose() override;
    void RegMsg();
    void UnRegMsg();

    void OnTaskList() { Refresh(); }
    void OnGetReward() { Refresh(); }
    void UpdateTask(int32_t /*taskId*/) { Refresh(); }
    void OnSurePost(bool sure);
    void SendSeekInfoToFamily(int32_t taskId);
    void OnAddItem(Ref<Item> item);
    void ItemCount(Ref<Item> item);

    void Refresh();
    void BuildRows(const List<Ref<FamilyBountyTaskData>>& list);
    void UpdateReward(const List<Ref<FamilyBountyTaskData>>& list);
    void ShowRewardItem(int32_t slot, const Ref<Item>& item);
    void RefreshGoodsCount(uint32_t itemId);
    void PostTask();

    Dictionary<int32_t, Ref<UIPropItem>> propItems_;
    List<Ref<FamilyBountyItem>> uiTaskList_;
    Dictionary<int32_t, int32_t> taskIndexMap_;
    bool posted_ = false;
    int32_t process_ = 0;
    int32_t totalTaskCount_ = 0;
    Subscriptions mSubscriptions;
};
