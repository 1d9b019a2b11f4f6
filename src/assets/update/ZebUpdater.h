#pragma once

#include <string>

#include "assets/update/UpdateReports.h"
#include "engine/scene/Component.h"

class ProgressBar;
class WidgetLabel;

/// Where the newest application package is to be had, as "downloadurlinfo.txt" tells for one distribution channel.
struct PackageOffer {
    static PackageOffer Parse(std::string_view text, std::string_view channelCode);

    std::string mPackageUrl;
    std::string mDownloadDesInfo;
    /// For a channel that has no address of its own.
    std::string mNullUrl;
};

/// The screen of the resource update, on the root of the built-in template `kTemplate`. It shows how the update goes,
/// asks before a large download over mobile data, and retries after failures.
class ZebUpdater final : public Component {
public:
    enum class UpdateResult : int32_t {
        None,
        UpdateSelfResFailed,
        UpdateObbFailed,
        UpdateObbFailedNotAvailable,
        hasNewVer,
        Finished,
        Count
    };

    static constexpr const char* kTemplate = "Updater/Updater";
    /// From this failure on, only the player retries.
    static constexpr int32_t m_maxErrCount = 3;
    /// The largest download that starts over mobile data without a question.
    static constexpr int64_t MaxBytesIgnoreTips = 10 << 20;

    Ref<SceneObject> mRetryMsgBox;
    Ref<WidgetLabel> mtxtRetryNow, mtxtRetryCancel, mtxtRetryInfo;
    Ref<SceneObject> mTips;
    Ref<WidgetLabel> mContent;
    Ref<SceneObject> mBtn;
    Ref<WidgetLabel> mSliderLabel;
    Ref<ProgressBar> mSlider;
    Ref<WidgetLabel> txtLoadingStatus;
    /// Waits for the app store's expansion file as well.
    bool mUseObb = true;

    /// Shows the screen and starts the check.
    void CheckUpdate();
    bool CheckUpdateOver() const;
    /// Hides the screen, and names the start-up state that comes next.
    std::string ChangeState();
    /// True when a newer application is required, which the screen then offers. Otherwise the screen is destroyed.
    bool NeedDownLoadNewPacket();
    UpdateResult Result() const { return mUpdateResult; }

    void OnClickOk();
    void OnClickRetryNow();
    void OnClickCancelRetry();
    void DoRetry() { RetryLater(); }

    void OnStateChanged(ZebPack::enUpdateState state, const std::string& info);
    void OnError(ZebPack::enUpdateErrCode err, const std::string& info);
    void OnConfirmDownLoad(int64_t bytesSize, const Callback<bool>& callback);

private:
    void ShowStatus(std::string text);
    void ShowSlider(bool isShown);
    void ShowProgress(const std::string& info);
    /// An empty label hides the button.
    void ShowTips(std::string text, std::string buttonLabel, Callback<bool> onConfirm);
    void ShowError(ZebPack::enUpdateErrCode err, const std::string& info);

    void RetryLater();
    Routine CountDown();
    void CloseRetryBox();
    void OnFinished();
    Routine CheckExpansionFile();

    Routine RequestPackageUrl(bool usesBackup);
    void RetryPackageUrl(bool);
    void ShowPackageOffer();
    void OpenPackage(bool);

    UpdateResult mUpdateResult = UpdateResult::None;
    int32_t m_ErrCount = 0;  // failures since the last finished check
    Callback<bool> mOnConfirm;
    Ref<RunningRoutine> mCountdown;
    PackageOffer mOffer;
};
