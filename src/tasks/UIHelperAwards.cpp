/*
 * Sorts a task's awards into item cells and a line of resource text. Awards of type "item" become
 * cells straight from their values; the others add a symbol and an amount to the text and, where a
 * currency item can be made, a cell too.
 */
#include "tasks/UIHelperAwards.h"

#include "base/Log.h"
#include "items/CurrencyMgr.h"
#include "tasks/TaskAward.h"

namespace {

struct Resource {
    std::string_view symbol;
    eCurrencyType currency;
};

Resource ResourceOf(std::string_view awardType) {
    if (awardType == "exp") return {"<exp>", eCurrencyType::EC_TYPE_Exp};
    if (awardType == "money") return {"<bs>", eCurrencyType::EC_TYPE_TONGQIAN};
    // Every type other than "exp" and "money" ends here.
    return {"<s>", eCurrencyType::EC_TYPE_YINDING};
}

}  // namespace

void UIHelper::ParseTaskAward(const List<TaskAward>& awards, List<CommonMaterialData>& itemList,
                              std::string& resourceAward, std::string_view strSep) {
    resourceAward.clear();
    itemList.Clear();
    for (const TaskAward& award : awards) {
        // An award without conditions passes.
        if (!std::ranges::all_of(award.conditions.Span(), TaskAward::CheckCondition)) continue;
        if (award.type == "item") {
            itemList.Add({award.values[0], award.values[1], award.values[2], award.values[3], award.itemCnt});
            continue;
        }
        // Written only between two entries, so skipped awards and items leave no stray separator:
        // amounts 100 of "exp" and 50 of "money" with "/" give "<exp>100/<bs>50".
        if (!resourceAward.empty()) resourceAward += strSep;
        resourceAward += TaskAwardType2EmotionName(award.type) + ToText(award.values.First());
        // The text is already written, so an award without a cell still shows there.
        if (const auto cell = TaskReourceAward2CommonMaterialData(award)) itemList.Add(*cell);
    }
}

std::string UIHelper::TaskAwardType2EmotionName(std::string_view awardType) {
    return std::string(ResourceOf(awardType).symbol);
}

std::optional<CommonMaterialData> UIHelper::TaskReourceAward2CommonMaterialData(const TaskAward& award) {
    std::optional<CommonMaterialData> cell;
    Guarded("Task award", [&] {
        cell.emplace(CurrencyMgr::Instance().GetCurrencyItemIndex(ResourceOf(award.type).currency),
                     award.values.First());
    });
    return cell;
}
