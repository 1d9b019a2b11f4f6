/*
 * Drives the update screen from the reports of `ResUpdateMgr`. `CheckUpdate` resets the widgets
 * and registers three callbacks: states become status lines or progress, errors become messages or
 * retries, and a pending download may need the player's consent. `mUpdateResult` carries the
 * outcome; the start-up code can poll `CheckUpdateOver` and then call `ChangeState` for the next
 * state. `m_ErrCount` survives a retry and returns to 0 when a check finishes, which limits the
 * automatic retries.
 */
#include "assets/update/ZebUpdater.h"

#include "assets/update/ResUpdateMgr.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/reflect/Enums.h"
#include "core/defines/ClientConfig.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "host/HostServices.h"
#include "widgets/controls/ProgressBar.h"
#include "widgets/text/WidgetLabel.h"

using ZebPack::enUpdateErrCode;
using ZebPack::enUpdateState;

namespace {

constexpr int32_t kCountdownSeconds = 5;
constexpr float kExpansionPollSeconds = 0.5f;
constexpr double kBytesPerMegabyte = 1 << 20;

// While this holds, the texts for the update list, the progress and the completion stay blank, and
// the slider is not shown.
bool IsInReview() { return EditionSettings::Forbidden; }

/// Null for a state that takes more than a line.
const char* StatusOf(enUpdateState state) {
    switch (state) {
        case enUpdateState::loadOrgVersion: return "讀取原始版本資訊";
        case enUpdateState::loadLocalVersion: return "載入緩存版本資訊";
        case enUpdateState::loadRemoteVersion: return "載入伺服器版本資訊";
        case enUpdateState::loadOrgResList: return "讀取原始資源列表";
        case enUpdateState::loadRemoteResList: return "載入伺服器更新列表";
        case enUpdateState::checkVersion: return "對比版本";
        case enUpdateState::checkUpdateList: return IsInReview() ? "" : "檢測更新列表";
        case enUpdateState::getPackageUrl: return "獲取更新地址";
        default: return nullptr;
    }
}

const char* Describe(Reachability network) {
    switch (network) {
        case Reachability::LocalNetwork: return "當前為WiFi或有線網路\n";
        case Reachability::CarrierData: return "當前為數據連接網路\n";
        case Reachability::None: return "未能連接網路\n";
    }
    return "";
}

}  // namespace

// Also the way back in for each retry, so it leaves `m_ErrCount` alone; a reset here would make
// the automatic retries endless.
void ZebUpdater::CheckUpdate() {
    mSliderLabel->SetText("");
    mSlider->SetValue(0);
    mTips->SetActive(false);
    CloseRetryBox();
    mtxtRetryCancel->SetText("取消並退出");
    Screen::SetKeepAwake(true);
    Owner()->SetActive(true);

    // With local resources there is nothing to fetch, so the result is final at once and no
    // callback is registered.
    const bool isLocal = EditionSettings::UseLocalResource;
    mUpdateResult = isLocal ? UpdateResult::Finished : UpdateResult::None;
    if (isLocal) return;
    ZebPack::ResUpdateMgr::Instance().CheckUpdate({this, &ZebUpdater::OnStateChanged}, {this, &ZebUpdater::OnError},
                                                  {this, &ZebUpdater::OnConfirmDownLoad});
}

// A failed expansion file check does not count as over, so a caller that waits for this keeps
// waiting.
bool ZebUpdater::CheckUpdateOver() const {
    return mUpdateResult == UpdateResult::hasNewVer || mUpdateResult == UpdateResult::Finished;
}

// Call it once `CheckUpdateOver` is true, because each result other than `hasNewVer` leads to
// "LoadCfgState", even `None`.
std::string ZebUpdater::ChangeState() {
    Owner()->SetActive(false);
    return mUpdateResult == UpdateResult::hasNewVer ? "LoadNtModulState" : "LoadCfgState";
}

void ZebUpdater::ShowStatus(std::string text) { txtLoadingStatus->SetText(std::move(text)); }

void ZebUpdater::ShowSlider(bool isShown) { mSlider->Owner()->SetActive(isShown); }

