/*
 * Turns the login records into the text of their file and back, and draws and checks the password
 * digests inside it. Free text is escaped on the way out and restored after the separators have
 * been split. A password passes through two stages, a fast SHA-256 and then a slow PBKDF2 over
 * that result, so a record holding the first can be moved to the second without the password. The
 * order of the dictionary is the age of the records, and trimming starts at its front.
 */
#include "app/login/LoginRecords.h"

#include "base/Digest.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Secrets.h"

namespace {

constexpr const char* kRememberedAccountKey = "RecordPlayerData";
constexpr size_t kDigestLength = 64;
/// The stored digest: its mark, the iterations, a salt of 16 bytes in hexadecimal, and the derived key.
constexpr std::string_view kStoredDigestMark = "pbkdf2-sha256";
constexpr int32_t kDigestIterations = 600'000;
constexpr size_t kSaltBytes = 16;
/// What a file may ask before its record is taken for a damaged one: a hostile count would freeze the login.
constexpr int32_t kMostDigestIterations = 4 * kDigestIterations;
/// The percent sign must be the first to be escaped, and the last to be restored.
constexpr std::string_view kEscaped = "%#$&_";

// An underscore, 0x5F, becomes %5F, and a dollar sign, 0x24, becomes %24.
std::string EscapeOf(char letter) { return Format("%{0:X2}", static_cast<int32_t>(letter)); }

std::string Escape(std::string text, std::string_view letters = kEscaped) {
    for (const char letter : letters) text = Text::Replace(text, {&letter, 1}, EscapeOf(letter));
    return text;
}

// The text %24 is written as %2524. Restoring the percent sign last gives %24 back; restoring it
// first would produce %24 too early, and a later step would turn that into a dollar sign.
std::string Unescape(std::string text) {
    for (auto letter = kEscaped.rbegin(); letter != kEscaped.rend(); ++letter)
        text = Text::Replace(text, EscapeOf(*letter), {&*letter, 1});
    return text;
}

bool IsHex(std::string_view text, size_t length) {
    return text.size() == length && text.find_first_not_of("0123456789abcdef") == text.npos;
}

/// The fast digest of earlier files.
bool IsDigest(std::string_view text) { return IsHex(text, kDigestLength); }

struct StoredDigestParts {
    int32_t iterations = 0;
    std::string salt;
    std::string key;
};

// Gives nothing for a field of any other form, so that a caller can fall back to the fast digest.
// The count may hold digits alone, which keeps out a sign or a space, and must lie between 1 and
// 2,400,000.
std::optional<StoredDigestParts> StoredDigestOf(std::string_view field) {
    const List<std::string> parts = Text::Split(field, ':');
    if (parts.Count() != 4 || parts[0] != kStoredDigestMark || !IsHex(parts[2], 2 * kSaltBytes) ||
        !IsHex(parts[3], kDigestLength) || parts[1].empty() ||
        parts[1].find_first_not_of("0123456789") != parts[1].npos)
        return std::nullopt;
    const std::optional<int32_t> iterations = TryParse<int32_t>(parts[1]);
    if (!iterations || *iterations < 1 || *iterations > kMostDigestIterations) return std::nullopt;
    return StoredDigestParts{*iterations, parts[2], parts[3]};
}

// The salt and the fast digest go in as their hexadecimal text, not as the bytes they stand for.
// Decoding either would change the key, and the fields already stored would no longer match.
std::string DeriveKey(std::string_view fastDigest, const StoredDigestParts& parts) {
    return Digest::Hex(Digest::Pbkdf2Sha256(fastDigest, parts.salt, parts.iterations));
}

// Two calls with one digest give different fields, since each draws its own salt, so fields cannot
// be compared as text. A field holds none of the file's separators, which lets FormatString write
// it unescaped.
std::string Strengthen(std::string_view fastDigest) {
    StoredDigestParts parts{kDigestIterations, Digest::Hex(Digest::RandomBytes(kSaltBytes)), {}};
    return Format("{0}:{1}:{2}:{3}", kStoredDigestMark, parts.iterations, parts.salt, DeriveKey(fastDigest, parts));
}

// The fields stand in the order of the file, so S1_5_acc_Bob_30 gives server 5 named S1 and a role
// Bob of level 30. The address, port and version are not in the text and keep their defaults.
CRecordServerItem ParseServer(std::string_view text) {
    const List<std::string> fields = Text::Split(text, '_');
    return {.mSvrId = Parse<int32_t>(fields[1]),
            .mSvrName = Unescape(fields[0]),
            .mAccessSvr = Unescape(fields[2]),
            .mRoleLv = Parse<int32_t>(fields[4]),
            .mRoleName = Unescape(fields[3])};
}

Ref<CPlayerLastLoginInfo> ParseRecord(std::string_view owner, std::string_view servers) {
    const List<std::string> fields = Text::Split(owner, '_');
    const auto record = New<CPlayerLastLoginInfo>();
    record->mStrAccount = Unescape(fields[0]);
    // A password of the earliest form is digested at once; the digest is strengthened before the file is written.
    const bool isDigest = IsDigest(fields[1]) || StoredDigestOf(fields[1]);
    record->mStrPsw = isDigest ? fields[1] : CRecordDataParser::PasswordDigest(record->mStrAccount, fields[1]);
    for (const std::string& server : Text::Split(servers, '&')) record->mLocalSvrLst.Add(ParseServer(server));
    return record;
}

/// Only earlier versions kept a password there.
std::optional<RememberedAccount> AccountInPreferences() {
    const std::string stored = Preferences::GetString(kRememberedAccountKey);
    if (stored.empty()) return std::nullopt;
    const List<std::string> fields = Text::Split(stored, '$');
    return RememberedAccount{Unescape(fields[0]), fields.HasIndex(1) ? fields[1] : ""};
}

void ProtectPassword(const RememberedAccount& login) {
    if (!login.password.empty()) Secrets::Store(login.account, login.password);
}

}  // namespace

