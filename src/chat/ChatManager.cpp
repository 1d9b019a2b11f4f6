/*
 * Holds the chat state of the logged-in player: channel definitions, message queues by channel,
 * private conversations, recent inputs and known names. Channel definitions come once from the
 * script side, and the settings masks, channel views and name lookups all build on them. A player
 * sync loads the two masks under keys of that player's own, login loads history and starts instant
 * messages and voice, and logout saves before it empties everything. Views are gathered on request
 * from the queues, then sorted and cut, while changes are announced through Messenger events.
 */
#include "chat/ChatManager.h"

#include <algorithm>

#include "base/Format.h"
#include "base/Text.h"
#include "chat/ChatEvents.h"
#include "chat/ChatLinkProcess.h"
#include "chat/IChatManager.h"
#include "chat/IMManager.h"
#include "chat/VoiceManager.h"
#include "core/Messenger.h"
#include "core/defines/ClientConfig.h"
#include "data/TabFileEx.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "world/WorldEvents.h"
#include "world/player/Player.h"

using namespace Chat;
using namespace MessengerKeyDefine;

namespace {

constexpr int32_t kAnchorChannel = static_cast<int32_t>(eChatChannel::Anchor);
constexpr int32_t kPrivateChannel = static_cast<int32_t>(eChatChannel::Private);
constexpr int32_t kGeneralChannel = static_cast<int32_t>(eChatChannel::General);
// The enum's count doubles as the value for "every channel", both as the argument of
// ClearChannelChatData and in the event it sends.
constexpr int32_t kAllChannels = static_cast<int32_t>(eChatChannel::Count);
/// A channel view gathers the message channels 0 to 15.
constexpr int32_t kViewedChannels = 16;

// Names are grouped by their first code point, so a lookup compares only the names that start with
// the same character.
[[clang::no_destroy]] Dictionary<char32_t, List<std::string>> gRobotNames;

bool IsStoreReview() { return EditionSettings::Forbidden; }

bool LessIndex(const Ref<ChatInfo>& left, const Ref<ChatInfo>& right) { return left->ChatIndex < right->ChatIndex; }

/// By time: the records that conversations read back from the device are numbered by conversation, not by time.
bool LessTime(const Ref<ChatInfo>& left, const Ref<ChatInfo>& right) {
    const int64_t leftTicks = left->CreateTicks(), rightTicks = right->CreateTicks();
    // Equal times fall back to the index, which keeps the order well defined for records of the
    // same tick.
    return leftTicks != rightTicks ? leftTicks < rightTicks : LessIndex(left, right);
}

/// Orders gathered records oldest first, keeping the newest that a channel view lists.
void KeepNewest(ChatManager::ChatList& list, bool (*less)(const Ref<ChatInfo>&, const Ref<ChatInfo>&) = LessIndex) {
    std::vector<Ref<ChatInfo>> records(list.begin(), list.end());
    if (list.Count() > ChatManager::ChannelChatMaxCount) {
        // Sorting newest first lets the resize cut the oldest, and the reverse restores oldest
        // first. With a limit of 3, indexes 4, 1, 3, 2 become 4, 3, 2, 1, then 4, 3, 2, and end as
        // 2, 3, 4. Records that compare equal come out in reverse gathering order here, but in
        // gathering order in the other branch.
        std::stable_sort(records.begin(), records.end(), [less](const auto& a, const auto& b) { return less(b, a); });
        records.resize(ChatManager::ChannelChatMaxCount);
        std::reverse(records.begin(), records.end());
    } else {
        std::stable_sort(records.begin(), records.end(), less);
    }
    list = ChatManager::ChatList::From(records);
}

}  // namespace

// A found script object is kept for the rest of the run. A null result is not kept, so the next
// call looks again; callers must handle null.
Ref<IChatManager> ChatManager::LuaInstance() {
    [[clang::no_destroy]] static Ref<IChatManager> twin;
    if (!twin) twin = LuaScriptMgr::GetLuaMemberInPath<IChatManager>("ChatManager");
    return twin;
}

// ---- Life

bool ChatManager::InitMgr() {
    // Instant messages and the voice channels share the vendor's settings, and neither works without them.
    if (!IMManager::ReadSettings()) UseIM = UseTalk = false;
    Messenger<>::AddListener(Key_OnSyncCurPlayer, {this, &ChatManager::OnMainPlayerSet});
    return ManagerBasic::InitMgr();
}

void ChatManager::UnInitMgr() {
    Messenger<>::RemoveListener(Key_OnSyncCurPlayer, {this, &ChatManager::OnMainPlayerSet});
}

void ChatManager::OnMainPlayerSet() { InitChatSet(); }

