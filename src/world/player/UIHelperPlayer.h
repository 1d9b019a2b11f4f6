#pragma once

#include "ui/UIHelper.h"
#include "world/player/PlayerProfileSettingMgr.h"

/// The routines of windows and scripts that read the own player, or its profile's titles.
namespace REFLECTED UIHelper {

/// Fills the format with the local player's job.
std::string GetNameByJob(std::string_view strName);

List<Ref<PlayerProfileSettingMgr::TitleData>> ParseCustomTitle(std::string_view titleString,
                                                               std::string_view titleSplitString,
                                                               std::string_view contentSpiltString);

}  // namespace REFLECTED UIHelper
