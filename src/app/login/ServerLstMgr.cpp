/*
 * Fetches the server list, settles which server is current, and keeps the login records of this
 * device. RequestServerLst reads the records before it takes the list, because ChooseCurrentServer
 * starts from the last login. mServerLstId and mCurServerInfo name the same choice, and
 * SetRecommendServer brings them into line. Slow digest work goes through Workers where the flow
 * can wait, and the last comparison is remembered in mLastMatch. WriteLastLoginInfo puts the
 * current server at the front of the account's record and saves the file, unless mIsFileKept
 * forbids writing.
 */
#include "app/login/ServerLstMgr.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/GameClient.h"
#include "app/GameInit.h"
#include "app/login/GameLogin.h"
#include "app/screens/DamagedFiles.h"
#include "assets/VersionMgr.h"
#include "base/Files.h"
#include "base/Json.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "core/MessengerKeyDefine.h"
#include "core/Utils.h"
#include "core/defines/ClientConfig.h"
#include "core/sdk/NtModule.h"
#include "data/StringsMgr.h"
#include "engine/platform/Application.h"
#include "engine/platform/Workers.h"
#include "engine/scene/Random.h"
#include "engine/web/HttpStream.h"
#include "engine/web/WebRequest.h"
#include "net/DovNetAgent.h"
#include "ui/UIManager.h"

namespace {

using Json = nlohmann::json;

constexpr int32_t kAttempts = 3;
/// However a server trickles, an attempt ends after this many seconds.
constexpr float kAttemptSeconds = 20;
constexpr const char* kFailureBox = "ServerListFailed";

/// The box has a name, so that a later request can take it down again.
void OfferToQuit() {
    const auto box =
        New<MsgBoxInfo>(StringsMgr::Get("G_LOGIN_GetServerListFailed"), eMsgBtnType::Single, std::string(kFailureBox));
    box->onClickSureBtn = &Application::Quit;
    UIManager::RemoveMessageBox(kFailureBox);
    UIManager::ShowMessageBox(box);
}

// The wanted kind is passed as a member predicate of Json. A value that is no object finds nothing
// and throws like a missing key. The result refers into the object, which must outlive it.
const Json& Member(const Json& object, std::string_view key, bool (Json::*isWanted)() const noexcept) {
    const auto member = object.find(key);
    if (member == object.end() || !(*member.*isWanted)()) throw FormatError(Format("\"{0}\" is missing or bad", key));
    return *member;
}

int32_t IntegerOf(const Json& object, std::string_view key) {
    // Reading 64 bits first matters, for get<int32_t> would wrap 4,294,967,297 to 1 without
    // notice. A number in quotes or with a fraction is refused before that.
    return CheckedCast<int32_t>(Member(object, key, &Json::is_number_integer).get<int64_t>());
}

/// A number reads as its text.
std::string TextOf(const Json& object, std::string_view key) {
    // Strings, numbers, booleans and null pass, while an object or an array throws.
    Member(object, key, &Json::is_primitive);
    return GameInit::GetJsonString(object, key);
}

Ref<ServerInfo> ParseServer(const Json& object) {
    const auto info = New<ServerInfo>();
    info->ServerId = IntegerOf(object, "server_id");
    const int32_t mergedInto = IntegerOf(object, "merge_server_id");
    // A server that is not merged counts as merged into itself. Server 12 with 0 gets 12, and
    // server 13 merged into 12 gets 12 too, so equal values mean one realm.
    info->MergeServerId = mergedInto > 0 ? mergedInto : info->ServerId;
    info->InternalName = TextOf(object, "server_internal_name");
    info->ClientName = TextOf(object, "client_name");
    info->ClientIndex = static_cast<uint16_t>(IntegerOf(object, "client_index"));
    info->InternetIp = TextOf(object, "internet_ip");
    info->InternetPort = static_cast<uint16_t>(IntegerOf(object, "internet_port"));
    info->IsRecommend = IntegerOf(object, "is_recommend") > 0;
    info->eState = static_cast<eServerState>(IntegerOf(object, "open_status"));
    info->VersionInfo = TextOf(object, "version_info");
    return info;
}

/// The elements of a response; none when it is JSON of another kind.
Json ElementsOf(const std::string& text) {
    Json document = ReadJson(text);
    return document.is_array() ? std::move(document) : Json::array();
}

// The account id u1|s9 is known as u1 here, and one without a bar by its whole text. Records,
// picks and digests use this key, so a change of it would part them from what is already stored.
std::string AccountKey() { return Text::Split(NtModule::AccountId(), '|').First(); }

std::string CurrentPassword() {
    const Ref<GameClient> client = GameClient::Instance();
    return client ? client->gameLogin()->MyPassword() : "";
}

std::string MyServersQuery() {
    const List<std::string> parts = Text::Split(NtModule::AccountId(), '|');
    std::string account = DovNetAgent::Instance()->Token;
    std::string sdkId = account;
    if (parts.Count() > 1) {
        account = parts[0] + "@" + SdkTypeConvertor::ToName(EditionSettings::sdkType);
        sdkId = parts[1];
    }
    return Format("/client/servers/my_server/get?account={0}&sdkid={1}", Text::UrlEncode(account),
                  Text::UrlEncode(sdkId));
}

/// Removes what writes of the file that were cut short left beside it. One as recent as this may be another
/// client's write under way.
void RemoveLeftWrites(const std::filesystem::path& path) {
    constexpr auto kLongestWrite = std::chrono::minutes(1);
    std::error_code error;
    const std::string prefix = path.filename().string() + ".";
    // The overloads with an error code keep a missing folder or a vanished entry from throwing. An
    // error of the walk ends it, while one of a single entry, held in unknown, skips that entry
    // alone.
    for (std::filesystem::directory_iterator entries(path.parent_path(), error), end; !error && entries != end;
         entries.increment(error)) {
        const std::filesystem::directory_entry& entry = *entries;
        const std::string name = entry.path().filename().string();
        std::error_code unknown;
        // A name like logininfo.data.x.tmp is matched, while logininfo.data itself lacks the final
        // dot of the prefix and stays.
        if (!name.starts_with(prefix) || !name.ends_with(".tmp") || !entry.is_regular_file(unknown)) continue;
        const auto written = entry.last_write_time(unknown);
        if (!unknown && std::filesystem::file_time_type::clock::now() - written > kLongestWrite)
            std::filesystem::remove(entry.path(), unknown);
    }
}

}  // namespace