void ChatManager::LogicUpdate() {
    StepAudio();
    EndDroppedImRun();
    // A time of zero or less means that no save is scheduled.
    if (mNextSavePrivateChatTime > 0 && Time::Now() >= mNextSavePrivateChatTime) SaveDataToDisk();
}

void ChatManager::OnLoginEnd() {
    LoggedInGuid() = Player::me()->GetGuidString();
    GetChatChannelInfoList();
    LoadHistoryChatData();
    if (UseIM) {
        IMManager::Instance().Init();
        IMManager::Instance().IMLogin();
    }
    if (UseTalk) VoiceManager::Instance().Init();
}

void ChatManager::OnLogout() {
    // Saving has to come first: Clear empties the chat data, and the GUID is blanked right after
    // it.
    SaveDataToDisk();
    Clear();
    LoggedInGuid().clear();
    ClearAudioInfo();
    IMManager::Instance().IMLoginOut();
    VoiceManager::Instance().LeaveChannel();
}

// A stored value wins. Otherwise the mask starts with every channel on and loses the bit of each
// listed channel whose chosen default is false, so a channel missing from the list stays on. The
// computed mask is not written back; it is worked out again on each load until the player changes
// a setting. The channel list must be loaded before this runs.
int32_t ChatManager::LoadChannelSetting(const std::string& key, bool ChatChannelInfo::*byDefault) {
    if (Preferences::Has(key)) return Preferences::GetInt(key, kAllChannelsOn);
    int32_t value = kAllChannelsOn;
    for (const Ref<ChatChannelInfo>& channel : mChannelInfoList)
        if (!((*channel).*byDefault)) value &= ~ChannelBit(channel->ChatChannel, mChatSetChannelOffset);
    return value;
}

// Needs a current player, because the GUID in both keys gives each role its own settings. The
// channel list is fetched first since LoadChannelSetting reads the defaults from it.
void ChatManager::InitChatSet() {
    GetChatChannelInfoList();
    const std::string guid = Player::me()->GetGuidString();
    mMainMsgKey = Format("{0}_{1}", MainMsgAcceptKey, guid);
    mMainMsgValue = LoadChannelSetting(mMainMsgKey, &ChatChannelInfo::DefaultShowMsgOnMainUI);
    mImAutoPlayKey = Format("{0}_{1}", IMPlaySetKey, guid);
    mImAutoPlayValue = LoadChannelSetting(mImAutoPlayKey, &ChatChannelInfo::DefaultPalyIM);
}

// ---- Channels

const List<Ref<ChatChannelInfo>>& ChatManager::GetChatChannelInfoList() {
    // Loaded on the first call that finds the script table, then reused. While the list is empty
    // every call tries again, so an early call does no lasting harm.
    if (!mChannelInfoList.IsEmpty()) return mChannelInfoList;
    const Ref<IChatManager> script = LuaInstance();
    const Ref<LuaTable> table = script ? script->GetChatChannelInfo() : nullptr;
    if (!table) return mChannelInfoList;
    // Lua arrays count from 1, so the last entry is at Length itself.
    for (int32_t i = 1; i <= table->Length(); ++i) {
        const Ref<LuaTable> entry = table->Get<LuaTable>(i);
        if (!entry) continue;
        const Ref<ChatChannelInfo> info = New<ChatChannelInfo>();
        info->ChatChannel = entry->Get<int32_t>("nChannelId");
        info->UnSelSpriteName = entry->Get<std::string>("szUnSelSpriteName");
        info->SelSpriteName = entry->Get<std::string>("szSelSpriteName");
        info->ChannelDisplayName = entry->Get<std::string>("szDisplayName");
        info->ChannelColor = entry->Get<std::string>("szChannelColor");
        info->RoleNameColor = entry->Get<std::string>("szRoleNameColor");
        info->SendCdTime = static_cast<float>(entry->Get<int32_t>("nCdTime"));
        info->IsInputAllowed = entry->Get<bool>("bAllowInput");
        info->IsDynChannel = entry->Get<bool>("bDynChannel");
        if (info->IsDynChannel) info->ReplaceChannel = entry->Get<int32_t>("nReplaceChannel");
        info->DefaultShowMsgOnMainUI = entry->Get<bool>("bDefaultShowMsgOnMainUI");
        info->DefaultPalyIM = entry->Get<bool>("bDefalutAutoPlayIM");
        info->ShowChannelTag = entry->Get<bool>("bShowChannelTag");
        info->ChannelMsgMask = entry->Get<int32_t>("nChannelMsgMask");
        // The skipped channel enters neither the list nor the dictionary, so GetChatChannelInfo
        // gives null for it and its name is empty.
        if (info->ChatChannel == kAnchorChannel && IsStoreReview()) continue;
        mChannelInfoList.Add(info);
        mChannelInfoDic.Set(info->ChatChannel, info);
    }
    return mChannelInfoList;
}

