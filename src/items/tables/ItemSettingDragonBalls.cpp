#include "combat/attributes/MagicDesc.h"
#include "core/Utils.h"
#include "data/TabFileEx.h"
#include "items/tables/ItemSetting.h"
#include "ui/UIHelper.h"

namespace {

using Step = DragonBallAdditionMagicData;

/// Each step gives its amount for each level from its own up to the next step's; the last one has no end.
int32_t Accumulate(const List<Step>& steps, int32_t level, int32_t Step::*perLevel) {
    int32_t sum = 0;
    for (int32_t index = 0; index + 1 < steps.Count(); ++index) {
        const Step& step = steps[index];
        if (step.Level >= level) continue;
        const int32_t end = std::min(steps[index + 1].Level, level);
        sum += step.*perLevel * (end - step.Level);
        if (end == level) break;
    }
    if (level >= steps.Last().Level) sum += steps.Last().*perLevel * (level - steps.Last().Level);
    return sum;
}

/// The step that `level` lies in. Only a table that is out of order has several.
List<const Step*> StepsAt(const List<Step>* steps, int32_t level) {
    if (!steps) return {};
    if (steps->First().Level >= level) return {&steps->First()};
    List<const Step*> found;
    for (int32_t index = 0; index < steps->Count(); ++index) {
        const bool isLast = index + 1 == steps->Count();
        if ((*steps)[index].Level <= level && (isLast || level < (*steps)[index + 1].Level))
            found.Add(&(*steps)[index]);
    }
    return found;
}

}  // namespace

void ItemSetting::LoadDragonBallAdditions(ByteView data) {
    Loaded().DragonBallAdditionMagicDatas.Clear();
    const TabFileEx table(data);
    for (const TabRow& row : table.Rows(3)) {
        Step step{.Level = row.Int("Level"),
                  .MagicName = row.String("Magic1Name"),
                  .MagicValue1 = row.Int("Magic1Value1"),
                  .MagicValue2 = row.Int("Magic1Value2"),
                  .MagicValue3 = row.Int("Magic1Value3"),
                  .AddExp = row.Int("AddExp"),
                  .CostItems = Utils::String2CommonMaterialDatas(row.String("CostItem")),
                  .CostMoneys = Utils::String2CurrencyDatas(row.String("CostMoney")),
                  .ItemPrice = row.Int("Value"),
                  .FightPower = row.Int("FightPower")};
        Loaded().DragonBallAdditionMagicDatas.GetOrAdd(row.Int("MagicID")).Add(std::move(step));
    }
}

void ItemSetting::LoadDragonBallWashes(ByteView data) {
    Loaded().DragonBallWashMagicDatas.Clear();
    const TabFileEx table(data);
    for (const TabRow& row : table.Rows(3)) {
        const DragonBallWashMagicData wash{row.Int("MagicID"), row.Int("Level"),
                                           UIHelper::MagicReadFromConfig(table, row.Number(), 1), row.Int("NeedLevel"),
                                           row.Int("FightPower")};
        Loaded().DragonBallWashMagicDatas.GetOrAdd(wash.MagicID).Add(wash.Level, wash);
    }
}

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
    return steps.IsEmpty() ? 0 : steps.Last()->ItemPrice;
}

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
