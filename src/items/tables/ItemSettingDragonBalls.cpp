/*
 * Loads two tables of bonuses by MagicID and level and answers lookups on them. The addition table
 * keeps a list of level steps for each id: attribute value and fight power are summed over the
 * levels passed, while costs and price come from the step the level lies in. The wash table keeps
 * a whole record for each id and level, so its getters need an exact match. Loading must come
 * before lookups, and the addition rows must stand in rising order of level, as nothing sorts
 * them.
 */
#include "combat/UIHelperAttributes.h"
#include "combat/attributes/MagicDesc.h"
#include "core/Utils.h"
#include "data/TabFileEx.h"
#include "items/tables/ItemSetting.h"
#include "ui/UIHelper.h"

namespace {

using Step = DragonBallAdditionMagicData;

/// Each step gives its amount for each level from its own up to the next step's; the last one has no end.
int32_t Accumulate(const List<Step>& steps, int32_t level, int32_t Step::*perLevel) {
    // With steps at levels 0, 10 and 20 that give 5, 8 and 12 a level, level 15 yields 5 * 10 + 8
    // * 5 = 90. The list must not be empty, which holds because the loader creates a list only to
    // add a step to it.
    int32_t sum = 0;
    for (int32_t index = 0; index + 1 < steps.Count(); ++index) {
        const Step& step = steps[index];
        // A step that starts at or above the level has no levels to give yet.
        if (step.Level >= level) continue;
        const int32_t end = std::min(steps[index + 1].Level, level);
        sum += step.*perLevel * (end - step.Level);
        // The level was reached inside this span, so the later steps add nothing.
        if (end == level) break;
    }
    // The loop leaves out the last step because it has no next one to end it. Exactly at its own
    // level it adds 0.
    if (level >= steps.Last().Level) sum += steps.Last().*perLevel * (level - steps.Last().Level);
    return sum;
}

/// The step that `level` lies in. Only a table that is out of order has several.
List<const Step*> StepsAt(const List<Step>* steps, int32_t level) {
    // An unknown id arrives here as null and gives an empty list, so callers need no check of
    // their own.
    if (!steps) return {};
    // Levels up to the first step's own are charged as that step, so a known id has a step even
    // below the start of its table.
    if (steps->First().Level >= level) return {&steps->First()};
    List<const Step*> found;
    for (int32_t index = 0; index < steps->Count(); ++index) {
        const bool isLast = index + 1 == steps->Count();
        // The lower bound counts and the upper one does not: with steps at 0, 10 and 20, level 10
        // lies in the second step. Accumulate at level 10 still counts only the first step's
        // amounts.
        if ((*steps)[index].Level <= level && (isLast || level < (*steps)[index + 1].Level))
            found.Add(&(*steps)[index]);
    }
    return found;
}

// Only plain integer columns are listed here. The name and the two cost lists need parsing, so the
// loader fills them when it creates the step.
constexpr TabField<Step, int32_t> kStepNumbers[] = {
    {"Level", &Step::Level},
    {"Magic1Value1", &Step::MagicValue1},
    {"Magic1Value2", &Step::MagicValue2},
    {"Magic1Value3", &Step::MagicValue3},
    {"AddExp", &Step::AddExp},
    {"Value", &Step::ItemPrice},
    {"FightPower", &Step::FightPower},
};

}  // namespace

void ItemSetting::LoadDragonBallAdditions(ByteView data) {
    // Steps are appended to their id's list below, so without clearing, a second load would hold
    // each step twice and distort the sums.
    Loaded().DragonBallAdditionMagicDatas.Clear();
    const TabFileEx table(data);
    const auto numbers = FindColumns(table, kStepNumbers);
    const TabColumn magic1NameColumn = table.Column("Magic1Name");
    const TabColumn costItemColumn = table.Column("CostItem");
    const TabColumn costMoneyColumn = table.Column("CostMoney");
    const TabColumn magicIDColumn = table.Column("MagicID");
    for (const TabRow& row : table.Rows(3)) {
        Step step{.MagicName = row.String(magic1NameColumn),
                  .CostItems = Utils::String2CommonMaterialDatas(row.String(costItemColumn)),
                  .CostMoneys = Utils::String2CurrencyDatas(row.String(costMoneyColumn))};
        ReadColumns(row, step, numbers);
        // Rows of one MagicID may be scattered through the table, but their order among themselves
        // becomes the order of the steps.
        Loaded().DragonBallAdditionMagicDatas.GetOrAdd(row.Int(magicIDColumn)).Add(std::move(step));
    }
}