void ZebUpdater::ShowTips(std::string text, std::string buttonLabel, Callback<bool> onConfirm) {
    mContent->SetText(std::move(text));
    // The label is tested before it is moved away on the next line. That line has to search hidden
    // objects too, because the button may just have been switched off.
    mBtn->SetActive(!buttonLabel.empty());
    mBtn->GetComponentInChildren<WidgetLabel>(Hidden::Include)->SetText(std::move(buttonLabel));
    mOnConfirm = std::move(onConfirm);
    mTips->SetActive(true);
}

void ZebUpdater::OnStateChanged(enUpdateState state, const std::string& info) {
    if (const char* status = StatusOf(state)) return ShowStatus(status);
    switch (state) {
        case enUpdateState::downloadRes: return ShowProgress(info);
        case enUpdateState::finished: return OnFinished();
        case enUpdateState::getPackageUrlFinished: ShowStatus(""); return ShowPackageOffer();
        default: mSliderLabel->SetText(EnumName(state)); Log::Error("???{0}", EnumName(state));
    }
}

// For "a,b,30,120" the last cell is the total and the one before it the amount done: 30 / 120 sets
// the slider to 0.25 and shows 25%. A missing or unreadable number counts as 0, and a total of 0
// gives a share of 0 instead of a division by zero.
void ZebUpdater::ShowProgress(const std::string& info) {
    if (IsInReview()) return;
    // Counted from the end, since the name before the two numbers may hold commas.
    const List<std::string> cells = Text::Split(info, ',');
    const auto numberAt = [&](int32_t index) {
        return static_cast<double>(cells.HasIndex(index) ? TryParse<int64_t>(cells[index]).value_or(0) : 0);
    };
    const double total = numberAt(cells.Count() - 1);
    const double share = total == 0 ? 0 : numberAt(cells.Count() - 2) / total;
    ShowSlider(true);
    mSlider->SetValue(static_cast<float>(share));
    ShowStatus("");
    mSliderLabel->SetText(Format("更新進度：{0:N2}%", share * 100));
}

// The update is not over yet: `mUpdateResult` becomes `Finished` inside `CheckExpansionFile`,
// possibly much later.
void ZebUpdater::OnFinished() {
    ShowStatus(IsInReview() ? "" : "更新完成");
    m_ErrCount = 0;
    ShowSlider(false);
    StartRoutine(CheckExpansionFile());
    HostServices::analytics->Track("FnishUpdate");
}

void ZebUpdater::OnError(enUpdateErrCode err, const std::string& info) {
    ShowError(err, info);
    ShowSlider(false);
    HostServices::analytics->Track("UpdateFailed");
}

void ZebUpdater::ShowError(enUpdateErrCode err, const std::string& info) {
    switch (err) {
        // Goes without a message or a retry; `OnError` still hides the slider and tracks the
        // failure.
        case enUpdateErrCode::loadLocalVersionFailed: return;
        case enUpdateErrCode::loadOrgVersionFailed: ShowStatus("讀取原始版本資訊失敗"); return Log::Error(info);
        case enUpdateErrCode::loadRemoteVersionFailed:
            ShowStatus("讀取伺服器版本資訊失敗");
            // The countdown is about to overwrite the status line, so the message is copied into
            // the retry box, where it stays readable.
            mtxtRetryInfo->SetText(txtLoadingStatus->Text());
            RetryLater();
            return Log::Error(info);
        case enUpdateErrCode::loadOrgResListFailed: ShowStatus("讀取原始資源列表資訊失敗"); return Log::Error(info);
        case enUpdateErrCode::loadRemoteUpdateListFailed: ShowStatus("讀取伺服器更新列表失敗"); return RetryLater();
        case enUpdateErrCode::downLoadError:
            ShowStatus("載入失敗:" + info);
            mtxtRetryInfo->SetText("資源載入或校驗失敗");
            return RetryLater();
        case enUpdateErrCode::hasNewVer:
            // Ends the wait in `CheckUpdateOver`, so no retry is started; `NeedDownLoadNewPacket`
            // looks for this value later.
            mUpdateResult = UpdateResult::hasNewVer;
            return ShowStatus("需重新載入最新版本: " + info);
        case enUpdateErrCode::getPackageUrlFailed:
            ShowTips("獲取更新包失敗，請重試!", "重試", {this, &ZebUpdater::RetryPackageUrl});
            return ShowStatus("");
        default: Log::Error("???:{0}:{1}", EnumName(err), info);
    }
}

