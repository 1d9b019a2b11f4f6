/*
 * Turns the pet configuration tables into collections on the PetsSetting singleton and answers
 * queries over them. StartLoad registers one loader per table; a loader parses its bytes, finds
 * the columns before it walks the rows, and fills a member that no other loader touches. The
 * column structs and cell parsers in the first unnamed namespace serve those loaders, with
 * TemplateOf building the largest record, a pet template. The static getters read the collections
 * through Instance(), so they have answers only after the matching table has been loaded.
 * GetTotalMagic draws on two tables, the templates and the master bonuses, and needs both.
 */
#include "activities/pets/PetsSetting.h"

#include <algorithm>
#include <array>

#include "base/Errors.h"
#include "base/Format.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "combat/UIHelperAttributes.h"
#include "data/TabFileEx.h"
#include "data/TableMgr.h"
#include "items/ItemManager.h"
#include "items/tables/ItemSetting.h"
#include "ui/UIHelper.h"

namespace {

using Self = PetsSetting;

// Rows count from 1 and the first holds the column names, so data starts here unless a row of
// notes follows.
constexpr int32_t kFirstRow = 2;
/// The tables whose second row describes the columns.
constexpr int32_t kFirstRowAfterNotes = 3;
// How many groups of attribute columns a master bonus row is searched for.
constexpr int32_t kMagicSlots = 5;
// ItemOf takes a shorter cell as no item and ignores parts beyond the fourth.
constexpr int32_t kItemIndexParts = 4;
// The least number of parts in one ReturnItem entry; LoadPetDelete throws on a shorter one.
constexpr int32_t kMaterialParts = 5;

// Ties a column name to the member it fills and the value used when the cell gives none, so that
// TemplateOf can read the plain integers in one loop.
struct IntColumn {
    std::string_view name;
    int32_t Self::PetsData::*field;
    int32_t fallback;
};

// A further plain integer column needs only a line here, since both the column search and the
// reading run over this array. Choose the fallback with the readers in mind: DevelopTo falls back
// to -1 and not 0, because GetAllSkillId looks for exactly 0.
constexpr IntColumn kTemplateNumbers[] = {
    {"PetId", &Self::PetsData::nId, -1},
    {"NpcID", &Self::PetsData::npcID, -1},
    {"SophisticationCost", &Self::PetsData::sophisticationCount, 1},
    {"Race", &Self::PetsData::raceId, -1},
    {"IsDevelopTwice", &Self::PetsData::nDevelopLevel, 0},
    {"DevelopChance", &Self::PetsData::nDevelopChance, -1},
    {"DevelopTo", &Self::PetsData::nDevelopTo, -1},
    {"NomalAttack", &Self::PetsData::nNomalAttack, -1},
    {"RaceSkill", &Self::PetsData::nRaceSkillID, -1},
    {"FightPower", &Self::PetsData::nFightPower, -1},
    {"LifeTimeCost", &Self::PetsData::nLifeTimeCost, -1},
    {"FightLevelNeed", &Self::PetsData::nFightLevel, -1},
    {"SkillGridOpen", &Self::PetsData::skillGridOpenCount, -1},
    {"SkillGroup", &Self::PetsData::nSkillGroup, -1},
    {"BookRank", &Self::PetsData::nBookRank, 0},
    {"Sophisticationneedlevel", &Self::PetsData::sophistiNeedLevel, -1},
    {"Namegroup", &Self::PetsData::nNameGroup, 0},
    {"NameItemcount", &Self::PetsData::nNameGroupItemCount, 0},
};

// Colour is more than display text: TemplateOf derives the quality from it once these columns have
// been read.
constexpr std::pair<std::string_view, std::string Self::PetsData::*> kTemplateTexts[] = {
    {"Name", &Self::PetsData::petName}, {"desc", &Self::PetsData::petDesc},  {"Icon", &Self::PetsData::iconName},
    {"Colour", &Self::PetsData::color}, {"getway", &Self::PetsData::getway},
};

/// The columns named by `format` with 1 to `Count`, found once for the table.
template <size_t Count>
std::array<TabColumn, Count> NumberedColumns(const TabFileEx& table, std::string_view format) {
    std::array<TabColumn, Count> columns;
    // The array counts from 0 and the column names from 1, so index 0 with "Aptitude{0}Name" finds
    // Aptitude1Name.
    for (size_t index = 0; index < Count; ++index) columns[index] = table.Column(Format(format, index + 1));
    return columns;
}

/// Four comma-separated numbers; none when the cell has fewer parts.
std::optional<ItemIndex> ItemOf(std::string_view cell) {
    const List<std::string> parts = Text::Split(cell, ',');
    // "1,2,3" gives none and "1,2,3,4" gives an item. An empty cell has too few parts as well, so
    // callers need no test of their own for it.
    if (parts.Count() < kItemIndexParts) return std::nullopt;
    const auto at = [&](int32_t index) { return Parse<int32_t>(parts[index]); };
    return ItemIndex::CreateNew(at(0), at(1), at(2), at(3));
}

// For cells that must name an item. Where ItemOf quietly gives none, this throws with the row and
// column name, which ends the loading of the table at that row.
ItemIndex RequiredItemOf(const TabRow& row, TabColumn column, std::string_view name) {
    const std::optional<ItemIndex> item = ItemOf(row.Text(column));
    if (!item) throw FormatError(Format("Row {0}: {1} needs four numbers", row.Number(), name));
    return *item;
}

// Keeps the order of the cell and any repeated numbers, so "3,1,3" gives three entries. TemplateOf
// and LoadSkill test for an empty cell before they call it.
List<int32_t> NumbersOf(std::string_view cell) {
    List<int32_t> numbers;
    for (const std::string& part : Text::Split(cell, ',')) numbers.Add(Parse<int32_t>(part));
    return numbers;
}

/// An attribute's name and its number, as "lifemax_v,1.5"; none for an empty cell.
std::optional<MagicDefine> DefineOf(std::string_view cell) {
    // Tested before the split because an empty cell has no second part to parse. The loaders skip
    // such a slot.
    if (cell.empty()) return std::nullopt;
    const List<std::string> parts = Text::Split(cell, ',');
    return MagicDefine{parts[0], Parse<float>(parts[1])};
}

/// An upper and a lower bound's columns.
struct LimitColumns {
    // The order matters: Of fills Limit by position with the upper bound first, and
    // TemplateColumns::Limits fills this struct the same way.
    TabColumn upper, lower;

