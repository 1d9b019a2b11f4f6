// The server's side of tasks, from the sample's own task files: a giver offers the next stage of a task, an accepted
// stage gets a save group, the targets of its current step are counted as the role talks, kills, gathers, hands over
// items and gets the task values they wait for, a step that is done gives its own awards, and the reply NPC hands out
// the stage's.

#include "sandbox/features/Tasks.h"

#include <filesystem>
#include <functional>
#include <pugixml.hpp>

#include "base/Files.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "lua/LuaEnv.h"
#include "net/records/ItemRecords.h"
#include "net/records/TaskRecords.h"
#include "net/records/WorldRecords.h"
#include "sandbox/Sandbox.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Growth.h"
#include "tasks/TaskFiles.h"

namespace sandbox {
namespace {

using enum S2CProto;
using enum TASK_SUBPROTOCOL;
using Script = Kprotocol::PLAYER_UISCRIPT_SYNC;
using Grid = TaskFiles::Grid;

using SampleTasks::kFinishedGroup;
constexpr int32_t kFirstSaveGroup = 1001;
constexpr int32_t kLastSaveGroup = 1020;
constexpr int32_t kTaskSlot = 1;
constexpr int32_t kReferSlot = 2;
constexpr int32_t kStepSlot = 3;
constexpr int32_t kDateSlot = 4;
constexpr int32_t kFirstTargetSlot = 5;
constexpr int32_t kAccept = 1;
constexpr int32_t kTakeAward = 0;
constexpr std::string_view kGiveForm = "Task.GiveItemTag.tbGiveForm";

/// Where each kind that counts keeps what it needs; any other is done once its slot is above 0.
constexpr std::pair<std::string_view, int32_t> kNeededCounts[] = {
    {"KillNpc", 2}, {"WithProcessStatic", 7}, {"WithProcessAnim", 7}, {"TargetKillNpc4Item", 4}};
constexpr std::string_view kTalks[] = {"TalkWithNpc", "TalkSelectTask", "TalkWithNpc4Mission", "TalkWithNpc4CdTime"};
constexpr std::string_view kKills[] = {"KillNpc"};
constexpr std::string_view kGathers[] = {"WithProcessStatic", "WithProcessAnim"};
constexpr std::string_view kProtects[] = {"ProtectNpc"};
/// The kind that waits for a task value of the role, named by its first two parameters.
constexpr std::string_view kRequiredValue = "RequireTaskValue";
/// The kinds that a cut scene meets, with the place of the cut scene's asset name among their parameters.
constexpr std::pair<std::string_view, int32_t> kCutScenes[] = {{"GoPos4Cutscene", 5}, {"Cutscene", 2}};
/// The text of `GiveItem` that names the wanted item: fields 1 to 4 its template, field 6 the count.
enum WantedField : int32_t { kGenre = 1, kDetail, kParticular, kLevel, kCount = 6 };
constexpr int32_t kGiveItemText = 5;

struct SubTask {
    List<List<Grid>> steps;
    /// Given as each step is done, by its position.
    List<List<TaskAward>> stepAwards;
};

struct Stage {
    ReferData refer;
    /// Given as the stage is handed in.
    List<TaskAward> awards;
    SubTask subTask;
};

struct Quest {
    TaskData task;
    /// By position, from 1.
    std::map<int32_t, Stage> stages;
};

using Quests = std::map<int32_t, Quest>;

int32_t IdOfFile(const std::filesystem::path& path) {
    constexpr int32_t kHexadecimal = 16;
    return Parse<int32_t>(path.stem().string(), kHexadecimal);
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".xml") files.push_back(entry.path());
    std::ranges::sort(files);
    return files;
}

/// The award text of each step's "Award", which follows its targets; the client reads only the targets, and the server
/// gives these once the step is done.
List<List<TaskAward>> StepAwards(const std::string& content, LuaEnv& env) {
    pugi::xml_document document;
    document.load_buffer(content.data(), content.size());
    List<List<TaskAward>> awards;
    for (const pugi::xml_node& step : document.document_element().children("Step")) {
        const std::string_view text = step.child("Award").child("Value").child_value();
        awards.Add(text.empty() ? List<TaskAward>() : TaskAward::Parse(text, env));
    }
    return awards;
}

Quests ReadQuests() {
    const std::filesystem::path folder = SAMPLE_TASKS_FOLDER;
    const Ref<LuaEnv> awards = New<LuaEnv>();
    std::map<int32_t, SubTask> subTasks;
    for (const auto& path : FilesIn(folder / "sub")) {
        const std::string content = Files::ReadText(path);
        subTasks[IdOfFile(path)] = {TaskFiles::ReadSubTask(IdOfFile(path), content).steps,
                                    StepAwards(content, *awards)};
    }
    Quests quests;
    for (const auto& path : FilesIn(folder / "task")) {
        TaskFiles::TaskFile file = TaskFiles::ReadTask(IdOfFile(path), Files::ReadText(path));
        Quest& quest = quests[file.task.id];
        for (TaskFiles::Refer& refer : file.refers) {
            const auto subTask = subTasks.find(refer.data.subTaskId);
            if (subTask == subTasks.end()) continue;
            quest.stages[refer.data.referIdx] = {refer.data, TaskAward::Parse(refer.awardText, *awards),
                                                 subTask->second};
        }
        quest.task = std::move(file.task);
    }
    return quests;
}

const Quests& TheQuests() {
    [[clang::no_destroy]] static const Quests quests = ReadQuests();
    return quests;
}

/// A stage that the role holds, and the group that keeps its progress.
struct Held {
    int32_t taskId = 0;
    int32_t position = 0;
    int32_t group = 0;
};

struct Journal {
    std::vector<Held> held;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Held, taskId, position, group)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Journal, held)

