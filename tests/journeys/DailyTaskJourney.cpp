/*
 * Carries a daily task from the moment the server gives it to its award, and checks on the way
 * that the client's task, its tracker row and the server's values agree. The helpers look the task
 * up anew at each call and give 0 or an empty text when there is none, so a wait may start before
 * the task arrives. The kills happen on the server's side, and the client has to follow them.
 */
#include "base/Text.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/DailyTasks.h"
#include "sandbox/features/Population.h"
#include "support/game/PlayTest.h"
#include "tasks/Task.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskTarget.h"
#include "tasks/daily/DailyTaskManager.h"
#include "tasks/windows/tracker/UIMainTaskContainer.h"
#include "tasks/windows/tracker/UIMainTaskItem.h"
#include "widgets/text/WidgetLabel.h"
#include "world/player/Player.h"

namespace {

using sandbox::Breed;
using sandbox::SampleItems::kPotion;
using testing::ElementsAre;

/// The sample's village round, as its tables write it.
constexpr int32_t kDailyTaskId = 500;
constexpr int32_t kDailyAward = 50;
// Values 10 to 13 of this group hold the day's four draws.
constexpr int32_t kStepGroup = 1030;

class DailyTaskJourney : public PlayTest {
protected:
    static Ref<Task> Daily() { return TaskManager::Instance().GetTask(kDailyTaskId); }
    // Steps count from 1, so 0 can stand for no task.
    static int32_t Step() { return Daily() ? Daily()->curStep : 0; }
    /// The tracker's line of the current step.
    static std::string Line() {
        // Reads the first target only; a step without targets gives an empty line.
        return Daily() && !Daily()->curTargets.IsEmpty() ? Daily()->curTargets[0]->GetStaticDesc() : "";
    }

    void AwaitLine(const std::string& line) {
        Await(line, [&] { return Line() == line; });
    }

    /// The daily's row of the tracker on the main screen.
    static std::string RowText() {
        const Ref<UIMainTaskContainer> tracker = UIMainTaskContainer::Instance();
        const Ref<UIMainTaskItem> row = tracker ? tracker->Rows().GetOr(kDailyTaskId) : nullptr;
        // Title and content are joined, so one search covers both.
        return row ? row->TaskTitleLabel->Text() + "\n" + row->TaskContentLabel->Text() : "";
    }
};

JOURNEY(DailyTaskJourney, DailyTask) {
    EnterWorld();
    RunSeconds(2);
    // Counted before the task begins, as the award is checked as a difference.
    const int32_t potions = CountInBag(kPotion);
    const int32_t copper = Coins();
    sandbox::HoldDailyTask(session(), sandbox::SampleDailies::kVillageRound);
    Await("the daily task", [] { return Step() == 1; });

    // The server drew four times, and left the second draw empty: today has three steps, in the order drawn.
    EXPECT_THAT((std::vector{Player::me()->GetTaskValue(kStepGroup, 10), Player::me()->GetTaskValue(kStepGroup, 11),
                             Player::me()->GetTaskValue(kStepGroup, 12), Player::me()->GetTaskValue(kStepGroup, 13)}),
                ElementsAre(51, 0, 52, 53));
    // The draw of 0 makes no step and leaves no gap: 51, 52 and 53 become steps 1, 2 and 3.
    std::vector<std::string> steps;
    for (const TaskStep& step : Daily()->subTaskData.lstSteps) steps.push_back(step.stepName);
    EXPECT_THAT(steps, ElementsAre("趕走野豬", "驅逐山賊", "擊敗頭目"));
    EXPECT_TRUE(TaskManager::Instance().IsBeTracked(kDailyTaskId));
    EXPECT_EQ(Daily()->curTargets[0]->GetTargetDesc(), "擊敗野豬 3");
    EXPECT_TRUE(Daily()->curTargets[0]->IsAutoTask());

    AwaitLine("擊敗[ffd24d]野豬[-]:[0/3]");
    Await("the daily's row", [] { return Text::Contains(RowText(), "[0/3]"); });
    EXPECT_THAT(RowText(), testing::HasSubstr("村中日課"));
    TakePicture("daily-1-tracker");
    for (const int32_t killed : {1, 2}) {
        SlayFarAway(Breed::Boar);
        AwaitLine(Format("擊敗[ffd24d]野豬[-]:[{0}/3]", killed));
    }
    // Kept out of the loop because no [3/3] line is awaited: the third kill ends the step, and the
    // next step's line takes its place.
    SlayFarAway(Breed::Boar);
    Await("the second step", [] { return Step() == 2; });
    AwaitLine("擊敗[ffd24d]山賊[-]:[0/2]");
    SlayFarAway(Breed::Bandit);
    SlayFarAway(Breed::Bandit);
    Await("the last step", [] { return Step() == 3; });
    AwaitLine("擊敗[ffd24d]山賊頭目[-]:[0/1]");
    Await("the last step's row", [] { return Text::Contains(RowText(), "山賊頭目"); });

    // What the award table says of award 50 at this level is what the server gives.
    DailyTaskManager& dailies = DailyTaskManager::Instance();
    EXPECT_EQ(Daily()->taskData.awardID, kDailyAward);
    const std::optional<List<CommonMaterialData>> items = dailies.GetFixedTaskAward(kDailyAward);
    ASSERT_TRUE(items);
    EXPECT_THAT(*items, ElementsAre(CommonMaterialData(kPotion, 3)));
    // The fixed items come back as an optional, while the currencies are written into a list that
    // the caller passes.
    List<CommonMaterialData> currencies;
    dailies.GetTaskStepAwardByAwardId(kDailyAward, currencies);
    ASSERT_EQ(currencies.Count(), 1);
    EXPECT_EQ(currencies[0].materialNum, 500);

    SlayFarAway(Breed::BanditChief);
    Await("the end of the daily task", [] { return !Daily(); });
    // Both parts are waited for together, so it does not matter which arrives first: 3 potions and
    // 500 coins, as the table said above.
    Await("the award", [&] { return CountInBag(kPotion) == potions + 3 && Coins() == copper + 500; });
    EXPECT_FALSE(TaskManager::Instance().IsBeTracked(kDailyTaskId));
}

}  // namespace
