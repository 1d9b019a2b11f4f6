// The model pop-ups of task steps.

#include "tasks/TaskModelDisplay.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "data/TabFileEx.h"
#include "lua/LuaScriptMgr.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskSectionSetting.h"
#include "ui/UIHelper.h"
#include "ui/UIInfo.h"
#include "ui/UILuaAgent.h"
#include "ui/UIManager.h"
#include "world/player/Player.h"

namespace {

constexpr int32_t kFirstDataRow = 3;
// Used both to open the window and to ask for its state, so the two must name the same window.
constexpr char kWindow[] = "UITaskModelDisplay";
// Keeps the shift in `DoTaskModel` within 0 to 31, as a larger one is undefined for a 32-bit
// number.
constexpr int32_t kShownBits = 31;

// Refer 5 at step 2 gives 5 * 256 + 2 = 1282. A step must lie within 0 to 255, or it would run
// into the bits of the refer. Loading and lookup both use this key.
int32_t PlaceOf(int32_t referId, int32_t step) { return referId << 8 | step; }

using Entry = TaskModelDisplayOnUIData;

// Pairs a column's name with the member it fills. A further plain text column needs only a line
// here, as `ReadEntry` copies the whole table.
constexpr TabField<Entry, std::string> kEntryTexts[] = {
    {"ModelAbName", &Entry::ModelAbName},
    {"ModelResName", &Entry::ModelResName},
    {"Description", &Entry::Description},
};

constexpr TabField<Entry, int32_t> kEntryNumbers[] = {
    {"Id", &Entry::Id},
    {"TexDisplaySide", &Entry::TexDisplaySide},
    {"AnimEndSide", &Entry::AnimEndSide},
    {"TriggerOperate", &Entry::TriggerOperate},
};

/// The columns of the table of task models.
struct EntryColumns : TabColumns {
    using TabColumns::TabColumns;

    // Columns are looked up by name once for the table, and each row is then read through them.
    FoundColumnsOf<kEntryTexts> texts = Find(kEntryTexts);
    FoundColumnsOf<kEntryNumbers> numbers = Find(kEntryNumbers);
    // These need more than a plain copy: lists to split, positions to parse, and the refer and
    // step, which make the key.
    TabColumn events = Find("AnimEvent"), effects = Find("EffectData"), durations = Find("DurationTime"),
              texPosition = Find("TexDisplayLocalPos"), endPosition = Find("AnimEndLocalPos"), refer = Find("RefreId"),
              step = Find("Step");
};

// The three lists are parallel, one part for each event. Lists of different lengths cannot be
// matched up, so the row is logged and null is returned.
Ref<Entry> ReadEntry(const TabRow& row, const EntryColumns& columns) {
    const List<std::string> events = Text::Split(row.Text(columns.events), ';');
    const List<std::string> effects = Text::Split(row.Text(columns.effects), ';');
    const List<std::string> durations = Text::Split(row.Text(columns.durations), ';');
    if (events.Count() != effects.Count() || events.Count() != durations.Count()) {
        Log::Error("task model event length is error.AnimEvent:{0},EffectData:{1},DurationTime:{2}", events.Count(),
                   effects.Count(), durations.Count());
        return nullptr;
    }
    const Ref<Entry> entry = New<Entry>();
    ReadColumns(row, *entry, columns.numbers);
    ReadColumns(row, *entry, columns.texts);
    entry->TexDisplayLocalPos = UIHelper::String2Vector3(row.Text(columns.texPosition));
    entry->AnimEndLocalPos = UIHelper::String2Vector3(row.Text(columns.endPosition));
    for (int32_t at = 0; at < events.Count(); ++at) {
        const List<std::string> effect = Text::Split(effects[at], ',');
        // An effect needs both names, divided by a comma. For "fx,boom;none" the first event gets
        // "fx" and "boom", and the second keeps its event and duration with empty names.
        const bool named = effect.Count() >= 2;
        entry->mEventDatas.Add({.AnimEvent = events[at],
                                .EffectAbName = named ? effect[0] : std::string(),
                                .EffectResName = named ? effect[1] : std::string(),
                                .DurationTime = Parse<float>(durations[at])});
    }
    return entry;
}

void Show(const Ref<TaskModelDisplayOnUIData>& entry) {
    const Ref<LuaTable> data = LuaScriptMgr::GloablLuaEnv()->NewTable();
    data->Set("CurModelDisplayData", entry);
    UIManager::Instance().OpenUI(kWindow, New<UILuaData>(data));
}

}  // namespace

void TaskManager::LoadTaskModelDisplaySetting(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    const EntryColumns columns(table);
    for (const TabRow& row : table.Rows(kFirstDataRow)) {
        // A duration that is no number loses its row, not the rows after it.
        Guarded(Format("task_modeldisplay row {0}", row.Number()), [&] {
            // A row that `ReadEntry` refused gives null and is not stored.
            if (const Ref<Entry> entry = ReadEntry(row, columns))
                mTaskModelDatas.Set(PlaceOf(row.Int(columns.refer), row.Int(columns.step)), entry);
        });
    }
}

// Each entry has one bit in a single task value of the player, picked by its `Id`: 3 gives bit
// value 8. A set bit means that the pop-up was shown.
void TaskManager::DoTaskModel(int32_t refreId, int32_t step) {
    const Ref<TaskModelDisplayOnUIData> entry = mTaskModelDatas.GetOr(PlaceOf(refreId, step));
    if (!entry) return;
    const Ref<Player>& me = Player::me();
    const int32_t shown =
        me->GetTaskValue(TaskSectionSetting::FLY_EFFECT_GROUPID, TaskSectionSetting::FLY_EFFECT_TASKID);
    const int32_t bit = 1 << (entry->Id & kShownBits);
    if (shown & bit) return;
    Show(entry);
    // Combined with the old value, so that the marks of other pop-ups stay.
    me->SetTaskValue(TaskSectionSetting::FLY_EFFECT_GROUPID, TaskSectionSetting::FLY_EFFECT_TASKID, shown | bit);
}

// Neither reads nor sets the shown bit, so it can show the same entry again. A window not yet
// known to the UI manager counts as closed.
void TaskManager::DoTaskModelFirst() {
    if (mTaskModelDatas.IsEmpty()) return;
    const Ref<UIInfo> window = UIManager::Instance().GetUIInfo(kWindow);
    if (window && window->OpenState != eUIState::Closed) return;
    Show(mTaskModelDatas.EntryAt(0).second);
}
