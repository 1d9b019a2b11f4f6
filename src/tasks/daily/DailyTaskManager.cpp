/*
 * Loads the daily task tables into dictionaries keyed by task type, and turns target rows into the
 * positional text parameters that TaskTarget classes are initialised with. OnLoadConfig hands each
 * table to its loader; once the tables are in, OnConfigLoadFinish makes one DailyTaskBase per
 * daily task, which reads the entries and targets back through the manager's getters. The builders
 * stay in mTaskBases and answer later requests for sub-tasks. Column tables at the top tie
 * headings to record fields, and kParameterRules fixes which fields each kind of target receives
 * and in what order.
 */
#include "tasks/daily/DailyTaskManager.h"

#include <functional>

#include "base/Log.h"
#include "data/TabFileEx.h"
#include "tasks/TaskData.h"
#include "tasks/TaskTarget.h"
#include "tasks/daily/DailyTaskBase.h"

namespace {

// Rows before this index are not read as data by the loaders here.
constexpr int32_t kFirstDataRow = 3;
// Sets both how many numbered target columns are looked up and how far each row is scanned, so the
// two cannot drift apart.
constexpr int32_t kMostTargetsOfEntry = 5;

template <class Record, class Field>
using Column = TabField<Record, Field>;

// Each entry pairs a heading with the member it fills. A new column of a plain type needs only an
// entry in the table of that type, since the loaders loop over the whole table.
constexpr Column<DailyTaskData, std::string> kDailyTexts[] = {{"TaskName", &DailyTaskData::taskName}};
constexpr Column<DailyTaskData, int32_t> kDailyNumbers[] = {
    {"TaskMainId", &DailyTaskData::taskMainId}, {"TaskSubId", &DailyTaskData::taskSubId},
    {"TaskGroup", &DailyTaskData::taskGroup},   {"ActivityId", &DailyTaskData::activityId},
    {"StepCount", &DailyTaskData::stepCount},   {"AwardId", &DailyTaskData::awardId},
};

constexpr Column<TaskTargetConfig, std::string> kTargetTexts[] = {
    {"TaskName", &TaskTargetConfig::szName},
    {"TaskTarget", &TaskTargetConfig::szTargetName},
    {"MapArea", &TaskTargetConfig::szMapArea},
    {"MapName", &TaskTargetConfig::szMapName},
    {"ItemId", &TaskTargetConfig::szItemId},
    {"Option", &TaskTargetConfig::szOption},
    {"Msg", &TaskTargetConfig::szMsg},
    {"StaticDesc", &TaskTargetConfig::szStaticDesc},
    {"DynamicDesc", &TaskTargetConfig::szDynamicDesc},
    {"Mission", &TaskTargetConfig::szMission},
    {"Pos", &TaskTargetConfig::szPos},
    {"ProcessInfo", &TaskTargetConfig::szProcessInfo},
    {"SucMsg", &TaskTargetConfig::szSucMsg},
    {"FailedMsg", &TaskTargetConfig::szFailedMsg},
    {"CompleteDesc", &TaskTargetConfig::szCompleteDesc},
    {"MeAnim", &TaskTargetConfig::szMeAnim},
    {"Anim", &TaskTargetConfig::szAnim},
};
constexpr Column<TaskTargetConfig, int32_t> kTargetNumbers[] = {
    {"TaskTargetId", &TaskTargetConfig::nId},
    {"NpcId", &TaskTargetConfig::nNpcId},
    {"PosX", &TaskTargetConfig::nPosX},
    {"PosY", &TaskTargetConfig::nPosY},
    {"Param", &TaskTargetConfig::nParam},
    {"NeedCount", &TaskTargetConfig::nNeedCount},
    {"RequireTaskGroupId", &TaskTargetConfig::nRequireGroupId},
    {"RequireTaskId", &TaskTargetConfig::nRequireTaskId},
    {"RequireTaskValue", &TaskTargetConfig::nRequireTaskValue},
    {"AutoTaskMark", &TaskTargetConfig::nAutoTaskMark},
};
constexpr Column<TaskTargetConfig, float> kTargetReals[] = {
    {"ItemDropPro", &TaskTargetConfig::nItemDropPro},
    {"IntervalTime", &TaskTargetConfig::nIntervalTime},
    {"ReviveTime", &TaskTargetConfig::nReviveTime},
    {"AnimTime", &TaskTargetConfig::nAnimTime},
};

/// The columns of the table of daily targets.
struct TargetColumns : TabColumns {
    using TabColumns::TabColumns;

