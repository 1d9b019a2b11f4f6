/*
 * Loads the catalogue of looks from tables and answers questions about it. OnLoadConfig picks a
 * loader by the table's name; LoadWardrobeData turns each row into a look through ReadLook and
 * ReadConditions and files it by kind and id in the store behind Loaded(). The queries read that
 * same store, so until a kind's table has loaded they give null, nothing or an empty text for it.
 * The lists for a faction share one filter, Select.
 */
#include "items/wardrobe/WardrobeSetting.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "core/Utils.h"
#include "data/TabFileEx.h"
#include "items/ItemManager.h"

namespace {

using enum KE_WardrobeType;
using Looks = WardrobeSetting::Looks;
using LooksById = WardrobeSetting::LooksById;

constexpr int32_t kStarsInACrown = 5;
constexpr int32_t kHighestStar = 50;

/// An index, and perhaps a count after it.
void ReadStuff(const std::string& cell, ItemIndex& index, int32_t& count) {
    const List<std::string> parts = Text::Split(cell, ',');
    const auto at = [&](int32_t part) { return Parse<int32_t>(parts[part]); };
    // Four parts give the index and a fifth the count: "1,2,3,4,10" sets {1,2,3,4} and 10, while
    // "1,2,3,4" leaves the count as it was. With fewer than four parts, both keep their values.
    if (parts.Count() > 3) index = {at(0), at(1), at(2), at(3)};
    if (parts.Count() > 4) count = TryParse<int32_t>(parts[4]).value_or(0);
}

constexpr TabField<KWardrobeData, std::string> kLookTexts[] = {
    {"Name", &KWardrobeData::strName},
    {"Icon", &KWardrobeData::iconName},
    {"Intro", &KWardrobeData::szDesc},
    {"ResMale", &KWardrobeData::szResMale},
    {"ResFemale", &KWardrobeData::szResFemale},
    {"modelshowab", &KWardrobeData::modelshowab},
    {"modelshowname", &KWardrobeData::modelshowname},
    {"activeDesc", &KWardrobeData::activeDesc},
};

constexpr TabField<KWardrobeData, int32_t> kLookNumbers[] = {
    {"Id", &KWardrobeData::nId},
    {"MagicType", &KWardrobeData::nMagicType},
    {"BuyValidTime", &KWardrobeData::BuyValidTime},
    {"ShowLevel", &KWardrobeData::ShowLevel},
    {"SetSkill", &KWardrobeData::SetSkill},
    {"Rank", &KWardrobeData::Rank},
    {"AudioId", &KWardrobeData::AudioId},
};

/// Flags that any number above 0 sets.
constexpr TabField<KWardrobeData, bool> kLookFlags[] = {
    {"IsNew", &KWardrobeData::bIsNew},
    {"IsHide", &KWardrobeData::bIsHide},
    {"ColorToggle", &KWardrobeData::canColor},
    {"label", &KWardrobeData::isPriceLess},
    {"CanBeUpStar", &KWardrobeData::CanBeUpStar},
};

// Taken from the array itself, so that the number of columns looked up follows its size and
// ReadLook can pair both by index.
constexpr size_t kColorParams = std::tuple_size_v<decltype(KWardrobeData::colorParams)>;

/// The columns of a table of looks, found once for the table.
struct LookColumns : TabColumns {
    using TabColumns::TabColumns;