void ServerLstMgr::SetServerLstUrl() {
    const Ref<DovNetAgent> agent = DovNetAgent::Instance();
    mServerLstUrl = CurrentServerUrl() +
                    Format(ServerListUrlFormat, Text::UrlEncode(agent->SdkId), Text::UrlEncode(agent->SdkChannelCode));
    Log::Info(mServerLstUrl);
}

std::string ServerLstMgr::RandomUrl(std::string_view url) { return Format("{0}?rand={1}", url, Random::Value()); }

Routine ServerLstMgr::RequestServerLst() {
    for (int32_t attempt = 0; attempt < kAttempts; ++attempt) {
        SetServerLstUrl();
        const Ref<WebRequest> request = WebRequest::Get(mServerLstUrl);
        request->SetTimeOut(kAttemptSeconds);
        // The build's own address may be a plain one; a redirect may not lead from a safe one to a plain one elsewhere.
        if (IsSecureAddress(mServerLstUrl)) request->RequireSecureAddresses();
        request->Send();
        Log::Info("Request server list {0}", request->Url());
        co_await request->End();
        if (request->Succeeded()) {
            // The slow comparison runs before the read, so that ReadLastLoginInfo can find its
            // result in mLastMatch instead of working it out within a frame. If starting it
            // throws, this first function is true at once and the wait ends.
            std::function<bool()> isMatched = [] { return true; };
            // What goes wrong here goes wrong again in the read below, where it is told.
            try {
                isMatched = MatchLastLoginAside();
            } catch (const std::exception&) {
            }
            co_await Until(std::move(isMatched));
        }

        const auto take = [&] {
            ReadLastLoginInfo();
            SetServerLst(request->Text());
        };
        if (!request->Succeeded()) {
            Log::Error("request url:{0} failed,error:{1}", request->Url(), request->Error());
        } else if (Guarded("Parse server list failed.", take)) {
            UIManager::RemoveMessageBox(kFailureBox);
            co_return Messenger<bool>::Broadcast(MessengerKeyDefine::Key_GetSvrLstState, true);
        }
        // The address is built anew on each pass, so the turned flag can take effect there. Three
        // failures turn it three times, and the next request starts with the other value.
        bUseBakAddress = !bUseBakAddress;
    }
    // At start-up the attempts can be spent before anything is there to show the box.
    co_await Until([] { return static_cast<bool>(UIManager::Instance().GetUIByName("UINoticeAndMessage")); });
    OfferToQuit();
    Messenger<bool>::Broadcast(MessengerKeyDefine::Key_GetSvrLstState, false);
}

