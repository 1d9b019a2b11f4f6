/*
 * Prepares a network agent that tests feed with bytes directly. FedAgent reuses the process's
 * agent or creates it, then feeds it a seed packet built by Framed; after that, FeedStream can
 * deliver records in pieces.
 */
#include "support/game/FedAgent.h"

#include "base/Log.h"
#include "net/DovGameServerProtocolHandler.h"
#include "net/DovGatewayProtocolHandler.h"
#include "net/records/SessionRecords.h"
#include "net/socket/DovEncipher.h"
#include "net/socket/NetClient.h"
#include "proto/kprotocol.pb.h"

namespace {

// The two records that would send the agent on to another address get new handlers, which still
// parse the record, so a malformed one still fails, but then just close the connection.
Ref<DovNetAgent> CreateAgent() {
    const Ref<DovNetAgent> agent = SceneObject::Create("Networking")->AddComponent<DovNetAgent>();
    agent->GatewayProtocolHandler->RemoveHandler(B2CProto::B2C_NOTIFY_PLAYER_LOGIN_GAMESVR);
    agent->GatewayProtocolHandler->AddHandler(B2CProto::B2C_NOTIFY_PLAYER_LOGIN_GAMESVR, [](ByteView packet) {
        Protocol::Read<NotifyPlayerLogin>(packet);
        DovNetAgent::Instance()->Close();
    });
    agent->GameServerProtocolHandler->RemoveHandler(S2CProto::s2c_notifyplayerexchange);
    agent->GameServerProtocolHandler->AddHandler(S2CProto::s2c_notifyplayerexchange, [](ByteView body) {
        ProtoFactory::Read<Kprotocol::NOTIFY_PLAYER_EXCHANGE>(body);
        DovNetAgent::Instance()->Close();
    });
    return agent;
}

}  // namespace

Ref<DovNetAgent> FedAgent(DovNetAgent::ConnectionState stage, DovEncipher::Settings scrambler) {
    // With these two at zero, a seed of all ones gives the key 0.
    scrambler.keyMask = scrambler.keyAddend = 0;
    // The settings come before the seed packet, so that they are in place when the key is made
    // from it.
    DovEncipher::Configure(scrambler);
    ACCOUNT_BEGIN seeds;
    seeds.ServerKey = UINT32_MAX;

    const Ref<DovNetAgent> agent = DovNetAgent::Instance() ? DovNetAgent::Instance() : CreateAgent();
    agent->Close();
    agent->NetClient->Feed(Framed(seeds.ToBytes()));
    // Set last, so that it replaces whatever stage Close and the seed packet leave behind.
    agent->NetConnectionState = stage;
    return agent;
}

Bytes Framed(ByteView payload) {
    // The length written in front counts the header as well as the payload, and the sum has to fit
    // 16 bits.
    Bytes packet(NetClient::PacketHeaderLength + payload.size());
    PacketEncoder encoder(packet);
    encoder.Pack(CheckedCast<uint16_t>(packet.size()));
    encoder.Pack(payload);
    return packet;
}

void FeedStream(DovNetAgent& agent, ByteView stream) {
    // Pieces of 61 bytes let records be split across feeds: a stream of 150 bytes arrives as 61,
    // 61 and 28. Each piece is guarded on its own, so an error in one does not hold back the next.
    constexpr size_t kPieceSize = 61;
    for (size_t start = 0; start < stream.size(); start += kPieceSize)
        Guarded("Poll",
                [&] { agent.NetClient->Feed(stream.subspan(start, std::min(kPieceSize, stream.size() - start))); });
}
