/*
 * Counts the allocations of a single engine frame while the main window's tracker shows its tasks.
 * The Tracker constructor brings up a silent, off-screen engine with the interface, opens the main
 * window, writes the tasks straight into TaskManager's tables and announces each by a message.
 * Time passes only as frames are stepped, so between these stages it runs a fixed number of
 * frames, and the measured one follows the last of them.
 */
#include "Figure.h"
#include "engine/Engine.h"
#include "engine/bundle/BuiltIn.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"
#include "support/base/TemporaryFolder.h"
#include "support/engine/BuildFolders.h"
#include "support/game/WorldStage.h"
#include "tasks/Task.h"
#include "tasks/TaskEvents.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskTarget.h"
#include "tasks/windows/tracker/UIMainTaskContainer.h"
#include "ui/ScreenInfo.h"
#include "ui/UIEvents.h"
#include "ui/UIManager.h"
#include "widgets/WidgetRoot.h"

namespace {

constexpr int32_t kTracked = 20;
constexpr int32_t kFirstTask = 100;
constexpr int32_t kSaveGroup = 1001;
constexpr int32_t kSettlingFrames = 200;
/// The main window swaps its row of functions for the fight buttons ten seconds after it shows, and a script's first
/// call of a method is planned once; the frames measured come after that.
constexpr int32_t kQuietFrames = 600;
constexpr int32_t kMainLine = 1;

/// The main window's tracker with 20 tracked tasks: half of them under way, half waiting to be handed in, whose rows
/// look for a target again in every frame.
class Tracker {
public:
    // StartInterface comes first, because it gives UIManager the root, font and cameras before a
    // window is opened.
    Tracker() {
        StartInterface();
        mWorld.AddOwnPlayer();
        UIManager::Instance().OpenUI("UIMain");
        Settle();
        Messenger<bool>::Broadcast(MessengerKeyDefine::Key_HideMainUI, false);
        Settle();
        // Ids run from 100 to 119: the ten even ones are under way, the ten odd ones wait to be
        // handed in.
        for (int32_t index = 0; index < kTracked; ++index) Hold(kFirstTask + index, index % 2 == 0);
        Settle(kQuietFrames);
        // A missing tracker or a wrong number of rows throws, so that a figure is never taken from
        // a tracker that has less to do.
        const Ref<UIMainTaskContainer> tracker = UIMainTaskContainer::Instance();
        if (!tracker || tracker->Rows().Count() != kTracked) throw StateError("The tracker does not show the tasks");
    }

    void Step() { mEngine.Step(static_cast<double>(Time::kFixedStep)); }

private:
    // Gives one task its definition, refer data and sub-task under the same number, so that for
    // 100 the refer index 1 leads to 100 in each table. The tables are complete before NewTask and
    // the broadcast, whose listeners may look the task up.
    static void Hold(int32_t taskId, bool underWay) {
        TaskManager& tasks = TaskManager::Instance();
        TaskData task{.id = taskId, .name = "task"};
        task.attributes.Set("TaskType", ToText(kMainLine));
        task.referIds.Set(1, taskId);
        tasks.dicTaskDatas.Set(taskId, task);
        tasks.dicReferDatas.Set(taskId, {.referId = taskId,
                                         .referIdx = 1,
                                         .taskId = taskId,
                                         .subTaskId = taskId,
                                         .replyNpcId = 1,
                                         .replyDesc = "回村裡找陳伯交付任務",
                                         .name = "野豬之患"});
        SubTaskData steps{.id = taskId};
        for (int32_t step = 0; step < 3; ++step)
            steps.lstSteps.Add({.stepName = "step", .lstTargets = {TaskTarget::Create("TaskTarget")}});
        tasks.dicSubTaskDatas.Set(taskId, steps);
        const Ref<Task> held = tasks.NewTask(taskId);
        // The sub-task has three steps: 2 lies among them, and 4 is one past the last, which
        // leaves only the handing in.
        held->SetCurStep(underWay ? 2 : 4, false);
        // The id goes in twice, as task and refer id are the same number here.
        Messenger<int32_t, int32_t, int32_t>::Broadcast(MessengerKeyDefine::Key_TaskRefresh, taskId, taskId,
                                                        kSaveGroup);
    }

    void StartInterface() {
        const auto camera = [&](std::string_view name) { return mRoot->Owner()->Find(name)->GetComponent<Camera>(); };
        mRoot->FitCameras();
        ScreenInfo::Instance().Init();
        UIManager& windows = UIManager::Instance();
        windows.InitUI(mRoot->GetTransform(), mRoot->font, camera("UICamera"), camera("TopCamera"),
                       camera("MeshCamera"));
        // No frame is stepped here; whatever the routine leaves for later frames is done in those
        // that the constructor runs afterwards.
        mRoot->StartRoutine(windows.LoadSharedAssets());
    }

    void Settle(int32_t frames = kSettlingFrames) {
        for (int32_t frame = 0; frame < frames; ++frame) Step();
    }

    // The order of the members matters: the engine takes its data path from the folder, and the
    // world and the root need a running engine. Destruction goes the other way, so the engine is
    // gone before its folder is.
    TemporaryFolder mData;
    Engine mEngine{{.contentPath = BuildFolders::Content(),
                    .dataPath = mData.Path(),
                    .display = EngineOptions::Display::OffScreen,
                    .sound = AudioOutput::Mode::Silent,
                    .steppedClock = New<SteppedClock>()}};
    WorldStage mWorld{[this] { Step(); }};
    Ref<WidgetRoot> mRoot = Instantiate(BuiltIn::Load<SceneObject>("Theme/Root"))->GetComponent<WidgetRoot>();
};

// The tracker is built outside the counted function, so its own allocations stay out of the
// figure.
const Figure kRefresh("tasks.refresh", 0, [] {
    Tracker tracker;
    return Allocations([&] { tracker.Step(); });
});

}  // namespace
