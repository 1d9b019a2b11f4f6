#pragma once

#include "ui/UIHelper.h"

class UIData;

/// What the button of an activity does.
enum class eActBtnClickEventType : int32_t { none, npcPos, openUI, useItem, enterMap, num };

/// What the buttons of activities and of the main screen's functions do.
namespace REFLECTED UIHelper {

void ParseSignAction(eActBtnClickEventType eventType, const std::string& param, const Ref<UIData>& rData = nullptr);
/// By bit: 0x01 closes all windows, 0x02 stops automatic play, and 0x10 shows the top right buttons.
void MainUIOperate(int32_t operateVal);

}  // namespace REFLECTED UIHelper
