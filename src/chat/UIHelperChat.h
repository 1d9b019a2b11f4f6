#pragma once

#include "ui/UIHelper.h"

/// The checks of what a player writes, for windows and scripts.
namespace REFLECTED UIHelper {

bool StringIsInFilter(const std::string& str);
bool StringIsInRobotName(const std::string& str);

}  // namespace REFLECTED UIHelper
