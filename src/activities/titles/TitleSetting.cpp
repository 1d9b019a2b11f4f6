/*
 * Loads the title tables into static collections and answers questions about titles from them.
 * "titleconfig" becomes a tree of genre, detail type and level; each level holds a graph id, under
 * which "titlemagic" lists its attributes. That link is followed only at look-up, so either table
 * may load first. The totals at the end join these tables with the records that PlayerTitle keeps
 * for the own player.
 */
#include "activities/titles/TitleSetting.h"

#include "activities/titles/PlayerTitle.h"
#include "combat/attributes/MagicDesc.h"
#include "data/TabFileEx.h"
#include "widgets/text/Markup.h"
#include "world/player/Player.h"

namespace {

constexpr size_t kOpaqueDigits = 6;
constexpr size_t kTranslucentDigits = 8;
// These two must agree with the active and current values of KE_TITLE_STATUS, which PlayerTitle
// treats as in force.
constexpr uint8_t kActiveStatus = 1;
constexpr uint8_t kWornStatus = 2;

Color ReadColor(const TabRow& row, TabColumn column, size_t digits) {
    const std::string cell = row.String(column);
    // An empty cell is allowed and means white.
    if (cell.empty()) return Color::White();
    // "FF00" has 4 digits where 6 are needed, so it throws. That ends the load of the table, while
    // the rows read before it stay in place.
    if (cell.size() < digits) throw ArgumentError(Format("The colour '{0}' needs {1} digits", cell, digits));
    return digits == kOpaqueDigits ? Markup::ParseColor24(cell) : Markup::ParseColor32(cell);
}

/// A title level's columns, found once for the table.
struct LevelColumns : TabColumns {
    using TabColumns::TabColumns;

    // The base is constructed before these initialisers run, so Find already has the table to
    // search.
    TabColumn rank = Find("Rank"), duration = Find("Duration"), graph = Find("Graph"), name = Find("Detailtype_Name"),
              description = Find("Level_Description"), image = Find("Image"), picture = Find("Picture"),
              cultivation = Find("CultivationAdd"), material = Find("MaterialFlag"), effects = Find("Effects"),
              weight = Find("Weight"), gradientTop = Find("GradientTop"), gradientBottom = Find("GradientBottom"),
              effectColor = Find("EffectColor"), background = Find("Bgcolor"), type = Find("Type");

    void Read(const TabRow& row, TitleSetting::TitleLevelAttr& level) const {
        // Only the low eight bits are kept: 300 would become 44.
        level.byTitleRank = static_cast<uint8_t>(row.Int(rank));
        level.nTitleDuration = row.Int(duration);
        // Cut to sixteen bits, just as LoadTitleMagic cuts its ids, so that the two meet under the
        // same key.
        level.dwTitleGraphId = static_cast<uint16_t>(row.Int(graph));
        level.szTitleName = row.Text(name);
        level.szTitleDesc = row.Text(description);
        level.szTitleImage = row.Text(image);
        level.szTitleNameIcon = row.Text(picture);
        level.m_cultivationAdd = row.Int(cultivation);
        level.m_materialFlag = static_cast<uint8_t>(row.Int(material));
        level.m_effectName = row.Text(effects);
        level.mDisplayWeight = row.Int(weight);
        level.gradientTopColor = ReadColor(row, gradientTop, kOpaqueDigits);
        level.gradientBottomColor = ReadColor(row, gradientBottom, kOpaqueDigits);
        level.effectColor = ReadColor(row, effectColor, kOpaqueDigits);
        // The only colour here that takes eight digits; the other three take six.
        level.bgColor = ReadColor(row, background, kTranslucentDigits);
        level.titleType = row.Int(type);
    }
};

template <class T>
T& FindOrMake(Dictionary<uint8_t, Ref<T>>& records, uint8_t key) {
    Ref<T>& record = records.GetOrAdd(key);
    // GetOrAdd leaves a null Ref under a new key, which is filled here.
    if (!record) record = New<T>();
    // Refers to the record itself and not to its slot in the dictionary, so the caller may go on
    // adding entries while holding it.
    return *record;
}

List<Ref<TitleSetting::TitleLevelAttr>> ActiveOwnTitles() {
    List<Ref<TitleSetting::TitleLevelAttr>> levels;
    for (const auto& [id, title] : Player::me()->mTitle->GetTitleFullData()) {
        // Goes by the status alone; the end time plays no part here.
        if (title->byTitleStatus != kActiveStatus && title->byTitleStatus != kWornStatus) continue;
        // A replaced IdValidFunc may have let in a title that the tables do not list. Such a title
        // is left out, so callers get no null entries.
        if (const auto level = TitleSetting::GetTitleLevelAttrById(id)) levels.Add(level);
    }
    return levels;
}

}  // namespace