    // A bound without a value becomes -1, so a reader can tell it from a real bound of 0.
    Self::Limit Of(const TabRow& row) const { return {row.Int(upper, -1), row.Int(lower, -1)}; }
};

/// A master bonus's columns: its name group and its battle points.
struct GiveMasterColumns : TabColumns {
    // The battle point column is named by the caller because the two tables differ:
    // MasterBattlePoint in the template table, FightPower in the master table.
    GiveMasterColumns(const TabFileEx& table, std::string_view battlePointName)
        : TabColumns(table),
          battlePoint(Find(battlePointName)),
          magics(UIHelper::FindMagicColumns(table, kMagicSlots)) {}

    TabColumn nameGroup = Find("Namegroup"), battlePoint;
    List<UIHelper::MagicColumns> magics;

    // The level comes from the caller, as the template loader falls back to -1 for it and the
    // master loader sets no fallback of its own.
    Ref<Self::GiveMasterInfo> Of(const TabRow& row, int32_t level) const {
        const Ref<Self::GiveMasterInfo> info = New<Self::GiveMasterInfo>();
        info->nLevel = level;
        info->nNameGroup = row.Int(nameGroup);
        info->mMagicList = UIHelper::MagicsReadFromConfig(row, magics, /*optimization=*/true);
        info->nBattlePoint = row.Int(battlePoint);
        return info;
    }
};

/// The template table's columns, found once for the table.
struct TemplateColumns : TabColumns {
    // The base is built from the table first, since the member initialisers below already call
    // Find on it.
    explicit TemplateColumns(const TabFileEx& table) : TabColumns(table), master(table, "MasterBattlePoint") {}

