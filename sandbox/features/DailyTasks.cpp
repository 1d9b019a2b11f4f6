// The server's side of the daily tasks, from the sample's own daily tables: a daily gets a save group and its steps
// drawn into task values, the kills of each step are counted, and after the last one the award of the table is given
// by the role's level.

#include "sandbox/features/DailyTasks.h"

#include <filesystem>

#include "base/Files.h"
#include "core/Utils.h"
#include "proto/PlayerEnums.h"
#include "sandbox/Sandbox.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Growth.h"
#include "tasks/Task.h"
#include "tasks/TaskManager.h"
#include "tasks/daily/DailyTaskBase.h"
#include "tasks/daily/DailyTaskManager.h"

namespace sandbox {
namespace {

using enum S2CProto;

// The numbers of a save group and the groups, as the client reads them.
constexpr int32_t kFinishedGroup = TaskManager::kFinishedReferGroup;
constexpr int32_t kFirstSaveGroup = TaskManager::TaskGroupMin;
constexpr int32_t kLastSaveGroup = TaskManager::TaskGroupMax;
// Other than 0 it marks the save group as taken, which is what FreeSaveGroup looks at.
constexpr int32_t kTaskSlot = Task::SaveIdTaskID;
constexpr int32_t kReferSlot = Task::SaveIdRefID;
constexpr int32_t kStepSlot = Task::SaveIdCurStep;
constexpr int32_t kDateSlot = Task::SaveIdAccepDate;
// The target at index i of the current step counts in this slot plus i.
constexpr int32_t kFirstTargetSlot = Task::kFirstTargetSlot;
// The draws go into the daily's own `taskGroup`, and not into the save group that holds its
// progress.
constexpr int32_t kFirstDrawnSlot = DailyTaskBase::kFirstStepNumber;
constexpr int32_t kCopperAward = 2;
constexpr int32_t kItemAward = 5;

/// The same readers as the client's, on an instance of their own.
const DailyTaskManager& Tables() {
    // Read once, on the first call, and kept until the program ends.
    [[clang::no_destroy]] static const Ref<DailyTaskManager> tables = [] {
        const std::filesystem::path folder = SAMPLE_SETTINGS_FOLDER;
        const Ref<DailyTaskManager> read = New<DailyTaskManager>();
        for (const std::string name : {"dailytask", "taskgroup", "tasktarget", "dailytaskaward"})
            read->OnLoadConfig(name, AsBytes(Files::ReadText(folder / (name + ".txt"))));
        return read;
    }();
    return *tables;
}

/// A daily that the role holds.
struct Round {
    int32_t type = 0;
    int32_t group = 0;
    /// The drawn entries, in order, without the empty draws.
    std::vector<int32_t> steps;
};

struct Rounds {
    std::vector<Round> held;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Round, type, group, steps)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Rounds, held)

Rounds& RoundsOf(const Session& session) { return session.role->state.Get<Rounds>(); }
// Looks the type up without a check: HoldDailyTask and Sound let no round in whose type the tables
// lack.
const DailyTaskData& DailyOf(const Round& round) { return *Tables().GetDailyTaskData(round.type); }
// Steps count from 1, so the current entry is `steps[step - 1]`.
int32_t StepOf(const Session& session, const Round& round) { return TaskValueOf(session, round.group, kStepSlot); }

/// The targets of the round's current step, by their rows.
std::vector<Ref<TaskTargetConfig>> TargetsOf(const Session& session, const Round& round) {
    std::vector<Ref<TaskTargetConfig>> targets;
    const int32_t step = StepOf(session, round);
    const DailyTaskManager::GroupMap* entries = Tables().GetTaskGroup(round.type);
    const DailyTaskManager::TargetMap* rows = Tables().GetTaskTarget(round.type);
    // Gives no targets for a step outside the round, so that such a round counts no kills.
    if (step < 1 || std::cmp_greater(step, round.steps.size()) || !entries || !rows) return targets;
    for (const int32_t id : (*entries)[round.steps[step - 1]].targets)
        if (auto* row = dynamic_cast<TaskTargetConfig*>(rows->GetOr(id).Get())) targets.emplace_back(row);
    return targets;
}

// A "KillNpc" with `nNum` 5 is done at 5 and not at 4; any other target is done with the first
// value above 0.
bool IsDone(const TaskTargetConfig& target, int32_t value) {
    return target.szTargetName == "KillNpc" ? value >= target.nNum : value > 0;
}

// `group` is the save group while the round is held, and 0 once it is finished.
void SendRefresh(Session& session, const Round& round, int32_t group) {
    Kprotocol::KTASKDATAID_INT notice;
    notice.set_task_id(DailyOf(round).taskMainId);
    notice.set_sub_taskidx(DailyOf(round).taskSubId);
    notice.set_param(group);
    session.Send(s2c_taskextend, {TASK_SUBPROTOCOL::emKPROTOCOL_REFRESH}, notice);
}

void EnterStep(Session& session, const Round& round, int32_t step) {
    // Has to be written first, since TargetsOf reads the step from the task values to find the new
    // targets.
    SetTaskValue(session, round.group, kStepSlot, step);
    for (size_t target = 0; target < TargetsOf(session, round).size(); ++target)
        SetTaskValue(session, round.group, kFirstTargetSlot + static_cast<int32_t>(target), 0);
    // Sent last, when the step and its emptied counters are in place.
    SendRefresh(session, round, round.group);
}

void GrantAward(Session& session, int32_t awardId) {
    const std::optional<DailyTaskManager::AwardKinds> kinds = Tables().GetDailyTaskAwardDicById(awardId);
    // An award id that the table has not gives an empty set, and so nothing.
    for (const auto& [kind, award] : kinds.value_or(DailyTaskManager::AwardKinds())) {
        const Ref<DailyTaskAward::nLevelData> row = award->GetdataByLevel(session.role->level);
        // An award without a row for the role's level is left out, and the others are still given.
        if (!row) continue;
        if (kind == kCopperAward)
            GiveMoney(session, eCurrencyType::EC_TYPE_TONGQIAN, TryParse<int32_t>(row->nValue).value_or(0));
        if (kind == kItemAward)
            for (const CommonMaterialData& item : Utils::String2CommonMaterialDatas(row->nValue))
                GiveItem(session, item.itemIndex, item.materialNum, KE_ADD_ITEM_WAY::emKADDITEM_BYSCRIPT);
    }
}

// `round` must not refer into the role's own list, because the last line erases from it while
// still comparing with `round.group`. CountDailyKill hands over a copy.
void Finish(Session& session, const Round& round) {
    GrantAward(session, DailyOf(round).awardId);
    SetTaskValue(session, kFinishedGroup, DailyOf(round).taskMainId, DailyOf(round).taskSubId);
    // Empties every number from the task to the date, which also sets the save group free for the
    // next daily.
    for (int32_t number = kTaskSlot; number <= kDateSlot; ++number) KeepTaskValue(session, round.group, number, 0);
    SendRefresh(session, round, 0);
    std::erase_if(RoundsOf(session).held, [&](const Round& each) { return each.group == round.group; });
}

// Searches from the last group down and gives 0 if all are taken.
int32_t FreeSaveGroup(const Session& session) {
    for (int32_t group = kLastSaveGroup; group >= kFirstSaveGroup; --group)
        if (TaskValueOf(session, group, kTaskSlot) == 0) return group;
    return 0;
}

/// A role that comes back finds its dailies where it left them.
void SendHeld(Session& session) {
    for (const Round& round : RoundsOf(session).held) SendRefresh(session, round, round.group);
}

/// What an earlier run kept, but the rounds of a kind that the sample has not, and those that share a save group with
/// one before them or have one outside the groups for tasks.
Rounds Sound(Rounds kept) {
    std::vector<Round> sound;
    for (Round& round : kept.held) {
        // Of two rounds with the same save group the first one stays, as both would count in the
        // same slots.
        const bool alone = std::ranges::count(sound, round.group, &Round::group) == 0;
        if (alone && Tables().GetDailyTaskData(round.type) && round.group >= kFirstSaveGroup &&
            round.group <= kLastSaveGroup)
            sound.push_back(std::move(round));
    }
    return {std::move(sound)};
}

const Feature kDailyTasks("DailyTasks", [](Sandbox& sandbox) {
    // A round's progress is in the role's task values, which growth keeps.
    sandbox.roles.Keep("daily tasks", {[](Role& role) { return nlohmann::json(role.state.Get<Rounds>()); },
                                       [](Role& role, const nlohmann::json& kept) {
                                           // What was kept goes through Sound first, since DailyOf
                                           // relies on a type that the tables know.
                                           role.state.Get<Rounds>() = Sound(kept.get<Rounds>());
                                       }});
    sandbox.game.When(GameServer::Moment::CharacterSent, SendHeld);
});

}  // namespace