// Both start with the functions that read the tables, and are not destroyed at exit.
[[clang::no_destroy]] Delegate<bool(uint8_t, uint8_t, uint8_t)> TitleSetting::IdValidFunc = &CheckTitleIdValid;
// PlayerTitle asks this for the attributes it puts on the entity. GetTotalAttr does not go through
// it but reads the table.
[[clang::no_destroy]] Delegate<List<MagicAttrib>(int32_t)> TitleSetting::MagicAttribsFunc = &GetTitleMagicAttrbs;

// The name picks the loader; a name other than these three does nothing.
void TitleSetting::OnLoadConfig(std::string_view config, ByteView data) {
    if (config == "titleconfig") LoadTitleConfig(config, data);
    if (config == "titlemagic") LoadTitleMagic(config, data);
    if (config == "titletype") LoadTitleType(data);
}

bool TitleSetting::LoadTitleConfig(std::string_view /*config*/, ByteView data) {
    const TabFileEx table(data);
    const TabColumn genreColumn = table.Column("Genre");
    const TabColumn detailTypeColumn = table.Column("DetailType");
    const TabColumn levelColumn = table.Column("Level");
    const TabColumn genreNameColumn = table.Column("Genre_Name");
    const LevelColumns levelColumns(table);
    for (const TabRow& row : table.Rows(3)) {
        // The three ids are cut to bytes because MakeCategoryId gives each of them eight bits.
        const auto genreId = static_cast<uint8_t>(row.Int(genreColumn));
        const auto detailId = static_cast<uint8_t>(row.Int(detailTypeColumn));
        const auto levelId = static_cast<uint8_t>(row.Int(levelColumn));
        // Must be asked before FindOrMake adds the genre. The first row of a genre thus names it,
        // and names in later rows are ignored.
        const bool isNewGenre = !dicTitleGenre().ContainsKey(genreId);
        TitleGenre& genre = FindOrMake(dicTitleGenre(), genreId);
        if (isNewGenre) genre.szGenreName = row.String(genreNameColumn);
        // A repeated genre, detail type and level fills the same record again, so references
        // already given out see the new values.
        TitleLevelAttr& level = FindOrMake(FindOrMake(genre.dicTitleDetailType, detailId).dicTitleLevel, levelId);
        level.mCategoryId = MakeCategoryId(genreId, detailId, levelId);
        levelColumns.Read(row, level);
    }
    return true;
}

bool TitleSetting::LoadTitleMagic(std::string_view /*config*/, ByteView data) {
    const TabFileEx table(data);
    const TabColumn idColumn = table.Column("Id");
    const TabColumn magicNameColumn = table.Column("MagicName");
    const TabColumn value1Column = table.Column("Value1");
    const TabColumn value2Column = table.Column("Value2");
    const TabColumn value3Column = table.Column("Value3");
    for (const TabRow& row : table.Rows(2)) {
        const auto graphId = static_cast<uint16_t>(row.Int(idColumn));
        // Id 0 never gets a list, so a level whose graph id is 0 has no attributes.
        if (graphId == 0) continue;
        // Rows with the same id add up to one list, in table order. Unlike "titleconfig", a second
        // load appends to what is there instead of overwriting it.
        dicTitleMagic().GetOrAdd(graphId).Add({MagicDesc::GetIdFormString(row.String(magicNameColumn)),
                                               row.Int(value1Column, -1), row.Int(value2Column, -1),
                                               row.Int(value3Column, -1)});
    }
    return true;
}

void TitleSetting::LoadTitleType(ByteView data) {
    const TabFileEx table(data);
    const TabColumn typeColumn = table.Column("Type");
    const TabColumn nameColumn = table.Column("Name");
    for (const TabRow& row : table.Rows(3)) titleTypeList().Add({row.Int(typeColumn), row.String(nameColumn)});
}

