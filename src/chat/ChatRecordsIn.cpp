/*
 * Turns incoming chat, be it a server record, a local notice or a red packet, into a pooled
 * ChatInfo and files it. The overloads take a record from the pool, fill its fields and, for
 * server messages, have ParseChatContent split the raw bytes into text and links. They all end in
 * the AddChat that takes a Ref<ChatInfo>, which refuses the line or stores it and then broadcasts
 * it. Channel and target are set before parsing, because parsing reads both. The mChatLink_ lists
 * are shared scratch space, cleared at the start of each parse.
 */
#include <string>

#include "base/Errors.h"
#include "base/Format.h"
#include "chat/ChatBubbleMgr.h"
#include "chat/ChatEvents.h"
#include "chat/ChatLinkProcess.h"
#include "chat/ChatManager.h"
#include "chat/IChatManager.h"
#include "chat/KeywordsMgr.h"
#include "chat/TextFilterManager.h"
#include "core/Messenger.h"
#include "core/Utils.h"
#include "data/StringsMgr.h"
#include "engine/scene/Time.h"
#include "proto/SocialEnums.h"
#include "proto/kprotocol.pb.h"
#include "social/KRelationList.h"
#include "social/family/FamilyManager.h"
#include "ui/UIManager.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

using namespace Chat;
using namespace MessengerKeyDefine;

namespace {

constexpr int32_t kPrivateChannel = static_cast<int32_t>(eChatChannel::Private);
constexpr int32_t kSystemChannel = static_cast<int32_t>(eChatChannel::System);
constexpr int32_t kWorldChannel = static_cast<int32_t>(eChatChannel::World);
constexpr int32_t kFamilyChannel = static_cast<int32_t>(eChatChannel::Family);
constexpr int32_t kGeneralChannel = static_cast<int32_t>(eChatChannel::General);
/// The marquee's kind for chat lines.
constexpr int32_t kChatMarquee = 3;

/// The message's text up to its first zero byte.
ByteView BytesOf(const std::string& bytes) { return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}; }

// Without a zero byte, find gives npos and substr keeps the whole text. The result is a view, so
// it must not outlive the bytes.
std::string_view TextBefore(ByteView bytes) {
    const std::string_view text = AsText(bytes);
    return text.substr(0, text.find('\0'));
}

}  // namespace

std::string ChatManager::OwnName() const { return Player::me()->GetPlayerName(); }

bool ChatManager::IsBlacklisted(const std::string& name) const {
    return Relations::KRelationList::Instance().HasRelation(KEPLAYERRELATION_TYPE::emKPLAYERRELATION_TYPE_BLACKLIST,
                                                            name);
}

// The force flag overrides the player-side switch; with both off the text comes back unchanged.
std::string ChatManager::GetFilterString(const std::string& text, bool forceLocalFilter) const {
    if (!EnableLocalTextFilter && !forceLocalFilter) return text;
    return TextFilterManager::Instance().GetFilterString(text);
}

// ---- Content

