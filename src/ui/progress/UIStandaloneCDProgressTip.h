#pragma once

#include "ui/progress/TimedBar.h"

/// A timed bar for any window, which scripts drive.
class UIStandaloneCDProgressTip final : public TimedBar {
public:
    void Show(const std::string& progressTitle, float time);
    void Show(const std::string& progressTitle, float time, const Callback<>& progressOverEvent);
    void ShowProgress(bool show) { SetRunning(show); }

private:
    void OnFixedStep() override { Advance(); }
};