    // Runs parallel to kTemplateNumbers: entry i is the column of line i there, and TemplateOf
    // pairs them by index.
    std::array<TabColumn, std::size(kTemplateNumbers)> numbers = Find(kTemplateNumbers, &IntColumn::name);
    FoundColumnsOf<kTemplateTexts> texts = Find(kTemplateTexts);
    TabColumn sophisticationItem = Find("Sophisticationitem"), godPet = Find("IsGodPet"),
              potencyAllot = Find("PotencyAllot"), level = Find("Level"), hide = Find("Hide");
    LimitColumns grow = Limits("GrowUpperLimit", "GrowLowerLimit"), skillCount = Limits("SkillCountUL", "SkillCountLL");
    std::array<LimitColumns, Self::kAptitudeCount> aptitudes = AptitudeLimits();
    GiveMasterColumns master;

private:
    LimitColumns Limits(std::string_view upperName, std::string_view lowerName) const {
        return {Find(upperName), Find(lowerName)};
    }
    // Index 0 takes Aptitude1UL and Aptitude1LL, and so on up to kAptitudeCount. It uses only the
    // base's Find, so it can run while the members are still being initialised.
    std::array<LimitColumns, Self::kAptitudeCount> AptitudeLimits() const {
        std::array<LimitColumns, Self::kAptitudeCount> found;
        for (int32_t k = 0; k < Self::kAptitudeCount; ++k)
            found[k] = Limits(Format("Aptitude{0}UL", k + 1), Format("Aptitude{0}LL", k + 1));
        return found;
    }
};

// Builds one template from a row. It throws FormatError when the refining item is incomplete or
// PotencyAllot is empty; other gaps take their fallbacks.
Ref<Self::PetsData> TemplateOf(const TabRow& row, const TemplateColumns& columns) {
    const Ref<Self::PetsData> pet = New<Self::PetsData>();
    for (size_t index = 0; index < columns.numbers.size(); ++index) {
        // The same index picks the column found for the table and the member to store into,
        // through a pointer to member.
        const IntColumn& number = kTemplateNumbers[index];
        (*pet).*number.field = row.Int(columns.numbers[index], number.fallback);
    }
    // Must come before the quality is worked out below, because it fills pet->color.
    ReadColumns(row, *pet, columns.texts);
    pet->sophisticationItem = RequiredItemOf(row, columns.sophisticationItem, "Sophisticationitem");
    pet->qlt = ItemManager::GetPropQuality(pet->color);
    // The cell is a number used as a flag: 1 gives true, while 0 and the fallback -1 give false.
    pet->IsGodPet = row.Int(columns.godPet, -1) > 0;
    // The first element takes both the upper and the lower growth bound; the loader writes no
    // other element.
    pet->growUpperLimit[0] = columns.grow.Of(row);
    for (int32_t k = 0; k < Self::kAptitudeCount; ++k) pet->aptitudeLimit[k] = columns.aptitudes[k].Of(row);
    const std::string_view allot = row.Text(columns.potencyAllot);
    if (allot.empty()) throw FormatError(Format("Row {0}: PotencyAllot is empty", row.Number()));
    const List<int32_t> shares = NumbersOf(allot);
    // Bounded by both lengths: a cell with more shares than kPotencyCount is cut off, and one with
    // fewer leaves the remaining slots as New made them.
    for (int32_t index = 0; index < std::min<int32_t>(Self::kPotencyCount, shares.Count()); ++index)
        pet->PotencyAllot[index] = shares[index];
    pet->skillCountLimit = columns.skillCount.Of(row);
    // The template's own bonus, stored at the Level of its row. GetTotalMagic starts from it and
    // adds the bonus that GetMasterInfo finds for the pet's actual level.
    pet->basicMasterInfo = columns.master.Of(row, row.Int(columns.level, -1));
    pet->handBookShow = row.Int(columns.hide) > 0;
    return pet;
}

}  // namespace

void PetsSetting::StartLoad() {
    // No loader reads a collection that another one fills, so the tables may arrive in any order.
    const TableRegistrar tables{TableMgr::Instance(), /*background=*/true};
    tables.Add<&PetsSetting::LoadAptitudeDefine>({"AptitudeDefine"});
    tables.Add<&PetsSetting::LoadFightPetDefine>({"FightPetDefine"});
    tables.Add<&PetsSetting::LoadRaceName>({"FightPetRace"});
    tables.Add<&PetsSetting::LoadFightPetSetting>({"FightPetSetting"});
    tables.Add<&PetsSetting::LoadPetItemCount>({"PetItemCount"});
    tables.Add<&PetsSetting::LoadPetItemCountInfo>({"PetItemCountInfo"});
    tables.Add<&PetsSetting::LoadLevelInfo>({"PetLevelInfo"});
    tables.Add<&PetsSetting::LoadSkillIDByGroupID>({"PetSkillGroup"});
    tables.Add<&PetsSetting::LoadSkill>({"PetSkillSet"});
    tables.Add<&PetsSetting::LoadPotencyDefine>({"PotencyDefine"});
    tables.Add<&PetsSetting::LoadPetDelete>({"PetDelete"});
    tables.Add<&PetsSetting::LoadPetGiveMaster>({"Petgivemaster"});
    tables.Add<&PetsSetting::LoadPetSkillDesc>({"PetSkillDesc"});
}