/// What the client was last asked, so that its answer is taken only for that.
struct Asked {
    std::optional<std::pair<int32_t, int32_t>> offer;
    std::optional<std::pair<int32_t, int32_t>> award;
    std::optional<std::pair<int32_t, int32_t>> question;
    std::optional<int32_t> gift;
};

Journal& JournalOf(const Session& session) { return session.role->state.Get<Journal>(); }
Asked& AskedOf(Session& session) { return session.state.Get<Asked>(); }

const Stage& StageOf(const Held& held) { return TheQuests().at(held.taskId).stages.at(held.position); }

Held* FindHeld(const Session& session, int32_t taskId) {
    std::vector<Held>& held = JournalOf(session).held;
    const auto found = std::ranges::find(held, taskId, &Held::taskId);
    return found == held.end() ? nullptr : &*found;
}

int32_t StepOf(const Session& session, const Held& held) { return TaskValueOf(session, held.group, kStepSlot); }

/// None while the stage waits to be handed in.
const List<Grid>* CurrentTargets(const Session& session, const Held& held) {
    const List<List<Grid>>& steps = StageOf(held).subTask.steps;
    const int32_t step = StepOf(session, held);
    return step >= 1 && step <= steps.Count() ? &steps[step - 1] : nullptr;
}

int32_t NumberAt(const Grid& grid, int32_t position) {
    return grid.parameters.HasIndex(position) ? TryParse<int32_t>(grid.parameters[position]).value_or(0) : 0;
}

bool IsOneOf(const Grid& grid, std::span<const std::string_view> kinds) {
    return std::ranges::find(kinds, grid.className) != kinds.end();
}

bool IsDone(const Grid& grid, int32_t value) {
    for (const auto& [kind, position] : kNeededCounts)
        if (grid.className == kind) return value >= NumberAt(grid, position);
    return value > 0;
}

int32_t SlotOf(int32_t target) { return kFirstTargetSlot + target; }

