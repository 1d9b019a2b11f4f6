/*
 * Keeps one table of bundles and serves it from two sources: packs that the app store delivers,
 * and single files from the resource server. The packed table is read at start and the server's is
 * merged into it; lookups then try the pack first and the downloaded copy second. Pack fetches run
 * one at a time for a player level, with `mDownloadingList` as both work list and busy flag. File
 * downloads run in up to two routines that share `mDownloadList`, while `mDownLoadDic` holds the
 * callbacks until a bundle is in place.
 */
#include "app/download/GooglePlayAssetPackDownload.h"

#include <nlohmann/json.hpp>

#include "app/download/RemoteTable.h"
#include "assets/update/AssetBundleRecompressMgr.h"
#include "assets/update/ResUpdateMgr.h"
#include "assets/update/VersionFiles.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/reflect/Enums.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "core/Utils.h"
#include "core/defines/ClientConfig.h"
#include "engine/scene/Time.h"
#include "engine/web/WebRequest.h"
#include "host/HostServices.h"
#include "ui/UIManager.h"
#include "world/WorldEvents.h"
#include "world/player/Player.h"

using ZebPack::AssetBundleRecompressMgr;
using ZebPack::ResUpdateMgr;
using AabFileInfo = GooglePlayAssetPackDownload::AabFileInfo;
using AssetPackInfo = GooglePlayAssetPackDownload::AssetPackInfo;

namespace {

constexpr float kRestSeconds = 10;

AssetPacks& Store() { return *HostServices::assetPacks; }

void Announce(const Symbol& event) {
    Guarded(event.Text(), [&] { Messenger<>::Broadcast(event); });
}

// Removes the head line as it parses it, so the callers' loops see rows only.
nlohmann::json TakeHead(List<std::string>& lines) { return ParseJsonObject(lines.IsEmpty() ? "" : lines.TakeAt(0)); }

/// Empty when the bundle is at its download path.
std::string StoreDownload(const AabFileInfo& row, const WebRequest& request) {
    if (!request.Succeeded()) return Format("url:{0} error:{1}", request.Url(), request.Error());
    const std::string md5 = Utils::HashToMD5Hex(request.Content());
    // Compared before writing, so content with the wrong hash never reaches the download path.
    if (md5 != row.Md5) return Format("ab:{0} md5 {1}!={2}", row.AbName, row.Md5, md5);
    return Utils::WriteFile(row.ResDownloadPath(), request.Content()) ? "" : "Cannot write " + row.ResDownloadPath();
}

}  // namespace

std::string AabFileInfo::Url() const {
    return Format("{0}{1}/{2}/{3}", ResUpdateMgr::Instance().RemoteUrl(), AabPath, Version, AbName);
}

void GooglePlayAssetPackDownload::OnCreate() {
    StartUpComponent::OnCreate();
    mSubscriptions.Add(MessengerKeyDefine::Key_PlayerLevelUp, {this, &GooglePlayAssetPackDownload::OnPlayerLevelUp});
}

void GooglePlayAssetPackDownload::OnDispose() { mSubscriptions.RemoveAll(); }

void GooglePlayAssetPackDownload::OnStart() {
    if (EditionSettings::UseGoogleAab) StartRoutine(LoadTables());
}

// The packed table has to come first: `ReadLocalTable` clears the rows, while `ReadRemoteTable`
// updates them in place. When the packed one cannot be fetched, the server's is still asked for.
Routine GooglePlayAssetPackDownload::LoadTables() {
    const Ref<WebRequest> request = WebRequest::Get(Utils::GetStreamingUrl(AabFileName))->Send();
    co_await request->End();
    if (request->Succeeded()) {
        ReadLocalTable(request->Text());
        Log::Info("load aabinfo.txt succ");
    } else {
        Log::Error(request->Error());
        Log::Error("load aabinfo.txt failed");
    }
    AssetBundleRecompressMgr::Instance().SetCompleteFunc({this, &GooglePlayAssetPackDownload::OnAssetBundleRecompress});
    co_await FetchRemoteTable(Format("{0}{1}/{2}", ResUpdateMgr::Instance().RemoteUrl(), AabPath, AabFileName),
                              {this, &GooglePlayAssetPackDownload::ReadRemoteTable},
                              "aab remote data is error,url:{0}");
}