    // The headings are resolved once, when the object is built for a table, and then reused for
    // each row. Num, TimeType and TaskType stand apart because the first two are read with a
    // fallback and the last one is the key of the outer dictionary, not a field of the record.
    FoundColumnsOf<kTargetTexts> texts = Find(kTargetTexts);
    FoundColumnsOf<kTargetNumbers> numbers = Find(kTargetNumbers);
    FoundColumnsOf<kTargetReals> reals = Find(kTargetReals);
    TabColumn count = Find("Num"), timeType = Find("TimeType"), type = Find("TaskType");
};

Ref<TaskTargetConfig> ReadTarget(const TabRow& row, const TargetColumns& columns) {
    const Ref<TaskTargetConfig> target = New<TaskTargetConfig>();
    for (const auto& [column, field] : columns.texts) target.Get()->*field = row.String(column);
    for (const auto& [column, field] : columns.numbers) target.Get()->*field = row.Int(column);
    for (const auto& [column, field] : columns.reals) target.Get()->*field = row.Float(column);
    // The fallback is 1 for both the count and the time type, unlike the columns in the loops
    // above, which are read without one.
    target->nNum = row.Int(columns.count, 1);
    target->nTimeType = row.Int(columns.timeType, 1);
    return target;
}

// ---- Parameter lists: what a task file would give each kind, cell by cell

using Cell = std::string (*)(const TaskTargetConfig&);

// Makes one plain function per member at compile time, so that text, whole and real fields all fit
// the same Cell pointer type and can stand side by side in a rule.
template <auto Field>
std::string Of(const TaskTargetConfig& row) {
    return ToText(row.*Field);
}
// Fills a position that the kind's parameter list has but the daily table does not supply. Leaving
// it out would shift all later parameters by one.
std::string Blank(const TaskTargetConfig&) { return {}; }
std::string One(const TaskTargetConfig&) { return "1"; }
std::string Zero(const TaskTargetConfig&) { return "0"; }

constexpr Cell NpcId = Of<&TaskTargetConfig::nNpcId>;
constexpr Cell MapArea = Of<&TaskTargetConfig::szMapArea>;
constexpr Cell Num = Of<&TaskTargetConfig::nNum>;
constexpr Cell Option = Of<&TaskTargetConfig::szOption>;
constexpr Cell Msg = Of<&TaskTargetConfig::szMsg>;
constexpr Cell StaticDesc = Of<&TaskTargetConfig::szStaticDesc>;
constexpr Cell DynamicDesc = Of<&TaskTargetConfig::szDynamicDesc>;
constexpr Cell AutoTaskMark = Of<&TaskTargetConfig::nAutoTaskMark>;
constexpr Cell ItemId = Of<&TaskTargetConfig::szItemId>;
constexpr Cell ItemDropPro = Of<&TaskTargetConfig::nItemDropPro>;
constexpr Cell RequireGroup = Of<&TaskTargetConfig::nRequireGroupId>;
constexpr Cell RequireTask = Of<&TaskTargetConfig::nRequireTaskId>;
constexpr Cell RequireValue = Of<&TaskTargetConfig::nRequireTaskValue>;
constexpr Cell TimeType = Of<&TaskTargetConfig::nTimeType>;
constexpr Cell Mission = Of<&TaskTargetConfig::szMission>;
constexpr Cell Param = Of<&TaskTargetConfig::nParam>;
constexpr Cell Pos = Of<&TaskTargetConfig::szPos>;
constexpr Cell TargetId = Of<&TaskTargetConfig::nId>;
constexpr Cell IntervalTime = Of<&TaskTargetConfig::nIntervalTime>;
constexpr Cell ProcessInfo = Of<&TaskTargetConfig::szProcessInfo>;
constexpr Cell SucMsg = Of<&TaskTargetConfig::szSucMsg>;
constexpr Cell FailedMsg = Of<&TaskTargetConfig::szFailedMsg>;
constexpr Cell NeedCount = Of<&TaskTargetConfig::nNeedCount>;
constexpr Cell Anim = Of<&TaskTargetConfig::szAnim>;

// An initializer_list only refers to its elements and does not own them. The rules are therefore
// initialised in place in a namespace-scope table, which keeps the elements alive; a copied rule
// would still point to the elements of the original.
struct ParameterRule {
    std::string_view targetName;
    std::initializer_list<Cell> cells;
};

// Position is meaning here: for KillNpc, a row with NPC 12, map area 3 and count 5 gives "12",
// "3", "5", two blanks, the dynamic text, the static text and the mark. The two texts swap places
// between kinds, as in GiveItem, so a rule cannot be copied from a neighbour unchecked. Names are
// compared exactly, including case.
const ParameterRule kParameterRules[] = {
    {"KillNpc", {NpcId, MapArea, Num, Blank, Blank, DynamicDesc, StaticDesc, AutoTaskMark}},
    {"KillNpcCount", {NpcId, MapArea, Num, Blank, Blank, DynamicDesc, StaticDesc}},
    {"KillPlayer", {MapArea, Num, Blank, Blank, DynamicDesc}},
    {"TargetKillNpc4Item", {NpcId, MapArea, ItemId, ItemDropPro, Num, One, Zero, DynamicDesc, StaticDesc}},
    {"GiveItem", {NpcId, MapArea, Blank, Msg, Blank, ItemId, StaticDesc, DynamicDesc}},
    {"TalkWithNpc", {NpcId, MapArea, Option, Msg, Msg, StaticDesc, DynamicDesc}},
    {"TalkWithNpc4CdTime",
     {NpcId, MapArea, Option, Msg, Msg, StaticDesc, DynamicDesc, Blank, Blank, RequireGroup, RequireTask, TimeType}},
    {"TalkWithNpc4MissionTeam", {MapArea, Option, Msg, Msg, StaticDesc, Blank, Blank, Blank, Mission, Param, Pos}},
    {"RequireTaskValueEx",
     {RequireGroup, RequireTask, RequireValue, DynamicDesc, StaticDesc, Blank, Blank, AutoTaskMark, TargetId, NpcId,
      MapArea}},
    {"EmperorWar",
     {RequireGroup, RequireTask, RequireValue, DynamicDesc, StaticDesc, Blank, Blank, AutoTaskMark, TargetId}},
    {"WithProcessAnim",
     {NpcId, MapArea, IntervalTime, ProcessInfo, SucMsg, FailedMsg, Blank, NeedCount, StaticDesc, DynamicDesc}},
    {"RescueNpc", {NpcId, MapArea, IntervalTime, ProcessInfo, SucMsg, FailedMsg, DynamicDesc, StaticDesc, Anim, Pos}},
    {"TimerPatrol", {MapArea, IntervalTime, DynamicDesc, StaticDesc}},
    {"timertaskvalue", {RequireGroup, RequireTask, IntervalTime, StaticDesc, DynamicDesc}},
    {"UseShortcut", {NpcId, StaticDesc}},
    {"TargetFamilyReward", {StaticDesc, DynamicDesc}},
};

}  // namespace

