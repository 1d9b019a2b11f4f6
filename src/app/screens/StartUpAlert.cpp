/*
 * Tracks what start-up waits for by name and shows a box when a wait lasts too long or a load
 * fails. Callers renew a wait each frame, and the late frame drops those not renewed.
 */
#include "app/screens/StartUpAlert.h"

#include "base/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/Time.h"
#include "widgets/text/WidgetLabel.h"

namespace {

constexpr std::string_view kFailureText = "遊戲資源載入失敗，請重新啟動或重新安裝。\n{0}";

}  // namespace

void StartUpAlert::Await(std::string_view what) {
    // TryAdd keeps the first start time, so later calls do not restart the patience.
    mWaits.TryAdd(what, {.since = Time::UnscaledNow()});
    Waiting& wait = mWaits[what];
    wait.lastFrame = Time::FrameCount();
    if (mShown.empty() && Time::UnscaledNow() - wait.since > kPatienceSeconds) Show(what);
}

void StartUpAlert::Fail(std::string_view what) {
    // A failure replaces an overlong wait that is already shown.
    if (!std::exchange(mHasFailed, true)) Show(what);
}

void StartUpAlert::Quit() { Application::Quit(); }

void StartUpAlert::OnLateFrame() {
    for (const auto& [what, wait] : mWaits) {
        // A wait renewed in this frame is still going on.
        if (wait.lastFrame == Time::FrameCount()) continue;
        if (what == mShown && !mHasFailed) {
            mShown.clear();
            box->SetActive(false);
        }
        mWaits.Remove(what);
    }
}

void StartUpAlert::Show(std::string_view what) {
    Log::Error("Start-up cannot load {0}", what);
    mShown = what;
    message->SetText(Format(kFailureText, what));
    box->SetActive(true);
}