void SendGroup(Session& session, const Held& held) {
    Kprotocol::KTASKGROUP_DATA data;
    data.set_task_groupid(held.group);
    data.set_first(1);
    const int32_t targets = CurrentTargets(session, held) ? CurrentTargets(session, held)->Count() : 0;
    for (int32_t number = kTaskSlot; number < SlotOf(targets); ++number) {
        Kprotocol::KTASKPAIR& pair = *data.add_pairs();
        pair.set_task_id(number);
        pair.set_value(TaskValueOf(session, held.group, number));
    }
    session.Send(s2c_taskextend, {emKPROTOCOL_TASKGROUP}, data);
}

void SendTaskNotice(Session& session, TASK_SUBPROTOCOL command, int32_t taskId, int32_t referId, int32_t param) {
    Kprotocol::KTASKDATAID_INT notice;
    notice.set_task_id(taskId);
    notice.set_sub_taskidx(referId);
    notice.set_param(param);
    session.Send(s2c_taskextend, {command}, notice);
}

void SendRefresh(Session& session, const Held& held) {
    SendTaskNotice(session, emKPROTOCOL_REFRESH, held.taskId, StageOf(held).refer.referId, held.group);
}

void SendScript(Session& session, Script::KE_UIINFO kind, const std::string& content, int32_t options,
                int32_t param1 = 0, uint32_t speaker = 0) {
    Script script;
    script.set_ui_id(kind);
    script.set_content(content);
    script.set_option_num(options);
    script.set_param1(param1);
    script.set_param3(speaker);
    session.Send(s2c_playeruiscript, script);
}

void Advance(World& world, Session& session, const Held& held);

/// Meets each target of the current step that waits for a task value the role already has; whether any was met.
bool MeetRequiredValues(Session& session, const Held& held) {
    const List<Grid>* targets = CurrentTargets(session, held);
    bool met = false;
    for (int32_t target = 0; targets && target < targets->Count(); ++target) {
        const Grid& grid = (*targets)[target];
        if (grid.className != kRequiredValue || TaskValueOf(session, held.group, SlotOf(target)) > 0 ||
            TaskValueOf(session, NumberAt(grid, 0), NumberAt(grid, 1)) <= 0)
            continue;
        KeepTaskValue(session, held.group, SlotOf(target), 1);
        met = true;
    }
    return met;
}

/// Sets the step, with its targets' slots cleared; past the last step the stage waits for its reply NPC.
void EnterStep(World& world, Session& session, const Held& held, int32_t step) {
    KeepTaskValue(session, held.group, kStepSlot, step);
    if (const List<Grid>* targets = CurrentTargets(session, held))
        for (int32_t target = 0; target < targets->Count(); ++target)
            KeepTaskValue(session, held.group, SlotOf(target), 0);
    // A value that the role had before the step came meets it at once.
    if (MeetRequiredValues(session, held)) return Advance(world, session, held);
    SendGroup(session, held);
    SendRefresh(session, held);
}

void Grant(World& world, Session& session, const TaskAward& award) {
    const auto amount = award.values.IsEmpty() ? 0 : award.values.First();
    if (award.type == "exp") return GrantExperience(world, session, amount);
    if (award.type == "money") return GiveMoney(session, eCurrencyType::EC_TYPE_TONGQIAN, amount);
    if (award.type == "item" && award.values.Count() >= 4) {
        const List<int32_t>& index = award.values;
        GiveItem(session, ItemIndex{index[0], index[1], index[2], index[3]}, std::max(1, award.itemCnt),
                 KE_ADD_ITEM_WAY::emKADDITEM_BYSCRIPT);
    }
}

/// After a slot has changed: the next step once every target of this one is done. The step's awards come first, so that
/// the next step finds the role as they leave it: at the level that its map asks, say.
void Advance(World& world, Session& session, const Held& held) {
    const List<Grid>& targets = *CurrentTargets(session, held);
    for (int32_t target = 0; target < targets.Count(); ++target) {
        if (!IsDone(targets[target], TaskValueOf(session, held.group, SlotOf(target)))) {
            SendGroup(session, held);
            return SendRefresh(session, held);
        }
    }
    const int32_t step = StepOf(session, held);
    const List<List<TaskAward>>& awards = StageOf(held).subTask.stepAwards;
    if (awards.HasIndex(step - 1))
        for (const TaskAward& award : awards[step - 1]) Grant(world, session, award);
    EnterStep(world, session, held, step + 1);
}