void PetsSetting::LoadAptitudeDefine(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    const Ref<AptitudeDefine> define = New<AptitudeDefine>();
    // A fresh object replaces the earlier one, so loading again does not append to the old lists.
    listAptitudeDefine = define;
    const auto relevances = NumberedColumns<kAptitudeCount>(table, "AptitudeRelevance{0}");
    const auto powers = NumberedColumns<kAptitudeCount>(table, "AptitudeFightPower{0}");
    for (const TabRow& row : table.Rows(kFirstRow))
        for (size_t k = 0; k < relevances.size(); ++k) {
            const std::optional<MagicDefine> magic = DefineOf(row.Text(relevances[k]));
            // Skipping the whole slot keeps the attribute and power lists parallel. If slot 2 of
            // the first row is empty, slot 3 lands at index 1 in both lists.
            if (!magic) continue;
            define->mAptitudeMagicList.Add(*magic);
            define->mAptitudePowerList.Add(row.Float(powers[k]));
        }
}

void PetsSetting::LoadFightPetDefine(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    const TabColumn aptitudePower = table.Column("AptitudeFightPower"),
                    limitPower = table.Column("AptitudeLimitFightPower"), levelPower = table.Column("LevelFightPower"),
                    growPower = table.Column("GrowFightPower"), life = table.Column("BasicLife"),
                    lockItem = table.Column("SkillLockItem"), costItem = table.Column("SophisticationCostItem"),
                    lowRandom = table.Column("AptitudeAddLowRandom"), lockCost = table.Column("SkillLockItemCost");
    const auto aptitudeNames = NumberedColumns<kAptitudeCount>(table, "Aptitude{0}Name");
    const auto potencyNames = NumberedColumns<kPotencyCount>(table, "Potency{0}Name");
    // The number of zone columns follows the size of ZoneOpenLv, so a larger array makes the
    // loader look for more columns.
    const auto zoneLevels =
        NumberedColumns<std::tuple_size_v<decltype(FightPetDefine::ZoneOpenLv)>>(table, "Zone{0}OpenLevel");
    for (const TabRow& row : table.Rows(kFirstRow)) {
        // Each row builds a new object and stores it over the last one, so the final row is the
        // one kept. A table without rows leaves the earlier data in place.
        const Ref<FightPetDefine> define = New<FightPetDefine>();
        define->AptitudeFightPower = row.Float(aptitudePower);
        define->AptitudeLimitFightPower = row.Float(limitPower);
        define->LevelFightPower = row.Float(levelPower);
        define->GrowFightPower = row.Float(growPower);
        define->BasicLife = row.Int(life);
        // A cell with fewer than four numbers leaves the item as New made it; loading goes on.
        if (const auto item = ItemOf(row.Text(lockItem))) define->SkillLockItem = *item;
        if (const auto item = ItemOf(row.Text(costItem))) define->SophisticationCostItem = *item;
        define->AptitudeAddLowRandom = row.Int(lowRandom);
        define->SkillLockItemCost = NumbersOf(row.Text(lockCost));
        for (size_t k = 0; k < aptitudeNames.size(); ++k) define->listAptitudeName[k] = row.Text(aptitudeNames[k]);
        for (size_t k = 0; k < potencyNames.size(); ++k) define->PotencyName[k] = row.Text(potencyNames[k]);
        for (size_t k = 0; k < zoneLevels.size(); ++k) define->ZoneOpenLv[k] = row.Int(zoneLevels[k]);
        mFightPetDefineData = define;
    }
}

