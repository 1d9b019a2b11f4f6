/*
 * Turns configuration data into combat settings, upgrade costs, slot orders and skill templates.
 * `Load` notes the row of each skill id and finds the columns once; `LoadFightSkillTemplateData`
 * later reads a single row into a new template. `InitFightSkillSetting` fills the maps that
 * translate style and relation names, so it has to run before templates are read, or their styles
 * come out as 0 and their relations stay unset. Integer columns are driven by a table of names and
 * fields, while texts, enumerations and script rules have their own readers.
 */
#include "combat/skills/FightSkillSetting.h"

#include <array>

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "combat/skills/IFightSkill.h"
#include "core/GameUtils.h"
#include "core/IniFile.h"
#include "core/Utils.h"
#include "core/values/MagicAttrib.h"
#include "data/TabFileEx.h"

namespace {

using Skill = FightSkillTemplate;

// Doubles as the test for a missing skill: a lower row number means that the id has no row.
constexpr int32_t kFirstDataRow = 2;
constexpr int32_t kOrderedSlots = 7;
// In logic ticks; stands in for a missing `CommonCDTime` and is converted like a value from the
// table.
constexpr int32_t kUsualCommonTicks = 18;

// Ties a column to the member it fills, so that reading another integer column takes just a field
// and one more entry below.
struct IntegerColumn {
    std::string_view name;
    int32_t Skill::*field;
    int32_t fallback = 0;
};

// `FightSkillColumns::integers` is built from this table and read with the same index, so the two
// must stay in step. `FlySkillId` is listed twice because it fills two fields.
constexpr IntegerColumn kIntegerColumns[] = {
    {"SkillId", &Skill::skillID},
    {"CostValue", &Skill::cost},
    {"WaitTime", &Skill::nWaitTime},
    {"ChildSkillId", &Skill::nChildSkillId},
    {"ChildSkillNum", &Skill::nChildSkillNum},
    {"Param1", &Skill::nValue1},
    {"Param2", &Skill::nValue2},
    {"Param2Memo", &Skill::nValue2Memo},
    {"StartSkillId", &Skill::nStartSkillId},
    {"FlySkillId", &Skill::nFlySkillId},
    {"FlySkillId", &Skill::m_nFlySkillId},
    {"CollidSkillId", &Skill::nCollidSkillId},
    {"VanishedSkillId", &Skill::nVanishedSkillId},
    {"StateOverSkillId", &Skill::nStateOverSkillId},
    {"ChildSkillLevel", &Skill::nChildSkillLevel},
    {"TimePerCast", &Skill::nMinTimePerCast},
    {"TimePerCastOnHorse", &Skill::nMinTimePerCastOnHorse},
    {"MslsGenerateData", &Skill::nMissilesGenerateData},
    {"StateSpecialId", &Skill::nStateSpecialId},
    {"FlyEventTime", &Skill::m_nFlyEventTime},
    {"AttackRadius", &Skill::m_nAttackRadius},
    {"EventSkillLevel", &Skill::m_nEventSkillLevel},
    {"IsNormalSkill", &Skill::m_nIsNormalSkill},
    {"IsAura", &Skill::m_bIsAura},
    {"AuraTime", &Skill::m_AuraTime, -1},
    {"CastActionId", &Skill::castActionId},
    {"ReqLevel", &Skill::m_nReqLevel},
    {"MaxLevel", &Skill::m_nMaxLevel},
    {"TargetOnly", &Skill::m_nTargetOnly},
    {"RunToTarget", &Skill::m_nRunToTarget},
    {"IsDamage", &Skill::m_bIsDamage},
    {"HorseLimit", &Skill::m_nHorseLimited},
    {"ManPreCastEffectId", &Skill::m_nManCastEffectID},
    {"ManRidePreCastEffectId", &Skill::m_nManRideCastEffectID},
    {"FMPreCastEffectId", &Skill::m_nFMCastEffectID},
    {"FMRidePreCastEffectId", &Skill::m_nFMRideCastEffectID},
    {"ManCastSnd", &Skill::m_nManCastAudioID},
    {"FMCastSnd", &Skill::m_nFMCastAudioID},
    {"SkillValue", &Skill::skillFightPower},
    {"GuiderParam0", &Skill::sklGuiderParam0},
    {"GuiderParam1", &Skill::sklGuiderParam1},
    {"GuiderGridCount", &Skill::GuiderGridCount},
};

// The fields that can differ from level to level. An attribute without an entry here leaves the
// template as it is.
constexpr std::pair<MAGIC_ATTRIB, int32_t Skill::*> mModifyFunc[] = {
    {MAGIC_ATTRIB::magic_skill_cost_v, &Skill::cost},
    {MAGIC_ATTRIB::magic_skill_mintimepercast_v, &Skill::nMinTimePerCast},
    {MAGIC_ATTRIB::magic_skill_missilenum_v, &Skill::nChildSkillNum},
    {MAGIC_ATTRIB::magic_skill_attackradius, &Skill::m_nAttackRadius},
    {MAGIC_ATTRIB::magic_skill_missileid, &Skill::nChildSkillId},
};

/// A level that is given twice keeps its first value.
Dictionary<int32_t, float> ReadLevelGroup(std::string_view group, std::string_view cell) {
    // Gaps that end above this level stay unfilled, which keeps one huge level from creating an
    // entry for each level below it.
    constexpr int32_t kHighestFilledLevel = 10000;
    Dictionary<int32_t, float> values;
    std::optional<int32_t> previous;
    for (const std::string& item : Text::Split(group, ';')) {
        const List<std::string> pair = Text::Split(item, ',');
        // Skips anything that is not a pair without logging it, such as the empty piece after a
        // closing semicolon.
        if (pair.Count() != 2) continue;
        const std::optional<int32_t> level = TryParse<int32_t>(pair[0]);
        const std::optional<float> value = TryParse<float>(pair[1]);
        // Either failure is logged, but only a bad level drops the item; a bad value counts as 0
        // and still shapes the levels around it.
        if (!level || !value) Log::Error("{0}  {1}", cell, item);
        if (!level) continue;
        // Levels filled in between count as given: after "1,10;5,30", an item for level 3 is
        // refused and `previous` stays at 5.
        if (!values.TryAdd(*level, value.value_or(0))) {
            Log::Error(">>>>>{0}>>>{1}", item, values[*level]);
            continue;
        }
        // Fills the gap in a straight line: "1,10;5,30" gives a step of (30 - 10) / (5 - 1) = 5,
        // so levels 2, 3 and 4 get 15, 20 and 25. When the levels descend, as in "5,30;1,10",
        // nothing is filled between them.
        if (previous && *previous >= 0 && *previous < *level && *level <= kHighestFilledLevel) {
            const float step = (values[*level] - values[*previous]) / static_cast<float>(*level - *previous);
            // Has to go upwards, since each level builds on the one below it. A level that already
            // has a value keeps it, and the next continues from there.
            for (int32_t between = *previous + 1; between < *level; ++between)
                values.TryAdd(between, values[between - 1] + step);
        }
        previous = level;
    }
    return values;
}

}  // namespace