    // These initialisers call Find, which works because the TabColumns base is constructed before
    // any member.
    FoundColumnsOf<kLookTexts> texts = Find(kLookTexts);
    FoundColumnsOf<kLookNumbers> numbers = Find(kLookNumbers);
    FoundColumnsOf<kLookFlags> flags = Find(kLookFlags);
    std::array<TabColumn, kColorParams> colorParams = Numbered<kColorParams>("ColorParam{0}");
    TabColumn factionLimit = Find("FactionLimit"), timeOut = Find("TimeOut"), activeStuff = Find("ActiveStuff"),
              timeExpendStuff = Find("TimeExpendStuff"), qlt = Find("Qlt"), unShow = Find("UnShow"),
              isSpcial = Find("IsSpcial");
};

void ReadLook(const TabRow& row, const LookColumns& columns, KWardrobeData& look) {
    ReadColumns(row, look, columns.texts);
    ReadColumns(row, look, columns.numbers);
    for (const auto& [column, flag] : columns.flags) look.*flag = row.Int(column) > 0;
    // The fallback of -1 is one of the limits below 1, which admit every faction.
    look.nFactionLimit = row.Int(columns.factionLimit, -1);
    if (const std::string timeOut = row.String(columns.timeOut); !timeOut.empty())
        look.sTimeOut = {KE_ITEM_TIMEOUTTYPE::emKITEM_TIMEOUTTYPE_RELATIVE, Parse<uint32_t>(timeOut)};
    for (size_t param = 0; param < look.colorParams.size(); ++param)
        look.colorParams[param] = row.Int(columns.colorParams[param]);
    ReadStuff(row.String(columns.activeStuff), look.ActiveStuffItem, look.CostItemNum);
    ReadStuff(row.String(columns.timeExpendStuff), look.TimeExpendStuffItem, look.TimeExpendStuffItemNum);
    look.mQlt = ItemManager::GetPropQuality(row.String(columns.qlt));
    // The cast keeps the low 8 bits, so the cell must stay within 0 to 255: 256 would be stored as
    // 0.
    look.UnShow = static_cast<uint8_t>(row.Int(columns.unShow));
    look.IsSpcial = static_cast<uint8_t>(row.Int(columns.isSpcial));
}

// Nothing means that the kind has no table, an empty result that no look fits. For faction 3,
// looks with a limit of 0 or 3 pass and one with 2 does not. Without a wanted isPriceLess,
// value_or compares each look's flag with itself, so that test lets both sorts through.
std::optional<LooksById> Select(const LooksById* all, int32_t faction, std::optional<bool> isPriceLess) {
    if (!all) return std::nullopt;
    LooksById chosen;
    for (const auto& [id, look] : *all)
        if ((look->nFactionLimit < 1 || look->nFactionLimit == faction) &&
            look->isPriceLess == isPriceLess.value_or(look->isPriceLess))
            chosen.Add(id, look);
    return chosen;
}

std::optional<Looks> Listed(const std::optional<LooksById>& looks) {
    return looks ? std::optional(looks->Values()) : std::nullopt;
}

}  // namespace

void WardrobeSetting::OnLoadConfig(std::string_view config, ByteView bytes) {
    struct KindTable {
        std::string_view name;
        void (*load)(KE_WardrobeType, ByteView);
        KE_WardrobeType kind;
    };
    // One loader serves several kinds, so the row carries the kind to hand on. A new table needs a
    // row here or in kOtherTables; a name in neither is ignored.
    static constexpr KindTable kKindTables[] = {
        {"wbclothes", LoadWardrobeData, emWARDROBE_CLOTHES}, {"wbhair", LoadWardrobeData, emWARDROBE_HAIR},
        {"wbhorse", LoadWardrobeData, emWARDROBE_HORSE},     {"wbweapon", LoadWardrobeData, emWARDROBE_WEAPON},
        {"wbback", LoadWardrobeData, emWARDROBE_BACK},       {"wbmask", LoadWardrobeData, emWARDROBE_MASK},
        {"wbhead", LoadWardrobeData, emWARDROBE_HEAD},       {"wbboat", LoadWardrobeData, emWARDROBE_BOAT},
        {"wing", LoadWardrobeUpgrade, emWARDROBE_BACK},      {"godweapon", LoadWardrobeUpgrade, emWARDROBE_WEAPON},
        {"godride", LoadWardrobeUpgrade, emWARDROBE_HORSE},  {"godrobot", LoadWardrobeUpgrade, emWARDROBE_MASK},
        {"wingenhant", LoadEnhantData, emWARDROBE_BACK},     {"godweaponenhant", LoadEnhantData, emWARDROBE_WEAPON},
        {"godrideenhant", LoadEnhantData, emWARDROBE_HORSE}, {"godrobotenhant", LoadEnhantData, emWARDROBE_MASK},
    };
    static constexpr std::pair<std::string_view, void (*)(ByteView)> kOtherTables[] = {
        {"wbmaskcheck", LoadWbmaskcheck},   {"wbmaskcheckpoor", LoadWbmaskcheckpoor},
        {"ShowZone", LoadMaskShowZone},     {"ShowZoneWashCost", LoadShowZoneWashCost},
        {"wbmagic", LoadWardrobeMagicData}, {"wardrobeskillshow", LoadWardrobeskillshowData},
    };
    for (const auto& [name, load, kind] : kKindTables)
        if (name == config) load(kind, bytes);
    for (const auto& [name, load] : kOtherTables)
        if (name == config) load(bytes);
}

struct WardrobeSetting::ConditionColumns : TabColumns {
    using TabColumns::TabColumns;

    static constexpr size_t kCount = std::tuple_size_v<decltype(KWardrobeData::sReqActiveCond)>;
    std::array<TabColumn, kCount> types = Numbered<kCount>("ReqActive{0}Type"),
                                  values = Numbered<kCount>("ReqActive{0}Value");
};