void ItemSetting::LoadDragonBallWashes(ByteView data) {
    Loaded().DragonBallWashMagicDatas.Clear();
    const TabFileEx table(data);
    const TabColumn magicIDColumn = table.Column("MagicID");
    const TabColumn levelColumn = table.Column("Level");
    const TabColumn needLevelColumn = table.Column("NeedLevel");
    const TabColumn fightPowerColumn = table.Column("FightPower");
    const UIHelper::MagicColumns magicColumns = UIHelper::FindMagicColumns(table, 1).First();
    for (const TabRow& row : table.Rows(3)) {
        // The values are given by position, so their order must follow the fields of the record.
        const DragonBallWashMagicData wash{row.Int(magicIDColumn), row.Int(levelColumn),
                                           UIHelper::MagicReadFromConfig(row, magicColumns), row.Int(needLevelColumn),
                                           row.Int(fightPowerColumn)};
        Loaded().DragonBallWashMagicDatas.GetOrAdd(wash.MagicID).Add(wash.Level, wash);
    }
}

// Only the first value grows with the level. The attribute's name and its second and third values
// are taken from the first step, so what later rows say there has no effect. An unknown id gives
// an empty attribute.
MagicAttrib ItemSetting::GetDragonBallAdditionMagic(int32_t id, int32_t level) {
    const AdditionSteps* steps = Loaded().DragonBallAdditionMagicDatas.Find(id);
    if (!steps) return {};
    const Step& first = steps->First();
    return {MagicDesc::GetIdFormString(first.MagicName), Accumulate(*steps, level, &Step::MagicValue1),
            first.MagicValue2, first.MagicValue3};
}

int32_t ItemSetting::GetDragonBallAdditionFightPower(int32_t id, int32_t level) {
    const AdditionSteps* steps = Loaded().DragonBallAdditionMagicDatas.Find(id);
    return steps ? Accumulate(*steps, level, &Step::FightPower) : 0;
}

List<CommonMaterialData> ItemSetting::GetDragonBallAdditionCostItems(int32_t id, int32_t level) {
    List<CommonMaterialData> costs;
    for (const Step* step : StepsAt(Loaded().DragonBallAdditionMagicDatas.Find(id), level))
        costs.AddRange(step->CostItems);
    return costs;
}

List<CurrencyData> ItemSetting::GetDragonBallAdditionCostMoneys(int32_t id, int32_t level) {
    List<CurrencyData> costs;
    for (const Step* step : StepsAt(Loaded().DragonBallAdditionMagicDatas.Find(id), level))
        costs.AddRange(step->CostMoneys);
    return costs;
}

int32_t ItemSetting::GetDragonBallAdditionItemPrice(int32_t id, int32_t level) {
    const List<const Step*> steps = StepsAt(Loaded().DragonBallAdditionMagicDatas.Find(id), level);
    // If several steps match, the last one sets the price, whereas the cost getters join the costs
    // of every match.
    return steps.IsEmpty() ? 0 : steps.Last()->ItemPrice;
}

// Null means that either the id or that exact level has no row; there is no fallback to a lower
// level. The pointer leads into the loaded table, so it must not be kept across a reload.
const DragonBallWashMagicData* ItemSetting::FindWash(int32_t id, int32_t level) {
    const auto* levels = Loaded().DragonBallWashMagicDatas.Find(id);
    return levels ? levels->Find(level) : nullptr;
}

MagicAttrib ItemSetting::GetDragonBallWashMagic(int32_t id, int32_t level) {
    const DragonBallWashMagicData* wash = FindWash(id, level);
    return wash ? wash->WashMagicAttrib : MagicAttrib();
}

int32_t ItemSetting::GetDragonBallWashFightPower(int32_t id, int32_t level) {
    const DragonBallWashMagicData* wash = FindWash(id, level);
    return wash ? wash->FightPower : 0;
}