/// The skill table's columns, found once for the table, since its rows are read one at a time as they are asked for.
struct FightSkillColumns : TabColumns {
    using TabColumns::TabColumns;

    // Holds one column for each entry of `kIntegerColumns`, at the same index.
    std::array<TabColumn, std::size(kIntegerColumns)> integers = Find(kIntegerColumns, &IntegerColumn::name);
    // The names must match the table's own spelling, `Redius` and `ForbitCancle` included, or the
    // column is not found.
    TabColumn name = Find("SkillName"), property = Find("Property"), radius = Find("Redius"),
              cooldown = Find("CoolDown"), action = Find("ActionName"), className = Find("ClassName"),
              icon = Find("SkillIcon"), description = Find("SkillDesc");
    TabColumn form = Find("SkillForm"), costType = Find("SkillCostType"), missiles = Find("MslsGenerate"),
              type = Find("SkillType"), start = Find("StartPosition"), replace = Find("ReplaceType"),
              kind = Find("Kind"), relative = Find("RelativePosType"), guider = Find("SkillGuiderType"),
              show = Find("ShowType"), forbidCancel = Find("ForbitCancle"), style = Find("SkillStyle"),
              relation = Find("Relation");
    TabColumn commonTime = Find("CommonCDTime"), dragSpeed = Find("DragSpeedRate");
};

