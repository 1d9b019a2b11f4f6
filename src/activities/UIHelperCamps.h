#pragma once

#include "ui/UIHelper.h"

class Npc;

/// The names and icons of the camps and of their positions, as windows and plates show them.
namespace REFLECTED UIHelper {

std::optional<std::string> GetCampName(int32_t camp);
std::string GetCampPostionName(int32_t campPos);
std::string GetNpcCampPositionIcon(int32_t campPos);
/// False when the position has no icon.
bool SetNpcCampPosition(const Ref<WidgetSprite>& positionSpr, int32_t campPos);
std::string GetFamilyTitleStr(const Ref<Npc>& npc);

}  // namespace REFLECTED UIHelper