void ServerLstMgr::SetServerLst(const std::string& txt) {
    // The response is parsed before the lists are cleared, so an error thrown by the parsing
    // leaves the former lists in place.
    const Json servers = ElementsOf(txt);
    mServerInfoLst.Clear();
    recommndLst.Clear();
    Guarded("Parse server list failed.", [&] {
        for (const Json& object : servers) {
            if (!object.is_object()) continue;
            const Ref<ServerInfo> info = ParseServer(object);
            if (!EnableDisplayServer(info)) continue;
            mServerInfoLst.Set(info->ServerId, info);
            if (info->IsRecommend) recommndLst.Add(info->ServerId);
        }
        ChooseCurrentServer();
    });
}

bool ServerLstMgr::EnableDisplayServer(const Ref<ServerInfo>& info) const {
    using ZebPack::VersionMgr;
    return VersionMgr::str2IntVersion(GameInit::Instance()->mVersion) >= VersionMgr::str2IntVersion(info->VersionInfo);
}

void ServerLstMgr::ChooseCurrentServer() {
    // A pick holds for the account that made it, as long as the server is still listed. If account
    // A picked 5 and B signs in with a last login on 9, the choice moves to 9.
    const bool keepsPick = mPickedBy == AccountKey() && mServerInfoLst.ContainsKey(mServerLstId);
    if (mLastLoginInfo && !keepsPick) mCurServerInfo = GetServerInfo(mLastLoginInfo->mLocalSvrLst.First().mSvrId);

    // The object may still be one of the former list, so its id is looked up, and
    // SetRecommendServer then fetches the current object.
    if (mCurServerInfo && mServerInfoLst.ContainsKey(mCurServerInfo->ServerId)) {
        mServerLstId = mCurServerInfo->ServerId;
    } else if (!mServerInfoLst.IsEmpty() && !mServerInfoLst.ContainsKey(mServerLstId)) {
        mServerLstId = recommndLst.IsEmpty() ? mServerInfoLst.EntryAt(0).first
                                             : recommndLst[Random::Range(0, recommndLst.Count())];
    }
    SetRecommendServer();
}

void ServerLstMgr::SetRecommendServer() {
    mCurServerInfo = GetServerInfo(mServerLstId);
    if (!mCurServerInfo) mServerLstId = 0;
}

void ServerLstMgr::PickServer(int32_t serverId) {
    mServerLstId = serverId;
    mPickedBy = AccountKey();
    SetRecommendServer();
}

Routine ServerLstMgr::LoadMyServerLst() {
    const Ref<WebRequest> request = WebRequest::Get(mPermissionPath + MyServersQuery())->Send();
    co_await request->End();
    if (request->Succeeded())
        SetMyServerLst(request->Text());
    else
        Log::Error("LoadMyServerLst failed:{0},Error:{1}", request->Url(), request->Error());
}

void ServerLstMgr::SetMyServerLst(const std::string& txt) {
    const Json servers = ElementsOf(txt);
    mMyServerInfoList.Clear();
    // The server list must be in place first, since SetMyServerInfo leaves out ids that it does
    // not contain. The id may come as a number or as text.
    for (const Json& server : servers) SetMyServerInfo(Parse<int32_t>(TextOf(server, "serverId")));
}

void ServerLstMgr::SetMyServerInfo(int32_t serverId) {
    if (mServerInfoLst.ContainsKey(serverId) && !mMyServerInfoList.Contains(serverId)) mMyServerInfoList.Add(serverId);
}