void CRecordServerItem::SetData(const Ref<ServerInfo>& info) {
    mSvrName = info->ClientName;
    mSvrIp = info->InternetIp;
    mSvrPort = info->InternetPort;
    mAccessSvr = info->sAccServer;
    mSvrId = info->ServerId;
    mVerInfo = info->VersionInfo;
}

int32_t CPlayerLastLoginInfo::GetRecordIdx(int32_t svrId) const {
    return mLocalSvrLst.FindIndex([svrId](const CRecordServerItem& item) { return item.mSvrId == svrId; });
}

std::string CPlayerLastLoginInfo::FormatString() const {
    List<std::string> servers;
    for (const CRecordServerItem& item : mLocalSvrLst) {
        servers.Add(Format("{0}_{1}_{2}_{3}_{4}", Escape(item.mSvrName), item.mSvrId, Escape(item.mAccessSvr),
                           Escape(item.mRoleName), item.mRoleLv));
    }
    return Format("{0}_{1}${2}", Escape(mStrAccount), mStrPsw, Text::Join(servers, "&"));
}

// One bad server drops its whole record, since the error leaves ParseRecord too, and reading goes
// on with the next piece. The closing # of the file yields an empty last piece, which is not
// counted as damage.
LoginRecords CRecordDataParser::Parse(std::string_view text, int32_t* damaged) {
    LoginRecords records;
    for (const std::string& piece : Text::Split(text, '#')) {
        const List<std::string> halves = Text::Split(piece, '$');
        try {
            if (halves.Count() != 2) throw FormatError("a record is not an owner and servers");
            const Ref<CPlayerLastLoginInfo> record = ParseRecord(halves[0], halves[1]);
            records.Set(record->mStrAccount, record);
        } catch (const Error&) {
            // What ends the file is no record.
            if (piece.empty()) continue;
            Log::Warning("config file error~!");
            if (damaged) ++*damaged;
        }
    }
    return records;
}

std::string CRecordDataParser::FormatRecordInfo(const LoginRecords& records) {
    std::string text;
    for (const auto& [account, record] : records) text += record->FormatString() + "#";
    return text;
}

std::string CRecordDataParser::PasswordDigest(std::string_view account, std::string_view password) {
    return Digest::Hex(Digest::Sha256(AsBytes(Format("{0}:{1}", account, password))));
}

std::string CRecordDataParser::StoredDigest(std::string_view account, std::string_view password) {
    return Strengthen(PasswordDigest(account, password));
}

