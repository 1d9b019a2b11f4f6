#include "Cooking.h"

#include "base/Text.h"
#include "engine/navigation/NavigationBaker.h"

namespace {

std::string CookNavigation(const std::string& source, const ReadContent& read) {
    return std::string(AsText(BakeNavigationFile(source, read)));
}

}  // namespace

const Recipe* RecipeFor(std::string_view extension) {
    static const Recipe kRecipes[] = {
        {".lua", ".bytes"},
        {".navigation", ".navigation", CookNavigation},
    };
    for (const Recipe& recipe : kRecipes) {
        if (Text::EqualsIgnoreCase(recipe.sourceExtension, extension)) return &recipe;
    }
    return nullptr;
}
