#include "Cooking.h"

#include "base/Text.h"

const Recipe* RecipeFor(std::string_view extension) {
    static const Recipe kRecipes[] = {
        {".lua", ".bytes"},
    };
    for (const Recipe& recipe : kRecipes) {
        if (Text::EqualsIgnoreCase(recipe.sourceExtension, extension)) return &recipe;
    }
    return nullptr;
}
