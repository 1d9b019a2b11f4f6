/*
 * Loads equipment suites, each with up to four steps that grant an attribute once enough pieces
 * are worn. Column names are built before the rows are read, then each row becomes one suite
 * stored under its SuiteID.
 */
#include "combat/attributes/MagicDesc.h"
#include "data/TabFileEx.h"
#include "items/tables/ItemSetting.h"

namespace {

constexpr int32_t kSuiteSteps = 4;
constexpr int32_t kSuiteValues = 3;

/// The columns of one step of a suite: how many pieces it takes and the attribute it gives.
struct SuiteStepColumns {
    TabColumn pieces, name;
    std::array<TabColumn, kSuiteValues> values;
};

}  // namespace

void ItemSetting::LoadSuiteInfos(ByteView data) {
    const TabFileEx table(data);
    const TabColumn idColumn = table.Column("SuiteID");
    const TabColumn nameColumn = table.Column("Name");
    std::array<SuiteStepColumns, kSuiteSteps> steps;
    for (int32_t step = 0; step < kSuiteSteps; ++step) {
        // Headers count from 1 and the arrays from 0, so step 2 and value 1 read "SuiteMA3PA2".
        steps[step].pieces = table.Column(Format("SuiteNum{0}", step + 1));
        steps[step].name = table.Column(Format("SuiteMA{0}Name", step + 1));
        for (int32_t value = 0; value < kSuiteValues; ++value)
            steps[step].values[value] = table.Column(Format("SuiteMA{0}PA{1}", step + 1, value + 1));
    }
    for (const TabRow& row : table.Rows()) {
        const auto suite = New<BASICPROP_SUITEINFO>();
        suite->nSuiteID = row.Int(idColumn);
        suite->szName = row.String(nameColumn);
        for (const SuiteStepColumns& step : steps) {
            const int32_t pieces = row.Int(step.pieces);
            // A piece count of 0 ends the suite, even if later steps are filled, whereas an empty
            // name below skips only its own step.
            if (pieces == 0) break;
            const std::string_view name = row.Text(step.name);
            if (name.empty()) continue;
            BPT_EQUIP_SUITEMA& entry = suite->arySuite.Add({pieces, MagicDesc::GetIdFormString(name), {}});
            // Each kept step gets exactly three values, so readers can rely on their positions.
            for (const TabColumn value : step.values) entry.aryValue.Add(row.Int(value));
        }
        Loaded().m_SuiteInfos.Set(suite->nSuiteID, suite);
    }
}
