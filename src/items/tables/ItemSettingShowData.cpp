/*
 * Reads four tables that describe how items are shown and keeps one new record for each row.
 * Simple columns are listed as pairs of header and field, resolved once against the table and then
 * copied row by row; cells with inner structure, such as skills, vectors and attributes, are
 * parsed separately. Three stores are keyed by the ShowID column, the last one by the item index
 * built from the row. The records are stored directly in members, not through Loaded(), and no
 * loader clears its store first.
 */
#include "base/Numbers.h"
#include "base/Text.h"
#include "combat/UIHelperAttributes.h"
#include "combat/attributes/MagicDesc.h"
#include "core/Utils.h"
#include "data/TabFileEx.h"
#include "items/tables/ItemLoaders.h"
#include "items/tables/ItemSetting.h"
#include "ui/UIHelper.h"

namespace {

/// "itemshow" and "wuhunitemshow" describe their columns in row 2.
constexpr int32_t kDescribedFirstRow = 3;

/// A skill cell holds the skill id and its level.
std::pair<int32_t, int32_t> SkillAndLevel(std::string_view cell) {
    const List<std::string> parts = Text::Split(cell, ',');
    // At least two parts are needed and further ones are ignored: "1201,3" gives skill 1201 at
    // level 3. A cell without a comma stops the load with an error that quotes it.
    if (parts.Count() < 2) throw FormatError(Format("\"{0}\" is not a skill and a level", cell));
    return {Parse<int32_t>(parts[0]), Parse<int32_t>(parts[1])};
}

// Creates the record and fills the columns of one value type. Callers with text columns follow up
// with a second ReadColumns on the same record, since a column list holds fields of a single type.
template <class Record, class Field, size_t Count>
Ref<Record> ReadRecord(const TabRow& row, const FoundColumns<Record, Field, Count>& columns) {
    const auto record = New<Record>();
    ReadColumns(row, *record, columns);
    return record;
}

}  // namespace

void ItemSetting::LoadOtherItemShowData(ByteView data) {
    // Header names must match the table exactly as spelled here; the field beside each may be
    // named differently, as with "Neednum" and NeedCount.
    static constexpr TabField<OtherItemShowData, int32_t> kNumbers[] = {
        {"Neednum", &OtherItemShowData::NeedCount},
        {"ShowBattlePoint", &OtherItemShowData::ShowBattlePoint},
    };
    static constexpr TabField<OtherItemShowData, std::string> kTexts[] = {
        {"ABName", &OtherItemShowData::AbName},
        {"ResName", &OtherItemShowData::ResName},
        {"ShowMagicDes", &OtherItemShowData::ShowMagicDes},
    };
    const TabFileEx table(data);
    const TabColumn showIdColumn = table.Column("ShowID");
    const auto numbers = FindColumns(table, kNumbers);
    const auto texts = FindColumns(table, kTexts);
    // The number of skill columns comes from the record's own constant, so the columns and the
    // arrays they fill have the same length.
    const auto skillColumns = table.NumberedColumns<OtherItemShowData::kSkills>("ShowSkill{0}");
    const auto magics = UIHelper::FindMagicColumns(table, OtherItemShowData::kAttributes);
    for (const TabRow& row : table.Rows(kDescribedFirstRow)) {
        const Ref<OtherItemShowData> show = ReadRecord(row, numbers);
        ReadColumns(row, *show, texts);
        // Skills keep their column's position: an empty cell leaves that slot at its initial
        // value, and later skills do not move up.
        for (int32_t n = 0; n < OtherItemShowData::kSkills; ++n)
            if (const std::string_view cell = row.Text(skillColumns[n]); !cell.empty())
                std::tie(show->nSkillId[n], show->nSkillLevel[n]) = SkillAndLevel(cell);
        // The attribute columns were found once for the whole table; here they are only applied to
        // the current row.
        show->sMagicAttrib = UIHelper::MagicsReadFromConfig(row, magics, /*optimization=*/false);
        mOtherItemShowData.Set(row.Int(showIdColumn), show);
    }
}

