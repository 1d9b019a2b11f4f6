#include "tasks/TaskTypeSetting.h"

#include "base/Log.h"
#include "data/TabFileEx.h"

namespace {

template <class Field>
using Column = std::pair<std::string_view, Field TaskTypeTemplate::*>;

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
    for (const TabRow& row : table.Rows(2)) {
        TaskTypeTemplate type;
        for (const auto& [column, field] : kNumbers) type.*field = row.Int(column);
        for (const auto& [column, field] : kTexts) type.*field = row.String(column);
        type.nOrder = row.Int("Order", kDefaultOrder);
        type.colorStr = row.String("TextColor", kDefaultColor);
        type.bShowFinish = row.Int("ShowFinish") > 0;
        type2Template.Add(type.nTypeID, std::move(type));
    }
}

void TaskTypeSetting::LoadTeachTaskInfo(ByteView bytes) {
    const TabFileEx table(bytes);
    for (const TabRow& row : table.Rows(3)) {
        const TeachTaskInfo info{row.Int("nMainId"), row.Int("Order")};
        mTeachTaskInfo.Add(info.nId, info);
    }
}
