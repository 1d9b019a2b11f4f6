#pragma once

#include <stack>

#include "base/Dictionary.h"
#include "core/Messenger.h"
#include "hud/main/IMainTaskTeamComponent.h"

class Panel;
class PanelSpring;
class ScrollView;
class TableLayout;
class UIMainTaskItem;
class UITaskItem;
class WidgetSprite;
enum class eLevelLoadState : int32_t;
struct AutoTaskInfo;

/// The task tracker of the main screen: a row for each tracked task whose kind the map shows, ordered by their names.
/// A click on a row starts the automatic task for it, whose row is framed and kept in view.
class UIMainTaskContainer final : public IMainTaskTeamComponent {
public:
    /// The first row, and the one shown when no task is tracked.
    Ref<UITaskItem> TaskItem;
    Ref<TableLayout> TaskItemTable;
    /// The frame around the automatic task's row.
    Ref<SceneObject> TaskEffectObj;

    static Ref<UIMainTaskContainer> Instance() { return sInstance.Lock(); }

    bool needUpdateView = false;

    void Init() override;
    void DeInit() override { mSubscriptions.RemoveAll(); }
    void Open() override { Owner()->SetActive(true); }
    void Close() override { Owner()->SetActive(false); }

    void OnRefreshTask(int32_t taskId, bool isNewTask, bool isAutoTask);
    void RemoveTaskItem(int32_t taskId);
    void OnTaskChange(int32_t taskId, int32_t referId, int32_t param);
    void UpdateView();
    void OnDragEnd();
    void OnClickTask(const Ref<UITaskItem>& taskItem);
    void OnAutoClickMainTask();
    bool StartTaskByTaskType(int32_t taskType) { return TryClickTaskByType(taskType); }
    bool TryClickTaskByType(int32_t type);
    bool HaveTaskByType(int32_t type) const { return static_cast<bool>(FirstOfType(type)); }
    int32_t GetHadTaskIdByType(int32_t type) const;
    NOT_REFLECTED void OnStartAutoTask(const AutoTaskInfo& info);
    void OnStopAutoTask();
    void ShowTaskEffect(const Ref<WidgetSprite>& box);
    void FixEffectPos(const Ref<WidgetSprite>& box);
    void HideTaskEffect();
    void ResizeTaskBoxClip(bool showTasktarget);
    void OnDisconect();
    NOT_REFLECTED void OnSceneLoaded(const std::string& level, eLevelLoadState state);
    void OnNewbieGuideStart();
    void OnNewbieGuideFinish();
    void NonTaskItem(bool isNone);
    Ref<UIMainTaskItem> GetTaskItem();

    /// The rows by task id, and the row that the automatic task works on.
    const Dictionary<int32_t, Ref<UIMainTaskItem>>& Rows() const { return m_TaskItemDict; }
    const Ref<UIMainTaskItem>& AutoTaskItem() const { return mAutoTaskItem; }

private:
    void OnCreate() override;
    void OnActivate() override { needUpdateView = true; }
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDispose() override;

    /// In the order in which the table shows them.
    List<Ref<UIMainTaskItem>> ShownRows() const;
    Ref<UIMainTaskItem> FirstOfType(int32_t type) const;
    void PlaceEffect(const WidgetSprite& box);
    void ScrollToAutoRow();
    bool AutoRowShown() const;

    [[clang::no_destroy]] static inline WeakRef<UIMainTaskContainer> sInstance;

    Ref<Panel> mTaskItemPanel;
    Ref<PanelSpring> mTaskSpringPanel;
    Ref<UIMainTaskItem> mAutoTaskItem;
    Ref<ScrollView> mTaskItemView;
    Ref<Panel> mEffectPanel;
    bool mEffectState = false;
    std::stack<Ref<UIMainTaskItem>> m_TaskItemStack;
    Dictionary<int32_t, Ref<UIMainTaskItem>> m_TaskItemDict;
    Subscriptions mSubscriptions;
};