// The first line is a JSON object with the packs, the rest are tab-separated rows. A row names its
// pack by position, so with two packs listed, a row ending in 1 belongs to the second. That is why
// a malformed pack throws while a malformed row is skipped: leaving out a pack would shift the
// index of those after it.
void GooglePlayAssetPackDownload::ReadLocalTable(std::string_view text) {
    List<std::string> lines = ListLines(text);
    const nlohmann::json head = TakeHead(lines);
    const nlohmann::json& packs = MemberOf(head, "AssetPacks");
    if (!packs.is_array()) throw FormatError("\"AssetPacks\" is not a list");
    mAssetPackInfos.Clear();
    for (const nlohmann::json& cells : packs) {
        if (!cells.is_array() || cells.size() < 3) throw FormatError("A pack needs a name, a level and a mode");
        const Ref<AssetPackInfo> pack = mAssetPackInfos.Add(New<AssetPackInfo>());
        pack->AssetPackName = StringOf(cells[0]);
        pack->Level = IntegerOf(cells[1]);
        pack->Mode = IntegerOf(cells[2]);
    }

    mAabFileDic.Clear();
    for (const std::string& line : lines) {
        const List<std::string> cells = Text::Split(line, '\t');
        if (cells.Count() < 2 || !AabFileInfo::AcceptsName(cells[0])) continue;
        const Ref<AabFileInfo> row = mAabFileDic.Set(cells[0], New<AabFileInfo>());
        row->AbName = cells[0];
        row->Version = AabFileInfo::defaultVersion;
        row->AssetPackIndex = Parse<int32_t>(cells[1]);
    }
}

// `IsReady` is set as the last step, so a wrong title or a row that throws leaves it false. Rows
// merged before such a throw stay merged.
bool GooglePlayAssetPackDownload::ReadRemoteTable(const std::string& text) {
    IsReady = false;
    List<std::string> lines = ListLines(text);
    Guarded(AabFileName, [&] {
        if (StringOf(MemberOf(TakeHead(lines), "Title")) != kResourceListTitle) return;
        for (const std::string& line : lines) {
            const List<std::string> cells = Text::Split(line, '\t');
            if (cells.Count() < 4 || !AabFileInfo::AcceptsName(cells[0])) continue;
            // The server's pack index must be a number, but only the packed table says what the packs hold.
            Parse<int32_t>(cells[1]);
            // A known row keeps its object, and with it its pack index and any location already
            // found. A new one keeps the index -1 and so belongs to no pack.
            Ref<AabFileInfo>& row = mAabFileDic.GetOrAdd(cells[0]);
            if (!row) row = New<AabFileInfo>();
            row->AbName = cells[0];
            row->Md5 = cells[2];
            row->Version = AabFileInfo::ParseVersion(cells[3]);
        }
        IsReady = true;
    });
    return IsReady;
}

Ref<AssetPackInfo> GooglePlayAssetPackDownload::GetAssetPackInfo(const AabFileInfo& aabFile) const {
    return mAssetPackInfos.HasIndex(aabFile.AssetPackIndex) ? mAssetPackInfos[aabFile.AssetPackIndex] : nullptr;
}

// A copy inside a pack wins over a downloaded one, and the latter counts only once
// `CheckVerification` accepts it. True with an empty path means that the bundle is listed but must
// still be fetched.
bool GooglePlayAssetPackDownload::TryGetValue(std::string_view abName, std::string& path, uint64_t& offset) {
    path.clear();
    offset = 0;
    const Ref<AabFileInfo> row = GetAabFile(abName);
    if (!row) return false;
    // A found location is kept in the row; until then each call looks again, since the pack may
    // have arrived in between.
    if (row->LocalPath.empty()) LocateInPack(*row);
    if (!row->LocalPath.empty()) {
        path = row->LocalPath;
        offset = row->localOffset;
    } else if (row->CheckVerification()) {
        path = row->ResPath();
    }
    return true;
}

void GooglePlayAssetPackDownload::LocateInPack(AabFileInfo& row) {
    const Ref<AssetPackInfo> pack = GetAssetPackInfo(row);
    if (!pack) return;
    // Asks for the pack only if it is on the device already, so that looking up a bundle does not
    // begin a fetch.
    if (!pack->Request && Store().IsOnDevice(pack->AssetPackName))
        pack->Request = Store().Retrieve(pack->AssetPackName);
    if (!pack->Request) return;
    const std::optional<AssetPackLocation> location = pack->Request->Locate(row.AbName);
    if (!location) return Log::Error("why {0} is not in pack:{1}", row.AbName, pack->AssetPackName);
    if (location->offset != 0)
        Log::Info("why {0} path:{1} offset:{2} not zero", row.AbName, location->path, location->offset);
    row.LocalPath = location->path;
    row.localOffset = location->offset;
}

