// The family bounty. Each member of a family has the sample's three tasks, a few help requests and helps to give; a
// hand-in takes the items from the bag, a help hands them in for another member, and the report pays what the completed
// tasks and the report are worth. The scripts ask through "ActivityManagerCmd" with the bounty's activity, and hear
// each answer as a call of their own. A member is known by his number in the family.

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "sandbox/Sandbox.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Family.h"

namespace sandbox {
namespace {

constexpr int32_t kBountyActivity = 20;
constexpr int32_t kSeekHelps = 2;
constexpr int32_t kHelpsToGive = 3;

// OpenHandIn accepts only a HandIn task, so a Progress task can be completed neither by a hand-in
// nor by another member's help.
enum class Kind { Progress, HandIn };

struct Reward {
    ItemIndex item;
    // Stays 0 for a task that pays coins alone, as 101 does, and Report then gives no item.
    int32_t count = 0;
};

/// The sample's pool, as the table "taskpool" has it.
struct TaskDefinition {
    int32_t id;
    Kind kind;
    // For a hand-in this is both the number of items taken and the progress that marks the task as
    // done. The items go all at once, so the progress of 102 jumps from 0 to 5.
    int32_t needed;
    ItemIndex item;
    int32_t coins;
    Reward reward;
};

// The ids must differ, since they are the keys of Bounty::tasks and DefinitionOf returns the first
// match. A report with 102 and 103 done pays 700 coins, 2 tusks and 3 herbs, and kReportRewards on
// top.
const TaskDefinition kTasks[] = {
    {101, Kind::Progress, 3, {}, 800, {}},
    {102, Kind::HandIn, 5, SampleItems::kHerb, 500, {SampleItems::kTusk, 2}},
    {103, Kind::HandIn, 2, SampleItems::kTusk, 200, {SampleItems::kHerb, 3}},
};
// Given in full with a successful report, whether one task was done or all of them.
const Reward kReportRewards[] = {{SampleItems::kRing, 1}, {SampleItems::kHerb, 10}};

/// A refusal that the scripts turn into a tip.
enum Refusal : int32_t { NoHelpsLeft = -1, NotEnoughItems = -2, NothingDone = -2 };

struct Task {
    int32_t progress = 0;
    // Stays set once the task is done, so readers must also ask OpenHandIn whether help is still
    // of use.
    bool askedHelp = false;
};

struct Bounty {
    std::map<int32_t, Task> tasks;
    int32_t seekLeft = kSeekHelps;
    int32_t helpsLeft = kHelpsToGive;
    // Set by the first successful report. From then on OpenHandIn returns null for each task,
    // which ends hand-ins, requests for help and help from others.
    bool posted = false;