void ItemSetting::LoadWrapItemShowData(ByteView data) {
    // The headers say "Warp" where one of the fields says "Wrap"; the strings have to follow the
    // table.
    static constexpr TabField<WrapItemShowData, int32_t> kNumbers[] = {
        {"WarpTypeID", &WrapItemShowData::WrapTypeId}, {"Neednum", &WrapItemShowData::NeedCount},
        {"BaseSkill", &WrapItemShowData::BaseSkill},   {"SetSkill", &WrapItemShowData::SetSkill},
        {"WarpID", &WrapItemShowData::WarpID},
    };
    static constexpr TabField<WrapItemShowData, std::string> kTexts[] = {
        {"ABName", &WrapItemShowData::AbName},
        {"ResName", &WrapItemShowData::ResName},
    };
    const TabFileEx table(data);
    const TabColumn showIdColumn = table.Column("ShowID");
    const TabColumn fieldOfViewColumn = table.Column("fieldofview");
    const TabColumn positionColumn = table.Column("CameraP");
    const TabColumn rotationColumn = table.Column("CameraR");
    const TabColumn groupColumn = table.Column("GroupItem");
    const auto numbers = FindColumns(table, kNumbers);
    const auto texts = FindColumns(table, kTexts);
    // Read from the reader's default first row, unlike the two tables that carry a description
    // row.
    for (const TabRow& row : table.Rows()) {
        const Ref<WrapItemShowData> show = ReadRecord(row, numbers);
        ReadColumns(row, *show, texts);
        // The field of view is a float and so fits neither list above. The camera vectors and the
        // item group are parsed from one cell each.
        show->Fieldofview = row.Float(fieldOfViewColumn);
        show->CameraPosition = Utils::String2Vector3(row.Text(positionColumn));
        show->CameraRotation = Utils::String2Vector3(row.Text(rotationColumn));
        show->GroupItems = Utils::String2ItemIndexs(row.Text(groupColumn));
        mWrapItemShowData.Set(row.Int(showIdColumn), show);
    }
}

// ShowSkill is kept here as plain text, not split into id and level as LoadOtherItemShowData does
// with its skill cells.
void ItemSetting::LoadWuhunItemshow(ByteView data) {
    static constexpr TabField<WuhunItemShowData, int32_t> kNumbers[] = {
        {"AngryID", &WuhunItemShowData::AngryID},
        {"Neednum", &WuhunItemShowData::NeedCount},
    };
    static constexpr TabField<WuhunItemShowData, std::string> kTexts[] = {
        {"ABName", &WuhunItemShowData::AbName},
        {"ResName", &WuhunItemShowData::ResName},
        {"ShowSkillDes", &WuhunItemShowData::ShowSkillDes},
        {"desc", &WuhunItemShowData::desc},
        {"ShowSkill", &WuhunItemShowData::ShowSkill},
    };
    const TabFileEx table(data);
    const TabColumn showIdColumn = table.Column("ShowID");
    const auto numbers = FindColumns(table, kNumbers);
    const auto texts = FindColumns(table, kTexts);
    for (const TabRow& row : table.Rows(kDescribedFirstRow)) {
        const Ref<WuhunItemShowData> show = ReadRecord(row, numbers);
        ReadColumns(row, *show, texts);
        mWuhunItemShowData.Set(row.Int(showIdColumn), show);
    }
}

// These records are found by the item itself, so the columns of the item index are resolved along
// with the numbers and become the key.
void ItemSetting::LoadAngerTransfromItemTipsData(ByteView data) {
    static constexpr TabField<AngerTransformItemTipsData, int32_t> kNumbers[] = {
        {"NpcId", &AngerTransformItemTipsData::NpcId},
        {"BattlePoint", &AngerTransformItemTipsData::BattlePoint},
    };
    const TabFileEx table(data);
    const auto numbers = FindColumns(table, kNumbers);
    const auto index = FindColumns(table, kItemIndexColumns);
    const auto magics = UIHelper::FindMagicColumns(table, AngerTransformItemTipsData::kAttributes);
    for (const TabRow& row : table.Rows()) {
        const Ref<AngerTransformItemTipsData> tips = ReadRecord(row, numbers);
        // Up to the first empty name; one that names no attribute is kept as type 0.
        for (const UIHelper::MagicColumns& magic : magics) {
            // The test comes before the read, so an unused column adds no entry and the list is as
            // long as the run of filled names.
            if (row.Text(magic.name).empty()) break;
            tips->DisplayAttribs.Add(UIHelper::MagicReadFromConfig(row, magic));
        }
        // Declared inside the loop, so each row starts from a fresh index and nothing of the
        // previous key can remain.
        ItemIndex key;
        ReadColumns(row, key, index);
        mTransfromItemTipsData.Set(key, tips);
    }
}