void DailyTaskManager::OnLoadConfig(std::string_view config, ByteView bytes) {
    using Loader = void (DailyTaskManager::*)(ByteView);
    static constexpr std::pair<std::string_view, Loader> kLoaders[] = {
        {"dailytask", &DailyTaskManager::LoadDailyTasks},
        {"taskgroup", &DailyTaskManager::LoadTaskGroups},
        {"tasktarget", &DailyTaskManager::LoadTaskTargets},
        {"dailytaskaward", &DailyTaskManager::LoadAwards},
        {"dailykillmonster", &DailyTaskManager::LoadKillMonsters},
        {"dailykillmonsteronestep", &DailyTaskManager::LoadKillMonsterSteps},
        {"dailykillmonsterdefine", &DailyTaskManager::LoadKillMonsterDefines},
    };
    // At most one loader runs, for an exact match of the name.
    for (const auto& [name, load] : kLoaders)
        if (name == config) return (this->*load)(bytes);
}

void DailyTaskManager::LoadDailyTasks(ByteView bytes) {
    const TabFileEx table(bytes);
    const auto texts = FindColumns(table, kDailyTexts);
    const auto numbers = FindColumns(table, kDailyNumbers);
    const TabColumn type = table.Column("TaskType");
    for (const TabRow& row : table.Rows(kFirstDataRow)) {
        const Ref<DailyTaskData> daily = New<DailyTaskData>();
        for (const auto& [column, field] : texts) daily.Get()->*field = row.String(column);
        for (const auto& [column, field] : numbers) daily.Get()->*field = row.Int(column);
        // The task type is the key by which the entries, targets and builder of this daily task
        // are found as well, so it must agree across the tables.
        mDailyTaskDatas.Add(row.Int(type), daily);
    }
}