void PetsSetting::LoadRaceName(std::string_view, ByteView bytes) {
    _dicRaceData.Clear();
    const TabFileEx table(bytes);
    const TabColumn id = table.Column("RaceID"), name = table.Column("RaceName"), icon = table.Column("RaceIcon");
    for (const TabRow& row : table.Rows(kFirstRow)) {
        const Ref<PetRace> race = New<PetRace>();
        // A race without an id is filed under -1.
        race->nId = row.Int(id, -1);
        race->raceName = row.Text(name);
        race->iconName = row.Text(icon);
        _dicRaceData.Add(race->nId, race);
    }
}

void PetsSetting::LoadFightPetSetting(std::string_view, ByteView bytes) {
    // Emptied before the table is parsed, so a repeated load starts afresh. If TemplateOf throws
    // on a row, the templates before it stay and those after it are absent.
    _dicPetBaseData.Clear();
    const TabFileEx table(bytes);
    const TemplateColumns columns(table);
    for (const TabRow& row : table.Rows(kFirstRowAfterNotes)) {
        const Ref<PetsData> pet = TemplateOf(row, columns);
        _dicPetBaseData.Add(pet->nId, pet);
    }
}

void PetsSetting::LoadPetItemCount(std::string_view, ByteView bytes) {
    _dicPetItemCount.Clear();
    const TabFileEx table(bytes);
    const TabColumn group = table.Column("CountGroup"), value = table.Column("CountValue"),
                    clean = table.Column("CleanType");
    for (const TabRow& row : table.Rows(kFirstRow)) {
        const Ref<PetItemCount> limit = New<PetItemCount>();
        limit->CountGroup = row.Int(group);
        limit->maxCount = row.Int(value);
        limit->cleanType = row.Int(clean);
        _dicPetItemCount.Add(limit->CountGroup, limit);
    }
}

void PetsSetting::LoadPetItemCountInfo(std::string_view, ByteView bytes) {
    lisPetItemCountInfo.Clear();
    const TabFileEx table(bytes);
    const TabColumn group = table.Column("CountGroup"), id = table.Column("ItemID"), type = table.Column("ItemType"),
                    race = table.Column("RaceNeed"), value = table.Column("Value"), level = table.Column("LevelNeed");
    for (const TabRow& row : table.Rows(kFirstRow)) {
        const Ref<PetItemInfo> item = New<PetItemInfo>();
        item->CountGroup = row.Int(group);
        // An entry whose item cell is incomplete is still added, with the item index New gave it.
        if (const auto index = ItemOf(row.Text(id))) item->mItemIndex = *index;
        item->nItemType = row.Int(type);
        // GetPetItemInfoListByType reads 0 here as fit for every race.
        item->nRaceNeed = row.Int(race);
        item->nValue = row.Int(value);
        item->nLevelNeed = row.Int(level);
        lisPetItemCountInfo.Add(item);
    }
}

void PetsSetting::LoadLevelInfo(std::string_view, ByteView bytes) {
    _dicPetLevelInfo.Clear();
    const TabFileEx table(bytes);
    const TabColumn level = table.Column("Level"), experience = table.Column("NeedExp");
    // The keys matter as much as the experience: GetPetNextLevel treats a level without a row as
    // having no next one.
    for (const TabRow& row : table.Rows(kFirstRow)) _dicPetLevelInfo.Add(row.Int(level), row.Long(experience));
}

void PetsSetting::LoadSkillIDByGroupID(std::string_view, ByteView bytes) {
    _skillGroup.Clear();
    const TabFileEx table(bytes);
    const TabColumn group = table.Column("GroupID"), skill = table.Column("SkillID");
    // A group spreads over several rows, one skill in each. Rows 7,101 and 7,102 make group 7 hold
    // 101 and 102, in table order; the first row of a group creates its list.
    for (const TabRow& row : table.Rows(kFirstRowAfterNotes))
        _skillGroup.GetOrAdd(row.Int(group, -1)).Add(row.Int(skill, -1));
}