void HoldDailyTask(Session& session, int32_t type) {
    const Ref<DailyTaskData> daily = Tables().GetDailyTaskData(type);
    const DailyTaskManager::GroupMap* entries = Tables().GetTaskGroup(type);
    const int32_t group = FreeSaveGroup(session);
    const bool isHeld = std::ranges::find(RoundsOf(session).held, type, &Round::type) != RoundsOf(session).held.end();
    // Does nothing, and tells nobody, if the type is unknown, no save group is free or the role
    // holds this daily already.
    if (!daily || !entries || group == 0 || isHeld) return;

    std::vector<int32_t> draws;
    // Entries marked as single tasks stay out of the pool.
    for (const auto& [id, entry] : *entries)
        if (!entry.bSingleTask) draws.push_back(id);
    // With 4 steps and the entries a, b, c the draws become a, 0, b, c. With 2 steps nothing is
    // put in, and the line below cuts them to a, b.
    if (std::cmp_greater(daily->stepCount, draws.size()) && !draws.empty()) draws.insert(draws.begin() + 1, 0);
    draws.resize(daily->stepCount);
    Round round{.type = type, .group = group};
    for (size_t draw = 0; draw < draws.size(); ++draw) {
        // The empty draw is written too, so that the draws keep their places, but it does not
        // become a step: a, 0, b, c makes the three steps a, b, c.
        SetTaskValue(session, daily->taskGroup, kFirstDrawnSlot + static_cast<int32_t>(draw), draws[draw]);
        if (draws[draw] != 0) round.steps.push_back(draws[draw]);
    }
    SetTaskValue(session, group, kTaskSlot, daily->taskMainId);
    SetTaskValue(session, group, kReferSlot, daily->taskSubId);
    SetTaskValue(session, group, kDateSlot, static_cast<int32_t>(std::time(nullptr)));
    // Held before the first step is entered, so a later kill finds the round.
    RoundsOf(session).held.push_back(round);
    EnterStep(session, round, 1);
}