void WardrobeSetting::LoadWardrobeData(KE_WardrobeType kind, ByteView bytes) {
    const TabFileEx table(bytes);
    const LookColumns columns(table);
    const ConditionColumns conditions(table);
    // The entry is made before any row is read, so a table without rows still counts as loaded and
    // its lists come out empty rather than absent.
    LooksById& looks = Loaded().mDicWardrobeSection.Add(kind, {});
    for (const TabRow& row : table.Rows()) {
        const Look look = New<KWardrobeData>();
        ReadLook(row, columns, *look);
        // Must follow ReadLook: it passes on nMagicType, which would still be 0 before.
        ReadConditions(row, conditions, *look);
        // All kinds share this map, and the Intro text is a key in it beside the two resource
        // names. Empty cells are skipped, so that no look is filed under an empty name.
        for (const std::string& name : {look->szDesc, look->szResMale, look->szResFemale})
            if (!name.empty()) Loaded().ResName2Id.Set(name, look->nId);
        looks.Add(look->nId, look);
    }
}

void WardrobeSetting::ReadConditions(const TabRow& row, const ConditionColumns& columns, KWardrobeData& look) {
    for (size_t number = 0; number < look.sReqActiveCond.size(); ++number) {
        KWardrobeReqActiveCond& condition = look.sReqActiveCond[number];
        condition = {KE_WardrobeReqActiveType{row.Int(columns.types[number])}, row.String(columns.values[number])};
        if (condition.eType != KE_WardrobeReqActiveType::emWardrobe_ReqType14) continue;
        List<int32_t> taskAndCount = Utils::String2IntArray(condition.nValue);
        // Makes both indexes below exist even when the text holds fewer than two numbers.
        taskAndCount.Resize(2);
        look.CostTaskId = static_cast<int16_t>(taskAndCount[0]);
        // The count is filed under the look's magic type as the cost of level 0: for the numbers
        // 120 and 30, CostTaskId becomes 120 and 30 goes to CacheMaskCost. With several such
        // conditions, the last one sets CostTaskId.
        CacheMaskCost(0, look.nMagicType, taskAndCount[1]);
    }
}

WardrobeSetting::Look WardrobeSetting::GetData(KE_WardrobeType eType, uint32_t dwId) {
    const LooksById* looks = Loaded().mDicWardrobeSection.Find(eType);
    return looks ? looks->GetOr(dwId) : nullptr;
}

WardrobeSetting::Look WardrobeSetting::GetWardDataById(uint32_t dwID) {
    // Each kind has its own dictionary, so two kinds can use the same id; GetData is the exact way
    // when the kind is known.
    for (const auto& [kind, looks] : Loaded().mDicWardrobeSection)
        if (const Look look = looks.GetOr(dwID)) return look;
    return nullptr;
}

std::string WardrobeSetting::GetResName(KE_WardrobeType eType, uint32_t dwId, int32_t sex) {
    const Look look = GetData(eType, dwId);
    if (!look) return "";
    return sex != 0 ? look->szResFemale : look->szResMale;
}

std::optional<LooksById> WardrobeSetting::GetWardrobeByType(KE_WardrobeType eType) {
    return Loaded().mDicWardrobeSection.TryGet(eType);
}

std::optional<LooksById> WardrobeSetting::GetWardrobeByJob(KE_WardrobeType eType, int32_t job) {
    return Select(Loaded().mDicWardrobeSection.Find(eType), job, std::nullopt);
}

std::optional<LooksById> WardrobeSetting::GetWardrobeByJobAndLabel(KE_WardrobeType eType, int32_t job,
                                                                   bool isPriceLess) {
    return Select(Loaded().mDicWardrobeSection.Find(eType), job, isPriceLess);
}

std::optional<Looks> WardrobeSetting::GetWardrobeList(KE_WardrobeType eType, int32_t faction) {
    return Listed(GetWardrobeByJob(eType, faction));
}

std::optional<Looks> WardrobeSetting::GetCategoryWardrobeList(KE_WardrobeType eType, int32_t faction,
                                                              bool isPriceLess) {
    return Listed(GetWardrobeByJobAndLabel(eType, faction, isPriceLess));
}

std::string WardrobeSetting::GetStarName(int32_t lv) {
    // Five levels share a crown: 1 to 5 give crown_1, 6 gives (6 - 1) / 5 + 1 = 2, and 50 gives
    // crown_10. Subtracting 1 first keeps level 5 in the first crown. Levels outside 1 to 50 fall
    // back to crown_1.
    return Format("crown_{0}", lv < 1 || lv > kHighestStar ? 1 : (lv - 1) / kStarsInACrown + 1);
}

bool WardrobeSetting::GetDataTime(std::string_view, int64_t& time) {
    time = -1;
    return false;
}
