/*
 * Keeps the table of sub-packages and takes each bundle from request to completion. A request
 * enters mDownLoadDic and goes to mTransfers, unless its file is already there; OnFixedStep
 * collects the arrivals, and DownloadOver completes them at once or after recompression. Both ways
 * end in OnAssetBundleRecompress, which marks the row, drops the entry and runs the callback.
 * Containers bring further bundles, whose names pass through mUnPackQueue and, where still needed,
 * back into DownloadFile. Levels drive the background fetching, so much here relies on the order
 * of mPackageList.
 */
#include "app/download/SubPackageDownloadProxy.h"

#include "app/download/RemoteTable.h"
#include "app/download/SubPackageTransfers.h"
#include "assets/GlobalPath.h"
#include "assets/update/AssetBundleRecompressMgr.h"
#include "assets/update/ResUpdateMgr.h"
#include "assets/update/VersionFiles.h"
#include "base/Files.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "core/MessengerKeyDefine.h"
#include "core/Utils.h"
#include "core/defines/ClientConfig.h"
#include "engine/platform/Application.h"
#include "host/HostServices.h"
#include "world/WorldEvents.h"
#include "world/player/Player.h"

using ZebPack::AssetBundleRecompressMgr;
using ZebPack::ResUpdateMgr;
using SubPackage = SubPackageDownloadProxy::SubPackage;

namespace {

// Sizes of rows found in place add up to this, 10 MiB, before the scan lets a frame pass.
constexpr int64_t kVerifiedBytesPerFrame = 10 << 20;
constexpr int32_t kUnpackedPerStep = 5;

std::string RecordPath() { return ZebPack::GlobalPath::GetPatchSavePath(ResUpdateMgr::ResDownloadPath, "record.txt"); }

// Orders by level, then by length of name, then by name without regard to case. At one level "a2"
// thus precedes "a10", which plain text order would reverse.
bool GoesBefore(const Ref<SubPackage>& left, const Ref<SubPackage>& right) {
    const auto order = [](const SubPackage& row) {
        return std::tuple(row.NeedLvl, row.AbName.size(), Text::ToLower(row.AbName));
    };
    return order(*left) < order(*right);
}

}  // namespace

Ref<SubPackage> SubPackage::Parse(std::string_view line) {
    List<std::string> cells = Text::Split(line, '\t');
    if (cells.Count() < 5 || !AcceptsName(cells[0])) return nullptr;
    // Five cells are required; the version and the container's name may be absent, and resizing
    // makes their cells readable.
    cells.Resize(7);
    const Ref<SubPackage> row = New<SubPackage>();
    row->AbName = cells[0];
    row->Md5 = cells[1];
    row->Size = TryParse<int32_t>(cells[2]).value_or(0);
    row->NeedLvl = TryParse<int32_t>(cells[3]).value_or(0);
    row->Group = TryParse<int32_t>(cells[4]).value_or(0);
    row->Version = ParseVersion(cells[5]);
    row->GroupPackage = cells[6];
    return row;
}

std::string SubPackage::Url() const {
    return Format("{0}subpackage/{1}/{2}", ResUpdateMgr::Instance().RemoteUrl(), Version, AbName);
}

// A container counts by the record of unpacked names, not by a file on disk.
bool SubPackage::IsInPlace() const {
    return IsContainer() ? Instance().mRecordDic.Contains(AbName) : OptionalBundle::IsInPlace();
}

SubPackageDownloadProxy::SubPackageDownloadProxy() : mTransfers(std::make_unique<SubPackageTransfers>()) {}

// Defined here because destroying the unique_ptr needs the complete SubPackageTransfers, which the
// header only declares.
SubPackageDownloadProxy::~SubPackageDownloadProxy() = default;

void SubPackageDownloadProxy::OnCreate() {
    StartUpComponent::OnCreate();
    if (HostServices::device && HostServices::device->Network() == Reachability::CarrierData)
        SetDownloadSpeed(gMobileSpeed);
    mSubscriptions.Add(MessengerKeyDefine::Key_PlayerLevelUp, {this, &SubPackageDownloadProxy::OnPlayerLevelUp});
}

void SubPackageDownloadProxy::OnDispose() {
    mSubscriptions.RemoveAll();
    Close();
}

// Dropping the entries also drops their callbacks. A conversion that reports later finds no entry
// and is ignored.
void SubPackageDownloadProxy::Close() {
    mTransfers->Stop();
    mDownLoadDic.Clear();
}

