/*
 * Keeps the update list in the static `gInfoList` and converts it from and to table text.
 * `Serialize` fills the list from a table, `DeserializeSort` writes it out again, and the lookups
 * in between all go through `IndexOf`. Rows are shared references, so a change to a row that a
 * lookup returned shows up in the list and in the text written later.
 */
#include "assets/update/c_updatelist.h"

#include "assets/library/Table.h"

namespace ZebPack {

void c_updatelist::Serialize(const Table& table) {
    // Rows 0 and 1 hold the column names and their types, the same two lines that
    // `DeserializeSort` writes.
    constexpr int32_t kFirstDataRow = 2;
    Clear();
    for (int32_t index = kFirstDataRow; index < table.mRowHeight; ++index) {
        const auto read = [&](std::string_view column, auto& value) {
            table.TryRead(index, table.GetColIndex(column), value);
        };
        const Row row = New<c_updatelist>();
        read("abname", row->abname);
        read("varname", row->varname);
        read("md5", row->md5);
        read("size", row->size);
        read("group", row->group);
        // Tables without a "version" column are accepted, and their rows keep an empty version.
        if (table.GetColIndex("version") >= 0) read("version", row->version);
        gInfoList.Add(row);
    }
}

std::string c_updatelist::DeserializeSort(const Comparison& comparison) {
    if (comparison) gInfoList.Sort(comparison);
    return Table::Deserialize(
        gInfoList, {"abname\tvarname\tmd5\tsize\tgroup\tversion", "string\tstring\tstring\tInt32\tstring\tstring"});
}

// The cells follow the order of the header in `DeserializeSort`; a new column has to be added in
// both places and in `Serialize`.
std::string c_updatelist::ToString() const {
    return Format("{0}\t{1}\t{2}\t{3}\t{4}\t{5}", abname, varname, md5, size, group, version);
}

// A linear search with an exact match of case, so looking up many names in a long list is costly.
int32_t c_updatelist::IndexOf(std::string_view abname) {
    return gInfoList.FindIndex([abname](const Row& row) { return row->abname == abname; });
}

c_updatelist::Row c_updatelist::GetThis(std::string_view abname) {
    Row row;
    if (TryGetThis(row, abname)) return row;
    return Debuger::PopException(row, "c_updatelist -> get this not find abname: {0}", abname);
}

bool c_updatelist::TryGetThis(Row& row, std::string_view abname) {
    const int32_t index = IndexOf(abname);
    // A miss also clears `row`, so the caller is not left with a row from an earlier lookup.
    row = index < 0 ? nullptr : gInfoList[index];
    return index >= 0;
}

bool c_updatelist::RemoveThis(std::string_view abname) {
    Row row;
    return TryGetThis(row, abname) && gInfoList.Remove(row);
}

bool c_updatelist::GetSubpackagePathAndVerify(std::string_view abName, std::string& path) {
    // Keeps an old path of the caller from passing for a result when the callback sets none.
    path.clear();
    return SubpackagePathAndVerifyCallBack(abName, path);
}

}  // namespace ZebPack
