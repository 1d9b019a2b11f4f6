#pragma once

#include "ui/UIHelper.h"

/// A skill's description for its tips.
namespace REFLECTED UIHelper {

/// `sklIds` are the skills that this chain has described.
std::string GetSklDescWithChild(int32_t sklId, int32_t sklLv, const List<int32_t>& sklIds = {});

}  // namespace REFLECTED UIHelper
