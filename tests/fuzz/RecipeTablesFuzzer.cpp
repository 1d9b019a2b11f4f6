#include "fuzz/Fuzzer.h"
#include "items/crafting/RecipeManager.h"

namespace {

constexpr std::string_view kTables[] = {"skills_compose",     "recipe",  "recipekinddesc", "notice", "Energy",
                                        "skills_compose_exp", "serverLv"};

/// The input is read as each of the life skills' tables, in the order in which they load, and the crafting windows'
/// questions are then asked of what was read.
void Feed(ByteView input) {
    const Ref<RecipeManager> recipes = New<RecipeManager>();
    for (const std::string_view table : kTables) {
        try {
            recipes->OnLoadConfig(table, input);
        } catch (const Error&) {
            // The next table is still worth reading.
        }
    }
    for (const auto& [id, skill] : recipes->mDicSkillExp)
        static_cast<void>(skill->GetBaseExp(skill->maxLevel) + recipes->GetSkillExpInfo(id)->id);
    for (const auto& [belong, kinds] : recipes->mBelong2Kinds)
        for (const int32_t kind : recipes->GetAllKind(belong).value_or(List<int32_t>()))
            for (const int32_t id : recipes->GetLevelRecipeList(belong, kind, 1, 0))
                if (!recipes->GetRecipe(id)) throw std::logic_error("A page listed a recipe that is not there");
    for (const auto& [id, recipe] : recipes->mDicRecipes) {
        static_cast<void>(recipes->CanProduceRecipe(recipe));
        for (const RecipeInfo::Product& product : recipe->productList)
            if (!recipes->GetRecipe(recipes->GetRecipeId(product.index)))
                throw std::logic_error("A product's recipe is not there");
    }
    static_cast<void>(recipes->GetRightLv() + recipes->GetKind2Desc(1).operator bool());
}

const Fuzzer kFuzzer("RecipeTables", Feed);

}  // namespace