namespace {

void ReadTexts(const TabRow& row, const FightSkillColumns& columns, Skill& skill) {
    skill.name = row.Text(columns.name);
    // This cell and the next two can hold values by level. Those go into the dictionary, and the
    // text keeps a numbered placeholder for each group.
    skill.proprety = FightSkillSetting::stringToValue(row.Text(columns.property), skill.dictPropretyValue);
    skill.redius = FightSkillSetting::stringToValue(row.Text(columns.radius), skill.dictRediusValue);
    skill.cooldown = FightSkillSetting::stringToValue(row.Text(columns.cooldown), skill.dictCoolDownValue);
    skill.actionName = row.String(columns.action, "att01");
    skill.className = row.Text(columns.className);
    skill.szIcon = row.Text(columns.icon);
    skill.szStaticDes = row.Text(columns.description);
}

void ReadStateRules(Skill& skill) {
    // The scripts are asked by `skillID`, so this has to run after the integer columns have been
    // read.
    const Ref<IFightSkill> scripts = IFightSkill::Skills();
    skill.m_vecConflictingState = IFightSkill::IntegersOf(scripts->GetConflictingSkillList(skill.skillID));
    const int32_t rule = scripts->GetStateGroupReplaceType(skill.skillID);
    // A number outside the enumeration is dropped, and the field keeps the value that a new
    // template starts with.
    if (rule >= 0 && rule < Underlying(KE_STATE_REPLACETYPE::emKEREPLACETYPE_NUM))
        skill.m_eStateGroupReplaceType = KE_STATE_REPLACETYPE{rule};
}

}  // namespace

void FightSkillSetting::Load(ByteView data) {
    tabFightSkillFile = TabFileEx::FromText({data.begin(), data.end()});
    // Has to follow the line above, because the columns are looked up in the table just loaded.
    mColumns = std::make_shared<const FightSkillColumns>(*tabFightSkillFile);
    // One place for each id from 0 to the highest, so that an id is its own index; place 0 is
    // never filled.
    arrTemplateRowId = List<int32_t>::Filled(kHighestSkillId + 1);
    const TabColumn idColumn = tabFightSkillFile->Column("SkillId");
    for (const TabRow& row : tabFightSkillFile->Rows()) {
        const int32_t id = row.Int(idColumn);
        // The test keeps the write inside the list. If an id stands on several rows, the last one
        // counts.
        if (id < 1 || id > kHighestSkillId)
            Log::Error("nFightSkillTemplateId <=0");
        else
            arrTemplateRowId[id] = row.Number();
    }
}

void FightSkillSetting::InitFightSkillSetting(ByteView data) {
    const IniFile file(data);
    // The fallback is given as text because it goes through the same parsing as a value from the
    // file.
    const auto mixed = [&](std::string_view key, std::string_view fallback) {
        return Parse<int32_t>(file.GetString("Mix", key, fallback));
    };
    deadlyStrikeBaseRate = mixed("DeadlyStrikeBaseRate", "0");
    hitPercentMin = mixed("HitPercentMin", "0");
    hitPercentMax = mixed("HitPercentMax", "100");
    deadlyStrikeDamagePercent = mixed("DeadlyStrikeDamagePercent", "100");
    attackFrameMin = mixed("AttackFrameMin", "2");
    attackFrameMax = mixed("AttackFrameMax", "36");
    freshPlayerProtectLevel = mixed("FreshPlayerProtectLevel", "49");

    // Emptied first, like the two maps below, so that loading again replaces the old entries
    // instead of adding to them.
    ProtectMapList.Clear();
    for (const std::string& type : Text::Split(file.GetString("Mix", "ProtectMapType", ""), ',', Text::Empty::Skip))
        ProtectMapList.Add(type);

    m_mapRelationSet.Clear();
    for (const std::string& name : file.GetKeys("RelationSet"))
        m_mapRelationSet.Set(name, NpcRelation::ParseRelationSet(file.GetString("RelationSet", name, "")));

    m_mapSkillStyle.Clear();
    // The key is a bit's number and the value is the style's name, so key 3 gives its name 1 << 3
    // = 8. The mask keeps the shift between 0 and 31; a key of 33 acts as 1.
    for (const std::string& bit : file.GetKeys("SkillStyleDef"))
        m_mapSkillStyle.Set(file.GetString("SkillStyleDef", bit, ""), 1 << (Parse<int32_t>(bit) & 31));
    // Must come after the loop above, since it looks its names up in the map filled there.
    aoeSkillStyle = ParseSkillStyle(file.GetString("SkillStyle", "AoeSkill", ""));
}