bool ChatManager::ParseChatContent(ByteView bytes, const Ref<ChatInfo>& info) {
    const int32_t channel = info->ChatChannel;
    // The four lists run in parallel, one entry per segment. A text entry holds the offset where
    // the text ends and a length of 0; a link entry holds the offset where its data starts and the
    // length of that data. For "ab", three marks, a type byte and 4 data bytes, the entries are
    // text ending at 2 and a link at 6 with length 4.
    mChatLink_indexList.Clear();
    mChatLink_bList.Clear();
    mChatLink_linkList.Clear();
    mChatLink_LengthList.Clear();
    ChatLinkProcess& links = ChatLinkProcess::Instance();
    const int32_t size = static_cast<int32_t>(bytes.size());
    int32_t runStart = 0;
    const auto recordText = [&](int32_t end) {
        // An empty run makes no entry, as between two links that touch or before a link at the
        // very start.
        if (end <= runStart) return;
        mChatLink_indexList.Add(end);
        mChatLink_bList.Add(false);
        mChatLink_linkList.Add(0);
        mChatLink_LengthList.Add(0);
    };
    int32_t p = 0;
    bool closed = false;
    while (p < size) {
        if (bytes[p] == 0) {
            recordText(p);
            closed = true;
            break;
        }
        // The size tests keep the reads inside the bytes. Marks at the very end, with no type byte
        // after them, fall through and count as plain text.
        if (bytes[p] == kLinkMark && p + 2 < size && bytes[p + 1] == kLinkMark && bytes[p + 2] == kLinkMark &&
            p + 4 <= size) {
            recordText(p);
            const int32_t type = bytes[p + 3];
            const int32_t length = links.GetLinkLength(type, bytes, p + 4);
            // A negative length gives up the whole message, not just this link; callers then clear
            // the text.
            if (length < 0) return false;
            mChatLink_indexList.Add(p + 4);
            mChatLink_bList.Add(true);
            mChatLink_linkList.Add(type);
            mChatLink_LengthList.Add(length);
            // Scan position and run start jump past the link data together, so a zero or a mark
            // byte inside a link neither ends the message nor starts another link.
            p = runStart = p + 4 + length;
            continue;
        }
        ++p;
    }
    // Text after the last link that no zero closes is kept, and goes through the same checks as any text.
    if (!closed) recordText(size);

    // No entries means the bytes were empty or began with a zero, so this assigns an empty text
    // over whatever the record held.
    if (mChatLink_indexList.IsEmpty()) {
        info->ChatContent.assign(TextBefore(bytes));
        return true;
    }
    // The end of the previous segment, which is where the next text begins. After a link at 6 with
    // length 4 it is 10, so a text entry ending at 13 covers bytes 10 to 12.
    int32_t cursor = 0;
    for (int32_t i = 0; i < mChatLink_indexList.Count(); ++i) {
        if (mChatLink_bList[i]) {
            cursor = mChatLink_indexList[i] + mChatLink_LengthList[i];
            // A decoder sees no byte past its own link; one that wants more finds the link malformed.
            try {
                links.ParseLinkData(mChatLink_linkList[i], bytes.first(cursor), mChatLink_indexList[i], info);
            } catch (const FormatError&) {
                // Earlier pieces may already have been appended by now, which is why callers clear
                // the text on false instead of showing half a line.
                return false;
            }
            continue;
        }
        const int32_t end = mChatLink_indexList[i];
        // Written straight into the record, whose text keeps its room in the pool: lines can come in floods.
        const std::string_view piece = TextBefore(bytes.subspan(cursor, end - cursor));
        if (KeywordsMgr::hasKeyWords(piece) && info->Target != OwnName()) {
            // A keyword of the server's hides the piece; the own name is looked up only then.
        } else if (channel != kSystemChannel && EnableLocalTextFilter) {
            info->ChatContent.append(TextFilterManager::FilteredView(piece));
        } else {
            // System lines come here whatever the filter switch says; other lines only while the
            // local filter is off.
            info->ChatContent.append(piece);
        }
        cursor = end;
    }
    return true;
}

// ---- Filing

