#pragma once

#include "base/Dictionary.h"
#include "base/List.h"
#include "core/defines/ServerInfo.h"

/// A server that an account has entered.
struct REFLECTED CRecordServerItem {
    int32_t mSvrId = 0;
    std::string mSvrName;
    std::string mSvrIp;
    int32_t mSvrPort = 0;
    std::string mAccessSvr;
    int32_t mRoleLv = 0;
    std::string mRoleName;
    std::string mVerInfo;

    void SetData(const Ref<ServerInfo>& info);
};

/// What the device remembers of one account.
struct REFLECTED CPlayerLastLoginInfo final : Object {
    std::string mStrAccount;
    /// A salted, slow digest, never the password; a fast one of an earlier file until it is strengthened.
    std::string mStrPsw;
    /// The latest comes first.
    List<CRecordServerItem> mLocalSvrLst;

    /// -1 when the account has not entered it.
    int32_t GetRecordIdx(int32_t svrId) const;
    std::string FormatString() const;
};

using LoginRecords = Dictionary<std::string, Ref<CPlayerLastLoginInfo>>;

/// The text of the record file: `account_digest$name_id_access_role_level&...#` for each account. A separator or a
/// percent sign inside a text is percent-encoded.
class CRecordDataParser {
public:
    /// The login screen shows the current account's record; the others only tell whether a server was entered from
    /// this device. A device is shared by a few accounts at the most, and the file keeps the latest of them.
    static constexpr int32_t kMostAccounts = 8;
    /// Far more than so many records take. A longer file is none that the client wrote, and is not read.
    static constexpr size_t kLongestFile = 1 << 20;

    /// A malformed record is warned of and left out. A password in place of its digest is digested.
    /// Counts into `damaged` the records that could not be read, and were left out.
    static LoginRecords Parse(std::string_view text, int32_t* damaged = nullptr);
    static std::string FormatRecordInfo(const LoginRecords& records);
    /// The fast digest that earlier files kept, from which the stored one is drawn.
    static std::string PasswordDigest(std::string_view account, std::string_view password);
    /// What the file keeps: `pbkdf2-sha256:ITERATIONS:SALT:DIGEST` of the fast digest, with a fresh salt.
    static std::string StoredDigest(std::string_view account, std::string_view password);
    /// Whether a record's password field, of either form, was drawn from that password.
    static bool MatchesPassword(std::string_view field, std::string_view account, std::string_view password);
    /// The fast digests that records still hold, each once.
    static List<std::string> FastDigests(const LoginRecords& records);
    /// The stored digest drawn from a fast one, with a fresh salt. Slow, and safe on any thread.
    static std::string Strengthened(std::string_view fastDigest);
    /// Leaves out the oldest records beyond `kMostAccounts`, but never that of `account`; tells whether any went.
    /// The latest record is the last.
    static bool KeepLatest(LoginRecords& records, std::string_view account);
    /// The file's text, leaving out the oldest records until it fits in `kLongestFile`; nothing when even the latest
    /// does not.
    static std::optional<std::string> FittingRecordInfo(const LoginRecords& records);

    /// Starts the record afresh when it is another account's.
    static void RecordLocalSvrInfo(CPlayerLastLoginInfo& record, const Ref<ServerInfo>& server,
                                   const std::string& account, const std::string& passwordDigest);
    /// A known server changes places with the first; a new one goes in front.
    static void RecordLocalSvrInfo(CPlayerLastLoginInfo& record, const Ref<ServerInfo>& server);
};

/// The last account that entered the game, with which the login window fills its inputs.
struct RememberedAccount {
    std::string account;
    std::string password;

    static std::optional<RememberedAccount> Read();
    /// The password goes to the protected storage, and the rest to the preferences.
    void Write(int32_t faction) const;
};
