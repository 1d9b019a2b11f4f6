// An announcement, and the three tables that hold them by kind.

#include "tasks/tips/UplevelShowData.h"

#include "base/Errors.h"
#include "data/TabFileEx.h"
#include "tasks/tips/c_showskilltips.h"
#include "tasks/tips/c_showuiactiviytips.h"
#include "tasks/tips/c_showuitips.h"
#include "world/player/Player.h"

namespace {

// Ties a column's header in the table file to the member of UplevelShowData that takes its value.
template <class Field>
using Column = TabField<UplevelShowData, Field>;

// A header here must match the one in the table file. ReadTip goes through these lists, so a
// further shared column needs an entry here and a field, with no change to the three loaders.
constexpr Column<std::string> kTexts[] = {
    {"Name", &UplevelShowData::Name}, {"icon", &UplevelShowData::icon}, {"Desc", &UplevelShowData::Desc}};
constexpr Column<int32_t> kNumbers[] = {{"reqlevel", &UplevelShowData::reqlevel},
                                        {"starlevel", &UplevelShowData::starlevel}};
constexpr Column<float> kSeconds[] = {{"duringtime", &UplevelShowData::duringtime},
                                      {"Protecttime", &UplevelShowData::Protecttime}};
constexpr Column<bool> kFlags[] = {{"show", &UplevelShowData::show}, {"showefx", &UplevelShowData::showefx}};

constexpr int32_t kFirstDataRow = 3;

/// The columns that all three tables share, and those of one table's own.
struct TipColumns : TabColumns {
    // Finds the table's own columns in the order of the names given, so the loaders' indexes must
    // follow that order: {"faction", "skillid", "szIconPath"} puts the icon path at own[2].
    TipColumns(const TabFileEx& table, std::initializer_list<std::string_view> own) : TabColumns(table) {
        for (const std::string_view name : own) this->own.push_back(Find(name));
    }

    // Looked up once per table here, so that reading a row needs no search by header.
    FoundColumnsOf<kTexts> texts = Find(kTexts);
    FoundColumnsOf<kNumbers> numbers = Find(kNumbers);
    FoundColumnsOf<kSeconds> seconds = Find(kSeconds);
    FoundColumnsOf<kFlags> flags = Find(kFlags);
    std::vector<TabColumn> own;
};

// Fills the shared fields only. The loader that calls it adds the fields of its own table before
// it stores the record.
Ref<UplevelShowData> ReadTip(const TabRow& row, const TipColumns& columns, enUplevelShowData kind) {
    const Ref<UplevelShowData> data = New<UplevelShowData>();
    data->type = kind;
    ReadColumns(row, *data, columns.texts);
    ReadColumns(row, *data, columns.numbers);
    ReadColumns(row, *data, columns.seconds);
    // Flags stand in the table as numbers, so they are read as integers, and a value other than 0
    // counts as true.
    for (const auto& [column, field] : columns.flags) (*data).*field = row.Int(column) != 0;
    return data;
}

// Keeps the rows' order and hands out the same objects that the table holds, not copies, so a
// caller that changes one changes the table.
template <class Keep>
List<Ref<UplevelShowData>> Shown(const List<Ref<UplevelShowData>>& rows, const Keep& keep) {
    List<Ref<UplevelShowData>> shown;
    for (const Ref<UplevelShowData>& row : rows)
        if (row->show && keep(*row)) shown.Add(row);
    return shown;
}

}  // namespace

// Compares instead of subtracting, so extreme levels cannot overflow: level 5 against 8 gives -1.
int32_t UplevelShowData::CompareTo(const Ref<UplevelShowData>& other) const {
    if (!other) throw ArgumentError("比较异常");
    return reqlevel < other->reqlevel ? -1 : reqlevel > other->reqlevel ? 1 : 0;
}

void c_showskilltips::OnLoadConfig(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    const TipColumns columns(table, {"faction", "skillid", "szIconPath"});
    for (const TabRow& row : table.Rows(kFirstDataRow)) {
        const Ref<UplevelShowData> tip = ReadTip(row, columns, enUplevelShowData::en_skill);
        tip->faction = row.Int(columns.own[0]);
        tip->skillid = row.Int(columns.own[1]);
        tip->skillIconPath = row.String(columns.own[2]);
        // The first row of a faction creates its list; later rows join it in table order.
        mDataByFaction.GetOrAdd(tip->faction).Add(tip);
    }
}

List<Ref<UplevelShowData>> c_showskilltips::GetShowDataByLevel(int32_t level) const {
    // Needs the own player to exist. A faction without rows gives an empty list.
    const List<Ref<UplevelShowData>>* rows = mDataByFaction.Find(Player::me()->GetFactionId());
    if (!rows) return {};
    // Equality, not "up to": asking for level 12 leaves out a tip for level 11.
    return Shown(*rows, [level](const UplevelShowData& tip) { return tip.reqlevel == level; });
}

void c_showuiactiviytips::OnLoadConfig(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    const TipColumns columns(table, {"Id", "Sysname"});
    for (const TabRow& row : table.Rows(kFirstDataRow)) {
        const Ref<UplevelShowData> tip = ReadTip(row, columns, enUplevelShowData::en_activity);
        tip->Id = row.Int(columns.own[0]);
        tip->Sysname = row.String(columns.own[1]);
        // Appends without clearing, so loading a second time would double the announcements.
        mDatas.Add(tip);
    }
}

List<Ref<UplevelShowData>> c_showuiactiviytips::GetShowDataByLevel(int32_t level) const {
    return Shown(mDatas, [level](const UplevelShowData& tip) { return tip.reqlevel == level; });
}

void c_showuitips::OnLoadConfig(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    const TipColumns columns(table, {"Id", "SysId"});
    for (const TabRow& row : table.Rows(kFirstDataRow)) {
        const Ref<UplevelShowData> tip = ReadTip(row, columns, enUplevelShowData::en_ui);
        tip->Id = row.Int(columns.own[0]);
        tip->SysId = row.Int(columns.own[1]);
        mDatas.Add(tip);
    }
}

// Looks at the system alone; the record's reqlevel plays no part here.
List<Ref<UplevelShowData>> c_showuitips::GetShowDataBySysId(int32_t sysId) const {
    return Shown(mDatas, [sysId](const UplevelShowData& tip) { return tip.SysId == sysId; });
}
