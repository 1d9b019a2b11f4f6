/*
 * Runs the client's session over one `NetClient` that serves first the gateway and then the game
 * server. `NetConnectionState` decides which sends are let through and which handler a packet goes
 * to; a finished connect moves it from a waiting state to the connected one, and only then is the
 * sign-in or login record sent. `OnFixedStep` polls the client. Packets that cannot be read are
 * counted, and a long enough run of them ends the connection.
 */
#include "net/DovNetAgent.h"

#include <ranges>

#include "base/Log.h"
#include "base/Text.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "core/defines/ClientConfig.h"
#include "core/defines/ClientHooks.h"
#include "engine/platform/SystemInfo.h"
#include "host/HostServices.h"
#include "net/DovGameServerProtocolHandler.h"
#include "net/DovGatewayProtocolHandler.h"
#include "net/NetPing.h"
#include "net/records/SessionRecords.h"
#include "net/socket/DovNetClient.h"
#include "proto/Login.pb.h"

namespace {

using enum DovNetAgent::ConnectionState;

// Weak, so it does not keep the agent alive: `Instance()` is empty before `OnCreate` and after the
// agent is gone.
WeakRef<DovNetAgent>& TheAgent() { return Immortal<WeakRef<DovNetAgent>>(); }

std::string OrUnknown(const std::string& text) { return text.empty() ? "unknown" : text; }

bool RefuseStage() {
    Log::Error("Invalid connection state.");
    return false;
}

void DescribeDevice(Login::DeviceInfo& device) {
    device.set_os_name(OrUnknown(SystemInfo::OperatingSystem()));
    device.set_os_version(OrUnknown(SystemInfo::DeviceType()));
    device.set_imei(OrUnknown(HostServices::device ? HostServices::device->UniqueId() : ""));
    device.set_mac_address(Hooks().macAddress());
    device.set_extra_info(Hooks().deviceInfo());
}

}  // namespace

Ref<DovNetAgent> DovNetAgent::Instance() { return TheAgent().Lock(); }

void DovNetAgent::OnCreate() {
    if (Instance()) {
        // The first agent stays registered. This one leaves with `NetClient` still null, which
        // `OnDispose` allows for.
        SetEnabled(false);
        throw StateError("Duplicated DovNetAgent instance.");
    }
    TheAgent() = this;

    NetClient = New<DovNetClient>();
    NetClient->PacketReceived = {this, &DovNetAgent::OnNetPacketReceived};
    NetClient->ConnectEnd = {this, &DovNetAgent::OnNetClientConnectEnd};
    NetClient->Disconnected = {this, &DovNetAgent::OnNetDisconnected};

    GatewayProtocolHandler = New<DovGatewayProtocolHandler>();
    GatewayProtocolHandler->Initialize();
    GameServerProtocolHandler = New<DovGameServerProtocolHandler>();
    GameServerProtocolHandler->Initialize();
}

void DovNetAgent::OnStart() { Owner()->AddComponent<NetPing>(); }

void DovNetAgent::OnFixedStep() {
    try {
        // Held for the poll, since a handler may destroy the agent.
        Ref(NetClient)->Poll();
    } catch (const ArgumentError& error) {
        // Only logged, and so not counted towards the garbage limit like the errors below.
        Log::Error(error.what());
    } catch (const Error& error) {
        // The server's first packet did not give the seeds, or a packet was empty.
        CountGarbage(true, {{LogLevel::Error, std::string(Log::SourceOf(__FILE__)), error.what()}});
    }
}

void DovNetAgent::OnDispose() {
    if (NetClient) Close();
}

bool DovNetAgent::ConnectGateway(const std::string& hostname, int32_t port) {
    if (NetConnectionState == Gateway || NetConnectionState == WaitGateway) return RefuseStage();
    Connect(hostname, port, WaitGateway);
    return true;
}

bool DovNetAgent::ConnectGameServer(const std::string& hostname, int32_t port, bool exChangeServer) {
    // With `exChangeServer` set, a connection may be replaced while one game server is still
    // connected or awaited.
    if (!exChangeServer && (NetConnectionState == GameServer || NetConnectionState == WaitGameServer))
        return RefuseStage();
    Connect(hostname, port, WaitGameServer);
    // Remembered for `ReconnectGameServer`, and only once `Connect` has returned without throwing.
    mGameServerIp = hostname;
    mGameServerPort = port;
    return true;
}

