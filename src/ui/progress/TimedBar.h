#pragma once

#include "engine/scene/Component.h"

class ProgressBar;
class WidgetLabel;

/// A titled bar that fills over a known time. The component is enabled, and the bar's object shown, while it runs.
class TimedBar : public Component {
public:
    Ref<ProgressBar> mProgressBar;
    Ref<WidgetLabel> mProgressTitle;
    /// Called once when the bar runs out, and forgotten when it is stopped before that.
    Callback<> OnProgressOver;

    void ProgressOver();
    /// Has the bar be full `rRemainTime` seconds after the moment that lies its whole length in the past.
    void SetTime(float rRemainTime);

protected:
    void OnCreate() override;
    void Prepare(const std::string& title, float seconds);
    void SetRunning(bool running);
    /// Shows how much of the time has passed, or ends the bar.
    void Advance();
    virtual void Stop() { SetRunning(false); }

private:
    /// The moment at which the bar is full.
    float m_FillTime = 0;
    float m_TotalTime = 0;
};