    // Each defined task gets its entry here, so a list shows untouched tasks too, and each key has
    // a definition that SendList can dereference without a check.
    Bounty() {
        for (const TaskDefinition& task : kTasks) tasks[task.id] = {};
    }
};

// Null for an unknown id, which a client may send. Otherwise the pointer goes into the constant
// table and stays valid.
const TaskDefinition* DefinitionOf(int32_t id) {
    const auto found = std::ranges::find(kTasks, id, &TaskDefinition::id);
    return found == std::end(kTasks) ? nullptr : &*found;
}

bool IsDone(const TaskDefinition& definition, const Task& task) { return task.progress >= definition.needed; }

Bounty& BountyOf(Session& session) { return session.role->state.Get<Bounty>(); }

// The arguments must be a JSON array, as insert at a position throws on an object. The command
// goes in front: "FamilyBountyHandIn" with {102} is sent as ["FamilyBountyHandIn", 102].
void Answer(Session& session, const std::string& command, nlohmann::json arguments) {
    arguments.insert(arguments.begin(), command);
    session.CallClient(arguments);
}

void SendList(Session& session) {
    const Bounty& bounty = BountyOf(session);
    nlohmann::json tasks = nlohmann::json::object();
    for (const auto& [id, task] : bounty.tasks)
        tasks[std::to_string(id)] = {
            {"nCurValue", task.progress}, {"nMaxValue", DefinitionOf(id)->needed}, {"nSH", task.askedHelp ? 1 : 0}};
    // The outer braces wrap the object in an array of one element, which Answer needs.
    Answer(session, "FamilyBountyList",
           {{{"nSeekLeft", bounty.seekLeft}, {"nState", bounty.posted ? 1 : 0}, {"tbResultData", tasks}}});
}

/// The task that hand-ins may still complete.
Task* OpenHandIn(Bounty& bounty, int32_t id) {
    const TaskDefinition* definition = DefinitionOf(id);
    if (!definition || definition->kind != Kind::HandIn || bounty.posted) return nullptr;
    Task& task = bounty.tasks[id];
    // A finished task counts as closed, so handing it in again takes no more items.
    return IsDone(*definition, task) ? nullptr : &task;
}

void HandIn(Session& session, int32_t id) {
    Task* task = OpenHandIn(BountyOf(session), id);
    if (!task) return;
    const TaskDefinition& definition = *DefinitionOf(id);
    // The progress changes only after the items are taken, so a member with 4 herbs for task 102
    // gets the tip and the task stays open.
    if (!TakeItems(session, definition.item, definition.needed)) return session.CallClient({"Tip", "所需物品不足"});
    task->progress = definition.needed;
    Answer(session, "FamilyBountyHandIn", {id});
}

void SeekHelp(Session& session, int32_t id) {
    Bounty& bounty = BountyOf(session);
    Task* task = OpenHandIn(bounty, id);
    constexpr int32_t kNotOpen = 1;
    // Checked before the count, so asking twice for one task costs one request: the first call for
    // 102 answers 0 and leaves seekLeft at 1, the second answers 1 and leaves it there.
    if (!task || task->askedHelp) return Answer(session, "FamilyBountySeekHelp", {id, kNotOpen});
    if (bounty.seekLeft <= 0) return Answer(session, "FamilyBountySeekHelp", {id, NoHelpsLeft});
    --bounty.seekLeft;
    task->askedHelp = true;
    Answer(session, "FamilyBountySeekHelp", {id, 0});
}

void Report(Session& session) {
    Bounty& bounty = BountyOf(session);
    constexpr int32_t kReported = 1;
    constexpr int32_t kAlready = 0;
    if (bounty.posted) return Answer(session, "FamilyBountyReward", {kAlready});
    const auto done = [&](const TaskDefinition& definition) { return IsDone(definition, bounty.tasks[definition.id]); };
    // With nothing done, posted stays false and the member can report again later.
    if (std::ranges::none_of(kTasks, done)) return Answer(session, "FamilyBountyReward", {NothingDone});
    bounty.posted = true;
    for (const TaskDefinition& definition : kTasks) {
        // A task still open at the report is passed over for good, since posted bars both its
        // completion and a second report.
        if (!done(definition)) continue;
        GiveMoney(session, eCurrencyType::EC_TYPE_TONGQIAN, definition.coins);
        if (definition.reward.count > 0) GiveItem(session, definition.reward.item, definition.reward.count);
    }
    for (const Reward& reward : kReportRewards) GiveItem(session, reward.item, reward.count);
    Answer(session, "FamilyBountyReward", {kReported});
}

/// A member of the asker's own family who is in the world, by his number in the family.
Session* FamilyMember(GameServer& game, Session& session, int32_t memberId) {
    // The result is null for an asker without a family, for a number that no member has, and for a
    // member without a session, so callers must check it.
    const uint32_t family = FamilyOfRole(game, session.role->id);
    if (family == 0) return nullptr;
    for (const FamilyMemberRecord& member : FamilyMembers(game, family))
        if (member.memberId == memberId) return game.SessionOf(member.roleId);
    return nullptr;
}

void SendHelpList(GameServer& game, Session& session, int32_t memberId) {
    Session* member = FamilyMember(game, session, memberId);
    nlohmann::json asked = nlohmann::json::array();
    std::string name;
    // Without such a member the answer still goes out, with an empty name and an empty list.
    if (member) {
        name = member->role->name;
        for (const auto& [id, task] : BountyOf(*member).tasks)
            if (task.askedHelp && OpenHandIn(BountyOf(*member), id)) asked.push_back(id);
    }
    // The helps left are the asker's own, while the name and the tasks are the other member's.
    Answer(session, "FamilyBountyHelpList", {0, {BountyOf(session).helpsLeft, name, asked}});
}

void Help(GameServer& game, Session& session, int32_t memberId, int32_t id) {
    Session* member = FamilyMember(game, session, memberId);
    Task* task = member ? OpenHandIn(BountyOf(*member), id) : nullptr;
    // Ends without an answer when the member is not found, the task is closed or he asked no help
    // for it. Past this line DefinitionOf(id) cannot be null.
    if (!task || !task->askedHelp) return;
    Bounty& own = BountyOf(session);
    if (own.helpsLeft <= 0) return Answer(session, "FamilyBountyForHelp", {memberId, id, NoHelpsLeft});
    const TaskDefinition& definition = *DefinitionOf(id);
    // The items come from the helper's bag, but the progress goes to the member. Help with 102
    // costs the helper 5 herbs and one of his 3 helps; the reward waits for the member's own
    // report.
    if (!TakeItems(session, definition.item, definition.needed))
        return Answer(session, "FamilyBountyForHelp", {memberId, id, NotEnoughItems});
    --own.helpsLeft;
    task->progress = definition.needed;
    Answer(session, "FamilyBountyForHelp", {memberId, id, 0});
    // The member hears the same call as after a hand-in of his own.
    Answer(*member, "FamilyBountyHandIn", {id});
}

const Feature kFamilyBounty("FamilyBounty", [](Sandbox& sandbox) {
    GameServer& game = sandbox.game;
    game.OnScript("ActivityManagerCmd", [&game](Session& session, const nlohmann::json& arguments) {
        if (arguments.at(0).get<int32_t>() != kBountyActivity) return;
        const std::string request = arguments.at(1).get<std::string>();
        // Reads a number only when a branch asks for it, because at() throws on a missing argument
        // and "offerlist" and "getreward" need none.
        const auto number = [&](size_t at) { return arguments.at(at).get<int32_t>(); };
        if (request == "offerlist") return SendList(session);
        if (request == "handin") return HandIn(session, number(2));
        if (request == "seekhelp") return SeekHelp(session, number(2));
        if (request == "getreward") return Report(session);
        if (request == "helplist") return SendHelpList(game, session, number(2));
        if (request == "forhelp") return Help(game, session, number(2), number(3));
    });
});

}  // namespace
}  // namespace sandbox
