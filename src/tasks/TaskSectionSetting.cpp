/*
 * Loads the table of story sections into the shared dics, which TaskSection then reads. Each row
 * becomes one task through ReadTask and is appended to the section its id names. ReadTask takes
 * the texts by way of kTexts and the five faction cells by way of ReadAwards.
 */
#include "tasks/TaskSectionSetting.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "data/TabFileEx.h"

namespace {

using TaskDesc = TaskSectionSetting::TaskDesc;

// Pairs a column header with the member it fills. ReadTask walks the whole list, so a further text
// column needs just its member and an entry here.
constexpr TabField<TaskDesc, std::string> kTexts[] = {
    {"Name", &TaskDesc::name},         {"resName", &TaskDesc::resName},
    {"abName", &TaskDesc::abName},     {"TextureName", &TaskDesc::TextureName},
    {"Desc", &TaskDesc::Desc},         {"AwardDesc", &TaskDesc::AwardDesc},
    {"sysicon", &TaskDesc::sysicon},   {"NameIcon", &TaskDesc::NameIcon},
    {"model", &TaskDesc::model},       {"itemname", &TaskDesc::itemname},
    {"itemicon", &TaskDesc::itemicon},
};

constexpr std::string_view kBadItem = "sectionprogress.txt  解析奖励ID 有错误 标准格式 => 18,50,1,1,8 ";
constexpr std::string_view kBadCount = "sectionprogress.txt  解析奖励num数量 有错误 标准格式 => 18,50,1,1,8 ";

/// One faction's cell: entries of an item's four numbers and a count, all separated by ','. False, logged, at the
/// first entry that is none.
bool ReadAwards(std::string_view cell, List<TaskSectionSetting::ItemReward>& awards) {
    for (const std::string& entry : Text::Split(cell, ';', Text::Empty::Skip)) {
        // The last comma parts the item from its count: "18,50,1,1,8" gives the item "18,50,1,1"
        // and the count 8.
        const size_t comma = entry.rfind(',');
        TaskSectionSetting::ItemReward award;
        // The test for npos must stay first, since substr(0, npos) would take the whole entry as
        // an item.
        if (comma == std::string::npos || !ItemIndex::TryGetItemIndex(entry.substr(0, comma), award.index)) {
            Log::Error(kBadItem);
            return false;
        }
        // Parsed straight into the type of num, so a count is never cut down by a cast; one that
        // cannot be read ends the cell.
        const std::optional<uint16_t> count = TryParse<uint16_t>(std::string_view(entry).substr(comma + 1));
        if (!count) {
            Log::Error(kBadCount);
            return false;
        }
        award.num = *count;
        // Entries added before a bad one stay in the list, even though the result is then false.
        awards.Add(award);
    }
    return true;
}

/// The columns of the table of sections.
struct SectionColumns : TabColumns {
    using TabColumns::TabColumns;

    FoundColumnsOf<kTexts> texts = Find(kTexts);
    TabColumn id = Find("ID"), taskId = Find("TaskID"), openSysId = Find("OpenSysId"), buttonType = Find("btntype");
    // Indexed from 0 while factions count from 1, hence the faction - 1 in ReadTask.
    std::array<TabColumn, TaskSectionSetting::kFactions> awards = Numbered<TaskSectionSetting::kFactions>("Award{0}");
};

Ref<TaskDesc> ReadTask(const TabRow& row, const SectionColumns& columns) {
    const Ref<TaskDesc> task = New<TaskDesc>();
    task->taskId = row.Int(columns.taskId);
    for (const auto& [column, field] : columns.texts) task.Get()->*field = row.String(column);
    task->openSysId = row.Int(columns.openSysId);
    task->btntype = static_cast<uint8_t>(row.Int(columns.buttonType));
    for (int32_t faction = 1; faction <= TaskSectionSetting::kFactions; ++faction) {
        List<TaskSectionSetting::ItemReward> awards;
        const bool whole = ReadAwards(row.String(columns.awards[faction - 1]), awards);
        // A faction without awards gets no key at all, which TaskSection::CanRcvAward relies on
        // when it asks ContainsKey.
        if (!awards.IsEmpty()) task->faction2items.Set(faction, awards);
        // A bad entry also ends the reading of the later factions' cells; what was read up to
        // there is kept.
        if (!whole) break;
    }
    return task;
}

}  // namespace

Dictionary<int32_t, Ref<TaskSectionSetting::Section>> TaskSectionSetting::dics;

void TaskSectionSetting::LoadEx(std::string_view, ByteView data) {
    const TabFileEx table(data);
    const SectionColumns columns(table);
    for (const TabRow& row : table.Rows()) {
        const int32_t id = row.Int(columns.id);
        // A reference to the dictionary's own slot, so assigning to it stores the new section.
        // Rows of one section need not stand together.
        Ref<Section>& section = dics.GetOrAdd(id);
        if (!section) section = New<Section>();
        section->id = id;
        // The order of the rows sets a task's index, by which TaskSection addresses it. Existing
        // tasks are not cleared, so a second load would append to them.
        section->minfo.Add(ReadTask(row, columns));
    }
}

void TaskSectionSetting::Foreach(const Callback<Ref<Section>>& func) {
    for (const Ref<Section>& section : dics.Values()) func(section);
}
