/*
 * Reads the three ranking tables into the dictionaries of RankSetting, and answers two questions
 * from them: whether a menu entry is shown today, and which award a place earns. Each loader finds
 * its columns by name once, then turns each row into one object. The loaders add to the
 * dictionaries without emptying them first. Malformed rank ranges and awards stop a load with an
 * exception, while other cells fall back to defaults or are left out.
 */
#include "activities/ranks/RankSetting.h"

#include "activities/TimeFrameProxy.h"
#include "base/Format.h"
#include "base/Text.h"
#include "core/GameUtils.h"
#include "core/Utils.h"
#include "data/TabFileEx.h"
#include "items/tables/ItemSetting.h"

namespace {

/// Both tables have a row of descriptions under their names.
constexpr int32_t kFirstRow = 3;
constexpr int32_t kShowFields = 3;
constexpr int32_t kTypeFields = 5;
// A day number that lifts the window; LoadRankMenu also passes it as the fallback for both day
// cells.
constexpr int32_t kAlways = -1;
constexpr int32_t kItemNumbers = 5;

constexpr TabField<RankMenuTemplate, int32_t> kMenuNumbers[] = {
    {"Id", &RankMenuTemplate::id},
    {"RankTypeId", &RankMenuTemplate::rankTypeId},
    {"ParentId", &RankMenuTemplate::parentId},
    {"Order", &RankMenuTemplate::orderIndex},
    {"AwardID", &RankMenuTemplate::mAwardID},
    {"NameNeedOffset", &RankMenuTemplate::mNameNeedOffset},
    {"ShowMyRank", &RankMenuTemplate::mShowMyRank},
    {"ShowMyRankLevel", &RankMenuTemplate::mShowMyRankLevel},
};

constexpr TabField<RankMenuTemplate, std::string> kMenuTexts[] = {
    {"Name", &RankMenuTemplate::name},
    {"MyShowString", &RankMenuTemplate::mMyShowString},
    {"AwardRefField", &RankMenuTemplate::mAwardRefField},
};

/// The alignments in the order of the column's numbers.
constexpr RankTypeTemplate::Field::Align kAligns[] = {RankTypeTemplate::Field::Align::Left,
                                                      RankTypeTemplate::Field::Align::Center,
                                                      RankTypeTemplate::Field::Align::Right};

// The table's number is a position counted from 0, not the enum's own value: 0 gives Left, which
// is 3, and 2 gives Right, which is 5. A number outside the list, such as -1 or 3, gives the unset
// alignment 0.
RankTypeTemplate::Field::Align AlignOf(int32_t number) {
    return number >= 0 && number < std::ssize(kAligns) ? kAligns[number] : RankTypeTemplate::Field::Align{};
}

/// One shown column's four columns in the table.
struct FieldColumns {
    TabColumn title, name, wide, align;
};

// The names count from 1 and the array from 0: "FieldTitle1" lands in found[0] and "FieldTitle5"
// in found[4].
std::array<FieldColumns, kTypeFields> FindFields(const TabFileEx& table) {
    std::array<FieldColumns, kTypeFields> found;
    for (int32_t n = 1; n <= kTypeFields; ++n)
        found[n - 1] = {table.Column(Format("FieldTitle{0}", n)), table.Column(Format("FieldName{0}", n)),
                        table.Column(Format("FieldWide{0}", n)), table.Column(Format("FieldAlign{0}", n))};
    return found;
}

/// The columns of a board type worth showing: those with a title, a name and a width.
List<RankTypeTemplate::Field> ReadFields(const TabRow& row, const std::array<FieldColumns, kTypeFields>& columns) {
    List<RankTypeTemplate::Field> fields;
    for (const FieldColumns& column : columns) {
        RankTypeTemplate::Field field;
        field.title = row.Text(column.title);
        field.name = row.Text(column.name);
        field.wide = row.Float(column.wide);
        field.align = AlignOf(row.Int(column.align));
        // A column left out leaves no gap: if only the first and third are complete, the list
        // holds two fields, at 0 and 1. The title bar counts on this when it leaves the split line
        // off the last field.
        if (!field.title.empty() && !field.name.empty() && field.wide > 0) fields.Add(std::move(field));
    }
    return fields;
}

// "2,10" gives places 2 to 10. A single place must be written twice, as "1,1", because a cell with
// fewer than two parts throws, an empty one included. Parts after the second are ignored.
std::array<int32_t, 2> ReadRange(std::string_view cell, int32_t row) {
    const List<std::string> parts = Text::Split(cell, ',');
    if (parts.Count() < 2) throw FormatError(Format("The rank range \"{0}\" of row {1} has no two places", cell, row));
    return {TabFileEx::IntegerOf(parts[0], row, 0), TabFileEx::IntegerOf(parts[1], row, 0)};
}

/// Items apart by ";", each of five numbers apart by ",".
List<CommonMaterialData> ReadAward(std::string_view cell) {
    List<CommonMaterialData> items;
    // Empty pieces are skipped, so an empty cell means no award and a closing ";" does no harm. A
    // piece with fewer than five numbers throws instead of yielding a partial item.
    for (const std::string& piece : Text::Split(cell, ';', Text::Empty::Skip)) {
        const List<std::string> numbers = Text::Split(piece, ',');
        if (numbers.Count() < kItemNumbers)
            throw FormatError(Format("The rank award \"{0}\" is no item of five numbers", piece));
        items.Add(ItemSetting::ParseCommonMaterialData(numbers));
    }
    return items;
}

}  // namespace

