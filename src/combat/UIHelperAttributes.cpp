/*
 * Reads attributes from table rows and merges lists of them. Column names are built from an
 * attribute index that starts at 1, resolved to column positions, and then used to read a name and
 * three values per attribute. Merging adds up the first value alone. The accumulated sums and the
 * cache of value column names are shared by all callers and outlive a single call.
 */
#include "combat/UIHelperAttributes.h"

#include "base/Immortal.h"
#include "combat/attributes/MagicDesc.h"

namespace {

constexpr std::array<std::string_view, 8> magicTitleNames{"Magic1Name", "Magic2Name", "Magic3Name", "Magic4Name",
                                                          "Magic5Name", "Magic6Name", "Magic7Name", "Magic8Name"};

List<MagicAttrib>& configMagicLoadListForAccumulation() {
    return Immortal<List<MagicAttrib>, struct AccumulatedMagics>();
}
Dictionary<int32_t, std::string>& magicValueKeyDic() {
    return Immortal<Dictionary<int32_t, std::string>, struct MagicValueKeys>();
}

UIHelper::MagicColumns MagicColumnsOf(const TabFileEx& tf, int32_t index) {
    return {tf.Column(UIHelper::GetMagicNameKey(index)),
            {tf.Column(UIHelper::GetMagicValueKey(index, 1)), tf.Column(UIHelper::GetMagicValueKey(index, 2)),
             tf.Column(UIHelper::GetMagicValueKey(index, 3))}};
}

/// Adds the amount to the first of `sums` that `matches`, or else appends the attribute.
template <class Predicate>
void AddUp(List<MagicAttrib>& sums, const MagicAttrib& attribute, const Predicate& matches) {
    if (MagicAttrib* sum = sums.Find(matches))
        sum->value[0] += attribute.value[0];
    else
        sums.Add(attribute);
}

}  // namespace

MagicAttrib UIHelper::MagicReadFromConfig(const TabFileEx& tf, int32_t row, int32_t index) {
    return MagicReadFromConfig(TabRow(tf, row), MagicColumnsOf(tf, index));
}

MagicAttrib UIHelper::MagicReadFromConfig(const TabRow& row, const MagicColumns& columns) {
    const std::string_view name = row.Text(columns.name);
    // An empty name cell gives a default attribute, and the value cells are not read.
    if (name.empty()) return {};
    const auto& [first, second, third] = columns.values;
    return {MagicDesc::GetIdFormString(name), row.Int(first), row.Int(second), row.Int(third)};
}

MagicAttrib UIHelper::MagicReadFromConfigOpt(const TabFileEx& tf, int32_t row, int32_t index) {
    return MagicReadFromConfig(tf, row, index);
}

List<MagicAttrib> UIHelper::MagicsReadFromConfig(const TabFileEx& tf, int32_t row, int32_t itemCount,
                                                 bool optimization) {
    // This overload looks the columns up again on every call. For many rows of one table, call
    // FindMagicColumns once and pass its result to the overload that takes a TabRow.
    return MagicsReadFromConfig(TabRow(tf, row), FindMagicColumns(tf, itemCount), optimization);
}

List<UIHelper::MagicColumns> UIHelper::FindMagicColumns(const TabFileEx& tf, int32_t itemCount) {
    List<MagicColumns> columns;
    // The count is inclusive: 3 finds the columns of Magic1 to Magic3, and 0 gives an empty list.
    for (int32_t index = 1; index <= itemCount; ++index) columns.Add(MagicColumnsOf(tf, index));
    return columns;
}

List<MagicAttrib> UIHelper::MagicsReadFromConfig(const TabRow& row, const List<MagicColumns>& columns,
                                                 bool optimization) {
    List<MagicAttrib> attributes;
    for (const MagicColumns& attributeColumns : columns) {
        const MagicAttrib attribute = MagicReadFromConfig(row, attributeColumns);
        // With optimization on, reading ends at the first invalid attribute, so entries after a
        // gap are left out. With it off, the result has one entry per column set, and positions
        // match the indices.
        if (optimization && attribute.attribType == MAGIC_ATTRIB::magic_invalid) break;
        attributes.Add(attribute);
    }
    return attributes;
}

List<MagicAttrib> UIHelper::MagicsReadFromConfigByAccumulation(const TabFileEx& tf, int32_t row, int32_t itemCount,
                                                               bool IsClearList) {
    List<MagicAttrib>& sums = configMagicLoadListForAccumulation();
    // The sums carry over from earlier calls: pass false for each row but the last, then true to
    // get the total and leave the shared list empty for the next user. A run that does not end
    // with true leaks its sums into the following one.
    for (const MagicAttrib& attribute : MagicsReadFromConfig(tf, row, itemCount, true))
        AddUp(sums, attribute, [&](const MagicAttrib& sum) { return sum == attribute; });
    return IsClearList ? std::exchange(sums, {}) : sums;
}

std::string UIHelper::GetMagicNameKey(int32_t index) {
    const bool isListed = index >= 1 && index <= std::ssize(magicTitleNames);
    // Indices outside 1 to 8 are formatted on demand, so 9 gives "Magic9Name".
    return isListed ? std::string(magicTitleNames[index - 1]) : Format("Magic{0}Name", index);
}

std::string UIHelper::GetMagicValueKey(int32_t index, int32_t vIndex) {
    // The attribute index takes the upper bits and the value index the lower 16: 2 and 3 give
    // 131072 + 3 = 131075. Keys stay distinct while the value index is between 0 and 65535. An
    // empty string marks an entry just added, which is then filled once.
    std::string& key = magicValueKeyDic().GetOrAdd((index << 16) + vIndex);
    if (key.empty()) key = Format("Magic{0}Value{1}", index, vIndex);
    return key;
}

List<MagicAttrib> UIHelper::SimpleMergeMagics(const List<MagicAttrib>& magicOne, const List<MagicAttrib>& magicTwo) {
    List<MagicAttrib> sums = magicOne;
    for (const MagicAttrib& added : magicTwo) {
        AddUp(sums, added, [&](const MagicAttrib& sum) {
            // A negative second value in the added attribute matches any sum of its type;
            // otherwise the second values must be equal. Adding {3, -1} to {10, 5} of the same
            // type gives {13, 5}, while {3, 7} is appended as a new entry. The test is one-sided:
            // a negative second value in the sum does not act as a wildcard.
            return sum.attribType == added.attribType && (added.value[1] < 0 || sum.value[1] == added.value[1]);
        });
    }
    return sums;
}
