/*
 * Loads the ladder of ability titles from two tables, hands out each level's icon and places that
 * icon beside a name. OnLoadConfig makes one record per row and files it under its level;
 * LoadMagic then adds attributes to those same records, so it has to run second. The records live
 * in one static dictionary, which Get and the other look-ups read. ABTitleLabel uses UIHelper to
 * fill its icon and then sets the position itself.
 */
#include "activities/titles/AbilityTitleMgr.h"

#include <algorithm>
#include <vector>

#include "activities/titles/UIHelperTitles.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "combat/attributes/MagicDesc.h"
#include "core/Utils.h"
#include "data/TabFileEx.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "ui/UIHelper.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"

namespace {

constexpr int32_t kMaterialParts = 5;
constexpr int32_t kDefaultMagicLevel = 1;
// Given to row.Int as the fallback for the three value columns.
constexpr int32_t kMissingMagicValue = -1;
/// How far the icon stands into the name's side.
constexpr float kIconOverlap = 6;

// Pairs a column heading with the field it fills. FindColumns resolves the headings once per table
// and ReadColumns copies the cells for each row, so a further plain text column needs only an
// entry here.
constexpr TabField<AbilityTitle, std::string> kTexts[] = {
    {"Title", &AbilityTitle::title},         {"Titleicon", &AbilityTitle::Titleicon},
    {"ResName", &AbilityTitle::ResName},     {"ResAbName", &AbilityTitle::ResAbName},
    {"SpcialDes", &AbilityTitle::SpcialDes}, {"ShowTex", &AbilityTitle::ShowTex},
};

// Kept apart from the texts because these cells go through ColourOf before they are stored.
constexpr TabField<AbilityTitle, Color> kColours[] = {
    {"TopColor", &AbilityTitle::topColor},
    {"BottomColor", &AbilityTitle::bottomColor},
    {"OutlineColor", &AbilityTitle::outlineColor},
    {"BgColor", &AbilityTitle::descBgColor},
};

Color ColourOf(std::string_view cell) { return Utils::String2Color32(cell).ToColor(); }

/// "genre,detail,particular,level,cost"; any other number of parts is logged and leaves the entry empty.
AbilityTitle::EnhMat MaterialOf(const TabRow& row, TabColumn column, int32_t number) {
    const List<std::string> parts = Text::Split(row.Text(column), ',');
    // The reads below index up to part 4, so the count is checked before them.
    if (parts.Count() != kMaterialParts) {
        Log::Error(" Setting Error!  [abilityTitle --- Row{0} Title{1}", row.Number(), Format("Material{0}", number));
        // The empty entry keeps its place in the list, so the materials after it stay at their own
        // numbers.
        return {};
    }
    // With "6,1,20,3,50" the index becomes 6, 1, 20, 3 and the cost 50.
    const auto at = [&](int32_t index) { return Parse<int32_t>(parts[index]); };
    return {.index = ItemIndex{at(0), at(1), at(2), at(3)}, .cost = at(4)};
}

/// How far left of the name's position the icon's centre stands, by the side the name is anchored on.
float IconOffset(Pivot pivot, float iconWidth, float printedWidth) {
    const float shareOfName = PivotShares(pivot).x;
    // For a share of 0.5, a printed width of 100 and an icon 40 wide, this is 50 + 20 - 6 = 64 to
    // the left.
    return shareOfName * printedWidth + iconWidth / 2 - kIconOverlap;
}

}  // namespace

Dictionary<int32_t, Ref<AbilityTitle>>& AbilityTitleMgr::_mDict() {
    // Built on the first call, so it is ready for whichever loader or look-up comes first.
    static Dictionary<int32_t, Ref<AbilityTitle>> titles;
    return titles;
}