void GooglePlayAssetPackDownload::OnPlayerLevelUp() { CheckAssetPackDownload(Player::me()->GetLevel()); }

void GooglePlayAssetPackDownload::CheckAssetPackDownload(int32_t level) {
    // A level-up during a fetch is dropped here; `DownloadAssetPackCo` makes up for it at its end.
    if (mDownloadingList.IsEmpty()) StartRoutine(DownloadAssetPackCo(level));
}

bool GooglePlayAssetPackDownload::HasAssetPackNotDownload(int32_t level) const {
    return mAssetPackInfos.Any([level](const Ref<AssetPackInfo>& pack) {
        return pack->Level <= level && !pack->Request && !Store().IsOnDevice(pack->AssetPackName);
    });
}

// Packs already on the device are just opened; the others are queued and fetched in turn. A pack
// that fails keeps a null `Request`, so the next run tries it again.
Routine GooglePlayAssetPackDownload::DownloadAssetPackCo(int32_t level) {
    for (const Ref<AssetPackInfo>& pack : mAssetPackInfos) {
        if (pack->Level > level || pack->Request) continue;
        if (Store().IsOnDevice(pack->AssetPackName))
            pack->Request = Store().Retrieve(pack->AssetPackName);
        else
            mDownloadingList.Add(pack);
    }
    if (mDownloadingList.IsEmpty()) co_return;

    StartRoutine(RequestDownloadSize(mDownloadingList));
    Announce(MessengerKeyDefine::Key_AssetPackDownloadStart);
    // The emptiness check in `CheckAssetPackDownload` keeps a second run from changing this list
    // while the loop is suspended.
    for (const Ref<AssetPackInfo>& pack : mDownloadingList) co_await RetrievePack(pack);
    mDownloadingAssetPack = nullptr;
    // Emptied before the event goes out, so a listener that asks for another fetch is not turned
    // away.
    mDownloadingList.Clear();
    Announce(MessengerKeyDefine::Key_AssetPackDownloadEnd);
    // If the fetch began at level 10 and the player is now 12, the calls made meanwhile did
    // nothing, so the packs up to 12 are checked now.
    if (Player::me()->GetLevel() > level) OnPlayerLevelUp();
}

Routine GooglePlayAssetPackDownload::RetrievePack(Ref<AssetPackInfo> pack) {
    const Ref<AssetPackRequest> request = Store().Retrieve(pack->AssetPackName);
    mDownloadingAssetPack = pack;
    DownloadingRequest = request;
    while (!request->IsDone()) {
        // Asks once each time this state is entered. After a refusal or an error the inner loop
        // waits for the state to change, instead of asking again every frame.
        if (request->Status() == AssetPackStatus::WaitingForWifi) {
            const Ref<StoreQuery<bool>> question = Store().ConfirmMobileData();
            co_await question->End();
            if (question->Error() != AssetPackError::None || !question->Result())
                Announce(MessengerKeyDefine::Key_AssetPackDownloadStatusChange);
            while (request->Status() == AssetPackStatus::WaitingForWifi) co_await NextFrame();
        }
        co_await NextFrame();
    }
    // Cleared before `pack->Request` is set, with no suspension in between, so `CurDownloadSize`
    // never counts this pack twice.
    DownloadingRequest = nullptr;
    if (request->Error() == AssetPackError::None) {
        pack->Request = request;
        co_return;
    }
    const std::string text = Format("Couldn't load asset pack: {0}", EnumName(request->Error()));
    Log::Error(text);
    UIManager::PushScreenTip(text);
}

// Takes its list by value, because `mDownloadingList` can be emptied while a query is pending. A
// failed query leaves the size at 0, so a later run asks again.
Routine GooglePlayAssetPackDownload::RequestDownloadSize(List<Ref<AssetPackInfo>> packs) {
    for (const Ref<AssetPackInfo>& pack : packs) {
        if (pack->Size != 0) continue;
        const Ref<StoreQuery<int64_t>> question = Store().DownloadSize(pack->AssetPackName);
        co_await question->End();
        if (question->Error() == AssetPackError::None) {
            pack->Size = question->Result();
            Announce(MessengerKeyDefine::Key_AssetPackSizeReady);
        } else {
            Log::Error("Get {0} size error:{1}", pack->AssetPackName, EnumName(question->Error()));
            UIManager::PushScreenTip(Format("Get asset pack size error:{0}", EnumName(question->Error())));
        }
    }
}

