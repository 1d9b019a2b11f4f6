#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "app/login/LoginRecords.h"
#include "core/Singleton.h"
#include "engine/scene/Routine.h"

/// What the client knows of the servers before it connects to one, and the base addresses of its web services.
class REFLECTED ServerLstMgr final : public Singleton<ServerLstMgr> {
public:
    static constexpr std::string_view ServerListUrlFormat = "/client/servers/list/{0}/{1}";

    std::string mhttpUrl;
    std::string mhttpUrlBak;
    std::string mPermissionPath;
    std::string mHeadPortraitUrl;
    std::string mGMWJXUrl;
    /// Flipped by each failed attempt.
    bool bUseBakAddress = false;
    std::string mServerLstUrl;

    /// Those that this version of the client shows, by id.
    Dictionary<int32_t, Ref<ServerInfo>> mServerInfoLst;
    /// May be empty once a list has been read.
    Ref<ServerInfo> mCurServerInfo = New<ServerInfo>();
    /// Of the chosen server; 0 for none.
    int32_t mServerLstId = 0;

    std::string CurrentServerUrl() const { return bUseBakAddress ? mhttpUrlBak : mhttpUrl; }
    void SetServerLstUrl();
    static std::string RandomUrl(std::string_view url);

    /// Tries the two addresses in turn, and ends with "Key_GetSvrLstState".
    NOT_REFLECTED Routine RequestServerLst();
    /// Takes a list response, and chooses the current server. Throws `FormatError`, changing nothing, unless it is
    /// JSON.
    void SetServerLst(const std::string& txt);
    Ref<ServerInfo> GetServerInfo(int32_t svrId) const { return mServerInfoLst.GetOr(svrId); }
    bool EnableDisplayServer(const Ref<ServerInfo>& info) const;
    const List<int32_t>& GetRecommondList() const { return recommndLst; }

    /// Makes the server `mServerLstId` the current one.
    void SetRecommendServer();
    /// The player's own choice, which holds over the login record when the list is refreshed.
    void PickServer(int32_t serverId);

    /// Asks for the servers on which the account has roles.
    NOT_REFLECTED Routine LoadMyServerLst();
    void SetMyServerLst(const std::string& txt);
    void SetMyServerInfo(int32_t serverId);
    const List<int32_t>& GetMyServersList() const { return mMyServerInfoList; }
    /// Whether this account, or another of the device, has played on the current server.
    bool IsCurSelServerLogined() const;

    /// True when the file has a record of the current account and password. A file that cannot be read whole is
    /// set aside, and the player told.
    bool ReadLastLoginInfo();
    /// Reads the file and compares the current account's record with the password on a worker, since a stored
    /// digest is slow by design; tells when it is done, after which `ReadLastLoginInfo` finds the comparison made.
    std::function<bool()> MatchLastLoginAside();
    void WriteLastLoginInfo();

private:
    void ChooseCurrentServer();
    static std::string mSaveFilePath();
    void ReadLoginFile(const std::string& path);
    void SetAsideLoginRecords(const std::string& path);
    /// Gives the records that hold a fast digest a stored one in its place, on a worker, and then writes the file
    /// anew, as it does after leaving out records too many.
    void StrengthenDigests(bool isTrimmed);
    void TakeStrengthened(const std::vector<std::pair<std::string, std::string>>& strengthened);
    void SaveLoginRecords();
    bool MatchesCurrentPassword(const std::string& field);

    LoginRecords mLastLoginDic;
    Ref<CPlayerLastLoginInfo> mLastLoginInfo;
    List<int32_t> recommndLst;
    List<int32_t> mMyServerInfoList;
    /// The account that picked the current server, if one did.
    std::optional<std::string> mPickedBy;
    /// A damaged file that could not be set aside is never written over.
    bool mIsFileKept = false;
    bool mIsStrengthening = false;
    /// The last comparison of a record's digest with the password.
    struct PasswordMatch {
        std::string field;
        std::string fastDigest;
        bool matches = false;
    };
    PasswordMatch mLastMatch;
};
