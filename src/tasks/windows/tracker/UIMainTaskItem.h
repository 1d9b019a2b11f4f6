#pragma once

#include "tasks/windows/tracker/UITaskItem.h"

class TableLayout;
class UIBase;
class UIPropItem;
class WidgetGrid;

/// A row of the main screen's task tracker: the task's title, its targets in a box that grows with them, and its
/// reward icons. A new row may start the automatic task for its task.
class UIMainTaskItem final : public UITaskItem {
public:
    static constexpr int32_t kBoxMargin = 34;

    Ref<WidgetLabel> TaskContentLabel;
    Ref<WidgetSprite> TaskBoxSpr;
    Ref<WidgetGrid> ItemAwardGrid;
    Ref<TableLayout> TaskTable;

    void InitTask(int32_t taskId, bool isNewTask, bool isAutoTask) override;
    NOT_REFLECTED AutoTaskInfo GetAutoTaskInfo() override;
    void OnInitTask(bool isNewTask, bool isAutoTask);
    void AutoSetTaskHeight();
    void RefreshTips(int32_t taskId);
    void RefreshAward();
    /// The faction that an award's condition names, from 1; -1 for none.
    static int32_t CheckIsSelfFaction(const std::string& szCondition);
    const Ref<UIBase>& BaseUI();
    void Destory();
    void OnInitTaskEffect(int32_t /*type*/) {}
    void CalPanlSize() {}

    const List<Ref<UIPropItem>>& PropItems() const { return mPropItems; }

private:
    void OnStart() override;
    void OnDispose() override { Destory(); }
    void ShowDailyAward();
    void ShowTimeAward();
    Ref<UIPropItem> CellAt(int32_t index);
    void ReleaseFrom(int32_t count);

    List<Ref<UIPropItem>> mPropItems;
    Ref<UIBase> mBaseUI;
    bool mListening = false;
};