/// Adds one to each target of a kind in `kinds` that is about `npc` and not yet done.
void Count(World& world, Session& session, std::span<const std::string_view> kinds, uint32_t npc) {
    for (const Held held : std::vector<Held>(JournalOf(session).held)) {
        const List<Grid>* targets = CurrentTargets(session, held);
        bool counted = false;
        for (int32_t target = 0; targets && target < targets->Count(); ++target) {
            const Grid& grid = (*targets)[target];
            const int32_t value = TaskValueOf(session, held.group, SlotOf(target));
            if (!IsOneOf(grid, kinds) || std::cmp_not_equal(NumberAt(grid, 0), npc) || IsDone(grid, value)) continue;
            KeepTaskValue(session, held.group, SlotOf(target), value + 1);
            counted = true;
        }
        if (counted) Advance(world, session, held);
    }
}

void Offer(Session& session, int32_t taskId, const Stage& stage, uint32_t npc) {
    AskedOf(session).offer = {taskId, stage.refer.referId};
    SendTaskNotice(session, emKPROTOCOL_ACCEPT, taskId, stage.refer.referId, static_cast<int32_t>(npc));
}

/// The stage after the last one the role finished.
const Stage* NextStage(const Session& session, const Quest& quest) {
    const int32_t finished = TaskValueOf(session, kFinishedGroup, quest.task.id);
    int32_t position = 0;
    for (const auto& [index, stage] : quest.stages)
        if (stage.refer.referId == finished) position = index;
    const auto next = quest.stages.find(position + 1);
    return next == quest.stages.end() ? nullptr : &next->second;
}

void AskTalk(Session& session, const Held& held, int32_t target, const Grid& grid, uint32_t entityId) {
    constexpr int32_t kOption = 2;
    constexpr int32_t kMessage = 3;
    constexpr int32_t kReply = 4;
    // A talk that names no reply of the player's is the elder's, about the boars.
    const std::string reply = grid.parameters.HasIndex(kReply) && !grid.parameters[kReply].empty()
                                  ? grid.parameters[kReply]
                                  : std::string("野豬都在哪裡？");
    const std::string plot =
        Format("<pic={0}>{1}|<player>{2}", NumberAt(grid, 0), grid.parameters[kMessage], "我能幫上什麼忙？");
    SendScript(session, Script::ui_facetalk, plot, 1);
    AskedOf(session).question = {held.taskId, target};
    // The option of a task off the main line carries its tag, by which the dialog answers it for the automatic task;
    // a question of the main line waits for the player.
    constexpr std::string_view kMainLine = "1";
    const bool isMain = TheQuests().at(held.taskId).task.attributes.GetOr("TaskType") == kMainLine;
    const std::string tag = isMain ? std::string() : Format("<tid={0}>", held.taskId);
    const std::string question =
        Format("{0}|{1}{2}|{3}", grid.parameters[kMessage], tag, grid.parameters[kOption], reply);
    SendScript(session, Script::ui_selectdialog, question, 2, 0, entityId);
}