bool ServerLstMgr::IsCurSelServerLogined() const {
    if (!mCurServerInfo) return false;
    const ServerInfo& current = *mCurServerInfo;
    // With a current server 13 merged into 12, an entered 13, 12 or other listed server merged
    // into 12 counts. The records of this device, below, are compared by the id alone.
    const auto isSameRealm = [&](int32_t id) {
        const Ref<ServerInfo> mine = GetServerInfo(id);
        return id == current.ServerId || id == current.MergeServerId ||
               (mine && mine->MergeServerId == current.MergeServerId);
    };
    const auto hasEntered = [&](const Ref<CPlayerLastLoginInfo>& record) {
        return record->GetRecordIdx(current.ServerId) >= 0;
    };
    return mMyServerInfoList.Any(isSameRealm) || mLastLoginDic.Values().Any(hasEntered);
}

std::string ServerLstMgr::mSaveFilePath() { return Utils::GetDocumentPath() + "logininfo.data"; }

bool ServerLstMgr::ReadLastLoginInfo() {
    // Without a file the records in memory stand as they are. With one they are replaced, so
    // mLastLoginInfo has to be looked up again.
    if (const std::string path = mSaveFilePath(); Files::IsPresent(path)) ReadLoginFile(path);
    const Ref<CPlayerLastLoginInfo> record = mLastLoginDic.GetOr(AccountKey());
    mLastLoginInfo = record && MatchesCurrentPassword(record->mStrPsw) ? record : nullptr;
    return static_cast<bool>(mLastLoginInfo);
}

std::function<bool()> ServerLstMgr::MatchLastLoginAside() {
    const auto done = [] { return true; };
    if (const std::string path = mSaveFilePath(); Files::IsPresent(path)) ReadLoginFile(path);
    const Ref<CPlayerLastLoginInfo> record = mLastLoginDic.GetOr(AccountKey());
    const std::string fastDigest = CRecordDataParser::PasswordDigest(AccountKey(), CurrentPassword());
    if (!record || (mLastMatch.field == record->mStrPsw && mLastMatch.fastDigest == fastDigest)) return done;
    // The worker, its completion and the returned function share ownership of the flags, since
    // none of them can count on the others to last.
    const auto isDone = std::make_shared<bool>(false);
    const auto matches = std::make_shared<bool>(false);
    // The worker gets copies and does not touch this object. The completion sets isDone even when
    // the manager is gone, or the wait would not end.
    Workers::Run([field = record->mStrPsw, account = AccountKey(), password = CurrentPassword(),
                  matches] { *matches = CRecordDataParser::MatchesPassword(field, account, password); },
                 [self = WeakRef(this), field = record->mStrPsw, fastDigest, isDone, matches] {
                     *isDone = true;
                     // A password typed meanwhile is compared when the record is read.
                     if (self) self->mLastMatch = {field, fastDigest, *matches};
                 });
    return [isDone] { return *isDone; };
}

void ServerLstMgr::ReadLoginFile(const std::string& path) {
    std::error_code unknown;
    // A failed query returns the largest value there is, which would look overlong, so the error
    // is checked after the call.
    const bool isOverlong = std::filesystem::file_size(path, unknown) > CRecordDataParser::kLongestFile && !unknown;
    // A file that is too long is treated like one that cannot be read: the records become empty
    // and the file is to be set aside.
    const std::optional<Bytes> file = isOverlong ? std::nullopt : Files::TryRead(path);
    int32_t damaged = 0;
    if (!file) Log::Warning("config file error~!");
    mLastLoginDic = CRecordDataParser::Parse(file ? AsText(*file) : "", &damaged);
    // A trimmed set is to be saved even when no fast digest is left, and StrengthenDigests does
    // that with an empty job.
    const bool isTrimmed = CRecordDataParser::KeepLatest(mLastLoginDic, AccountKey());
    // The next write would lose what could not be read.
    if (!file || damaged > 0) SetAsideLoginRecords(path);
    // The fast digests of an earlier file could be guessed from a copy of it, and the records that the next write
    // keeps of a damaged file hold them too.
    StrengthenDigests(isTrimmed);
}