void SubPackageDownloadProxy::LoadSubPackageTable() {
    if (EditionSettings::UseLocalResource || !EditionSettings::UseSubPackage) return;
    // Conversions report to one listener, so only one of the two downloaders can work.
    if (EditionSettings::UseGoogleAab) return Log::Warning("Sub-packages are off, since the edition uses asset packs");
    // The record has to be read before the table arrives, since Serialize looks up unpacked
    // containers in it.
    ReadRecord();
    AssetBundleRecompressMgr::Instance().SetCompleteFunc({this, &SubPackageDownloadProxy::OnAssetBundleRecompress});
    StartRoutine(FetchRemoteTable(Format("{0}subpackage/subpackage.txt", ResUpdateMgr::Instance().RemoteUrl()),
                                  {this, &SubPackageDownloadProxy::Serialize},
                                  "subpackage remote data is error,url:{0}"));
}

// Checks the title before it clears anything, so a wrong answer leaves the present rows alone and
// makes FetchRemoteTable ask again.
bool SubPackageDownloadProxy::Serialize(const std::string& text) {
    List<std::string> lines = ListLines(text);
    if (lines.IsEmpty() || Text::Trim(lines.TakeAt(0)) != kResourceListTitle) return false;
    mPackageInfos.Clear();
    mPackageList.Clear();
    List<Ref<SubPackage>> tail;
    for (const std::string& line : lines) {
        const Ref<SubPackage> row = SubPackage::Parse(line);
        if (!row) continue;
        // Only rows read so far can be found, so a container must be listed before its members. If
        // it needs level 20 and is in the record, a member listed at 999 moves to 20 and is
        // fetched with the others there.
        mPackageInfos.Set(row->AbName, row);
        // Once their container is gone, its members answer for themselves at its level.
        if (const Ref<SubPackage> container = GetSubPackage(row->GroupPackage);
            container && mRecordDic.Contains(row->GroupPackage))
            row->NeedLvl = container->NeedLvl;
        (row->NeedLvl < subpackageMaxLevel ? mPackageList : tail).Add(row);
    }
    // CollectNeedDownLoadFile and RowsBetween stop at the first row above their level, so these
    // rows have to ascend.
    mPackageList.Sort(GoesBefore);
    mPackageList.AddRange(tail);
    return mIsDownloadTableOk = true;
}

// A record that can't be read counts as empty.
void SubPackageDownloadProxy::ReadRecord() {
    mRecordDic.Clear();
    const Bytes content = Files::TryRead(RecordPath()).value_or(Bytes());
    for (const std::string& name : ListLines(AsText(content))) mRecordDic.Add(name);
}

void SubPackageDownloadProxy::WriteRecord() const {
    Utils::WriteFile(RecordPath(), AsBytes(Text::Join(mRecordDic.Items(), "\n") + "\n"));
}

void SubPackageDownloadProxy::OnPlayerLevelUp() { StartDownloadFile(Player::me()->GetLevel()); }

// Walks the rows up to the level and requests those that are not in place, at the end of the queue
// and without a callback. Rows already verified or pending are passed over, so repeated calls
// don't request them twice.
Routine SubPackageDownloadProxy::CollectNeedDownLoadFile(int32_t lvl) {
    int64_t verifiedBytes = 0;
    for (const Ref<SubPackage>& row : mPackageList) {
        if (row->NeedLvl > lvl) {
            Messenger<>::Broadcast(MessengerKeyDefine::Key_SubPackageVerifyOver);
            co_return;
        }
        if (row->HasVerification || mDownLoadDic.ContainsKey(row->AbName)) continue;
        // A name that the main resource list knows is that list's concern, and is marked without a
        // look at the files.
        if (ResUpdateMgr::Instance().GetResInfo(row->AbName)) {
            row->VerificationComplete();
        } else if (!row->CheckVerification()) {
            DownloadFile(row, /*addToLast=*/true, nullptr);
        } else if ((verifiedBytes += row->Size) >= kVerifiedBytesPerFrame) {
            // Rows of 6 and 5 MiB found in place make 11, so the scan pauses after the second and
            // counts from 0 again.
            verifiedBytes = 0;
            co_await NextFrame();
        }
    }
}