void FightSkillSetting::LoadForbidTransmitSkill(ByteView data) {
    const TabFileEx table(data);
    const TabColumn skillIdColumn = table.Column("SkillId");
    forbidTransmitSkill.Clear();
    for (const TabRow& row : table.Rows()) forbidTransmitSkill.Add(row.Int(skillIdColumn));
}

Dictionary<int32_t, Ref<SkillGrowCost>> FightSkillSetting::LoadSkillGrowCost(ByteView data) {
    Dictionary<int32_t, Ref<SkillGrowCost>> costs;
    const TabFileEx table(data);
    const TabColumn skillIDColumn = table.Column("SkillID");
    const TabColumn levelColumn = table.Column("Level");
    const TabColumn costItemColumn = table.Column("CostItem");
    const TabColumn costMoneyColumn = table.Column("CostMoney");
    const TabColumn returnItemColumn = table.Column("ReturnItem");
    const TabColumn returnMoneyColumn = table.Column("ReturnMoney");
    for (const TabRow& row : table.Rows()) {
        const Ref<SkillGrowCost> cost = New<SkillGrowCost>();
        cost->SkillID = row.Int(skillIDColumn);
        cost->Level = row.Int(levelColumn);
        cost->CostItems = Utils::String2CommonMaterialDatas(row.String(costItemColumn));
        cost->CostMoney = Utils::String2IntArray(row.String(costMoneyColumn));
        cost->ReturnItems = Utils::String2CommonMaterialDatas(row.String(returnItemColumn));
        cost->ReturnMoney = Utils::String2IntArray(row.String(returnMoneyColumn));
        // A later row for the same skill and level replaces the earlier one.
        costs.Set(SkillGrowCost::KeyOf(cost->SkillID, cost->Level), cost);
    }
    return costs;
}

Dictionary<uint32_t, List<int32_t>> FightSkillSetting::LoadSkillOrder(ByteView data) {
    // Keeps a slot's number beside its weight, as sorting would otherwise lose track of which slot
    // a weight belongs to.
    struct SkillOrder {
        int32_t slot;
        int32_t Weight;
    };
    Dictionary<uint32_t, List<int32_t>> orders;
    const TabFileEx table(data);
    const TabColumn professionColumn = table.Column("profession");
    // Slots are numbered from 1 but their columns are indexed from 0, hence the `slot - 1` below.
    const auto slotColumns = table.NumberedColumns<kOrderedSlots>("locationvalue{0}");
    for (const TabRow& row : table.Rows()) {
        List<SkillOrder> weighted;
        for (int32_t slot = 1; slot <= kOrderedSlots; ++slot) weighted.Add({slot, row.Int(slotColumns[slot - 1])});
        // The lowest weight comes first: weights 30, 10 and 20 for slots 1, 2 and 3 put these in
        // the order 2, 3, 1. The weights themselves are then discarded.
        weighted.Sort([](SkillOrder left, SkillOrder right) { return left.Weight < right.Weight; });

        // Starts from an empty list, so a second row for a profession replaces the first rather
        // than extending it.
        List<int32_t>& slots = orders.Set(static_cast<uint32_t>(row.Int(professionColumn)), {});
        for (const SkillOrder& entry : weighted) slots.Add(entry.slot);
    }
    return orders;
}

bool FightSkillSetting::IsContainTemplateId(int32_t id) const {
    // The index is tested first, so an id outside the list gives false instead of being looked up.
    return arrTemplateRowId.HasIndex(id) && arrTemplateRowId[id] >= kFirstDataRow;
}