void AbilityTitleMgr::OnLoadConfig(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    const auto texts = FindColumns(table, kTexts);
    const auto colours = FindColumns(table, kColours);
    const TabColumn level = table.Column("Level"), minPoint = table.Column("MinPoint"),
                    materialCount = table.Column("MaterialCnt"), dailyAward = table.Column("DailyAward"),
                    seasonAward = table.Column("SeasonAward"), dailyMoney = table.Column("DailyMoneyReward"),
                    seasonMoney = table.Column("SeasonMoneyReward"), addPoint = table.Column("AddPoint"),
                    sizeOffset = table.Column("SizeOffset");
    std::vector<TabColumn> materials;  // found as far as the rows so far have asked
    for (const TabRow& row : table.Rows()) {
        const Ref<AbilityTitle> title = New<AbilityTitle>();
        title->lv = row.Int(level);
        // Plain arithmetic, not a look-up: the top level also gets a next level, for which Get
        // finds no record.
        title->nextLv = title->lv + 1;
        title->minPoint = row.Int(minPoint);
        ReadColumns(row, *title, texts);
        // A row cannot name more material columns than the table has; a larger count is a typing slip that
        // would otherwise fill millions of empty entries.
        title->enhMatrial.Resize(std::min(row.Int(materialCount), table.columns()));
        // Column names count from 1. After a row with three materials, a row with two looks up
        // nothing new, while one with five adds only Material4 and Material5.
        while (std::ssize(materials) < title->enhMatrial.Count())
            materials.push_back(table.Column(Format("Material{0}", materials.size() + 1)));
        for (int32_t n = 1; n <= title->enhMatrial.Count(); ++n)
            title->enhMatrial[n - 1] = MaterialOf(row, materials[n - 1], n);
        title->dailyAwards = Utils::String2CommonMaterialDatas(row.Text(dailyAward));
        title->seasonAwards = Utils::String2CommonMaterialDatas(row.Text(seasonAward));
        title->dailyMoneyAwards = Utils::String2CurrencyDatas(row.Text(dailyMoney));
        title->seasonMoneyAwards = Utils::String2CurrencyDatas(row.Text(seasonMoney));
        title->addPoint = row.Int(addPoint);
        for (const auto& [column, field] : colours) (*title).*field = ColourOf(row.Text(column));
        title->bgSizeOffset = Utils::String2Vector2(row.Text(sizeOffset));
        // The record has no attributes yet. LoadMagic finds it by this key and fills basicProData
        // in place.
        _mDict().Set(title->lv, title);
    }
}

// Each row adds one attribute, so a level with several attributes has several rows. Rows are
// appended without a look at what is there: a second run over the same records would list every
// attribute twice.
void AbilityTitleMgr::LoadMagic(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    const TabColumn levelColumn = table.Column("Level"), name = table.Column("MagicName"),
                    first = table.Column("Value1"), second = table.Column("Value2"), third = table.Column("Value3");
    for (const TabRow& row : table.Rows()) {
        const int32_t level = row.Int(levelColumn, kDefaultMagicLevel);
        const Ref<AbilityTitle> title = Get(level);
        if (!title) {
            Log::Error("Dont find AbilityTitle by lv:{0}", level);
            // Only this row is dropped; the rest of the table is still read.
            continue;
        }
        const auto value = [&](TabColumn column) { return row.Int(column, kMissingMagicValue); };
        title->basicProData.Add(
            MagicAttrib(MagicDesc::GetIdFormString(row.Text(name)), value(first), value(second), value(third)));
    }
}

std::string AbilityTitleMgr::GetAbTitleIcon(int32_t abLevel) {
    // If the scripts have cleared the delegate, the table's own icon is used. HasAbTitle also
    // comes through here, so a replaced delegate decides that answer too.
    return TitleIconFunc ? TitleIconFunc(abLevel) : DefaultGetTitleIcon(abLevel);
}

std::string AbilityTitleMgr::DefaultGetTitleIcon(int32_t abLevel) {
    const Ref<AbilityTitle> title = Get(abLevel);
    return title ? title->Titleicon : "";
}

void ABTitleLabel::UpdateABTitle(int32_t abLv) {
    if (!mABTitle) return;
    // Without a title to show, the icon is hidden and its position left as it was.
    if (!UIHelper::SetABTitle(mABTitle, abLv)) return mABTitle->Owner()->SetActive(false);
    // If the name or the icon is absent, the object is still shown, but where it already stands.
    if (const Ref<WidgetLabel>& name = mABTitle->ExtLabel; name && mABTitle->Icon) {
        const float offset =
            IconOffset(name->GetPivot(), static_cast<float>(mABTitle->Icon->Width()), name->PrintedSize().x);
        // Measured from the name and not from the icon's own position, so repeated calls do not
        // make it drift. Both are local positions and agree only under the same parent. The
        // printed width is that of the present text, so a changed name needs another call.
        mABTitle->GetTransform()->SetLocalPosition(name->GetTransform()->LocalPosition() - Vector3(offset, 0, 0));
    }
    // An earlier call for a level without a title may have hidden it.
    mABTitle->Owner()->SetActive(true);
}
