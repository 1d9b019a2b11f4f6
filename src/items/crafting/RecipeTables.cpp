/*
 * Fills RecipeManager from the config tables. OnLoadConfig picks a loader by the table's name; the
 * loader looks up its columns by heading, then turns the rows into records. Two orders matter: the
 * skills must be loaded before their experience, which is read only into skills already in
 * mDicSkillExp, and the item templates before the recipes. AddRecipe files a recipe by id, family
 * and kind and hangs it on its materials' templates, where RecipeManager's bag questions find it.
 */
#include "base/Format.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "data/TabFileEx.h"
#include "items/crafting/RecipeManager.h"
#include "items/tables/ItemSetting.h"
#include "items/tables/ItemTemplates.h"

namespace {

constexpr int32_t kNoticeFirstRow = 3;

template <class Record, class Field>
using Column = TabField<Record, Field>;

constexpr Column<SkillExpInfo, std::string> kSkillTexts[] = {
    {"Name", &SkillExpInfo::name},
    {"Desc", &SkillExpInfo::desc},
    {"Icon", &SkillExpInfo::spriteName},
    {"LevelExp", &SkillExpInfo::expFile},
};

// MaxLevel holds only until LoadSkillExp counts it anew from the experience table.
constexpr Column<SkillExpInfo, int32_t> kSkillNumbers[] = {
    {"ID", &SkillExpInfo::id},
    {"Gene", &SkillExpInfo::gene},
    {"Belong", &SkillExpInfo::belong},
    {"MaxLevel", &SkillExpInfo::maxLevel},
};

// HighLevelTarget is not among these, because it falls back to -1 and is read on its own.
constexpr Column<RecipeInfo, int32_t> kRecipeNumbers[] = {
    {"ID", &RecipeInfo::id},
    {"Kind", &RecipeInfo::kind},
    {"Belong", &RecipeInfo::belong},
    {"Level", &RecipeInfo::skillLevel},
    {"Cost", &RecipeInfo::cost},
    {"VigourCost", &RecipeInfo::vigourCost},
    {"Faction", &RecipeInfo::faction},
    {"ExpGain", &RecipeInfo::expGain},
    {"MakeTime", &RecipeInfo::makeTime},
    {"ShowNeedLevel", &RecipeInfo::ShowNeedLevel},
    {"Job", &RecipeInfo::jobLimit},
    {"RedTip", &RecipeInfo::GiveRedTip},
    {"CheckPetNameGroup", &RecipeInfo::nCheckPetNameGroup},
};

constexpr Column<RecipeInfo, std::string> kRecipeTexts[] = {
    {"Name", &RecipeInfo::name},
    {"Desc", &RecipeInfo::Desc},
};

/// The four columns of a slot's template, with its other columns after them.
template <class Slot>
struct SlotColumns {
    TabColumn genre, detail, particular, level;
    // These differ between products and materials, and keeping them as pairs of column and member
    // lets one Read serve both.
    List<std::pair<TabColumn, int32_t Slot::*>> others;

    /// A slot is there only when all four parts of its template are.
    std::optional<Slot> Read(const TabRow& row) const {
        const ItemIndex index{row.Int(genre), row.Int(detail), row.Int(particular), row.Int(level)};
        if (index.nGenre == 0 || index.nDetailType == 0 || index.nParticular == 0 || index.nLevel == 0)
            return std::nullopt;
        Slot slot{.index = index};
        for (const auto& [column, member] : others) slot.*member = row.Int(column);
        return slot;
    }
};

// A heading is the prefix, a number from 1 and the part: "Stuff" with a count of 5 gives
// "Stuff1Genre" to "Stuff5Num". They are built and looked up here once per table, not again for
// each row.
template <class Slot>
List<SlotColumns<Slot>> FindSlots(const TabFileEx& table, std::string_view prefix, int32_t count,
                                  std::initializer_list<std::pair<std::string_view, int32_t Slot::*>> others) {
    List<SlotColumns<Slot>> slots;
    for (int32_t number = 1; number <= count; ++number) {
        const auto column = [&](std::string_view part) {
            return table.Column(Format("{0}{1}{2}", prefix, number, part));
        };
        SlotColumns<Slot> slot{column("Genre"), column("Detail"), column("Parti"), column("Level"), {}};
        for (const auto& [part, member] : others) slot.others.Add({column(part), member});
        slots.Add(std::move(slot));
    }
    return slots;
}

/// The experience column of each life skill; any other reads the first.
constexpr std::pair<int32_t, std::string_view> kExpColumns[] = {
    {6, "exp_wuqi"}, {7, "exp_fangju"}, {8, "exp_shoushi"}, {9, "exp_yaoji"}, {10, "exp_gongyi"},
};
constexpr std::string_view kDefaultExpColumn = "exp_jiagong";

// Skill 7 gives "exp_fangju"; skill 3 is not in the list and gives "exp_jiagong".
std::string_view ExpColumnOf(int32_t skillId) {
    for (const auto& [id, column] : kExpColumns)
        if (id == skillId) return column;
    return kDefaultExpColumn;
}

List<int32_t> IntegersOf(std::string_view text, char separator) {
    List<int32_t> numbers;
    for (const std::string& part : Text::Split(text, separator)) numbers.Add(Parse<int32_t>(part));
    return numbers;
}

}  // namespace