bool DovNetAgent::ReconnectGameServer() {
    // Sets the state to `Idle` first, as `ConnectGameServer` would otherwise refuse while a game
    // server is connected or awaited.
    Close();
    return ConnectGameServer(mGameServerIp, mGameServerPort);
}

void DovNetAgent::Connect(const std::string& hostname, int32_t port, ConnectionState waiting) {
    NetClient->Connect(Socket::Resolve(hostname), CheckedCast<uint16_t>(port));
    NetConnectionState = waiting;
    // Reports what is left of the previous connection's unread packets, so that the new one starts
    // counting from zero.
    EndGarbage();
}

void DovNetAgent::Close() {
    EndGarbage();
    NetClient->Close();
    NetConnectionState = Idle;
}

bool DovNetAgent::IsConnecting() const { return NetClient->IsConnecting(); }

bool DovNetAgent::IsConnected() const { return NetClient->IsConnected(); }

bool DovNetAgent::Send(Protocol& record) { return SendIn(GameServer, record, "Should Send GameServer Protocol!!!"); }

bool DovNetAgent::Send2GateWay(Protocol& record) { return SendIn(Gateway, record, "Should Send GateWay Protocol!!!"); }

bool DovNetAgent::SendProtoBuf(const ProtoMessage& message, C2SProto type) {
    DovVariableLengthProtocol record(type);
    record.Data = SerializeMessage(message);
    return Send(record);
}

// Sends only in exactly the given stage; the waiting states refuse too. The record is written into
// the shared `mProtocolBuffer`, and just the bytes that `Serialize` counts are sent.
bool DovNetAgent::SendIn(ConnectionState stage, Protocol& record, std::string_view refusal) {
    if (NetConnectionState != stage) {
        // After a quit, late game server sends are expected, so they are logged as information and
        // not as warnings.
        mHasQuit&& stage == GameServer ? Log::Info(refusal) : Log::Warning(refusal);
        return false;
    }
    NetClient->Send(ByteView(mProtocolBuffer).first(record.Serialize(mProtocolBuffer)));
    return true;
}

// Takes the success path of a game server connect without opening a socket, so listeners are told
// and `Login` runs.
void DovNetAgent::SimulateNetClientConnectEnd() {
    NetConnectionState = WaitGameServer;
    OnNetClientConnectEnd({true});
}

void DovNetAgent::OnNetClientConnectEnd(const ConnectEndEventArgs& result) {
    // First, so that listeners still see which server was awaited.
    Guarded(MessengerKeyDefine::Key_NetConnect,
            [&] { Messenger<ConnectEndEventArgs>::Broadcast(MessengerKeyDefine::Key_NetConnect, result); });
    if (!result.Connected) {
        if (NetConnectionState == WaitGateway) Log::Error("Connect gateway failed.");
        if (NetConnectionState == WaitGameServer) Log::Warning("Connect gameserver failed.");
        Close();
    } else if (NetConnectionState == WaitGateway) {
        // Set before `SignIn`, because `SendIn` refuses the record while the state is still
        // `WaitGateway`. The same order holds for `Login` below.
        NetConnectionState = Gateway;
        SignIn();
    } else if (NetConnectionState == WaitGameServer) {
        NetConnectionState = GameServer;
        mHasQuit = false;
        Hooks().allowReconnect();
        Login();
    }
}

void DovNetAgent::OnNetPacketReceived(const PacketReceivedEventArgs& packet) {
    // Holds back the lines logged during the dispatch, so that `CountGarbage` can write them, keep
    // them or drop them.
    Log::Hold said;
    const bool isRead = Dispatch(packet.PacketData);
    CountGarbage(!isRead, said.Take());
}

void DovNetAgent::OnNetDisconnected() {
    // Listeners run before `Close`, and so still see which server was lost.
    Guarded(MessengerKeyDefine::Key_NetDisconnect,
            [] { Messenger<>::Broadcast(MessengerKeyDefine::Key_NetDisconnect); });
    Close();
}