void PetsSetting::LoadSkill(std::string_view, ByteView bytes) {
    _dicPetSkillSetData.Clear();
    const TabFileEx table(bytes);
    const TabColumn id = table.Column("SkillID"), type = table.Column("SkillType"), mutex = table.Column("MutexID"),
                    learnItem = table.Column("LearnItem"), learnable = table.Column("Learnable"),
                    rank = table.Column("RankValue"), high = table.Column("HighLevel");
    for (const TabRow& row : table.Rows(kFirstRow)) {
        const Ref<PetSkillSet> skill = New<PetSkillSet>();
        skill->skillId = row.Int(id, -1);
        skill->skillType = row.Int(type, -1);
        const std::string_view displaced = row.Text(mutex);
        // An empty cell keeps the member as New made it and is never parsed.
        if (!displaced.empty()) skill->mutextId = NumbersOf(displaced);
        if (const auto item = ItemOf(row.Text(learnItem))) skill->mLearnItem = *item;
        skill->nLearnable = row.Int(learnable);
        skill->rankValue = row.Int(rank);
        skill->highLevel = row.Int(high);
        _dicPetSkillSetData.Add(skill->skillId, skill);
    }
}

// Walks the table by column: each PotencyRelevance column becomes one define, which gathers the
// attributes of all rows that fill it.
void PetsSetting::LoadPotencyDefine(std::string_view, ByteView bytes) {
    listPotecyDefine.Clear();
    const TabFileEx table(bytes);
    // Fetched once and kept, because the rows are walked again for every relevance column.
    const std::vector<TabRow> rows = table.Rows(kFirstRow);
    const auto relevances = NumberedColumns<kPotencyCount>(table, "PotencyRelevance{0}");
    const TabColumn itemColumn = table.Column("Item"), count = table.Column("ItemNum");
    for (const TabColumn relevance : relevances) {
        const Ref<PotencyDefine> define = New<PotencyDefine>();
        for (const TabRow& row : rows) {
            const std::optional<MagicDefine> magic = DefineOf(row.Text(relevance));
            if (!magic) continue;
            define->mPotencyMagicList.Add(*magic);
            // The attributes add up over the rows, but the item and its count are overwritten. If
            // the first and third rows fill the column, both attributes are kept with the third
            // row's count, and with its item if that cell is complete.
            if (const auto item = ItemOf(row.Text(itemColumn))) define->mIndex = *item;
            define->itemNum = row.Int(count, 1);
        }
        // Added even when no row filled the column, so that the position in the list keeps
        // matching the potency number: index 0 is always PotencyRelevance1.
        listPotecyDefine.Add(define);
    }
}

void PetsSetting::LoadPetDelete(std::string_view, ByteView bytes) {
    _lisPetDelete.Clear();
    const TabFileEx table(bytes);
    const TabColumn colour = table.Column("Colour"), level = table.Column("Level"),
                    bookRate = table.Column("ReturnBookProbability"), items = table.Column("ReturnItem");
    for (const TabRow& row : table.Rows(kFirstRowAfterNotes)) {
        const Ref<PetDelete> returns = New<PetDelete>();
        returns->color = row.Text(colour);
        returns->level = row.Int(level);
        returns->returnBookRate = row.Float(bookRate);
        // Entries are separated by semicolons and their parts by commas. Empty entries are
        // skipped, so a trailing semicolon adds nothing and an empty cell gives an empty item
        // list.
        for (const std::string& entry : Text::Split(row.Text(items), ';', Text::Empty::Skip)) {
            const List<std::string> parts = Text::Split(entry, ',');
            // Unlike an incomplete item cell in other tables, a short entry here stops the load,
            // because ParseCommonMaterialData is handed the parts as they are.
            if (parts.Count() < kMaterialParts)
                throw FormatError(Format("Row {0}: a returned item needs five numbers", row.Number()));
            returns->itemList.Add(ItemSetting::ParseCommonMaterialData(parts));
        }
        _lisPetDelete.Add(returns);
    }
}

void PetsSetting::LoadPetGiveMaster(std::string_view, ByteView bytes) {
    listGiveMater.Clear();
    const TabFileEx table(bytes);
    const TabColumn level = table.Column("Level");
    const GiveMasterColumns master(table, "FightPower");
    // The rows stay in a flat list, and GetMasterInfo searches it by name group and level
    // together.
    for (const TabRow& row : table.Rows(kFirstRowAfterNotes)) listGiveMater.Add(master.Of(row, row.Int(level)));
}

void PetsSetting::LoadPetSkillDesc(std::string_view, ByteView bytes) {
    dicSkillDesc.Clear();
    const TabFileEx table(bytes);
    const TabColumn id = table.Column("Id"), desc = table.Column("Desc");
    for (const TabRow& row : table.Rows(kFirstRow)) dicSkillDesc.Add(row.Int(id), row.String(desc));
}