void CountDailyKill(Session& session, uint32_t templateId) {
    // Goes through a copy, since Finish erases from the list that the role holds.
    for (const Round& round : std::vector<Round>(RoundsOf(session).held)) {
        const std::vector<Ref<TaskTargetConfig>> targets = TargetsOf(session, round);
        bool counted = false;
        bool done = true;
        for (size_t target = 0; target < targets.size(); ++target) {
            const int32_t slot = kFirstTargetSlot + static_cast<int32_t>(target);
            int32_t value = TaskValueOf(session, round.group, slot);
            // A target that is done counts no further, so its value stops at `nNum`.
            if (targets[target]->szTargetName == "KillNpc" && std::cmp_equal(targets[target]->nNpcId, templateId) &&
                !IsDone(*targets[target], value)) {
                SetTaskValue(session, round.group, slot, ++value);
                counted = true;
            }
            // The step is done only when all its targets are, including those that this kill has
            // nothing to do with.
            done = done && IsDone(*targets[target], value);
        }
        // A round that this kill did not touch is left alone. Without this, one with no targets
        // would move on, as `done` starts out true.
        if (!counted) continue;
        if (!done) {
            SendRefresh(session, round, round.group);
        } else if (std::cmp_less(StepOf(session, round), round.steps.size())) {
            EnterStep(session, round, StepOf(session, round) + 1);
        } else {
            Finish(session, round);
        }
    }
}

}  // namespace sandbox