bool DovNetAgent::Dispatch(ByteView packet) {
    if (NetConnectionState == GameServer) return GameServerProtocolDispatcher(packet);
    if (NetConnectionState == Gateway) return GatewayProtocolDispatcher(packet);
    // In the other states a packet is ignored and does not count as garbage.
    return true;
}

bool DovNetAgent::GatewayProtocolDispatcher(ByteView packet) {
    if (packet.empty()) {
        Log::Error("Invalid gateway packet.");
        return false;
    }
    bool hasRead = false;
    // The extra `Ref` keeps the handler alive if one of its callbacks destroys the agent.
    // `hasRead` stays false when the call throws.
    Guarded("Handle gateway packet failed.", [&] { hasRead = Ref(GatewayProtocolHandler)->HandleProtocol(packet); });
    return hasRead;
}

bool DovNetAgent::GameServerProtocolDispatcher(ByteView packet) {
    // Passes through `OnNetPacketReceived` to `OnFixedStep`, which counts it as garbage there.
    if (packet.empty()) throw Error("Invalid gameserver packet.");
    bool hasRead = false;
    Guarded("Handle gameserver packet failed.",
            [&] { hasRead = Ref(GameServerProtocolHandler)->HandleProtocol(packet); });
    return hasRead;
}

void DovNetAgent::CountGarbage(bool isGarbage, std::vector<Log::Hold::Line> said) {
    if (!isGarbage) {
        // A packet that could not be read, among those that could, is told as it was.
        EndGarbage();
        for (const Log::Hold::Line& line : said) Log::Write(line);
        return;
    }
    // Only the first packet of a run keeps its log lines. Those of the later ones are dropped and
    // merely counted, so a flood of bad packets does not flood the log.
    if (mGarbageInARow++ == 0) mFirstGarbage = std::move(said);
    if (mGarbageInARow < MostGarbagePackets) return;

    const bool hasConnected = NetConnectionState == Gateway || NetConnectionState == GameServer;
    const std::string first =
        Text::Join(std::views::transform(mFirstGarbage, [](const Log::Hold::Line& line) { return line.message; }), " ");
    Log::Error("The {0} sent {1} packets in a row that could not be read, and is left. The first: {2}",
               NetConnectionState == Gateway || NetConnectionState == WaitGateway ? "gateway" : "game server",
               mGarbageInARow, first);
    // Cleared before the connection is closed, so that the `EndGarbage` within `Close` does not
    // report the same run again.
    mGarbageInARow = 0;
    mFirstGarbage.clear();
    NetClient->Close();
    // Before the seeds it is as if the server had refused the connection.
    hasConnected ? OnNetDisconnected() : OnNetClientConnectEnd({false});
}

// Ends a run below the limit. After three unread packets the count is 3: the first one's lines are
// written, then one line speaks of the 2 after it. With no run, `after` is -1 and nothing is
// logged.
void DovNetAgent::EndGarbage() {
    const int32_t after = mGarbageInARow - 1;
    mGarbageInARow = 0;
    for (const Log::Hold::Line& line : std::exchange(mFirstGarbage, {})) Log::Write(line);
    if (after > 0) Log::Error("Nothing could be read of the {0} packets after it either.", after);
}

void DovNetAgent::SignIn() {
    LoginAccountInfo account;
    account.SDKID = SdkId;
    account.Token = Token;
    account.SDKChannel = SdkChannelCode;
    account.ChannelName = ChannelName;
    account.SDKExtra = SDKExtra;
    account.ProtocolVersion = EditionSettings::ProtocolVersion;
    Send2GateWay(account);
}

void DovNetAgent::Login() {
    // Without a token there is nothing to attach with, so no record is sent.
    if (!GameServerToken) return Log::Error("Invalid gameserver token.");
    Login::ClientAttach attach;
    Login::ClientAttach::GUID& ticket = *attach.mutable_login_guid();
    ticket.set_data1(static_cast<int32_t>(GameServerToken->Data1));
    ticket.set_data2(GameServerToken->Data2);
    ticket.set_data3(GameServerToken->Data3);
    ticket.set_data4(std::string(AsText(GameServerToken->Data4)));
    DescribeDevice(*attach.mutable_device_info());

    ClientAttachGameServer record;
    record.Bytes = SerializeMessage(attach);
    Send(record);
}