// Null when no template has the id. The range check matters for a -1 that arrives as 4294967295:
// cast back, it would match a template filed under the PetId fallback of -1.
Ref<PetsSetting::PetsData> PetsSetting::GetDicPetBaseDataById(uint32_t id) {
    // Ids past the signed range name no template.
    if (id > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) return nullptr;
    return Instance()._dicPetBaseData.GetOr(static_cast<int32_t>(id));
}

// Templates without a Namegroup value carry the fallback 0, so asking for group 0 returns those
// too.
List<Ref<PetsSetting::PetsData>> PetsSetting::GetPetsByNameGroup(int32_t group) {
    List<Ref<PetsData>> pets;
    for (const Ref<PetsData>& pet : Instance()._dicPetBaseData.Values())
        if (pet->nNameGroup == group) pets.Add(pet);
    return pets;
}

// The level must match exactly; a lower level's row does not stand in for a missing one. The first
// match in table order wins, and null means no bonus.
Ref<PetsSetting::GiveMasterInfo> PetsSetting::GetMasterInfo(int32_t nameGroup, int32_t level) {
    for (const Ref<GiveMasterInfo>& info : Instance().listGiveMater)
        if (info->nNameGroup == nameGroup && info->nLevel == level) return info;
    return nullptr;
}

// Both the colour text and the level must match exactly. Null means that the table has no row for
// the pair.
Ref<PetsSetting::PetDelete> PetsSetting::GetPetDelete(std::string_view color, int32_t level) {
    for (const Ref<PetDelete>& returns : Instance()._lisPetDelete)
        if (returns->color == color && returns->level == level) return returns;
    return nullptr;
}

List<Ref<PetsSetting::PetItemInfo>> PetsSetting::GetPetItemInfoListByType(int32_t itemType) {
    PetsSetting& self = Instance();
    // The result is gathered in a member shared with the overload below, so every call to either
    // one discards what the member held before.
    self._petItemInfos.Clear();
    for (const Ref<PetItemInfo>& item : self.lisPetItemCountInfo)
        if (item->nItemType == itemType) self._petItemInfos.Add(item);
    return self._petItemInfos;
}

// Narrows the type further by race: for race 3 it keeps items that need race 3 and those that need
// 0, which suit every race.
List<Ref<PetsSetting::PetItemInfo>> PetsSetting::GetPetItemInfoListByType(int32_t itemType, int32_t raceId) {
    PetsSetting& self = Instance();
    self._petItemInfos.Clear();
    for (const Ref<PetItemInfo>& item : self.lisPetItemCountInfo)
        if (item->nItemType == itemType && (item->nRaceNeed == raceId || item->nRaceNeed == 0))
            self._petItemInfos.Add(item);
    return self._petItemInfos;
}

// With rows for levels 1 to 99, level 98 gives 99 and 99 gives 100, while 100 has no row and gives
// -1. The answer itself need not have a row.
int32_t PetsSetting::GetPetNextLevel(int32_t curLevel) {
    return Instance()._dicPetLevelInfo.ContainsKey(curLevel) ? curLevel + 1 : -1;
}

// None means that the group is unknown. A known group has at least one skill, since the loader
// creates it while adding one.
std::optional<List<int32_t>> PetsSetting::GetSkillIdByGroup(int32_t groupId) {
    const List<int32_t>* skills = Instance()._skillGroup.Find(groupId);
    if (!skills) return std::nullopt;
    return *skills;
}

namespace {

// The shared filter of the three getters below: a skill must have Learnable exactly 1 and also
// pass the caller's test.
template <class Keep>
Dictionary<int32_t, Ref<Self::PetSkillSet>> LearnableSkills(Keep keep) {
    Dictionary<int32_t, Ref<Self::PetSkillSet>> skills;
    for (const auto& [id, skill] : Self::GetAllSkillSet())
        if (skill->nLearnable == 1 && keep(*skill)) skills.Add(id, skill);
    return skills;
}

}  // namespace

Dictionary<int32_t, Ref<PetsSetting::PetSkillSet>> PetsSetting::GetLearnableSkillSet() {
    return LearnableSkills([](const PetSkillSet&) { return true; });
}