bool CRecordDataParser::MatchesPassword(std::string_view field, std::string_view account, std::string_view password) {
    const std::string fastDigest = PasswordDigest(account, password);
    // The salt and the count come from the field itself, so a record made with another count still
    // matches. The check costs that many iterations on the calling thread.
    if (const std::optional<StoredDigestParts> parts = StoredDigestOf(field))
        return Digest::SameSecret(DeriveKey(fastDigest, *parts), parts->key);
    return IsDigest(field) && Digest::SameSecret(field, fastDigest);
}

List<std::string> CRecordDataParser::FastDigests(const LoginRecords& records) {
    List<std::string> digests;
    for (const auto& [account, record] : records)
        if (IsDigest(record->mStrPsw) && !digests.Contains(record->mStrPsw)) digests.Add(record->mStrPsw);
    return digests;
}

std::string CRecordDataParser::Strengthened(std::string_view fastDigest) { return Strengthen(fastDigest); }

bool CRecordDataParser::KeepLatest(LoginRecords& records, std::string_view account) {
    bool hasDropped = false;
    // Removing an entry moves the next one into its place, so the index advances past the
    // protected account alone. With ten records and that account first, the index becomes 1 and
    // the entry there is removed twice, leaving eight.
    for (int64_t index = 0; records.Count() > kMostAccounts;) {
        if (records.EntryAt(index).first == account) {
            ++index;
            continue;
        }
        records.Remove(records.EntryAt(index).first);
        hasDropped = true;
    }
    return hasDropped;
}

std::optional<std::string> CRecordDataParser::FittingRecordInfo(const LoginRecords& records) {
    List<std::string> texts;
    size_t length = 0;
    for (const auto& [account, record] : records) length += texts.Add(record->FormatString() + "#").size();
    int64_t first = 0;
    // Lengths of 600,000, 300,000 and 400,000 bytes add up to 1,300,000, above the limit of
    // 1,048,576, so the first goes and 700,000 remain. The last text is not dropped, and an empty
    // dictionary gives an empty text rather than nothing.
    for (; length > kLongestFile && first + 1 < texts.Count(); ++first) length -= texts[first].size();
    if (length > kLongestFile) return std::nullopt;
    return Text::Join(texts.Span().subspan(static_cast<size_t>(first)), "");
}

void CRecordDataParser::RecordLocalSvrInfo(CPlayerLastLoginInfo& record, const Ref<ServerInfo>& server,
                                           const std::string& account, const std::string& passwordDigest) {
    if (record.mStrAccount.empty() || record.mStrAccount != account) {
        record.mStrAccount = account;
        record.mStrPsw = passwordDigest;
        record.mLocalSvrLst.Clear();
    }
    RecordLocalSvrInfo(record, server);
}

void CRecordDataParser::RecordLocalSvrInfo(CPlayerLastLoginInfo& record, const Ref<ServerInfo>& server) {
    const int32_t index = record.GetRecordIdx(server->ServerId);
    // Entering 9 with the list 5, 7, 9 gives 9, 7, 5. The known entry keeps what it held; only a
    // new one is filled from the server.
    if (index > 0) std::swap(record.mLocalSvrLst[0], record.mLocalSvrLst[index]);
    if (index >= 0) return;
    CRecordServerItem item;
    item.SetData(server);
    record.mLocalSvrLst.Insert(0, item);
}

std::optional<RememberedAccount> RememberedAccount::Read() {
    std::optional<RememberedAccount> last = AccountInPreferences();
    if (last && last->password.empty()) last->password = Secrets::Read(last->account).value_or("");
    return last;
}

void RememberedAccount::Write(int32_t faction) const {
    // A password that still lies in the preferences is moved before SetString overwrites it, or it
    // would be lost.
    if (const std::optional<RememberedAccount> last = AccountInPreferences()) ProtectPassword(*last);
    ProtectPassword(*this);
    // The empty second field tells AccountInPreferences that there is no password here, and Read
    // then asks the secret storage. Account a$b with faction 2 is written as a%24b$$2.
    Preferences::SetString(kRememberedAccountKey, Format("{0}$${1}", Escape(account, "%$"), faction));
    Preferences::Save();
}