void ZebUpdater::RetryLater() {
    // With a maximum of 3, failures 1 and 2 start a countdown, and failure 3 waits for a click.
    const bool isAutomatic = ++m_ErrCount < m_maxErrCount;
    // Two reports in a row would otherwise leave two countdowns running, each starting its own
    // check.
    StopRoutine(mCountdown);
    mRetryMsgBox->SetActive(true);
    mtxtRetryNow->SetText(isAutomatic ? "立即重試" : "重 試");
    if (isAutomatic) mCountdown = StartRoutine(CountDown());
}

Routine ZebUpdater::CountDown() {
    for (int32_t left = kCountdownSeconds; left > 0; --left) {
        ShowStatus(Format("{0} 秒後自動重新載入", left));
        co_await Seconds(1);
    }
    OnClickRetryNow();
}

// Stops the countdown along with hiding the box, or a check would start by itself after the player
// chose to leave.
void ZebUpdater::CloseRetryBox() {
    mRetryMsgBox->SetActive(false);
    StopRoutine(mCountdown);
}

void ZebUpdater::OnClickRetryNow() { CheckUpdate(); }

void ZebUpdater::OnClickCancelRetry() {
    CloseRetryBox();
    Log::Error("exit to do??");
    Application::Quit();
}

void ZebUpdater::OnConfirmDownLoad(int64_t bytesSize, const Callback<bool>& callback) {
    // After a failure the download goes ahead without another question or another "StartUpdate"
    // event.
    if (m_ErrCount > 0) return callback(true);
    const Reachability network = HostServices::device->Network();
    const double megabytes = static_cast<double>(bytesSize) / kBytesPerMegabyte;
    mContent->SetText(Format("{0}有[b]{1:F}MB[/b]資源更新\n", Describe(network), megabytes));
    // Stored before the branch, because `OnClickOk` takes the callback from here even when no box
    // was shown.
    mOnConfirm = callback;
    // The limit is 10485760 bytes. On carrier data 12582912 bytes, shown as 12 MB, bring up the
    // box, while 5242880 bytes start at once. Without a network the box appears whatever the size.
    if (network == Reachability::LocalNetwork ||
        (network == Reachability::CarrierData && bytesSize <= MaxBytesIgnoreTips))
        OnClickOk();
    else
        mTips->SetActive(true);
    HostServices::analytics->Track("StartUpdate");
}

void ZebUpdater::OnClickOk() {
    mTips->SetActive(false);
    if (!mOnConfirm) return;
    if (!IsInReview()) ShowSlider(true);
    // Cleared before the call, since the callback may store a new one: `OpenPackage` does so
    // through `ShowTips`, and clearing afterwards would wipe it out. It also makes a second click
    // do nothing.
    std::exchange(mOnConfirm, nullptr)(true);
}

Routine ZebUpdater::CheckExpansionFile() {
    if (!mUseObb) {
        mUpdateResult = UpdateResult::Finished;
        co_return;
    }
    // A reference of its own keeps the store alive while the routine is suspended.
    const Ref<ExpansionFiles> store = HostServices::expansionFiles;
    const bool isSupported = store && store->IsSupported();
    const std::optional<std::string> folder = isSupported ? store->Folder() : std::nullopt;
    if (isSupported)
        Log::Info("expPath:{0}", folder.value_or(""));
    else
        Log::Error("The expansion file downloader works only on Android devices");
    if (!folder) {
        // Separates a device whose store gives no folder from one where expansion files are not
        // supported at all.
        mUpdateResult = isSupported ? UpdateResult::UpdateObbFailedNotAvailable : UpdateResult::UpdateObbFailed;
        ShowStatus("無法取得擴充檔案");
        co_return;
    }

    const std::optional<std::string> mainFile = store->MainFile(*folder);
    Log::Info("mainpath:{0}", mainFile.value_or(""));
    // Requested once; the loop below then looks every half second, and `Finished` waits until the
    // file is there.
    if (!mainFile) store->Fetch();
    while (!store->MainFile(*folder)) co_await Seconds(kExpansionPollSeconds);
    mUpdateResult = UpdateResult::Finished;
}
