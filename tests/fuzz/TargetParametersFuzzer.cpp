// The input is a target's kind on its first line and its parameters on the lines after, as a task file or a daily
// table gives them.

#include "base/Text.h"
#include "fuzz/Fuzzer.h"
#include "support/game/WorldStage.h"
#include "tasks/Task.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskTarget.h"
#include "world/player/Player.h"

namespace {

constexpr int32_t kSaveGroup = 1001;
constexpr int32_t kFirstNumber = 5;

void Feed(ByteView input) {
    StandaloneWorld();
    List<std::string> lines = Text::Split(AsText(input), '\n');
    const Ref<TaskTarget> target = TaskTarget::Create(lines.TakeAt(0));
    if (!target) return;
    target->InitTarget(lines);

    const auto reload = [&] {
        for (const int32_t value : {0, 1, -1, 100000}) {
            Player::me()->SetTaskValueEx(kSaveGroup << 16 | kFirstNumber, value, false);
            Attempt([&] { target->LoadTarget(kSaveGroup, kFirstNumber); });
            Attempt([&] { target->GetTargetDesc(); });
            Attempt([&] { target->GetStaticDesc(); });
            Attempt([&] { target->IsDone(), target->IsAutoTask(), target->CheckTaskTarget(0), target->HasTips(); });
            Attempt([&] { target->Close("finish"); });
        }
        Attempt([&] { target->Start(); });
        Attempt([&] { target->Close("Finish"); });
    };
    // Whatever its parameters, a target reads its slots and answers every question of the tracker, both in a task
    // and once its task is gone.
    {
        const Ref<Task> task = New<Task>(1, 1, 1, TaskData(), SubTaskData(), ReferData());
        target->task = task;
        reload();
    }
    reload();
}

const Fuzzer kFuzzer("TargetParameters", Feed);

}  // namespace