/// What the NPC means for the role's tasks: a stage handed back, a target met, or a stage offered; nothing when it
/// means nothing to them.
std::function<void()> TaskAnswer(Session& session, uint32_t npc, int32_t entityId) {
    for (const Held& held : JournalOf(session).held) {
        const List<Grid>* targets = CurrentTargets(session, held);
        if (!targets && std::cmp_equal(StageOf(held).refer.replyNpcId, npc))
            return [&session, &held, npc] {
                AskedOf(session).award = {held.taskId, StageOf(held).refer.referId};
                SendTaskNotice(session, emKPROTOCOL_AWARD, held.taskId, StageOf(held).refer.referId,
                               static_cast<int32_t>(npc));
            };
        for (int32_t target = 0; targets && target < targets->Count(); ++target) {
            const Grid& grid = (*targets)[target];
            if (std::cmp_not_equal(NumberAt(grid, 0), npc) || TaskValueOf(session, held.group, SlotOf(target)) > 0)
                continue;
            if (IsOneOf(grid, kTalks))
                return [&session, &held, target, &grid, entityId] { AskTalk(session, held, target, grid, entityId); };
            if (grid.className == "GiveItem")
                return [&session, &held] {
                    AskedOf(session).gift = held.taskId;
                    SendScript(session, Script::ui_itemgift, std::string(kGiveForm), 0, held.taskId);
                };
        }
    }
    for (const auto& [taskId, quest] : TheQuests()) {
        const Stage* next = FindHeld(session, taskId) ? nullptr : NextStage(session, quest);
        if (next && std::cmp_equal(next->refer.acceptNpcId, npc))
            return [&session, taskId, next, npc] { Offer(session, taskId, *next, npc); };
    }
    return {};
}

void Talk(World& world, Session& session, const PLAYER_DIALOG_NPC_COMMAND& talk) {
    const Entity* other = world.FindEntity(static_cast<uint32_t>(talk.nNpcId));
    if (!other) return;
    if (const std::function<void()> answer = TaskAnswer(session, other->sync.template_id(), talk.nNpcId)) answer();
}

void Answer(World& world, Session& session, const PLAYER_SELECTUI_COMMAND& answer) {
    // The end of a plot comes as the answer -1, and must leave the question that follows the plot open.
    if (answer.nSelectIndex < 0) return;
    const auto question = std::exchange(AskedOf(session).question, std::nullopt);
    Held* held = question ? FindHeld(session, question->first) : nullptr;
    if (!held || !CurrentTargets(session, *held)) return;
    KeepTaskValue(session, held->group, SlotOf(question->second), 1);
    Advance(world, session, *held);
}

std::optional<ItemIndex> WantedItem(const Grid& grid, int32_t& count) {
    if (!grid.parameters.HasIndex(kGiveItemText)) return std::nullopt;
    const std::string text = Text::Replace(Text::Replace(grid.parameters[kGiveItemText], "{", ""), "}", "");
    const List<std::string> fields = Text::Split(text, ',');
    if (fields.Count() <= kCount) return std::nullopt;
    const auto field = [&](int32_t index) { return TryParse<int32_t>(fields[index]).value_or(0); };
    count = std::max(1, field(kCount));
    return ItemIndex{field(kGenre), field(kDetail), field(kParticular), field(kLevel)};
}

/// The items that a stage's hand-over targets want come with the stage.
void GiveWantedItems(Session& session, const Stage& stage) {
    for (const List<Grid>& step : stage.subTask.steps) {
        for (const Grid& grid : step) {
            int32_t count = 0;
            if (grid.className != "GiveItem") continue;
            if (const std::optional<ItemIndex> wanted = WantedItem(grid, count)) GiveItem(session, *wanted, count);
        }
    }
}

void Submit(World& world, Session& session, const KUISCRIPT_SUBMITGIFT& gift) {
    const std::optional<int32_t> taskId = std::exchange(AskedOf(session).gift, std::nullopt);
    Held* held = taskId ? FindHeld(session, *taskId) : nullptr;
    const List<Grid>* targets = held ? CurrentTargets(session, *held) : nullptr;
    if (!targets || !gift.byOption) return;
    bool given = false;
    for (int32_t target = 0; target < targets->Count(); ++target) {
        int32_t count = 0;
        const std::optional<ItemIndex> wanted =
            (*targets)[target].className == "GiveItem" ? WantedItem((*targets)[target], count) : std::nullopt;
        if (!wanted) continue;
        for (const KUISCRIPT_SUBMITGIFT::KITEM& item : gift.items) {
            if (!TakeItem(session, item.dwId, *wanted, count)) continue;
            KeepTaskValue(session, held->group, SlotOf(target), 1);
            given = true;
            break;
        }
    }
    if (given) Advance(world, session, *held);
}