// The id has to be set before the call, since it picks the column. For a height of 12, rows 2 to
// 11 are read and row 12 is left out.
void SkillExpInfo::LoadSkillExp(const TabFileEx& table) {
    const TabColumn level = table.Column("level");
    const TabColumn exp = table.Column(ExpColumnOf(id));
    // Drops the value from the skill table, which could otherwise stay above the levels read here.
    maxLevel = 0;
    // The table's last row is a closing line, not a level.
    for (int32_t row = 2; row < table.GetHeight(); ++row) {
        const TabRow cells(table, row);
        const int32_t number = cells.Int(level);
        dicSkillExp.Add(number, cells.Int(exp));
        // The highest number wins, so the rows need not be in rising order.
        maxLevel = std::max(maxLevel, number);
    }
}

void RecipeManager::OnLoadConfig(std::string_view config, ByteView data) {
    using Loader = void (RecipeManager::*)(ByteView);
    static constexpr std::pair<std::string_view, Loader> kLoaders[] = {
        {"skills_compose", &RecipeManager::LoadAllSkill}, {"skills_compose_exp", &RecipeManager::LoadAllSkillExp},
        {"recipe", &RecipeManager::LoadAllRecipe},        {"recipekinddesc", &RecipeManager::LoadRecipeKindDesc},
        {"notice", &RecipeManager::LoadNotice},           {"Energy", &RecipeManager::LoadEnergy},
        {"serverLv", &RecipeManager::LoadSererLv},
    };
    // Names must match exactly, capitals included; a table with any other name is ignored.
    for (const auto& [name, load] : kLoaders)
        if (name == config) return (this->*load)(data);
}

void RecipeManager::LoadAllSkill(ByteView data) {
    const TabFileEx table(data);
    const auto texts = FindColumns(table, kSkillTexts);
    const auto numbers = FindColumns(table, kSkillNumbers);
    for (const TabRow& row : table.Rows()) {
        const auto skill = New<SkillExpInfo>();
        ReadColumns(row, *skill, texts);
        ReadColumns(row, *skill, numbers);
        mDicSkillExp.Add(skill->id, skill);
    }
}

// Goes through the skills already loaded, so it fills nothing when they are not there yet. They
// share one table, and each reads the column that its id picks.
void RecipeManager::LoadAllSkillExp(ByteView data) {
    for (const auto& [id, skill] : mDicSkillExp) skill->LoadSkillExp(TabFileEx(data));
}

void RecipeManager::LoadAllRecipe(ByteView data) {
    const TabFileEx table(data);
    const auto numbers = FindColumns(table, kRecipeNumbers);
    const auto texts = FindColumns(table, kRecipeTexts);
    const TabColumn highLevelTarget = table.Column("HighLevelTarget");
    using Product = RecipeInfo::Product;
    using Stuff = RecipeInfo::Stuff;
    const auto products = FindSlots<Product>(table, "Produce", RecipeInfo::kProductSlots,
                                             {{"Luck", &Product::luck},
                                              {"Series", &Product::series},
                                              {"Bind", &Product::bind},
                                              {"Rate", &Product::rate},
                                              {"Show", &Product::showRate},
                                              {"Num", &Product::produceNum}});
    const auto stuffs = FindSlots<Stuff>(table, "Stuff", RecipeInfo::kStuffSlots,
                                         {{"Series", &Stuff::series}, {"Bind", &Stuff::bind}, {"Num", &Stuff::count}});
    for (const TabRow& row : table.Rows()) {
        const auto recipe = New<RecipeInfo>();
        ReadColumns(row, *recipe, numbers);
        ReadColumns(row, *recipe, texts);
        recipe->highID = row.Int(highLevelTarget, -1);
        // Empty slots are left out, so a place in the list is not a slot number: with slots 1 and
        // 3 filled, the list has two products and the second is slot 3.
        for (const SlotColumns<Product>& slot : products)
            if (const std::optional<Product> product = slot.Read(row)) recipe->productList.Add(*product);
        for (const SlotColumns<Stuff>& slot : stuffs)
            if (const std::optional<Stuff> stuff = slot.Read(row)) recipe->stuffList.Add(*stuff);
        AddRecipe(recipe);
    }
}

