#pragma once

#include <optional>

#include "base/LogHold.h"
#include "engine/scene/Component.h"
#include "net/Messages.h"
#include "net/records/GatewayRecords.h"
#include "net/socket/NetEvents.h"

class DovGameServerProtocolHandler;
class DovGatewayProtocolHandler;
class NetClient;

/// The client's one connection: first to a gateway, then to a game server. It is polled in every fixed step.
class DovNetAgent final : public Component {
public:
    enum class ConnectionState { Idle, Gateway, GameServer, WaitGateway, WaitGameServer };

    /// Packets in a row of which nothing could be read, after which the connection is given up. Such a run is logged
    /// once, by what was wrong with its first packet, when it ends.
    static constexpr int32_t MostGarbagePackets = 32;

    static Ref<DovNetAgent> Instance();

    ConnectionState NetConnectionState = ConnectionState::Idle;

    // What the platform login gave, for the gateway's account check.
    std::string SdkId;
    std::string SDKExtra;
    std::string ChannelName = "NoPlatform";
    std::string Token;
    std::string SdkChannelCode;

    NOT_REFLECTED std::optional<DovGuid> GameServerToken;
    Ref<DovGameServerProtocolHandler> GameServerProtocolHandler;
    Ref<DovGatewayProtocolHandler> GatewayProtocolHandler;
    Ref<::NetClient> NetClient;

    /// Each is refused in its own stage, and throws for a host that cannot be found. "Key_NetConnect" tells the end.
    bool ConnectGateway(const std::string& hostname, int32_t port);
    /// With `exChangeServer`, it may replace a live game connection.
    bool ConnectGameServer(const std::string& hostname, int32_t port, bool exChangeServer = false);
    bool ReconnectGameServer();
    void Close();

    bool IsConnecting() const;
    bool IsConnected() const;

    /// Each queues a record for the next fixed step; in the wrong stage it warns and gives false.
    bool Send(Protocol& record);
    bool Send(Protocol&& record) { return Send(record); }
    /// As `Send`, for the player's quit, which the server answers by closing the connection: until a game server is
    /// reached again, what the world still sends in its last frames is no fault, and is logged as information.
    bool SendQuit(Protocol& record) { return mHasQuit = Send(record); }
    bool SendQuit(Protocol&& record) { return SendQuit(record); }
    bool Send2GateWay(Protocol& record);
    bool Send2GateWay(Protocol&& record) { return Send2GateWay(record); }
    bool SendProtoBuf(const ProtoMessage& message, C2SProto type);

    /// For the player of recorded traffic: acts as if a game server had been reached, and had sent a packet.
    void SimulateNetClientConnectEnd();
    void SimulateNetPacketReceived(ByteView packet) { Dispatch(packet); }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFixedStep() override;
    void OnDispose() override;

    void OnNetClientConnectEnd(const ConnectEndEventArgs& result);
    void OnNetPacketReceived(const PacketReceivedEventArgs& packet);
    void OnNetDisconnected();

    /// Whether anything in the packet could be read.
    bool Dispatch(ByteView packet);
    bool GatewayProtocolDispatcher(ByteView packet);
    bool GameServerProtocolDispatcher(ByteView packet);
    /// Leaves a server that sends nothing that can be read. `said` is what was logged of the packet.
    void CountGarbage(bool isGarbage, std::vector<Log::Hold::Line> said);
    /// Writes what the run of packets that could not be read said, once the run has ended short of the limit.
    void EndGarbage();

    void Connect(const std::string& hostname, int32_t port, ConnectionState waiting);
    bool SendIn(ConnectionState stage, Protocol& record, std::string_view refusal);
    void SignIn();
    void Login();

    Bytes mProtocolBuffer = Bytes(Protocol::kMaxSize);
    int32_t mGarbageInARow = 0;
    /// What the first packet of that run logged.
    std::vector<Log::Hold::Line> mFirstGarbage;
    std::string mGameServerIp;
    int32_t mGameServerPort = 0;
    bool mHasQuit = false;
};
