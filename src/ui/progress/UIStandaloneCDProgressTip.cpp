/*
 * Starts the bar by storing its callback, then its length and title, and enabling it last.
 */
#include "ui/progress/UIStandaloneCDProgressTip.h"

void UIStandaloneCDProgressTip::Show(const std::string& progressTitle, float time) {
    Prepare(progressTitle, time);
    SetRunning(true);
}

void UIStandaloneCDProgressTip::Show(const std::string& progressTitle, float time,
                                     const Callback<>& progressOverEvent) {
    OnProgressOver = progressOverEvent;
    Show(progressTitle, time);
}