// Both ends of the window count whole days from the server's start time and are included. With
// startDay 2 and endDay 5 the entry shows from two days after the start until exactly five days
// after it. A startDay above endDay never shows, unless one of them is -1.
bool RankMenuTemplate::IsShow() const {
    if (startDay == kAlways || endDay == kAlways) return true;
    const int64_t opened = TimeFrameProxy::GetStartServerTime();
    const int64_t now = GameUtils::GetTime();
    // In 64 bits: a far day of the table would overflow 32.
    return opened + int64_t{startDay} * kSecondsPerDay <= now && now <= opened + int64_t{endDay} * kSecondsPerDay;
}

// Works in two passes, since a row may name a parent that stands further down the table: every
// entry is stored before parents are linked. The link then shares the stored object, which lets
// the menu compare settings by reference.
void RankSetting::LoadRankMenu(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    const auto numbers = FindColumns(table, kMenuNumbers);
    const auto texts = FindColumns(table, kMenuTexts);
    const auto showFields = table.NumberedColumns<kShowFields>("ShowField{0}");
    const TabColumn startDay = table.Column("StartDay"), endDay = table.Column("EndDay");

    for (const TabRow& row : table.Rows(kFirstRow)) {
        const Ref<RankMenuTemplate> menu = New<RankMenuTemplate>();
        ReadColumns(row, *menu, numbers);
        ReadColumns(row, *menu, texts);
        // Empty cells are dropped, so a position in mShowFields need not match the number of its
        // column.
        for (const TabColumn column : showFields)
            if (const std::string_view field = row.Text(column); !field.empty())
                menu->mShowFields.Add(std::string(field));
        menu->startDay = row.Int(startDay, kAlways);
        menu->endDay = row.Int(endDay, kAlways);
        rankMenuDic.Add(menu->id, menu);
    }
    // A group's own id is no parent: only a positive one names a row.
    for (const auto& [id, menu] : rankMenuDic)
        if (menu->parentId > 0) menu->parent = rankMenuDic[menu->parentId];
}

void RankSetting::LoadRankType(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    // A table without data rows is left before its columns are looked up.
    if (table.rows() < kFirstRow) return;
    const TabColumn id = table.Column("Id"), rankType = table.Column("RankType"), global = table.Column("GlobalValid"),
                    name = table.Column("Name");
    const auto fields = FindFields(table);
    for (const TabRow& row : table.Rows(kFirstRow)) {
        const Ref<RankTypeTemplate> type = New<RankTypeTemplate>();
        type->id = row.Int(id);
        type->rankType = row.Int(rankType);
        type->globalServerValid = row.Int(global) > 0;
        type->Name = row.Text(name);
        type->fields = ReadFields(row, fields);
        rankTypeDic.Add(type->id, type);
    }
}

// Rows that share an Id form one award group, kept in the table's order. Rows with Id 7 and the
// ranges "1,1" and "2,10" become a list of two under key 7.
void RankSetting::LoadRanakAward(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    const TabColumn id = table.Column("Id"), parent = table.Column("ParentID"), range = table.Column("RankRange"),
                    sprite = table.Column("SpriteName"), titleKind = table.Column("titleGDL"),
                    titleItem = table.Column("titleGDPL"), awardColumn = table.Column("Award");
    for (const TabRow& row : table.Rows(kFirstRow)) {
        const Ref<RankAward> award = New<RankAward>();
        award->mID = row.Int(id, -1);
        award->mParentID = row.Int(parent, -1);
        award->mRankRange = ReadRange(row.Text(range), row.Number());
        award->mSpriteName = row.Text(sprite);
        award->titleGDL = GameUtils::ParseToInt(Text::Split(row.Text(titleKind), ','));
        // An empty cell is not parsed and leaves the title item at its default.
        if (const std::string_view title = row.Text(titleItem); !title.empty())
            award->titleItemGDPL = Utils::String2CommonMaterialData(title);
        award->mAward = ReadAward(row.Text(awardColumn));
        mRankAwardDic.GetOrAdd(award->mID).Add(award);
    }
}

// Walks the group in table order, so the earlier row wins where ranges overlap. With the ranges 1
// to 1 and 2 to 10, place 5 passes over the first row and gets the second, and place 11 gets none.
Ref<RankAward> RankSetting::GetRankAward(int32_t nId, int32_t rank) const {
    if (!mRankAwardDic.ContainsKey(nId)) return nullptr;
    for (const Ref<RankAward>& award : mRankAwardDic[nId])
        if (award->mRankRange[0] <= rank && rank <= award->mRankRange[1]) return award;
    return nullptr;
}
