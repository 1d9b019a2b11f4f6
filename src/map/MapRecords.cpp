/*
 * Handles a toolbar button: a click opens its window, passing the parameter if one is set, and the
 * clock is checked against its span.
 */
#include "map/MapRecords.h"

#include "core/GameUtils.h"
#include "ui/UIManager.h"

void MapToolbar::Option::OnClick() const {
    if (uiName.empty() || uiName == "ExitMsgBox") return;
    if (param.empty())
        UIManager::Instance().OpenUI(uiName);
    else
        UIManager::Instance().OpenUITextProto(uiName, param);
}

bool MapToolbar::Option::IsShowTime() const {
    if (!isCheckShowTime) return true;
    const DateTime now = GameUtils::UnixTimeToDateTime(GameUtils::GetTime());
    const std::pair time{now.Hour(), now.Minute()};
    // Pairs compare hours before minutes: from 9:30 to 11:05, 10:59 lies inside.
    return std::pair{showTimeHourBegin, showTimeMinuteBegin} <= time &&
           time <= std::pair{showTimeHourEnd, showTimeMinuteEnd};
}