bool ChatManager::AddChat(const Ref<ChatInfo>& info) {
    // An empty text is refused unless the record is marked IsIM. The blacklist and the script are
    // asked only outside the system channel, and without a script nothing is refused on its
    // behalf.
    const bool refused = (!info->IsIM && info->ChatContent.empty()) ||
                         (info->ChatChannel != kSystemChannel &&
                          (IsBlacklisted(info->Target) || (LuaInstance() && !LuaInstance()->AddChat(info))));
    if (refused) {
        // The record goes back to the pool here, so after a false result a caller must not read it
        // again.
        ReleaseChatInfo(info);
        return false;
    }
    CacheRoleId(info->Target, info->RoleId);
    // Numbered only after the refusal test, so refused lines leave no gap in the indexes.
    info->ChatIndex = mIncreaseIndex++;
    info->CreateTime = Time::LocalNow();
    if (info->IsIM && !info->IsIMRead && AutoPlayIM(info->ChatChannel)) PlayAudio(info, false);
    LastChatInfo = info;
    if (info->ChatChannel == kPrivateChannel) {
        // Private lines are filed per peer, not in the channel queue, and the channel's maximum
        // count is not applied to them here.
        const Ref<PrivateChatInfo> conversation = PrivateChatOf(info->RoleId, info->Target);
        conversation->Add(info);
        SetPirvateChatDirty(conversation);
        AddUnReadMsg(info->RoleId, info->ChatType == eChatType::OneToSelf);
    } else {
        ChatList& queue = mChatInfos.GetOrAdd(info->ChatChannel);
        queue.Add(info);
        // One line is added per call, so taking the one at the front, the oldest, is enough to
        // hold the queue at its maximum.
        if (queue.Count() > ChannelChatMaxCount) ReturnRecord(queue.TakeAt(0));
    }
    // What the windows need of the manager to show the line goes with it, so that none of them asks back.
    Messenger<Ref<ChatInfo>, Ref<ChatChannelInfo>, bool>::Broadcast(
        Key_NewChatInfo, info, GetChatChannelInfo(info->ChatChannel), CanDisplayChatMsg(info->ChatChannel));
    // Both broadcasts come after filing, so a listener that looks into the queue or conversation
    // already finds the line there.
    Messenger<int32_t, std::string>::Broadcast(Key_UpdateChatChannel, info->ChatChannel, info->Target);
    return true;
}

// The auto parameter lets one body serve the different server messages, which share these
// accessors. Channel, type, target and bubble are left to the caller, since they differ by
// message.
void ChatManager::FillServerFields(const Ref<ChatInfo>& info, const auto& msg) const {
    info->PlayerLevel = msg.level();
    info->VipLvl = msg.vip_level();
    info->Faction = msg.fuction();
    info->AbLevel = msg.title();
    info->FamilyPostion = FamilyManager::GetFamilyPostionDesc(msg.family_postion());
    info->Camp = msg.camp_id();
    info->CampPosition = msg.camp_position();
    info->Sex = msg.sex();
    info->ServerIndex = msg.server_id();
    info->RoleId = msg.role_id();
    info->SwornPosition = msg.sworn_position();
    info->MedalId = msg.medal_id();
}

// A private line from someone else. If its content cannot be parsed the text is cleared, and the
// filing step then refuses it as empty unless it is marked IsIM.
void ChatManager::AddChat(const Kprotocol::CHAT_SOMEONECHAT_SYNC& msg) {
    const Ref<ChatInfo> info = GetChatInfo();
    FillServerFields(info, msg);
    info->ChatType = eChatType::OneToSelf;
    info->ChatChannel = kPrivateChannel;
    info->Target = msg.some_one();
    info->BubbleId = msg.bubble_id();
    if (!ParseChatContent(BytesOf(msg.sever_msgs()), info)) info->ChatContent.clear();
    AddChat(info);
}

// The player's own private line coming back from the server. The target is therefore the receiver,
// which files it in that peer's conversation, and the bubble is the player's own current one.
void ChatManager::AddChat(const Kprotocol::CHAT_FEEDBACK& msg) {
    const Ref<ChatInfo> info = GetChatInfo();
    FillServerFields(info, msg);
    info->ChatType = eChatType::SelfToOne;
    info->ChatChannel = kPrivateChannel;
    info->Target = msg.dst_name();
    info->BubbleId = ChatBubbleMgr::UsedBubbleId();
    if (!ParseChatContent(BytesOf(msg.sever_msgs()), info)) info->ChatContent.clear();
    AddChat(info);
}

void ChatManager::AddAds(const Kprotocol::CHAT_SOMEONECHAT_SYNC& msg) {
    const Ref<ChatInfo> info = GetChatInfo();
    FillServerFields(info, msg);
    info->ChatType = eChatType::None;
    info->ChatChannel = kWorldChannel;
    info->ChatMsgType = eChatMsgType::Speaker;
    info->Target = msg.some_one();
    info->BubbleId = msg.bubble_id();
    if (!ParseChatContent(BytesOf(msg.sever_msgs()), info)) info->ChatContent.clear();
    // Built before filing, because a refused record is already released when AddChat returns.
    const std::string marquee = Format("[{0}]{1}", info->Target, info->ChatContent);
    // A refused line does not run on the marquee either.
    if (AddChat(info)) UIManager::ShowHorseMsg(kChatMarquee, marquee, 1, false);
}

