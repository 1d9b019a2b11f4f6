/*
 * Offers a new application package when the update ended with `hasNewVer`. `NeedDownLoadNewPacket`
 * loads the version data first, then `RequestPackageUrl` fetches "downloadurlinfo.txt" and picks
 * the entry of this channel into `mOffer`. `ShowPackageOffer` turns `mOffer` into a text and a
 * button, and the button leads to `OpenPackage` through the confirm callback in `ZebUpdater.cpp`.
 */
#include "assets/CacheTicks.h"
#include "assets/VersionMgr.h"
#include "assets/update/ZebUpdater.h"
#include "base/Log.h"
#include "engine/platform/Application.h"
#include "engine/web/WebRequest.h"
#include "host/HostServices.h"
#include "net/DovNetAgent.h"

using ZebPack::enUpdateErrCode;
using ZebPack::enUpdateState;

// Each line holds a code, an address and a description, parted by tabs. The row of the channel
// ends the search, so a "lan" row counts when it stands before it or when the channel has no row.
PackageOffer PackageOffer::Parse(std::string_view text, std::string_view channelCode) {
    PackageOffer offer;
    std::string fallbackDescription;
    for (const std::string& line : Text::Split(text, '\n')) {
        const List<std::string> cells = Text::Split(line, '\t');
        const auto take = [&cells](std::string& url, std::string& description) {
            if (cells.HasIndex(1)) url = cells[1];
            if (cells.HasIndex(2)) description = cells[2];
        };
        // An empty channel code must not match a blank line, whose first cell is empty too.
        if (!cells[0].empty() && cells[0] == channelCode) {
            take(offer.mPackageUrl, offer.mDownloadDesInfo);
            break;
        }
        if (cells[0] == "lan") take(offer.mNullUrl, fallbackDescription);
    }
    // The general description steps in when the channel brought neither an address nor a text of
    // its own.
    if (offer.mPackageUrl.empty() && offer.mDownloadDesInfo.empty()) offer.mDownloadDesInfo = fallbackDescription;
    return offer;
}

bool ZebUpdater::NeedDownLoadNewPacket() {
    if (mUpdateResult != UpdateResult::hasNewVer) {
        DestroyLater(Owner());
        return false;
    }
    // `ChangeState` has hidden the screen by the time this is called after it.
    Owner()->SetActive(true);
    OnStateChanged(enUpdateState::getPackageUrl, "");
    // Holds a reference to the screen until the version data has been dealt with. It serves as
    // both callbacks, so the address is requested whichever of them is called.
    const Callback<> request = [self = Ref(this)] { self->StartRoutine(self->RequestPackageUrl(false)); };
    ZebPack::VersionMgr::Instance().LoadVersion("", Application::ContentPath(), request, request);
    return true;
}

Routine ZebUpdater::RequestPackageUrl(bool usesBackup) {
    const std::string folder = ZebPack::VersionMgr::Instance().GeResUrl("", usesBackup);
    const Ref<WebRequest> request =
        WebRequest::Get(Format("{0}{1}?rand={2}", folder, "downloadurlinfo.txt", CacheTicks()))->Send();
    co_await request->End();
    if (!request->Succeeded()) {
        OnError(enUpdateErrCode::getPackageUrlFailed, "");
        co_return;
    }
    const std::string channelCode = DovNetAgent::Instance()->SdkChannelCode;
    Log::Error("channelCode : {0}", channelCode);
    // `mOffer` has to be filled before the state is reported, because that report shows the offer
    // right away.
    mOffer = PackageOffer::Parse(request->Text(), channelCode);
    OnStateChanged(enUpdateState::getPackageUrlFinished, "");
}

// The first request uses the main address, and each retry from the box uses the backup.
// `OnClickOk` has just shown the slider, which has no progress to show here, so it is hidden
// again.
void ZebUpdater::RetryPackageUrl(bool) {
    StartRoutine(RequestPackageUrl(true));
    ShowSlider(false);
}

void ZebUpdater::ShowPackageOffer() {
    const bool hasPackage = !mOffer.mPackageUrl.empty();
    std::string text = Text::Replace(mOffer.mDownloadDesInfo, "{0}", "\n");
    if (text.empty()) text = hasPackage ? "新版本來了，點擊更新。" : "沒有找到對應的更新地址，請聯繫客服";
    // The button downloads the package if there is one, else leads to the general address, and is
    // hidden when both are missing.
    ShowTips(text, hasPackage ? "載入" : mOffer.mNullUrl.empty() ? "" : "前往", {this, &ZebUpdater::OpenPackage});
}

void ZebUpdater::OpenPackage(bool) {
    const bool hasPackage = !mOffer.mPackageUrl.empty();
    const bool isOpen =
        HostServices::device->OpenUrl(std::string(Text::Trim(hasPackage ? mOffer.mPackageUrl : mOffer.mNullUrl)));
    ShowSlider(false);
    if (hasPackage && isOpen)
        ShowTips("載入完成後\n請重新安裝客戶端", "", nullptr);
    else
        ShowPackageOffer();
}