// A pending bundle is only moved forward. Its callback slot is filled if it is still empty, as it
// is after a background request; otherwise the new callback is dropped.
void SubPackageDownloadProxy::DownloadFile(std::string_view abName, Callback<> callback) {
    const Ref<SubPackage> row = GetSubPackage(abName);
    if (!row) return;
    Callback<>* waiting = mDownLoadDic.Find(abName);
    if (!waiting) return DownloadFile(row, /*addToLast=*/false, std::move(callback));
    mTransfers->MoveToFront(abName);
    if (!*waiting) *waiting = std::move(callback);
}

void SubPackageDownloadProxy::DownloadFile(const Ref<SubPackage>& subPackage, bool addToLast, Callback<> callback) {
    // The entry is the guard against fetching a name twice, and stays until
    // OnAssetBundleRecompress removes it.
    if (!mDownLoadDic.TryAdd(subPackage->AbName, std::move(callback))) return;
    const std::string path = subPackage->ResDownloadPath();
    const std::string unpackFolder =
        subPackage->IsContainer() ? Format("{0}/{1}", Application::DataPath(), SubPackage::ResDownloadDirectory()) : "";
    // A file that is already there skips the transfer, and a container is then unpacked on the
    // calling thread. Completion still waits for OnFixedStep, so the callback doesn't run inside
    // this call.
    if (subPackage->IsDownLoaded())
        return OnArrived(subPackage->AbName, subPackage->IsContainer() ? UnPack(path, unpackFolder) : Unpacked());

    const size_t waiting =
        mTransfers->Add({subPackage->AbName, subPackage->Url(), path, subPackage->Md5, unpackFolder}, addToLast);
    mNeedDownloadBytes += subPackage->Size;
    if (waiting == 1) Messenger<>::Broadcast(MessengerKeyDefine::Key_SubPackageDownloadBegin);
}

void SubPackageDownloadProxy::OnArrived(const std::string& abName, const Unpacked& unpacked) {
    const Ref<SubPackage> row = mPackageInfos[abName];
    mDownloadedQueue.Enqueue(row);
    if (!unpacked.error.empty()) Log::Error(unpacked.error);
    if (row->IsContainer() && mRecordDic.Add(abName)) WriteRecord();
    // Without recompression the unpacked members are usable as they are, and need no further step.
    if (!ResUpdateMgr::Instance().NeedRecompressAssetBundle()) return;
    for (const std::string& member : unpacked.names) mUnPackQueue.Enqueue(member);
}

void SubPackageDownloadProxy::OnFixedStep() {
    if (const std::optional<std::string> error = mTransfers->TakeError()) Log::Error(*error);
    for (const SubPackageTransfers::Arrival& arrival : mTransfers->TakeArrivals())
        OnArrived(arrival.AbName, arrival.unpacked);
    // The count is taken beforehand, because a callback may request a bundle that is already on
    // disk and so add to this queue. Such additions wait for the next step.
    for (int32_t due = mDownloadedQueue.Count(); due > 0; --due) DownloadOver(mDownloadedQueue.Dequeue());
    // Twelve members take three steps, as 5, 5 and 2, which spreads the file work.
    for (int32_t taken = 0; taken < kUnpackedPerStep && !mUnPackQueue.IsEmpty(); ++taken)
        TakeUnpacked(mUnPackQueue.Dequeue());
    mTransfers->RequeueFailed();
}

// An unverified member goes through DownloadFile, which finds the unpacked file and passes it on
// to recompression. For a verified one that lives at another path, the unpacked copy is surplus
// and is deleted.
void SubPackageDownloadProxy::TakeUnpacked(const std::string& abName) {
    const Ref<SubPackage> row = GetSubPackage(abName);
    if (!row) return;
    if (!row->HasVerification)
        DownloadFile(row, /*addToLast=*/true, nullptr);
    else if (row->ResPath() != row->ResDownloadPath())
        Files::Remove(row->ResDownloadPath());
}

// Rows of a group other than 0 are never recompressed, and complete at once.
void SubPackageDownloadProxy::DownloadOver(const Ref<SubPackage>& row) {
    if (row->Group != 0 || !ResUpdateMgr::Instance().NeedRecompressAssetBundle())
        OnAssetBundleRecompress(row, true);
    else
        AssetBundleRecompressMgr::Instance().RecompressAsync(row);
}

