#pragma once

#include <nlohmann/json_fwd.hpp>

#include "app/session/ReconnectManager.h"
#include "net/Messages.h"
#include "sandbox/Link.h"
#include "sandbox/Roles.h"

namespace sandbox {

/// A record with a body: its sub-ids, if it has any, and then a message.
Bytes MessageRecord(S2CProto id, std::initializer_list<IdByte> subIds, const ProtoMessage* message);

/// A client of the game server.
class Session final : public Link {
public:
    using Link::Link;
    using Link::Send;

    /// Null until it has attached.
    Role* role = nullptr;
    /// The id of the role's entity.
    uint32_t entityId = 0;
    /// 1 or 2, by the port that it came in on.
    uint32_t serverId = 0;
    /// Ends with the connection.
    Attachments state;

    void Send(S2CProto id, const ProtoMessage& message) { Send(id, {}, message); }
    /// `Send(S2CProto::s2c_team, {S2CTeamMsgId::enumTEAM_SYNC_LEAVE}, message)`
    void Send(S2CProto id, std::initializer_list<IdByte> subIds, const ProtoMessage& message) {
        SendPacket(MessageRecord(id, subIds, &message));
    }
    void Send(S2CProto id, std::initializer_list<IdByte> subIds = {}) {
        SendPacket(MessageRecord(id, subIds, nullptr));
    }

    /// Hands a value to the scripts' `ClientEvent:OnServerCall`.
    void CallClient(const nlohmann::json& value);

    /// Tells the reason, and closes.
    void ShutDown(ShutdownReason reason);
};

/// The entity template of a role.
uint32_t TemplateOf(const Role& role);

}  // namespace sandbox