// Builds a new template on each call and keeps none, so the caller may change the result.
// `FightSkillManager` does the caching.
Ref<Skill> FightSkillSetting::LoadFightSkillTemplateData(int32_t id) const {
    if (!IsContainTemplateId(id)) {
        Log::Error("!IsContainTemplateId({0})", id);
        return nullptr;
    }
    const TabRow row(*tabFightSkillFile, arrTemplateRowId[id]);
    const FightSkillColumns& columns = *mColumns;
    const Ref<Skill> skill = New<Skill>();
    for (size_t index = 0; index < columns.integers.size(); ++index) {
        const IntegerColumn& column = kIntegerColumns[index];
        (*skill).*column.field = row.Int(columns.integers[index], column.fallback);
    }
    ReadTexts(row, columns, *skill);
    ReadKinds(row, columns, *skill);
    skill->nCommonTime = GameUtils::ServerToEngineTime(row.Int(columns.commonTime, kUsualCommonTicks));
    skill->DragSpeedRate = row.Float(columns.dragSpeed, 1);
    // Overrides the `TargetOnly` column, so it has to follow both the integer columns and
    // `ReadKinds`, which supplies the type.
    if (skill->eSkillType == KE_SKILL_TYPE::emKSKILL_TYPE_INSTANTSINGLE) skill->m_nTargetOnly = 1;
    ReadStateRules(*skill);
    return skill;
}

void FightSkillSetting::ReadKinds(const TabRow& row, const FightSkillColumns& columns, Skill& skill) const {
    // Takes the enumeration from the field's type and casts without a range check, so a number
    // that the enumeration does not name is passed on as it is.
    const auto read = [&row]<class T>(T& field, TabColumn column) { field = static_cast<T>(row.Int(column)); };
    read(skill.eSkillForm, columns.form);
    read(skill.skillCostType, columns.costType);
    read(skill.eMissilesGenerateStyle, columns.missiles);
    read(skill.eSkillType, columns.type);
    read(skill.m_eStartPosition, columns.start);
    read(skill.m_eStateReplaceType, columns.replace);
    read(skill.m_eFightSkillKind, columns.kind);
    read(skill.m_eMissileRelativeType, columns.relative);
    read(skill.sklGuiderType, columns.guider);
    read(skill.clientSkillType, columns.show);
    // Just the value 1 sets this flag, whereas the integer flags count as set at anything above 0.
    skill.m_bForbitCancle = row.Int(columns.forbidCancel) == 1;
    skill.nSkillStyle = ParseSkillStyle(row.Text(columns.style));
    GetRelationSet(row.Text(columns.relation), skill.m_sRelation);
}

void FightSkillSetting::Refine(Skill& skill, const MagicAttrib& attribute) {
    // Replaces the field rather than adding to it. As it is called for one attribute after
    // another, the later of two of one type stands, which agrees with the rule in
    // `FightSkillMagic::Overwrite`.
    for (const auto& [type, field] : mModifyFunc)
        if (type == attribute.attribType) skill.*field = attribute.value[0];
}

int32_t FightSkillSetting::ParseSkillStyle(std::string_view text) const {
    int32_t styles = 0;
    // Joins the bits of the listed names: styles with the bits 2 and 8 give 10. A name that is not
    // defined adds nothing.
    for (const std::string& name : Text::Split(text, ',', Text::Empty::Skip)) styles |= m_mapSkillStyle.GetOr(name);
    return styles;
}

bool FightSkillSetting::GetRelationSet(std::string_view name, KNPC_RELATION_SET& set) const {
    // Leaves `set` untouched for an empty or unknown name, so `ReadKinds` can ignore the result
    // and the template keeps its initial relations.
    if (name.empty() || !m_mapRelationSet.ContainsKey(name)) return false;
    set = m_mapRelationSet[name];
    return true;
}

// Separates a text from its values by level. "Deals {1,10;5,30} damage" splits at the closing
// brace into "Deals {1,10;5,30" and " damage"; the text becomes "Deals {0} damage", and the values
// for levels 1 to 5 are stored under 0.
std::string FightSkillSetting::stringToValue(std::string_view cell, Skill::LevelValues& values) {
    std::string text;
    const List<std::string> pieces = Text::Split(cell, '}');
    for (int32_t number = 0; number < pieces.Count(); ++number) {
        const List<std::string> halves = Text::Split(pieces[number], '{');
        text += halves[0];
        // The piece after the last group has no opening brace and adds only its text. A cell
        // without groups thus comes back unchanged and stores no values.
        if (halves.Count() < 2) continue;
        // The same number marks the place in the text and keys the values, so that whoever fills
        // in the text can find them.
        text += "{" + ToText(number) + "}";
        values.Set(number, ReadLevelGroup(halves[1], cell));
    }
    return text;
}