// Serves both as the listener for conversions and as the direct end of a download. Resources of
// other types, and names that are no longer pending, are ignored.
void SubPackageDownloadProxy::OnAssetBundleRecompress(const Ref<ZebPack::ResInfo>& resInfo, bool succ) {
    if (!resInfo.As<SubPackage>() || !mDownLoadDic.ContainsKey(resInfo->AbName)) return;
    // Where a name is listed twice, the row that answers for it may be another than the one that was fetched.
    for (const Ref<SubPackage>& row : {resInfo.As<SubPackage>(), mPackageInfos[resInfo->AbName]}) {
        row->VerificationComplete();
        // After a failed conversion the bundle is used in its downloaded form, so it still counts
        // as in place.
        if (!succ) row->UseDownloadPathAsResPath();
    }
    // The callback is copied and the entry removed before it runs, so it may request the same name
    // again. The check for emptiness follows it, so a new request holds back the message that all
    // is over.
    const Callback<> callback = mDownLoadDic[resInfo->AbName];
    mDownLoadDic.Remove(resInfo->AbName);
    Guarded(resInfo->AbName, callback);
    if (mDownLoadDic.IsEmpty()) Messenger<>::Broadcast(MessengerKeyDefine::Key_SubPackageDownloadOver);
}

bool SubPackageDownloadProxy::GetSubpackagePathAndVerify(std::string_view abName, std::string& path) {
    path.clear();
    const Ref<SubPackage> row = GetSubPackage(abName);
    if (!row) return false;
    // While a bundle is pending only the flag counts, since its file may be on disk before it has
    // been converted.
    if (mDownLoadDic.ContainsKey(abName) ? row->HasVerification : row->CheckVerification()) path = row->ResPath();
    return true;
}

void SubPackageDownloadProxy::SetDownloadSpeed(int32_t speed) { mTransfers->SetDownloadSpeed(speed); }

int64_t SubPackageDownloadProxy::DownLoadSpeed() const {
    // The cycle time is in milliseconds and is raised to 1 at least, so no division by zero occurs
    // before the first cycle ends. The division comes first and truncates: 1048576 bytes in 1000
    // ms give 1048000.
    return mTransfers->RecentBytes() / std::max<int64_t>(mTransfers->CycleTime(), 1) * 1000;
}

int64_t SubPackageDownloadProxy::CalculateDownloadSpeed() const { return mTransfers->RecentBytes() / 1024; }

int64_t SubPackageDownloadProxy::TotalDownloadBytes() const { return mTransfers->TotalBytes(); }

bool SubPackageDownloadProxy::IsDownloading() { return Exists() && Instance().mTransfers->IsDownloading(); }

// Both levels are inclusive.
List<Ref<SubPackage>> SubPackageDownloadProxy::RowsBetween(int32_t startLvl, int32_t endLvl) const {
    List<Ref<SubPackage>> rows;
    for (const Ref<SubPackage>& row : mPackageList) {
        if (row->NeedLvl < startLvl) continue;
        if (row->NeedLvl > endLvl) break;
        rows.Add(row);
    }
    return rows;
}

// Goes by the flags alone and doesn't look at the disk, unlike RoughDownloaded.
bool SubPackageDownloadProxy::HasDownLoaded(int32_t startLvl, int32_t endLvl) const {
    const List<Ref<SubPackage>> rows = RowsBetween(startLvl, endLvl);
    return !rows.IsEmpty() && !rows.Any([](const Ref<SubPackage>& row) { return !row->HasVerification; });
}

// Missing sizes are taken off the allowance: with 100 allowed, missing rows of 60 and 50 leave 40
// and then -10, which fails. Exactly 100 missing passes, and so do levels without rows once a
// table is loaded.
bool SubPackageDownloadProxy::RoughDownloaded(int32_t startLvl, int32_t endLvl, int64_t ignoreNotDownloadSize) const {
    for (const Ref<SubPackage>& row : RowsBetween(startLvl, endLvl))
        if (!row->CheckVerification() && !row->IsDownLoaded() && (ignoreNotDownloadSize -= row->Size) < 0) return false;
    return !mPackageList.IsEmpty();
}

// Comparing with the last level is enough where the sort has put equal levels side by side: 1, 1,
// 5 gives 1, 5.
List<int32_t> SubPackageDownloadProxy::GetSubpackageLevels() const {
    List<int32_t> levels;
    for (const Ref<SubPackage>& row : mPackageList)
        if (levels.IsEmpty() || levels.Last() != row->NeedLvl) levels.Add(row->NeedLvl);
    return levels;
}
