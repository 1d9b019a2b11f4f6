/*
 * Turns the clock into a fill level from two stored numbers, the whole length and the moment of
 * being full. `Prepare` must set them before `SetRunning` enables the component, and a subclass
 * then calls `Advance` repeatedly until it ends the bar.
 */
#include "ui/progress/TimedBar.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "widgets/controls/ProgressBar.h"
#include "widgets/text/WidgetLabel.h"

// A bar may have been started while its window was still hidden.
void TimedBar::OnCreate() { SetEnabled(m_TotalTime > 0); }

void TimedBar::Prepare(const std::string& title, float seconds) {
    m_TotalTime = seconds;
    m_FillTime = Time::Now() + seconds;
    mProgressTitle->SetText(title);
}

void TimedBar::SetRunning(bool running) {
    SetEnabled(running);
    if (!running) {
        OnProgressOver = nullptr;
        mProgressBar->SetValue(0);
    }
    mProgressBar->Owner()->SetActive(running);
}

void TimedBar::Advance() {
    const float left = m_FillTime - Time::Now();
    // The length is tested before it divides. With 4 of 10 seconds left the bar stands at 0.6.
    if (m_TotalTime > 0 && left >= 0)
        mProgressBar->SetValue(1 - left / m_TotalTime);
    else
        ProgressOver();
}

void TimedBar::ProgressOver() {
    // Copied first, since `SetRunning(false)` clears the member. Running it after `Stop` lets the
    // callback start the bar again.
    const Callback<> action = OnProgressOver;
    Stop();
    action();
}

void TimedBar::SetTime(float rRemainTime) { m_FillTime = Time::Now() - m_TotalTime + rRemainTime; }