void Accept(World& world, Session& session, int32_t taskId, int32_t referId) {
    const auto quest = TheQuests().find(taskId);
    if (quest == TheQuests().end() || FindHeld(session, taskId)) return;
    const auto stage = std::ranges::find_if(quest->second.stages,
                                            [&](const auto& entry) { return entry.second.refer.referId == referId; });
    std::vector<Held>& held = JournalOf(session).held;
    int32_t group = kFirstSaveGroup;
    while (group <= kLastSaveGroup && std::ranges::find(held, group, &Held::group) != held.end()) ++group;
    if (stage == quest->second.stages.end() || group > kLastSaveGroup) return;

    const Held accepted = held.emplace_back(Held{taskId, stage->first, group});
    KeepTaskValue(session, group, kTaskSlot, taskId);
    KeepTaskValue(session, group, kReferSlot, referId);
    KeepTaskValue(session, group, kDateSlot, static_cast<int32_t>(std::time(nullptr)));
    GiveWantedItems(session, stage->second);
    EnterStep(world, session, accepted, 1);
}

void HandIn(World& world, Session& session, int32_t taskId, uint32_t npc) {
    Held* found = FindHeld(session, taskId);
    if (!found || CurrentTargets(session, *found)) return;
    const Held held = *found;
    const Stage& stage = StageOf(held);
    for (const TaskAward& award : stage.awards) Grant(world, session, award);
    SetTaskValue(session, kFinishedGroup, taskId, stage.refer.referId);
    std::erase_if(JournalOf(session).held, [&](const Held& each) { return each.taskId == taskId; });
    for (int32_t number = kTaskSlot; number < SlotOf(kFirstTargetSlot); ++number)
        KeepTaskValue(session, held.group, number, 0);
    SendTaskNotice(session, emKPROTOCOL_REFRESH, taskId, stage.refer.referId, 0);
    // The next stage of the chain is offered at once by the one who took this back, when it is also its giver.
    const Stage* next = NextStage(session, TheQuests().at(taskId));
    if (next && std::cmp_equal(next->refer.acceptNpcId, npc)) Offer(session, taskId, *next, npc);
}

void OnTaskRequest(World& world, Session& session, ByteView record) {
    Asked& asked = AskedOf(session);
    switch (static_cast<TASK_SUBPROTOCOL>(Protocol::Read<TASKCALLBACK>(record).wProtocol)) {
        case emKPROTOCOL_ACCEPT: {
            const TASKACCEPT answer = Protocol::Read<TASKACCEPT>(record);
            if (asked.offer != std::pair(answer.nTaskID, answer.nSubTaskIdx)) return;
            asked.offer.reset();
            if (answer.nParam == kAccept) Accept(world, session, answer.nTaskID, answer.nSubTaskIdx);
            return;
        }
        case emKPROTOCOL_AWARD: {
            const TASKAWARD answer = Protocol::Read<TASKAWARD>(record);
            if (answer.nParam != kTakeAward || asked.award != std::pair(answer.nTaskID, answer.nSubTaskIdx)) return;
            asked.award.reset();
            const Held* held = FindHeld(session, answer.nTaskID);
            if (held) HandIn(world, session, answer.nTaskID, StageOf(*held).refer.replyNpcId);
            return;
        }
        case emKPROTOCOL_ASKAWARD: {
            const TASKAWARD ask = Protocol::Read<TASKAWARD>(record);
            const Held* held = FindHeld(session, ask.nTaskID);
            if (!held || CurrentTargets(session, *held)) return;
            asked.award = {ask.nTaskID, StageOf(*held).refer.referId};
            return SendTaskNotice(session, emKPROTOCOL_AWARD, ask.nTaskID, StageOf(*held).refer.referId, 0);
        }
        default: return;
    }
}