void ChatManager::AddChat(const Kprotocol::CHAT_CHANNELCHAT_SYNC& msg) {
    const Ref<ChatInfo> info = GetChatInfo();
    FillServerFields(info, msg);
    info->ChatType = eChatType::OneSay;
    info->ChatChannel = msg.channel_type();
    info->BubbleId = msg.bubble_id();
    // The sender is known before the content is read, so that the own line is spared the keyword test.
    if (info->ChatChannel != kSystemChannel && info->ChatChannel != kGeneralChannel) info->Target = msg.some_one();
    if (!ParseChatContent(BytesOf(msg.sever_msgs()), info)) info->ChatContent.clear();
    // The tip is shown before filing, while the record is surely still held.
    if (info->ChatChannel == kSystemChannel && !info->ChatContent.empty()) UIManager::PushScreenTip(info->ChatContent);
    AddChat(info);
}

// A line made on the client. A system line needs no sender; on any other channel it is shown as
// said by the player, so it needs the player's own character.
void ChatManager::AddChat(int32_t chatChannel, const std::string& msg, bool pushTip) {
    const Ref<ChatInfo> info = GetChatInfo();
    info->ChatChannel = chatChannel;
    info->ChatContent = msg;
    if (chatChannel == kSystemChannel) {
        if (pushTip) UIManager::PushScreenTip(msg);
        AddChat(info);
        return;
    }
    const Ref<Npc> self = Player::me()->npc;
    // The record was already taken from the pool, so leaving early has to give it back.
    if (!self || msg.empty()) return ReleaseChatInfo(info);
    info->Target = self->name;
    info->ChatType = eChatType::OneSay;
    info->ChatMsgType = eChatMsgType::Normal;
    AttachOwnCharacter(info, *self);
    info->MedalId = self->MedalId;
    AddChat(info);
}

bool ChatManager::AddChat(const Ref<RedPacketMgr::RedPacketDataBase>& data) {
    using Packet = RedPacketMgr;
    const Ref<ChatInfo> info = GetChatInfo();
    info->Target = data->playerName;
    info->PlayerLevel = data->playerLvl;
    info->AbLevel = data->abTitleLvl;
    info->Faction = data->faction;
    info->Camp = data->camp;
    info->VipLvl = data->vip;
    info->Sex = data->sex;
    info->ChatType = eChatType::OneSay;
    info->FamilyPostion = "";
    // Every type other than World goes to the family channel; only there is the family position
    // filled in.
    if (data->redPacketCustomType != Packet::eCustomRedPacketType::World) {
        info->ChatChannel = kFamilyChannel;
        if (std::string position = FamilyManager::GetFamilyPostionDesc(data->familyPos); !position.empty())
            info->FamilyPostion = std::move(position);
    } else {
        info->ChatChannel = kWorldChannel;
    }
    info->ChatMsgType = eChatMsgType::RedPacket;
    info->Param = data->redPacketContent.empty() ? StringsMgr::Get("RedPacketDefaultContent")
                                                 : GetFilterString(data->redPacketContent, false);
    // Wraps the text chosen just above, so the default or filtered content ends up inside the
    // system phrase.
    if (data->redPacketFrom == Packet::eRedPacketFrom::System)
        info->Param = StringsMgr::Get("SystemRedPackageContent", info->Param);
    // The key comes second in the arguments but first in the text: content "Luck" and key 7 give
    // "[url=OnRedPacketClick,7]Luck[/url]". The markup also means the text is never empty when
    // AddChat tests it.
    info->ChatContent = Format("[url=OnRedPacketClick,{1}]{0}[/url]", info->Param, data->key);
    const std::string marquee = Format("【{0}】<redp>{1}", info->Target, info->Param);
    if (!AddChat(info)) return false;
    UIManager::ShowHorseMsg(kChatMarquee, marquee, 1, false);
    return true;
}
