/*
 * Keeps the private conversations, in memory by role id and on disk as one index file and one
 * history file per peer. `LoadHistoryChatData` rebuilds the conversations from the index without
 * their lines; a conversation reads its own file when its lines are first needed. A change is
 * marked in two places: the conversation's own mark says that its file is out of date, and the
 * manager's save time says that a save is waiting. `SaveDataToDisk` then writes the index and the
 * marked conversations. Every path is built from the role's GUID text, and an empty path turns
 * loading and saving off.
 */
#include <filesystem>

#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "base/Format.h"
#include "base/Json.h"
#include "base/Log.h"
#include "chat/ChatEvents.h"
#include "chat/ChatManager.h"
#include "chat/PrivateChatInfo.h"
#include "core/Messenger.h"
#include "core/Utils.h"
#include "engine/scene/Time.h"
#include "world/player/Player.h"

using namespace Chat;
using namespace MessengerKeyDefine;

namespace {

constexpr int32_t kPrivateChannel = static_cast<int32_t>(eChatChannel::Private);
constexpr std::string_view kRecordFolder = "ChatRecord";
// Each history entry starts with its length in two bytes, low byte first, so an entry holds at
// most 65535 bytes.
constexpr size_t kLengthSize = 2;
constexpr size_t kLongestGuid = 128;

/// The role's GUID text names files only when it is one plain file-name component.
bool IsSafeComponent(std::string_view text) {
    if (text.empty() || text.size() > kLongestGuid) return false;
    // Dots and separators are refused, so a text like "../x" cannot lead a joined path out of the
    // record folder. The cast is needed because `isalnum` is undefined for a negative `char`.
    for (const char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

CSPool<PrivateChatInfo>& Conversations() { return CSPool<PrivateChatInfo>::GetInstance(); }

}  // namespace

// ---- PrivateChatInfo

int32_t& PrivateChatInfo::NextBlock() {
    static int32_t next = kFirstBlock;
    return next;
}

void PrivateChatInfo::Init(uint32_t roleId, const std::string& target) {
    RoleId = roleId;
    Target = target;
    // Each conversation reserves a block of record indexes as long as its longest queue, so that
    // stored lines of two peers do not get the same index. With 50 records per conversation, one
    // that starts at n is followed by one that starts at n + 50.
    mStartIndex = NextBlock();
    NextBlock() += ChatManager::PrivateChatMaxCount;
}

void PrivateChatInfo::Init(const nlohmann::json& jsonData) {
    // All fields are read before the first is assigned. `at` throws for a missing key and `get`
    // for a wrong type, so a damaged entry leaves the object unchanged and uses up no index block.
    const int32_t faction = jsonData.at("f").get<int32_t>();
    const int32_t level = jsonData.at("l").get<int32_t>();
    const int32_t abLevel = jsonData.at("a").get<int32_t>();
    const int32_t sex = jsonData.at("s").get<int32_t>();
    const int64_t ticks = jsonData.at("t").get<int64_t>();
    const uint32_t roleId = jsonData.at("r").get<uint32_t>();
    const std::string target = jsonData.at("n").get<std::string>();
    Faction = faction;
    Level = level;
    AbLevel = abLevel;
    Sex = sex;
    CreateTicks = ticks;
    Init(roleId, target);
}

nlohmann::ordered_json PrivateChatInfo::ToJson() const {
    // The keys must stay those that `Init` reads, or the stored conversations are passed over at
    // the next load.
    nlohmann::ordered_json entry;
    entry["n"] = Target;
    entry["r"] = RoleId;
    entry["f"] = Faction;
    entry["l"] = Level;
    entry["a"] = AbLevel;
    entry["s"] = Sex;
    entry["t"] = CreateTicks;
    return entry;
}

void PrivateChatInfo::Add(const Ref<ChatInfo>& chatInfo) {
    mIsDirty = true;
    // The stored lines must be in the queue before the new one is added. Loaded later, they would
    // stand behind it; not loaded at all, they would be lost when the save rewrites the file from
    // the queue.
    LoadHistory();
    Target = chatInfo->Target;
    Level = chatInfo->PlayerLevel;
    AbLevel = chatInfo->AbLevel;
    Faction = chatInfo->Faction;
    Sex = chatInfo->Sex;
    CreateTicks = chatInfo->CreateTicks();
    LastChatInfo = chatInfo;
    mChatInfoQueue.Add(chatInfo);
    // A call adds one record, so taking one away is enough: with a limit of 50, the 51st line
    // sends the oldest back to the pool.
    if (mChatInfoQueue.Count() > ChatManager::PrivateChatMaxCount) {
        const Ref<ChatInfo> oldest = mChatInfoQueue.TakeAt(0);
        CSPool<ChatInfo>::GetInstance().Despawn(oldest);
    }
}

void PrivateChatInfo::RemoveAll() {
    LastChatInfo = nullptr;
    // Stored lines that were never opened are cleared with the rest, rather than coming back from the file.
    LoadHistory();
    if (mChatInfoQueue.IsEmpty()) return;
    for (const Ref<ChatInfo>& info : List(mChatInfoQueue)) CSPool<ChatInfo>::GetInstance().Despawn(info);
    mChatInfoQueue.Clear();
    // `Save` does nothing without the mark. As the queue is empty by now, it deletes the file
    // instead of writing one.
    mIsDirty = true;
    Save();
}

// Lines that were not read yet count as present. Otherwise a stored conversation that nobody
// opened would drop out of the index at the next save.
bool PrivateChatInfo::IsEmpty() const { return mIsHistoryLoaded && mChatInfoQueue.IsEmpty(); }

const List<Ref<ChatInfo>>& PrivateChatInfo::ChatInfoQueue() {
    LoadHistory();
    return mChatInfoQueue;
}

std::string PrivateChatInfo::HistoryFilePath() const {
    const std::string folder = ChatManager::HistoryFolder();
    if (folder.empty()) return "";
    // For the GUID text "ab12" and role id 7 the file is "ab12-7", next to the index "ab12".
    return (std::filesystem::path(folder) / Format("{0}-{1}", ChatManager::HistoryGuid(), RoleId)).string();
}

List<Ref<ChatInfo>> PrivateChatInfo::ReadHistory(ByteView bytes, int32_t firstIndex, uint32_t roleId) {
    List<Ref<ChatInfo>> records;
    int32_t number = firstIndex;
    size_t at = 0;
    while (bytes.size() - at >= kLengthSize) {
        // The bytes 2C 01 give 0x2C + 0x01 * 256 = 300. `at` never passes the end, so the unsigned
        // subtractions around here cannot wrap.
        const size_t length = bytes[at] | static_cast<size_t>(bytes[at + 1]) << 8;
        at += kLengthSize;
        // Any length the two bytes give is read, as any is written: the input's limit bounds only what this client
        // types, not a line that came from elsewhere, and stopping at 512 bytes would drop such a line and every later
        // one from the next save.
        if (bytes.size() - at < length) break;
        const std::string_view text = AsText(bytes.subspan(at, length));
        at += length;
        const Ref<ChatInfo> info = CSPool<ChatInfo>::GetInstance().Spawn();
        // A damaged entry is passed over; its length still leads to the next one.
        if (!info->Deserialize(text)) {
            CSPool<ChatInfo>::GetInstance().Despawn(info);
            continue;
        }
        // Only entries that could be read take a number, so the indexes run on without gaps.
        info->ChatIndex = number++;
        info->RoleId = roleId;
        records.Add(info);
    }
    return records;
}

Bytes PrivateChatInfo::WriteHistory(const List<Ref<ChatInfo>>& records) {
    Bytes file;
    for (const Ref<ChatInfo>& info : records) {
        const Bytes text = info->Serialize();
        // Its length would not fit the entry's two bytes.
        if (text.size() > UINT16_MAX) continue;
        // The casts keep one byte each: a length of 300 is written as 2C 01, the order that
        // `ReadHistory` expects.
        file.push_back(static_cast<uint8_t>(text.size()));
        file.push_back(static_cast<uint8_t>(text.size() >> 8));
        file.insert(file.end(), text.begin(), text.end());
    }
    return file;
}

void PrivateChatInfo::LoadHistory() {
    if (mIsHistoryLoaded) return;
    // Set before the read, so that a missing or unreadable file is tried once and the conversation
    // then counts as empty.
    mIsHistoryLoaded = true;
    const std::string path = HistoryFilePath();
    if (path.empty()) return;
    const std::optional<Bytes> bytes = Files::TryRead(path);
    if (!bytes) return;
    // The file runs from oldest to newest, so the last pass leaves `LastChatInfo` on the newest
    // line.
    for (const Ref<ChatInfo>& info : ReadHistory(*bytes, mStartIndex, RoleId)) {
        mChatInfoQueue.Add(info);
        LastChatInfo = info;
    }
}

bool PrivateChatInfo::Save() {
    if (!mIsDirty) return true;
    // `Add` and `RemoveAll` load the history before a save can follow, so an empty queue means
    // that no lines are left, not that they are still unread.
    const bool saved = mChatInfoQueue.IsEmpty() ? DeleteHistory() : SaveHistory();
    // A failed write keeps the mark, so that the next save tries again.
    mIsDirty = !saved;
    return saved;
}

bool PrivateChatInfo::SaveHistory() {
    const std::string path = HistoryFilePath();
    if (path.empty()) return false;
    return Utils::WriteFile(path, WriteHistory(mChatInfoQueue));
}

bool PrivateChatInfo::DeleteHistory() {
    const std::string path = HistoryFilePath();
    if (path.empty()) return false;
    std::error_code error;
    // Removing a file that does not exist sets no error, so clearing a conversation that was never
    // saved succeeds too.
    std::filesystem::remove(path, error);
    return !error;
}

// These values go into the index, not the history file, so the conversation's mark stays as it is.
// They reach the disk with the next `SaveDataToDisk` that has a save waiting.
void PrivateChatInfo::UpdateCommonUseData(int32_t faction, int32_t level, int32_t abLevel, int32_t sex, int64_t ticks) {
    Faction = faction;
    Level = level;
    AbLevel = abLevel;
    Sex = sex;
    CreateTicks = ticks;
}

// Brings the object back to its blank state for another peer. The history file is not touched, and
// changes that were not saved are gone; `Init` must run before the next use.
void PrivateChatInfo::ClearAllData() {
    for (const Ref<ChatInfo>& info : List(mChatInfoQueue)) CSPool<ChatInfo>::GetInstance().Despawn(info);
    mChatInfoQueue.Clear();
    mStartIndex = 0;
    RoleId = 0;
    Target.clear();
    Faction = Level = AbLevel = Sex = 0;
    CreateTicks = 0;
    mIsDirty = mIsHistoryLoaded = false;
    LastChatInfo = nullptr;
}

// ---- The manager's conversations

std::string& ChatManager::LoggedInGuid() {
    static std::string guid;
    return guid;
}

std::string ChatManager::HistoryGuid() {
    std::string own = Player::me()->GetGuidString();
    return own.empty() ? LoggedInGuid() : own;
}

std::string ChatManager::HistoryFolder() {
    // Both path builders rely on this check: they use the GUID text as a file name only when the
    // folder is not empty.
    if (!IsSafeComponent(HistoryGuid())) return "";
    return (std::filesystem::path(Utils::GetDocumentPath()) / kRecordFolder).string();
}

std::string ChatManager::HistoryIndexPath() {
    const std::string folder = HistoryFolder();
    if (folder.empty()) return "";
    return (std::filesystem::path(folder) / HistoryGuid()).string();
}

Ref<PrivateChatInfo> ChatManager::PrivateChatOf(uint32_t roleId, const std::string& target) {
    // `target` matters only for a new conversation; a held one takes its name from the next
    // record. A new one has not read its file, so lines stored earlier for this role id come back
    // on first use.
    if (const Ref<PrivateChatInfo>* found = mPrivateChat.Find(roleId)) return *found;
    const Ref<PrivateChatInfo> conversation = Conversations().Spawn();
    conversation->Init(roleId, target);
    mPrivateChat.Set(roleId, conversation);
    return conversation;
}

Ref<PrivateChatInfo> ChatManager::GetPrivateChatInfo(const std::string& target) const {
    const uint32_t roleId = GetRoleId(target);
    return mPrivateChat.GetOr(roleId);
}

ChatManager::ChatList ChatManager::GetPrivateChatData(const std::string& target) {
    const Ref<PrivateChatInfo> conversation = target.empty() ? nullptr : GetPrivateChatInfo(target);
    if (!conversation) return {};
    // The entry is set to 0 rather than removed, so the peer still appears in
    // `GetPrivateChatReview`.
    mUnReadMsgDic.Set(conversation->RoleId, 0);
    return conversation->ChatInfoQueue();
}

ChatManager::ChatList ChatManager::GetPrivateChatOriginalData(const std::string& target) {
    const Ref<PrivateChatInfo> conversation = target.empty() ? nullptr : GetPrivateChatInfo(target);
    return conversation ? conversation->ChatInfoQueue() : ChatList();
}

const Dictionary<std::string, int32_t>& ChatManager::GetPrivateChatReview() {
    // The table is rebuilt on each call, so a reference from an earlier call shows the new
    // contents.
    mUnReadMsgNameDic.Clear();
    for (const auto& [roleId, count] : mUnReadMsgDic)
        if (const Ref<PrivateChatInfo>* conversation = mPrivateChat.Find(roleId))
            mUnReadMsgNameDic.Set((*conversation)->Target, count);
    return mUnReadMsgNameDic;
}

int32_t ChatManager::GetPrivateChatReviewNum(const std::string& name) const {
    return mUnReadMsgDic.GetOr(GetRoleId(name), 0);
}

bool ChatManager::HasNotReadPrivateChat() const {
    // Read conversations keep an entry of 0, so a filled table alone does not mean unread lines.
    for (const auto& [roleId, count] : mUnReadMsgDic)
        if (count > 0) return true;
    return false;
}

void ChatManager::AddUnReadMsg(uint32_t target, bool add) {
    // Two calls with `add` give 2, and one without sets it back to 0. That last form also creates
    // the entry and broadcasts nothing.
    int32_t& count = mUnReadMsgDic.GetOrAdd(target);
    count = add ? count + 1 : 0;
    if (add) Messenger<>::Broadcast(Key_PrivateChatNumChange);
}

void ChatManager::ClearPrivateChatData(const std::string& target) {
    if (target.empty()) {
        const bool hadAny = !mPrivateChat.IsEmpty();
        for (const auto& [roleId, conversation] : Dictionary(mPrivateChat)) {
            // The records go back to the pool, where they can be reused, so the last shown record
            // must not stay pointed at one of them.
            for (const Ref<ChatInfo>& info : conversation->LoadedQueue())
                if (LastChatInfo == info) LastChatInfo = nullptr;
            Conversations().Despawn(conversation);
        }
        mPrivateChat.Clear();
        mUnReadMsgDic.Clear();
        mPrivateChatDirtyTable.Clear();
        if (hadAny) Messenger<int32_t, std::string>::Broadcast(Key_UpdateChatChannel, kPrivateChannel, target);
        return;
    }
    if (const Ref<PrivateChatInfo> conversation = GetPrivateChatInfo(target)) {
        for (const Ref<ChatInfo>& info : conversation->LoadedQueue())
            if (LastChatInfo == info) LastChatInfo = nullptr;
        conversation->RemoveAll();
        // `RemoveAll` handles the history file; this mark gets the index rewritten without the
        // peer and lets `FixedPrivateView` drop the empty conversation.
        SetPirvateChatDirty(conversation);
        mUnReadMsgDic.Set(conversation->RoleId, 0);
        Messenger<int32_t, std::string>::Broadcast(Key_UpdateChatChannel, kPrivateChannel, target);
        return;
    }
    mUnReadMsgDic.Set(GetRoleId(target), 0);
}

void ChatManager::SetPirvateChatDirty(const Ref<PrivateChatInfo>& privateChatInfo) {
    // A later change does not push a waiting save back: a change at second 100 sets it for 110,
    // and one at 105 leaves it there.
    if (mNextSavePrivateChatTime <= 0) mNextSavePrivateChatTime = Time::Now() + kSaveDelaySeconds;
    mPrivateChatDirtyTable.Add(privateChatInfo->RoleId);
}

void ChatManager::FixedPrivateView() {
    // The loop walks the marked ids, not `mPrivateChat`, so removing from the latter inside it is
    // fine.
    for (const uint32_t roleId : mPrivateChatDirtyTable.Items()) {
        const Ref<PrivateChatInfo> conversation = mPrivateChat.GetOr(roleId);
        if (!conversation || !conversation->IsEmpty()) continue;
        mPrivateChat.Remove(roleId);
        Conversations().Despawn(conversation);
    }
    mPrivateChatDirtyTable.Clear();
}

// ---- Storage

void ChatManager::LoadHistoryChatData() {
    const std::string path = HistoryIndexPath();
    if (path.empty()) return;
    const std::optional<Bytes> bytes = Files::TryRead(path);
    if (!bytes) return;
    const std::optional<nlohmann::json> index = TryReadJson(AsText(*bytes));
    if (!index || !index->is_array()) return;
    // Conversations that are held already stay as they are: a private line can come before the login ends, and
    // the stored conversations must still be read, or the next save would write an index without them. A damaged
    // entry is passed over.
    for (const nlohmann::json& entry : *index) {
        const Ref<PrivateChatInfo> conversation = Conversations().Spawn();
        try {
            conversation->Init(entry);
        } catch (const nlohmann::json::exception&) {
            Conversations().Despawn(conversation);
            continue;
        }
        // The role id is known only after `Init`. Of two index entries with one id, the first is
        // kept.
        if (mPrivateChat.ContainsKey(conversation->RoleId)) {
            Conversations().Despawn(conversation);
            continue;
        }
        mPrivateChat.Set(conversation->RoleId, conversation);
        // Lookups by peer name go through the role id, so the stored name has to be made known
        // here.
        CacheRoleId(conversation->Target, conversation->RoleId);
        AddUnReadMsg(conversation->RoleId, false);
    }
}

void ChatManager::SaveDataToDisk() {
    if (mNextSavePrivateChatTime <= 0) return;
    mNextSavePrivateChatTime = 0;
    const std::string path = HistoryIndexPath();
    if (path.empty()) return;
    nlohmann::ordered_json index = nlohmann::ordered_json::array();
    bool allSaved = true;
    for (const auto& [roleId, conversation] : mPrivateChat) {
        // A cleared conversation leaves the index; one whose lines were never read stays in it.
        if (conversation->IsEmpty()) continue;
        index.push_back(conversation->ToJson());
        // `Save` stands before `&&`, so one failure does not keep the remaining conversations from
        // being written.
        allSaved = conversation->Save() && allSaved;
    }
    // With `replace`, bytes in a name that are not valid UTF-8 become a replacement character; the
    // default handler would throw and no index would be written.
    allSaved =
        Utils::WriteFile(path, ToBytes(index.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace))) &&
        allSaved;
    // What could not be written waits for the next save.
    if (!allSaved) mNextSavePrivateChatTime = Time::Now() + kSaveDelaySeconds;
}
