// Relays chat between the clients in the world: the world channel and the loudspeaker to all, team and family lines
// to their members, a private line to its addressee, with the echo that the sender files. The sample's travellers
// answer a private line a moment later; a line to anyone else who is not in the world comes back as a notice.

#include "sandbox/features/Chat.h"

#include <map>

#include "base/Format.h"

#include "net/records/ChatRecords.h"
#include "proto/kprotocol.pb.h"
#include "sandbox/Sandbox.h"
#include "sandbox/features/Population.h"

namespace sandbox {
namespace {

enum class Channel : uint8_t { Team = 2, World = 3, Family = 4 };
/// Its lines have no sender.
constexpr uint8_t kSystemChannel = 0;

/// Each record of chat begins with its sub-protocol, behind the record's id and size.
constexpr size_t kSubProtocolAt = 3;
constexpr uint8_t kChannelChat = 33;
constexpr uint8_t kPrivateChat = 32;
constexpr uint8_t kLoudspeaker = 34;
constexpr uint8_t kFeedback = 35;
/// As long as a player takes to read a line and type an answer.
constexpr double kAnswerSeconds = 2;
constexpr std::string_view kUndelivered = "{0}不在線上，訊息沒有送達。";

struct Groups {
    uint32_t team = 0;
    uint32_t family = 0;
};

/// By role id; roles outlive their sessions.
using Membership = std::map<uint32_t, Groups>;

Groups GroupsOf(GameServer& game, const Session& session) {
    const Membership& members = game.state.Get<Membership>();
    const auto found = members.find(session.role->id);
    return found == members.end() ? Groups{} : found->second;
}

template <class Message>
void DescribeSender(Message& message, const Role& role, uint32_t serverId) {
    message.set_level(role.level);
    message.set_fuction(role.faction);
    message.set_sex(role.sex);
    message.set_camp_id(role.camp);
    message.set_server_id(static_cast<int32_t>(serverId));
    message.set_bubble_id(1);
    message.set_role_id(role.id);
}

template <class Message>
void DescribeSender(Message& message, const Session& sender) {
    DescribeSender(message, *sender.role, sender.serverId);
}

std::string ContentOf(const Bytes& data) { return {data.begin(), data.end()}; }

/// A text as the client sends one: ended by a zero byte.
std::string ContentOf(std::string_view text) { return std::string(text) + '\0'; }

bool Hears(GameServer& game, Channel channel, const Session& sender, const Session& listener) {
    switch (channel) {
        case Channel::World: return true;
        case Channel::Team: {
            const uint32_t team = GroupsOf(game, sender).team;
            return team != 0 && GroupsOf(game, listener).team == team;
        }
        case Channel::Family: {
            const uint32_t family = GroupsOf(game, sender).family;
            return family != 0 && GroupsOf(game, listener).family == family;
        }
    }
    return false;
}

void RelayChannel(GameServer& game, Session& sender, const SCHAT_CHANNELCHAT_CMD& line) {
    const auto channel = static_cast<Channel>(line.channelType);
    if (channel != Channel::World && channel != Channel::Team && channel != Channel::Family) return;
    Kprotocol::CHAT_CHANNELCHAT_SYNC message;
    DescribeSender(message, sender);
    message.set_some_one(sender.role->name);
    message.set_channel_type(line.channelType);
    message.set_sever_msgs(ContentOf(line.data));
    message.set_sent_len(static_cast<int32_t>(line.data.size()));
    for (Session* listener : game.Players())
        if (Hears(game, channel, sender, *listener)) listener->Send(S2CProto::s2c_extendchat, {kChannelChat}, message);
}

/// Gives the line to the addressee's client, where there is one, and echoes it to the sender's.
void Deliver(Session& sender, const Role& addressee, Session* client, const std::string& content) {
    if (client) {
        Kprotocol::CHAT_SOMEONECHAT_SYNC message;
        DescribeSender(message, sender);
        message.set_some_one(sender.role->name);
        message.set_sever_msgs(content);
        client->Send(S2CProto::s2c_extendchat, {kPrivateChat}, message);
    }
    Kprotocol::CHAT_FEEDBACK echo;
    DescribeSender(echo, addressee, sender.serverId);
    echo.set_dst_name(addressee.name);
    echo.set_sever_msgs(content);
    sender.Send(S2CProto::s2c_extendchat, {kFeedback}, echo);
}

/// The traveller's next line to the sender, as he would write it, if the sender is still there to read it.
void AnswerLater(GameServer& game, const Session& sender, const Role& traveller) {
    game.After(kAnswerSeconds, [&game, senderId = sender.role->id, travellerId = traveller.id] {
        Session* reader = game.SessionOf(senderId);
        const Role* writer = FindTraveller(game, travellerId);
        if (!reader || !reader->IsOpen() || !writer) return;
        Kprotocol::CHAT_SOMEONECHAT_SYNC answer;
        DescribeSender(answer, *writer, reader->serverId);
        answer.set_some_one(writer->name);
        answer.set_sever_msgs(ContentOf(TravellerAnswer(game, travellerId, senderId)));
        reader->Send(S2CProto::s2c_extendchat, {kPrivateChat}, answer);
    });
}

void RelayPrivate(GameServer& game, Session& sender, const CHAT_SOMEONECHAT_SYNC& line) {
    const std::string content = ContentOf(line.data);
    if (line.ProtocolType == kLoudspeaker) {
        Kprotocol::CHAT_SOMEONECHAT_SYNC message;
        DescribeSender(message, sender);
        message.set_some_one(sender.role->name);
        message.set_sever_msgs(content);
        for (Session* listener : game.Players()) listener->Send(S2CProto::s2c_extendchat, {kLoudspeaker}, message);
        return;
    }
    if (Session* addressee = game.PlayerNamed(line.someone))
        return Deliver(sender, *addressee->role, addressee, content);
    if (const Role* traveller = FindTraveller(game, line.someone)) {
        Deliver(sender, *traveller, nullptr, content);
        return AnswerLater(game, sender, *traveller);
    }
    Kprotocol::CHAT_CHANNELCHAT_SYNC notice;
    notice.set_channel_type(kSystemChannel);
    notice.set_sever_msgs(ContentOf(Format(kUndelivered, line.someone)));
    sender.Send(S2CProto::s2c_extendchat, {kChannelChat}, notice);
}

void OnChat(GameServer& game, Session& sender, ByteView record) {
    if (!sender.role || record.size() <= kSubProtocolAt) return;
    switch (record[kSubProtocolAt]) {
        case kChannelChat: return RelayChannel(game, sender, Protocol::Read<SCHAT_CHANNELCHAT_CMD>(record));
        case kPrivateChat:
        case kLoudspeaker: return RelayPrivate(game, sender, Protocol::Read<PrivateChat>(record).block);
        default:
            // The chat log's copies are only kept, for journeys to read.
            return;
    }
}

const Feature kChat("Chat", [](Sandbox& sandbox) {
    GameServer& game = sandbox.game;
    game.On(C2SProto::c2s_chat, [&game](Session& sender, ByteView record) { OnChat(game, sender, record); });
});

}  // namespace

void SetChatTeam(GameServer& game, uint32_t roleId, uint32_t teamId) {
    game.state.Get<Membership>()[roleId].team = teamId;
}

void SetChatFamily(GameServer& game, uint32_t roleId, uint32_t familyId) {
    game.state.Get<Membership>()[roleId].family = familyId;
}

uint32_t ChatFamilyOf(GameServer& game, uint32_t roleId) {
    const Membership& members = game.state.Get<Membership>();
    const auto found = members.find(roleId);
    return found == members.end() ? 0 : found->second.family;
}

}  // namespace sandbox