Ref<ChatChannelInfo> ChatManager::GetChatChannelInfo(int32_t channel) {
    GetChatChannelInfoList();
    return mChannelInfoDic.GetOr(channel);
}

std::string ChatManager::GetChannelName(int32_t channel) {
    const Ref<ChatChannelInfo> info = GetChatChannelInfo(channel);
    return info ? info->ChannelDisplayName : "";
}

std::string ChatManager::GetChannelColor(int32_t channel) { return ChannelColorOf(GetChatChannelInfo(channel)); }

std::string ChatManager::GetRoleNameColor(int32_t channel) { return RoleNameColorOf(GetChatChannelInfo(channel)); }

// The general channel is labelled with 0 instead of its own number; every other channel keeps its
// number.
std::string ChatManager::GetChannelLabelStr(int32_t channel) {
    return Format("<chl_{0}>", channel == kGeneralChannel ? 0 : channel);
}

// False for an unknown selected channel.
bool ChatManager::CanMsgDisplayInChannel(int32_t selectChannel, int32_t msgChannel) {
    const Ref<ChatChannelInfo> info = GetChatChannelInfo(selectChannel);
    return info && info->Lists(msgChannel);
}

bool ChatManager::CanDisplayChatMsg(int32_t chatChannel) const {
    return IsChannelBitSet(mMainMsgValue, chatChannel, mChatSetChannelOffset);
}

bool ChatManager::AutoPlayIM(int32_t chatChannel) const {
    return IsChannelBitSet(mImAutoPlayValue, chatChannel, mChatSetChannelOffset);
}

// Changes the caller's mask in place and writes it to the preferences at once. Switching off bit
// 0010 in 0111 leaves 0101, and switching it on again restores 0111. The key must already have
// been built by InitChatSet.
void ChatManager::StoreChannelSetting(int32_t& value, const std::string& key, int32_t chatChannel, bool select) {
    const int32_t bit = ChannelBit(chatChannel, mChatSetChannelOffset);
    value = select ? value | bit : value & (kAllChannelsOn & ~bit);
    Preferences::SetInt(key, value);
    Preferences::Save();
}

void ChatManager::SaveQuickChatSetValue(int32_t chatChannel, bool select) {
    StoreChannelSetting(mMainMsgValue, mMainMsgKey, chatChannel, select);
}

void ChatManager::SaveImPlaySetValue(int32_t chatChannel, bool select) {
    StoreChannelSetting(mImAutoPlayValue, mImAutoPlayKey, chatChannel, select);
}

// ---- Records out

Ref<ChatInfo> ChatManager::GetChatInfo() const { return CSPool<ChatInfo>::GetInstance().Spawn(); }

void ChatManager::ReleaseChatInfo(const Ref<ChatInfo>& info) const { CSPool<ChatInfo>::GetInstance().Despawn(info); }

void ChatManager::ReturnRecord(const Ref<ChatInfo>& info) {
    // A pooled record can be handed out again for another message, so the reference to it as the
    // last one is dropped before it goes back.
    if (LastChatInfo == info) LastChatInfo = nullptr;
    ReleaseChatInfo(info);
}

// Replaces the content of the caller's list, which stays empty for an unknown channel. It reads
// the dictionary directly and, being const, does not load the definitions, so
// GetChatChannelInfoList must have succeeded before.
void ChatManager::GetChat(int32_t channel, ChatList& list) const {
    list.Clear();
    const Ref<ChatChannelInfo> info = mChannelInfoDic.GetOr(channel);
    if (!info) return;
    // Private records are kept by conversation, so a view of the private channel gathers every conversation's.
    if (channel == kPrivateChannel) {
        for (const auto& [roleId, conversation] : mPrivateChat) list.AddRange(conversation->ChatInfoQueue());
        return KeepNewest(list, LessTime);
    }
    // A channel without a mask shows just its own queue, in queue order and without the sort or
    // the cut that KeepNewest makes.
    if (info->ChannelMsgMask == 0) {
        if (const ChatList* own = mChatInfos.Find(channel)) list.AddRange(*own);
        return;
    }
    for (int32_t c = 0; c < kViewedChannels; ++c)
        if (IsChannelBitSet(info->ChannelMsgMask, c, mChatSetChannelOffset))
            if (const ChatList* queue = mChatInfos.Find(c)) list.AddRange(*queue);
    KeepNewest(list);
}

// ---- Recent inputs and names

