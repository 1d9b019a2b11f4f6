// Relays chat between the clients in the world: the world channel and the loudspeaker to all, team and family lines
// to their members, a private line to its addressee, with the echo that the sender files.

#include "sandbox/features/Chat.h"

#include <map>

#include "net/records/ChatRecords.h"
#include "proto/kprotocol.pb.h"
#include "sandbox/Sandbox.h"

namespace sandbox {
namespace {

enum class Channel : uint8_t { Team = 2, World = 3, Family = 4 };

/// Each record of chat begins with its sub-protocol, behind the record's id and size.
constexpr size_t kSubProtocolAt = 3;
constexpr uint8_t kChannelChat = 33;
constexpr uint8_t kPrivateChat = 32;
constexpr uint8_t kLoudspeaker = 34;
constexpr uint8_t kFeedback = 35;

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
void DescribeSender(Message& message, const Session& sender) {
    const Role& role = *sender.role;
    message.set_level(role.level);
    message.set_fuction(role.faction);
    message.set_sex(role.sex);
    message.set_camp_id(role.camp);
    message.set_server_id(static_cast<int32_t>(sender.serverId));
    message.set_bubble_id(1);
    message.set_role_id(role.id);
}

std::string ContentOf(const Bytes& data) { return {data.begin(), data.end()}; }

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
    Session* addressee = game.PlayerNamed(line.someone);
    if (!addressee) return;
    Kprotocol::CHAT_SOMEONECHAT_SYNC message;
    DescribeSender(message, sender);
    message.set_some_one(sender.role->name);
    message.set_sever_msgs(content);
    addressee->Send(S2CProto::s2c_extendchat, {kPrivateChat}, message);

    Kprotocol::CHAT_FEEDBACK echo;
    DescribeSender(echo, *addressee);
    echo.set_dst_name(addressee->role->name);
    echo.set_sever_msgs(content);
    sender.Send(S2CProto::s2c_extendchat, {kFeedback}, echo);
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