int32_t TitleSetting::MakeAndCheckTitleId(uint8_t genre, uint8_t detailType, uint8_t titleLevel) {
    // With the delegate cleared, every combination counts as valid.
    const bool isValid = !IdValidFunc || IdValidFunc(genre, detailType, titleLevel);
    return isValid ? MakeCategoryId(genre, detailType, titleLevel) : 0;
}

// Undoes MakeCategoryId. Genre 1, detail type 2 and level 3 make 65536 + 512 + 3 = 66051. Shifted
// by 8 that is 258, of which the cast keeps the low byte, 2.
void TitleSetting::ParseCategoryId(int32_t id, uint8_t& genre, uint8_t& detailType, uint8_t& titleLevel) {
    genre = static_cast<uint8_t>(id >> 16);
    detailType = static_cast<uint8_t>(id >> 8);
    titleLevel = static_cast<uint8_t>(id);
}

bool TitleSetting::CheckTitleIdValid(uint8_t genre, uint8_t detailType, uint8_t titleLevel) {
    return GetTitleLevelAttr(genre, detailType, titleLevel) != nullptr;
}

Ref<TitleSetting::TitleDetailType> TitleSetting::FindDetailType(uint8_t genre, uint8_t detailType) {
    // GetOr adds nothing to the dictionary, so asking for an unknown genre does not create one.
    const Ref<TitleGenre> found = dicTitleGenre().GetOr(genre);
    return found ? found->dicTitleDetailType.GetOr(detailType) : nullptr;
}

Ref<TitleSetting::TitleLevelAttr> TitleSetting::GetTitleLevelAttr(uint8_t genre, uint8_t detailType,
                                                                  uint8_t titleLevel) {
    const Ref<TitleDetailType> title = FindDetailType(genre, detailType);
    return title ? title->dicTitleLevel.GetOr(titleLevel) : nullptr;
}

Ref<TitleSetting::TitleLevelAttr> TitleSetting::GetTitleLevelAttrById(int32_t titleId) {
    uint8_t genre = 0, detailType = 0, titleLevel = 0;
    ParseCategoryId(titleId, genre, detailType, titleLevel);
    return GetTitleLevelAttr(genre, detailType, titleLevel);
}

Ref<TitleSetting::TitleDetailTypeAttr> TitleSetting::GetTitleDetailTypeAttr(uint8_t genre, uint8_t detailType) {
    if (genre == 0) return nullptr;
    // Returned as the base type, through which the levels cannot be reached without a cast.
    return FindDetailType(genre, detailType);
}

List<MagicAttrib> TitleSetting::GetTitleMagicAttrbs(int32_t titleId) {
    // Goes from the id to the level and from its graph id to the list, so levels with the same
    // graph id share their attributes. An unknown title has none.
    const Ref<TitleLevelAttr> level = GetTitleLevelAttrById(titleId);
    return level ? GetTitleMagicAttrb(level->dwTitleGraphId) : List<MagicAttrib>();
}

int32_t TitleSetting::TitleMaxNum() {
    int32_t count = 0;
    // Two genres with 3 and 4 detail types give 7.
    for (const auto& [id, genre] : dicTitleGenre()) count += genre->dicTitleDetailType.Count();
    return count;
}

int32_t TitleSetting::GetCurTitleNum() { return Player::me()->mTitle->GetTitleFullData().Count(); }

int32_t TitleSetting::GetTotalCultivationAdd() {
    int32_t total = 0;
    for (const Ref<TitleLevelAttr>& level : ActiveOwnTitles()) total += level->m_cultivationAdd;
    return total;
}

// Adds up attributes of the same type, value by value: (10, 0, 0) from one title and (5, 0, 2)
// from another give (15, 0, 2).
List<MagicAttrib> TitleSetting::GetTotalAttr() {
    Dictionary<MAGIC_ATTRIB, MagicAttrib> sums;
    for (const Ref<TitleLevelAttr>& level : ActiveOwnTitles()) {
        for (const MagicAttrib& magic : GetTitleMagicAttrb(level->dwTitleGraphId)) {
            MagicAttrib& sum = sums.GetOrAdd(magic.attribType);
            // A new entry does not know its type, and Values drops the keys, so the type has to be
            // stored in the entry itself.
            sum.attribType = magic.attribType;
            std::ranges::transform(sum.value, magic.value, sum.value.begin(), std::plus());
        }
    }
    return sums.Values();
}