void ChatManager::AddInputHistory(const std::string& str, const List<Ref<ChatInputLinkInfo>>& data) {
    const Ref<ChatInputHistory> entry = New<ChatInputHistory>();
    entry->mDisplayStr = str;
    entry->mData = data;
    int32_t same = -1;
    for (int32_t i = 0; i < mChatHistory.Count(); ++i)
        if (ChatInputHistory::IsSameHistoryInput(mChatHistory[i], entry)) {
            same = i;
            break;
        }
    // A repeated input moves to the newest place and the count stays the same: A, B, C followed by
    // B gives A, C, B. Only a new input can push out the oldest, at the front.
    if (same >= 0) {
        mChatHistory.Add(mChatHistory.TakeAt(same));
    } else {
        mChatHistory.Add(entry);
        if (mChatHistory.Count() > kMaxHistoryInput) mChatHistory.RemoveAt(0);
    }
    Messenger<>::Broadcast(Key_NewHistoryInput);
}

void ChatManager::CacheRoleId(const std::string& target, uint32_t roleId) {
    // Red-packet and system lines carry no sender.
    if (target.empty() || roleId == 0) return;
    // A later id for the same name replaces the earlier one.
    mName2RoleId.Set(target, roleId);
}

// Zero means unknown, which is unambiguous because CacheRoleId never stores a zero.
uint32_t ChatManager::GetRoleId(const std::string& target) const { return mName2RoleId.GetOr(target, 0); }

// ---- Clearing

void ChatManager::ClearChannelChatData(int32_t channel) {
    if (channel == kAllChannels) {
        if (mChatInfos.IsEmpty()) return;
        // The loop walks a copy, and the queues themselves are emptied only after their records
        // have gone back to the pool.
        for (const auto& [id, queue] : Dictionary(mChatInfos))
            for (const Ref<ChatInfo>& info : queue) ReturnRecord(info);
        mChatInfos.Clear();
        // One event stands for all channels, sent after the queues are empty so that listeners
        // read the new state. Nothing is sent when there was nothing to clear.
        Messenger<int32_t, std::string>::Broadcast(Key_UpdateChatChannel, kAllChannels, "");
        return;
    }
    const ChatList* queue = mChatInfos.Find(channel);
    if (!queue) return;
    for (const Ref<ChatInfo>& info : ChatList(*queue)) ReturnRecord(info);
    mChatInfos.Remove(channel);
    Messenger<int32_t, std::string>::Broadcast(Key_UpdateChatChannel, channel, "");
}

void ChatManager::Clear() {
    ClearPrivateChatData("");
    ClearChannelChatData(kAllChannels);
    mIncreaseIndex = 0;
    LastChatInfo = nullptr;
    DynChannelList.Clear();
}

// ---- Dynamic channels

void ChatManager::AddDynChannel(int32_t chatChannel, const std::string& channelName) {
    const Ref<ChatChannelInfo> info = GetChatChannelInfo(chatChannel);
    if (!info) return;
    // The name is set before the membership test, so a repeated call still renames the channel,
    // but without an event. The definition is shared by the list and the dictionary, so both show
    // the new name.
    info->ChannelDisplayName = channelName;
    if (DynChannelList.Contains(chatChannel)) return;
    DynChannelList.Add(chatChannel);
    Messenger<>::Broadcast(Key_ChangeChatChannel);
}

void ChatManager::RemoveDynChannel(int32_t chatChannel) {
    // The event is sent only if the channel was in the list; its display name is left as it was.
    if (DynChannelList.Remove(chatChannel)) Messenger<>::Broadcast(Key_ChangeChatChannel);
}

// ---- Robot names

void ChatManager::OnLoadConfig(std::string_view, ByteView data) {
    // A reload replaces the earlier names instead of adding to them.
    gRobotNames.Clear();
    const TabFileEx table(data);
    // The list has no heading: its first line is a name too.
    for (int32_t row = 1; row <= table.GetHeight(); ++row) AddRobotName(table.GetString(row, 1));
}

void ChatManager::AddRobotName(std::string_view name) {
    const std::string_view trimmed = Text::Trim(name);
    // A blank line has no first character to group by, so it must be dropped before front is
    // called.
    if (trimmed.empty()) return;
    gRobotNames.GetOrAdd(Text::Decode(trimmed).front()).Add(std::string(trimmed));
}

bool ChatManager::StringIsInRobotName(const std::string& text) {
    // The text is compared whole and untrimmed, while stored names are trimmed. A name typed with
    // a leading space is therefore looked up under the space and not found.
    if (text.empty()) return false;
    const List<std::string>* names = gRobotNames.Find(Text::Decode(text).front());
    return names && names->Contains(text);
}