float GooglePlayAssetPackDownload::DownloadTotalSize() const {
    // Summed as integers and converted once, since a float holds whole numbers exactly only up to
    // 16,777,216.
    int64_t total = 0;
    for (const Ref<AssetPackInfo>& pack : mDownloadingList) total += pack->Size;
    return static_cast<float>(total);
}

// Finished packs count in full and the current one by its progress: 100 bytes done plus 40 bytes
// at 0.5 gives 120. A failed pack adds nothing.
float GooglePlayAssetPackDownload::CurDownloadSize() const {
    int64_t received = 0;
    for (const Ref<AssetPackInfo>& pack : mDownloadingList)
        if (pack->Request) received += pack->Size;
    if (DownloadingRequest)
        received += ToInt<int64_t>(DownloadingRequest->Progress() * static_cast<float>(mDownloadingAssetPack->Size));
    return static_cast<float>(received);
}

void GooglePlayAssetPackDownload::DownloadFile(std::string_view abName, Callback<> callback) {
    const Ref<AabFileInfo> row = GetAabFile(abName);
    if (!row) return;
    if (Callback<>* waiting = mDownLoadDic.Find(abName)) {
        // The index is -1 when a routine has already taken the row, and 0 when it is next anyway;
        // neither needs a move.
        const int32_t index = mDownloadList.FindIndex([&](const DownloadInfo& other) { return other.Package == row; });
        if (index > 0) mDownloadList.Insert(0, mDownloadList.TakeAt(index));
        if (!*waiting) *waiting = std::move(callback);
        return;
    }
    mDownLoadDic.Add(abName, std::move(callback));
    mDownloadList.Insert(0, {row});
    // With two routines running, the row waits in the list until one of them takes it.
    if (mFileDownloadCount < _maxDownloadSameTime) StartRoutine(FileDownloadCo());
}

Routine GooglePlayAssetPackDownload::FileDownloadCo() {
    ++mFileDownloadCount;
    while (!mDownloadList.IsEmpty()) {
        const float failedAt = mDownloadList.First().LastDownloadFialedTime;
        // Only the head is examined. A row that failed at 100 s rests through 110 s, but a new
        // request inserted in front of it is seen on the next frame.
        if (failedAt != 0 && Time::Real() - failedAt <= kRestSeconds) {
            co_await NextFrame();
            continue;
        }
        // Taken off the list before the first suspension, so the other routine cannot fetch the
        // same row.
        const Ref<AabFileInfo> row = mDownloadList.TakeAt(0).Package;
        if (!row->IsDownLoaded()) {
            const Ref<WebRequest> request = WebRequest::Get(Format("{0}?t={1}", row->Url(), Time::Now()));
            Log::Info("start download:{0}", request->Url());
            request->SetTimeOut(_timeoutSec);
            co_await request->Send()->End();
            if (const std::string error = StoreDownload(*row, *request); !error.empty()) {
                // Goes to the back with its failure time. Its entry in `mDownLoadDic` stays, so
                // the callback survives any number of attempts.
                mDownloadList.Add({row, Time::Real()});
                Log::Error(error);
                continue;
            }
        }
        OnFileDownLoad(row);
    }
    --mFileDownloadCount;
}

// Both branches are meant to end in `OnAssetBundleRecompress`, the one place where a waiting entry
// is removed.
void GooglePlayAssetPackDownload::OnFileDownLoad(const Ref<AabFileInfo>& row) {
    if (ResUpdateMgr::Instance().NeedRecompressAssetBundle())
        AssetBundleRecompressMgr::Instance().RecompressAsync(row);
    else
        OnAssetBundleRecompress(row, true);
}

void GooglePlayAssetPackDownload::OnAssetBundleRecompress(const Ref<ZebPack::ResInfo>& resInfo, bool succ) {
    const Ref<AabFileInfo> row = resInfo.As<AabFileInfo>();
    // Ignores results of another type and bundles that nobody is waiting for.
    if (!row || !mDownLoadDic.ContainsKey(row->AbName)) return;
    row->VerificationComplete();
    if (!succ) row->UseDownloadPathAsResPath();
    // Copied and removed before it runs, so the callback may request the same bundle again and be
    // accepted as new.
    const Callback<> callback = mDownLoadDic[row->AbName];
    mDownLoadDic.Remove(row->AbName);
    Guarded(row->AbName, callback);
}