/// What an earlier run kept, but the stages that the sample's tasks no longer have, and those that share a task or a
/// save group with one before them.
Journal Sound(Journal kept) {
    std::vector<Held> sound;
    for (const Held& held : kept.held) {
        const auto quest = TheQuests().find(held.taskId);
        const bool known = quest != TheQuests().end() && quest->second.stages.contains(held.position);
        const bool alone = std::ranges::count(sound, held.taskId, &Held::taskId) == 0 &&
                           std::ranges::count(sound, held.group, &Held::group) == 0;
        if (known && alone && held.group >= kFirstSaveGroup && held.group <= kLastSaveGroup) sound.push_back(held);
    }
    if (sound.size() < kept.held.size())
        Log::Warning("Sandbox: {0} kept stages are left out", kept.held.size() - sound.size());
    return {std::move(sound)};
}

void SendHeld(Session& session) {
    for (const Held& held : JournalOf(session).held) SendRefresh(session, held);
}

const Feature kTasks("Tasks", [](Sandbox& sandbox) {
    World& world = sandbox.game.TheWorld();
    // A stage's progress is in the role's task values, which growth keeps.
    sandbox.roles.Keep("tasks", {[](Role& role) { return nlohmann::json(role.state.Get<Journal>()); },
                                 [](Role& role, const nlohmann::json& kept) {
                                     role.state.Get<Journal>() = Sound(kept.get<Journal>());
                                 }});
    sandbox.game.When(GameServer::Moment::CharacterSent, SendHeld);
    sandbox.game.On<PLAYER_DIALOG_NPC_COMMAND>(std::bind_front(Talk, std::ref(world)));
    sandbox.game.On<PLAYER_SELECTUI_COMMAND>(std::bind_front(Answer, std::ref(world)));
    sandbox.game.On<KUISCRIPT_SUBMITGIFT>(std::bind_front(Submit, std::ref(world)));
    sandbox.game.On(C2SProto::c2s_taskextend, std::bind_front(OnTaskRequest, std::ref(world)));
});

}  // namespace

bool HasTaskTalk(Session& session, uint32_t npcTemplate) {
    return static_cast<bool>(TaskAnswer(session, npcTemplate, 0));
}

void CountKill(World& world, Session& session, uint32_t templateId) { Count(world, session, kKills, templateId); }

void CountGather(World& world, Session& session, uint32_t templateId) { Count(world, session, kGathers, templateId); }

void CountProtected(World& world, Session& session, uint32_t templateId) {
    Count(world, session, kProtects, templateId);
}

void CountCutScene(World& world, Session& session, std::string_view cutSceneName) {
    for (const Held held : std::vector<Held>(JournalOf(session).held)) {
        const List<Grid>* targets = CurrentTargets(session, held);
        bool counted = false;
        for (int32_t target = 0; targets && target < targets->Count(); ++target) {
            const Grid& grid = (*targets)[target];
            for (const auto& [kind, position] : kCutScenes) {
                if (grid.className != kind || !grid.parameters.HasIndex(position)) continue;
                if (grid.parameters[position] != cutSceneName) continue;
                KeepTaskValue(session, held.group, SlotOf(target), 1);
                counted = true;
            }
        }
        if (counted) Advance(world, session, held);
    }
}

void CountTaskValue(World& world, Session& session) {
    for (const Held held : std::vector<Held>(JournalOf(session).held))
        if (MeetRequiredValues(session, held)) Advance(world, session, held);
}

void HoldStage(World& world, Session& session, int32_t taskId, int32_t referId) {
    const auto quest = TheQuests().find(taskId);
    if (quest == TheQuests().end() || FindHeld(session, taskId)) return;
    int32_t before = 0;
    for (const auto& [position, stage] : quest->second.stages) {
        if (stage.refer.referId != referId) {
            before = stage.refer.referId;
            continue;
        }
        if (before != 0) SetTaskValue(session, kFinishedGroup, taskId, before);
        return Accept(world, session, taskId, referId);
    }
}

int32_t HeldStep(const Session& session, int32_t taskId) {
    const Held* held = FindHeld(session, taskId);
    if (!held) return 0;
    return CurrentTargets(session, *held) ? StepOf(session, *held) : -1;
}

}  // namespace sandbox
