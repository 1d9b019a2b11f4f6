// An announcement, and the three tables that hold them by kind.

#include "tasks/tips/UplevelShowData.h"

#include "base/Errors.h"
#include "data/TabFileEx.h"
#include "tasks/tips/c_showskilltips.h"
#include "tasks/tips/c_showuiactiviytips.h"
#include "tasks/tips/c_showuitips.h"
#include "world/player/Player.h"

namespace {

template <class Field>
using Column = std::pair<std::string_view, Field UplevelShowData::*>;

constexpr Column<std::string> kTexts[] = {
    {"Name", &UplevelShowData::Name}, {"icon", &UplevelShowData::icon}, {"Desc", &UplevelShowData::Desc}};
constexpr Column<int32_t> kNumbers[] = {{"reqlevel", &UplevelShowData::reqlevel},
                                        {"starlevel", &UplevelShowData::starlevel}};
constexpr Column<float> kSeconds[] = {{"duringtime", &UplevelShowData::duringtime},
                                      {"Protecttime", &UplevelShowData::Protecttime}};
constexpr Column<bool> kFlags[] = {{"show", &UplevelShowData::show}, {"showefx", &UplevelShowData::showefx}};

constexpr int32_t kFirstDataRow = 3;

template <class Keep>
List<Ref<UplevelShowData>> Shown(const List<Ref<UplevelShowData>>& rows, const Keep& keep) {
    List<Ref<UplevelShowData>> shown;
    for (const Ref<UplevelShowData>& row : rows)
        if (row->show && keep(*row)) shown.Add(row);
    return shown;
}

}  // namespace

int32_t UplevelShowData::CompareTo(const Ref<UplevelShowData>& other) const {
    if (!other) throw ArgumentError("比较异常");
    return reqlevel < other->reqlevel ? -1 : reqlevel > other->reqlevel ? 1 : 0;
}

Ref<UplevelShowData> UplevelShowData::Read(const TabRow& row, enUplevelShowData kind) {
    const Ref<UplevelShowData> data = New<UplevelShowData>();
    data->type = kind;
    for (const auto& [column, field] : kTexts) (*data).*field = row.String(column);
    for (const auto& [column, field] : kNumbers) (*data).*field = row.Int(column);
    for (const auto& [column, field] : kSeconds) (*data).*field = row.Float(column);
    for (const auto& [column, field] : kFlags) (*data).*field = row.Int(column) != 0;
    return data;
}

void c_showskilltips::OnLoadConfig(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    for (const TabRow& row : table.Rows(kFirstDataRow)) {
        const Ref<UplevelShowData> tip = UplevelShowData::Read(row, enUplevelShowData::en_skill);
        tip->faction = row.Int("faction");
        tip->skillid = row.Int("skillid");
        tip->skillIconPath = row.String("szIconPath");
        mDataByFaction.GetOrAdd(tip->faction).Add(tip);
    }
}

List<Ref<UplevelShowData>> c_showskilltips::GetShowDataByLevel(int32_t level) const {
    const List<Ref<UplevelShowData>>* rows = mDataByFaction.Find(Player::me()->GetFactionId());
    if (!rows) return {};
    return Shown(*rows, [level](const UplevelShowData& tip) { return tip.reqlevel == level; });
}

void c_showuiactiviytips::OnLoadConfig(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    for (const TabRow& row : table.Rows(kFirstDataRow)) {
        const Ref<UplevelShowData> tip = UplevelShowData::Read(row, enUplevelShowData::en_activity);
        tip->Id = row.Int("Id");
        tip->Sysname = row.String("Sysname");
        mDatas.Add(tip);
    }
}

List<Ref<UplevelShowData>> c_showuiactiviytips::GetShowDataByLevel(int32_t level) const {
    return Shown(mDatas, [level](const UplevelShowData& tip) { return tip.reqlevel == level; });
}

void c_showuitips::OnLoadConfig(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    for (const TabRow& row : table.Rows(kFirstDataRow)) {
        const Ref<UplevelShowData> tip = UplevelShowData::Read(row, enUplevelShowData::en_ui);
        tip->Id = row.Int("Id");
        tip->SysId = row.Int("SysId");
        mDatas.Add(tip);
    }
}

List<Ref<UplevelShowData>> c_showuitips::GetShowDataBySysId(int32_t sysId) const {
    return Shown(mDatas, [sysId](const UplevelShowData& tip) { return tip.SysId == sysId; });
}