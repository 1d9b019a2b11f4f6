/*
 * Turns two tables into the lookups that the tracker reads, one of task types by ID and one of
 * teaching tasks by main id. Both loaders first find their columns by name, then read each row
 * through those column handles and add a record under its id. The plain text and number fields of
 * a task type go through two lists that pair a column name with a member, while columns with a
 * default or a conversion are read by hand.
 */
#include "tasks/TaskTypeSetting.h"

#include <array>

#include "base/Log.h"
#include "data/TabFileEx.h"

namespace {

template <class Field>
using Column = std::pair<std::string_view, Field TaskTypeTemplate::*>;

// A further plain column needs only an entry here, since the loops in LoadTaskType take their
// length from the list.
constexpr Column<int32_t> kNumbers[] = {{"ID", &TaskTypeTemplate::nTypeID}, {"TagType", &TaskTypeTemplate::nTagType}};
constexpr Column<std::string> kTexts[] = {
    {"Tag", &TaskTypeTemplate::szTag},
    {"Comment", &TaskTypeTemplate::szComment},
    {"TypeName", &TaskTypeTemplate::szTypeName},
    {"TagIcon", &TaskTypeTemplate::szTagIcon},
};
constexpr int32_t kDefaultOrder = 100;
constexpr std::string_view kDefaultColor = "FFFFFFFF";

}  // namespace

void TaskTypeSetting::LoadTaskType(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    // Each column is found once for the table.
    std::array<TabColumn, std::size(kNumbers)> numbers;
    std::array<TabColumn, std::size(kTexts)> texts;
    for (size_t index = 0; index < numbers.size(); ++index) numbers[index] = table.Column(kNumbers[index].first);
    for (size_t index = 0; index < texts.size(); ++index) texts[index] = table.Column(kTexts[index].first);
    const TabColumn order = table.Column("Order"), color = table.Column("TextColor"),
                    showFinish = table.Column("ShowFinish");
    for (const TabRow& row : table.Rows(2)) {
        // Made anew for each row, so nothing carries over from the row before.
        TaskTypeTemplate type;
        for (size_t index = 0; index < numbers.size(); ++index) type.*kNumbers[index].second = row.Int(numbers[index]);
        for (size_t index = 0; index < texts.size(); ++index) type.*kTexts[index].second = row.String(texts[index]);
        type.nOrder = row.Int(order, kDefaultOrder);
        type.colorStr = row.String(color, kDefaultColor);
        // Only a positive number turns it on: 1 gives true, 0 and -1 give false.
        type.bShowFinish = row.Int(showFinish) > 0;
        type2Template.Add(type.nTypeID, std::move(type));
    }
}

void TaskTypeSetting::LoadTeachTaskInfo(ByteView bytes) {
    const TabFileEx table(bytes);
    const TabColumn id = table.Column("nMainId"), order = table.Column("Order");
    for (const TabRow& row : table.Rows(3)) {
        const TeachTaskInfo info{row.Int(id), row.Int(order)};
        mTeachTaskInfo.Add(info.nId, info);
    }
}