void DailyTaskManager::LoadTaskGroups(ByteView bytes) {
    const TabFileEx table(bytes);
    const TabColumn typeColumn = table.Column("TaskType"), taskId = table.Column("TaskId"),
                    single = table.Column("SingleTask"), desc = table.Column("Desc");
    const auto targets = table.NumberedColumns<kMostTargetsOfEntry>("TaskTargetId{0}");
    for (const TabRow& row : table.Rows(kFirstDataRow)) {
        const int32_t type = row.Int(typeColumn);
        // The map of the type is made before the row is judged, so a type whose rows are all
        // dropped still has an empty map rather than none.
        GroupMap& entries = mTaskId2Group.GetOrAdd(type);
        TaskGroup entry{.nTaskId = row.Int(taskId), .bSingleTask = row.Int(single) > 0, .szDesc = row.String(desc)};
        for (int32_t number = 1; number <= kMostTargetsOfEntry; ++number) {
            const int32_t target = row.Int(targets[number - 1]);
            // A zero ends the list instead of being skipped: cells 7, 9, 0, 4, 0 give the targets
            // 7 and 9, and the 4 is not read.
            if (target == 0) break;
            entry.targets.Add(target);
        }
        // Code that reads the entries takes the first target for the display name, so an entry
        // without targets must not get in.
        if (entry.targets.IsEmpty()) continue;
        // Within one type the first row with an id stays and a later one is logged. The same id
        // under another type goes into a different map and does not clash.
        if (!entries.TryAdd(entry.nTaskId, entry))
            Log::Error(Format("the Same TaskId:{0}in :{1}", entry.nTaskId, type));
    }
}

void DailyTaskManager::LoadTaskTargets(ByteView bytes) {
    const TabFileEx table(bytes);
    const TargetColumns columns(table);
    for (const TabRow& row : table.Rows(kFirstDataRow)) {
        const Ref<TaskTargetConfig> target = ReadTarget(row, columns);
        // Targets are stored by type first and then by id, so a target id is looked up only among
        // the rows of its own task type.
        mTargetId2Target.GetOrAdd(row.Int(columns.type)).Add(target->nId, target);
    }
}

void DailyTaskManager::GetTargetParams(const Ref<TaskTargetBase>& row, std::string& targetName,
                                       List<std::string>& lstParams) {
    // Both results are emptied first, so callers may pass used variables and get nothing left over
    // from an earlier row.
    targetName.clear();
    lstParams.Clear();
    if (!row) return;
    targetName = row->szTargetName;
    const auto* config = dynamic_cast<const TaskTargetConfig*>(row.Get());
    // From here on the name can be set while the parameters stay empty: for a row that is not a
    // TaskTargetConfig, or for a kind that has no rule below.
    if (!config) return;
    for (const ParameterRule& rule : kParameterRules) {
        if (rule.targetName != targetName) continue;
        for (const Cell cell : rule.cells) lstParams.Add(cell(*config));
        return;
    }
}

Ref<TaskTarget> DailyTaskManager::GetTaskTarget(int32_t type, int32_t targetId) const {
    const TargetMap* targets = GetTaskTarget(type);
    const Ref<TaskTargetBase> row = targets ? targets->GetOr(targetId) : nullptr;
    if (!row) return nullptr;
    std::string targetName;
    List<std::string> parameters;
    GetTargetParams(row, targetName, parameters);
    // Each call creates a target of its own; nothing is cached, so callers do not share progress
    // through this method.
    const Ref<TaskTarget> target = TaskTarget::Create(targetName);
    if (!target) {
        Log::Error("Init DailyTask Error: not found target {0}", targetName);
        return nullptr;
    }
    target->InitTarget(parameters);
    return target;
}

void DailyTaskManager::OnConfigLoadFinish() {
    for (const auto& [type, daily] : mDailyTaskDatas) {
        // Each daily task is built under its own guard, so a failure in one does not keep the
        // others from being built.
        Guarded(Format("The daily task of type {0}", type), [&] {
            const Ref<DailyTaskBase> builder =
                New<DailyTaskBase>(daily->taskName, daily->taskMainId, daily->taskSubId, type, daily->taskGroup,
                                   daily->stepCount, daily->awardId);
            builder->ReadTask();
            builder->ReadSubTask();
            builder->ReadSubTaskStep();
            // The builder is registered last, after all three reads. A type whose build failed on
            // the way gets no entry here, and GetRandomSubTaskData then returns false for it.
            mTaskBases.Set(type, builder);
        });
    }
}

bool DailyTaskManager::GetRandomSubTaskData(int32_t type, int32_t subTaskId, SubTaskData& subTaskData) const {
    const Ref<DailyTaskBase> builder = mTaskBases.GetOr(type);
    if (!builder) {
        subTaskData = {};
        return false;
    }
    subTaskData = builder->GetRandomSubTaskData(subTaskId);
    // True says only that the type has a builder. An unknown sub-task id also ends here, with the
    // empty data that the builder returns.
    return true;
}

int32_t DailyTaskManager::GetAwardIDByActivityID(int32_t activityId) const {
    // The dictionary is keyed by type, so the activity has to be searched for; if several daily
    // tasks name it, the first one met decides.
    for (const auto& [type, daily] : mDailyTaskDatas)
        if (daily->activityId == activityId) return daily->awardId;
    return -1;
}