// Together with GetLowLevelSkillSet this splits the learnable skills into exactly 1 here and 0 or
// less there. A skill with a HighLevel of 2 would appear in neither, only in GetLearnableSkillSet.
Dictionary<int32_t, Ref<PetsSetting::PetSkillSet>> PetsSetting::GetHighLevelSkillSet() {
    return LearnableSkills([](const PetSkillSet& skill) { return skill.highLevel == 1; });
}

Dictionary<int32_t, Ref<PetsSetting::PetSkillSet>> PetsSetting::GetLowLevelSkillSet() {
    return LearnableSkills([](const PetSkillSet& skill) { return skill.highLevel <= 0; });
}

// Orders the skills from the highest rank to the lowest by adding them in that order, so it relies
// on Dictionary keeping the order of insertion. Skills of equal rank stay in the order of the
// input.
Dictionary<int32_t, Ref<PetsSetting::PetSkillSet>> PetsSetting::GetSortSkillSetDic(
    const Dictionary<int32_t, Ref<PetSkillSet>>& skills) {
    List<int32_t> ranks;
    for (const Ref<PetSkillSet>& skill : skills.Values()) ranks.Add(skill->rankValue);
    ranks.Sort(std::greater<>());
    Dictionary<int32_t, Ref<PetSkillSet>> sorted;
    // A rank occurs once for each skill that has it. With ranks 5, 5 and 3, the first pass adds
    // both skills of rank 5 and the second finds them again, which is why the key is tested before
    // adding.
    for (const int32_t rank : ranks)
        for (const auto& [id, skill] : skills)
            if (skill->rankValue == rank && !sorted.ContainsKey(id)) sorted.Add(id, skill);
    return sorted;
}

// Adds up a pet's attributes: the template's own bonus, unless onlyGiveMaster is set, plus the
// bonus for its name group at the given level. Without a row for that level only the first part
// remains, which may be nothing.
List<MagicAttrib> PetsSetting::GetTotalMagic(uint32_t templateId, int32_t level, bool onlyGiveMaster) {
    const Ref<PetsData> pet = GetDicPetBaseDataById(templateId);
    // Needed even with onlyGiveMaster, because the name group for the bonus search comes from the
    // template.
    if (!pet) throw KeyError(Format("No pet template {0}", templateId));
    List<MagicAttrib>& total = Instance()._totalMagicAttribList;
    // The list is a member reused by every call, so it has to be emptied before anything is added.
    total.Clear();
    if (!onlyGiveMaster) total.AddRange(pet->basicMasterInfo->mMagicList);
    if (const Ref<GiveMasterInfo> info = GetMasterInfo(pet->nNameGroup, level))
        for (const MagicAttrib& magic : info->mMagicList) {
            // Points into total, so it must not be kept past an Add, which may move the elements.
            // It is looked up anew for each attribute.
            MagicAttrib* same =
                total.Find([&](const MagicAttrib& candidate) { return candidate.attribType == magic.attribType; });
            if (!same) {
                total.Add(magic);
                continue;
            }
            // Attributes of one type merge value by value into a single entry: 100 from the
            // template and 20 from the level bonus give 120.
            for (size_t value = 0; value < same->value.size(); ++value) same->value[value] += magic.value[value];
        }
    return total;
}

// Takes the skills from the member of the name group whose DevelopTo is 0, not from this pet's own
// group, so all forms of a pet give the same answer. An empty list means no such member exists;
// none means its skill group is unknown.
std::optional<List<int32_t>> PetsSetting::PetsData::GetAllSkillId() const {
    for (const Ref<PetsData>& pet : Instance()._dicPetBaseData.Values())
        if (pet->nNameGroup == nNameGroup && pet->nDevelopTo == 0) return GetSkillIdByGroup(pet->nSkillGroup);
    return List<int32_t>();
}

int32_t PetsSetting::PetsData::GetTotleAllot() const {
    int32_t total = 0;
    for (const int32_t share : PotencyAllot) total += share;
    return total;
}

// Orders by book rank alone, lowest first, so 0 means equal rank and not the same pet. A null or
// an object of another type fails the cast and throws.
int32_t PetsSetting::PetsData::CompareTo(const Ref<Object>& other) const {
    const auto* pet = dynamic_cast<const PetsData*>(other.Get());
    if (!pet) throw StateError("CompareError:");
    return nBookRank > pet->nBookRank ? 1 : nBookRank < pet->nBookRank ? -1 : 0;
}