void RecipeManager::AddRecipe(const Ref<RecipeInfo>& recipe) {
    mDicRecipes.Add(recipe->id, recipe);
    // A material without a template is skipped; the recipe is still listed by its kind, but that
    // material in the bag does not lead to it.
    for (const RecipeInfo::Stuff& stuff : recipe->stuffList)
        if (const Ref<BASICPROP_BASEDATA> material = ItemSetting::GetAnyItems(stuff.index))
            material->ProduceRecipes.Add(recipe);
    // Recipes 11 and 12, both of family 1 and kind 5, leave the single kind 5 under family 1, and
    // 11 and 12 under kind 5 in table order.
    List<int32_t>& kinds = mBelong2Kinds.GetOrAdd(recipe->belong);
    if (!kinds.Contains(recipe->kind)) kinds.Add(recipe->kind);
    mKind2Recipes.GetOrAdd(recipe->kind).Add(recipe->id);
}

void RecipeManager::LoadRecipeKindDesc(ByteView data) {
    const TabFileEx table(data);
    const TabColumn id = table.Column("KindId");
    const TabColumn name = table.Column("Name");
    const TabColumn icon = table.Column("IconName");
    const TabColumn jobs = table.Column("Job");
    for (const TabRow& row : table.Rows()) {
        const auto kind = New<sKindDescInfo>();
        kind->name = row.Text(name);
        kind->iconName = row.Text(icon);
        kind->jobs = IntegersOf(row.String(jobs, "0"), '|');
        mKind2Desc.Add(row.Int(id), kind);
    }
}

void RecipeManager::LoadNotice(ByteView data) {
    const TabFileEx table(data);
    const TabColumn belong = table.Column("BelongID");
    const TabColumn level = table.Column("Level");
    const TabColumn words = table.Column("Words");
    // The key is the row's place and not an id: row 3 gets 0, and row 5 gets 5 - 3 = 2.
    for (const TabRow& row : table.Rows(kNoticeFirstRow))
        NoticeInfoDic.Set(row.Number() - kNoticeFirstRow,
                          {row.Int(belong), row.Int(level), std::string(row.Text(words))});
}

void RecipeManager::LoadEnergy(ByteView data) {
    constexpr int32_t kFirstRow = 2;
    const TabFileEx table(data);
    const TabColumn id = table.Column("ID");
    const TabColumn name = table.Column("NAME");
    const TabColumn gdpl = table.Column("GDPL");
    for (const TabRow& row : table.Rows(kFirstRow)) {
        Energy energy{row.Int(id), std::string(row.Text(name)), std::string(row.Text(gdpl)), {}};
        const List<int32_t> parts = IntegersOf(energy.EnergyGdpl, ',');
        // Exactly four numbers are needed, so "1,2,3" throws and ends the load; the rows before it
        // are already stored.
        if (parts.Count() != 4) throw FormatError(Format("\"{0}\" is not an item's four numbers", energy.EnergyGdpl));
        // The order is genre, detail, particular and level, as in SlotColumns::Read: "5,1,20,3"
        // has genre 5 and level 3.
        energy.Gdpl = {parts[0], parts[1], parts[2], parts[3]};
        // Keyed by place like the notices, with row 2 at key 0; the Id column plays no part in it.
        EnergyInfoDic.Set(row.Number() - kFirstRow, std::move(energy));
    }
}

void RecipeManager::LoadSererLv(ByteView data) {
    // Cleared first, so that loading again replaces the steps instead of adding them a second
    // time.
    mLevelLv.Clear();
    const TabFileEx table(data);
    const TabColumn id = table.Column("LvId");
    const TabColumn name = table.Column("Name");
    const TabColumn level = table.Column("Level");
    // The steps keep the table's order, and GetRightLv needs them in rising order of level.
    for (const TabRow& row : table.Rows()) mLevelLv.Add({row.Int(id), std::string(row.Text(name)), row.Int(level)});
}
