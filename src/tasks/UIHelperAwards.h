#pragma once

#include "ui/UIHelper.h"

struct TaskAward;

/// A task's awards as windows show them: the item cells and the resources' text.
namespace REFLECTED UIHelper {

/// Replaces `itemList` and `resourceAward` by the awards whose conditions hold.
NOT_REFLECTED void ParseTaskAward(const List<TaskAward>& awards, List<CommonMaterialData>& itemList,
                                  std::string& resourceAward, std::string_view strSep);
std::string TaskAwardType2EmotionName(std::string_view awardType);
std::optional<CommonMaterialData> TaskReourceAward2CommonMaterialData(const TaskAward& award);

}  // namespace REFLECTED UIHelper