void ServerLstMgr::StrengthenDigests(bool isTrimmed) {
    const List<std::string> fastDigests = CRecordDataParser::FastDigests(mLastLoginDic);
    // One job runs at a time. Fast digests found meanwhile stay in the records and can be taken up
    // by a later read.
    if (mIsStrengthening || (fastDigests.IsEmpty() && !isTrimmed)) return;
    // Each takes a good part of a second by design, so none holds up a frame.
    mIsStrengthening = true;
    const auto strengthened = std::make_shared<std::vector<std::pair<std::string, std::string>>>();
    Workers::Run(
        [fastDigests, strengthened] {
            for (const std::string& fast : fastDigests)
                strengthened->emplace_back(fast, CRecordDataParser::Strengthened(fast));
        },
        [self = WeakRef(this), strengthened] {
            if (self) self->TakeStrengthened(*strengthened);
        });
}

void ServerLstMgr::TakeStrengthened(const std::vector<std::pair<std::string, std::string>>& strengthened) {
    mIsStrengthening = false;
    // The file may have been read anew during the job, so records are found by their digest and
    // not by reference.
    for (const auto& [fast, stored] : strengthened) {
        for (const auto& [account, record] : mLastLoginDic)
            if (record->mStrPsw == fast) record->mStrPsw = stored;
        // It was drawn from the same password.
        if (mLastMatch.field == fast) mLastMatch.field = stored;
    }
    SaveLoginRecords();
}

void ServerLstMgr::SaveLoginRecords() {
    if (mIsFileKept) return;
    const std::optional<std::string> text = CRecordDataParser::FittingRecordInfo(mLastLoginDic);
    if (!text) return Log::Warning("The login record is too long to be kept");
    RemoveLeftWrites(mSaveFilePath());
    Utils::WriteFile(mSaveFilePath(), AsBytes(*text));
}

bool ServerLstMgr::MatchesCurrentPassword(const std::string& field) {
    // The list is asked for again and again while the login window is open, and the digest is slow by design.
    const std::string fastDigest = CRecordDataParser::PasswordDigest(AccountKey(), CurrentPassword());
    // The answer hangs on the stored field and the password, the latter held here as its fast
    // digest. If either differs, the comparison runs on the calling thread.
    if (mLastMatch.field != field || mLastMatch.fastDigest != fastDigest)
        mLastMatch = {field, fastDigest, CRecordDataParser::MatchesPassword(field, AccountKey(), CurrentPassword())};
    return mLastMatch.matches;
}

void ServerLstMgr::SetAsideLoginRecords(const std::string& path) {
    const std::optional<std::filesystem::path> aside = Files::SetAside(path);
    Log::Warning("The login records in {0} are damaged; {1}", path,
                 aside ? "they were set aside as " + aside->string() : std::string("they will not be written over"));
    // A damaged file that could not be moved stays where it is, and both writers leave it alone
    // until a later set-aside succeeds.
    mIsFileKept = !aside;
    if (aside) TellOfSetAsideFile(*aside);
}

void ServerLstMgr::WriteLastLoginInfo() {
    if (mIsFileKept) return;
    // Another account's record is still in the file, and must not be written over.
    if (!mLastLoginInfo || mLastLoginInfo->mStrAccount != AccountKey()) mLastLoginInfo = New<CPlayerLastLoginInfo>();
    // A record of this account keeps its digest, so a new one is drawn only for a new record.
    const std::string digest = mLastLoginInfo->mStrAccount == AccountKey()
                                   ? mLastLoginInfo->mStrPsw
                                   : CRecordDataParser::StoredDigest(AccountKey(), CurrentPassword());
    // A new record has an empty account, so this call gives it the key and the digest. A current
    // server must have been chosen before.
    CRecordDataParser::RecordLocalSvrInfo(*mLastLoginInfo, mCurServerInfo, AccountKey(), digest);
    // The latest comes last, so that the oldest go first.
    mLastLoginDic.Remove(mLastLoginInfo->mStrAccount);
    // Adding after the removal moves a known account from its old place to the end. A ninth
    // account then pushes out the oldest.
    mLastLoginDic.Add(mLastLoginInfo->mStrAccount, mLastLoginInfo);
    CRecordDataParser::KeepLatest(mLastLoginDic, AccountKey());
    SaveLoginRecords();
}
