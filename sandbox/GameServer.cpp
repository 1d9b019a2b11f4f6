/*
 * Serves game clients on two ports, with all work driven by calls to Pump. A client becomes a
 * player when Attach matches its ticket to a role; from then until OnGone the session's role
 * pointer is set, and much of the code tests that pointer to tell players from mere connections.
 * The world holds the entities, while scripts, session hooks and timers registered here add the
 * game's behaviour. EnterMap moves a player within a server, and SwitchServer sends the client to
 * the other port with a new ticket.
 */
#include "sandbox/GameServer.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Time.h"
#include "net/records/SessionRecords.h"
#include "proto/Login.pb.h"
#include "sandbox/Characters.h"
#include "sandbox/ScriptValues.h"
#include "sandbox/World.h"

namespace sandbox {

using enum S2CProto;

GameServer::GameServer(uint16_t portNumber, Roles& roles)
    : ports{Port(portNumber), Port()}, mRoles(roles), mWorld(std::make_unique<World>(*this)) {
    On<ClientAttachGameServer>([this](Session& session, const auto& record) { Attach(session, record.Bytes); });
    On<DovVariableLengthProtocol>([this](Session& session, const auto& record) { RunScript(session, record.Data); },
                                  C2SProto::c2s_scriptcall);
    On(C2SProto::c2s_closeconnection, [](Session& session, ByteView) { session.Close(); });
}

// Defined where World is complete, which the std::unique_ptr needs in order to destroy it.
GameServer::~GameServer() = default;

void GameServer::OnScript(const std::string& command, ScriptHandler handler) {
    mScripts.emplace(command, std::move(handler));
}

// The next time starts at 0, so the first run comes with the next RunTimers and not after
// `seconds`.
void GameServer::Every(double seconds, std::function<void()> work) { mTimers.push_back({seconds, 0, std::move(work)}); }

// The players are looked up at each run, so those who attach later are included.
void GameServer::Every(double seconds, const SessionHook& work) {
    Every(seconds, [this, work] {
        for (Session* player : Players()) work(*player);
    });
}

void GameServer::After(double seconds, std::function<void()> work) {
    mLater.emplace(Time::PreciseReal() + seconds, std::move(work));
}

// Leaves out connections without a role and those already closing. The list is a snapshot, but the
// sessions still belong to Peers.
std::vector<Session*> GameServer::Players() const {
    std::vector<Session*> players;
    for (const auto& session : Peers())
        if (session->role && session->IsOpen()) players.push_back(session.get());
    return players;
}

// Also finds a session that is no longer open, which Attach needs in order to clear away an
// earlier login. PlayerOf adds the test for an open connection.
Session* GameServer::SessionOf(uint32_t roleId) const {
    for (const auto& session : Peers())
        if (session->role && session->role->id == roleId) return session.get();
    return nullptr;
}

Session* GameServer::PlayerOf(uint32_t roleId) const {
    Session* session = SessionOf(roleId);
    return session && session->IsOpen() ? session : nullptr;
}

Session* GameServer::PlayerNamed(std::string_view name) const {
    for (Session* player : Players())
        if (player->role->name == name) return player;
    return nullptr;
}

// The first element of a call is its command, which is removed from the result: a call `["move",
// 3, 4]` comes back as `[3, 4]`.
std::vector<nlohmann::json> GameServer::ScriptCalls(std::string_view command) const {
    std::vector<nlohmann::json> calls;
    for (const auto& record : Received<DovVariableLengthProtocol>(C2SProto::c2s_scriptcall)) {
        nlohmann::json call = ReadScriptCall(record.Data);
        if (call.at(0) != command) continue;
        call.erase(0);
        calls.push_back(std::move(call));
    }
    return calls;
}

// New sessions get their server number, counted from 1, before any record is handled. Flush comes
// last, after the handlers and timers that may send.
void GameServer::Pump() {
    for (uint32_t index = 0; index < ports.size(); ++index)
        while (Session* session = Accept(ports[index])) session->serverId = index + 1;
    Receive();
    RunTimers();
    Flush();
}

// Without a role the login id is the only one let through; with a role it is the only one refused.
bool GameServer::Admits(const Session& session, C2SProto id) const {
    return (session.role == nullptr) == (id == C2SProto::c2s_logiclogin);
}

// May be called twice for one session: the second call finds no role and returns. The hooks run
// first, while the role and the entity are still there for them.
void GameServer::OnGone(Session& session) {
    if (!session.role) return;
    RunHooks(Moment::Left, session);
    session.role = nullptr;
    mWorld->RemoveEntity(session.entityId);
    mRoles.Save();
}

DovGuid GameServer::IssueTicket(const Role& role, bool isForSwitch) {
    DovGuid guid{NextRandom(), static_cast<uint16_t>(NextRandom()), static_cast<uint16_t>(NextRandom())};
    for (uint8_t& byte : guid.Data4) byte = static_cast<uint8_t>(NextRandom());
    // A role has at most one ticket, so a new one makes the old guid useless. Attach leaves the
    // ticket in the list, so the same guid can be used again to reconnect.
    std::erase_if(mTickets, [&](const Ticket& old) { return old.roleId == role.id; });
    mTickets.push_back({guid, role.id, isForSwitch});
    return guid;
}

// The result points into mTickets and is good only until that list changes; null means that no
// guid matched.
GameServer::Ticket* GameServer::FindTicket(ByteView attachBody) {
    Login::ClientAttach attach;
    MergeMessage(attach, attachBody);
    const auto& shown = attach.login_guid();
    const DovGuid guid{static_cast<uint32_t>(shown.data1()), static_cast<uint16_t>(shown.data2()),
                       static_cast<uint16_t>(shown.data3()), ToBytes(shown.data4())};
    const auto found = std::ranges::find(mTickets, guid, &Ticket::guid);
    return found == mTickets.end() ? nullptr : &*found;
}

void GameServer::Attach(Session& session, ByteView attachBody) {
    Ticket* const ticket = FindTicket(attachBody);
    Role* const role = ticket ? mRoles.Find(ticket->roleId) : nullptr;
    if (!role) return session.ShutDown(ShutdownReason::SHUTDOWN_REASON_Attach_Failed);
    // The earlier session is ended at once, without waiting for its connection to go. Its entity
    // has the same id as the one added below and must be removed first.
    if (Session* earlier = SessionOf(role->id)) {
        earlier->ShutDown(ShutdownReason::SHUTDOWN_REASON_ClientReconnect);
        OnGone(*earlier);
    }

    // The entity comes first, so that this client hears of it only after its map, which would remove it.
    const Entity& own = mWorld->AddEntity(EntityOf(*role));
    // From here on the session counts as a player for Players, SessionOf and Admits.
    session.role = role;
    session.entityId = own.sync.id();
    RunHooks(Moment::Attached, session);
    SendMap(session);
    session.Send(s2c_synccurplayer, SheetOf(session));
    session.Send(s2c_synccurplayernormal, PoolsOf(own));
    RunHooks(Moment::CharacterSent, session);
    session.Send(s2c_syncplayerend);

    Kprotocol::PLAYER_LOGINEND end;
    // The flag is cleared as it is read, so only the first attach after a server switch sends this
    // type; a later one with the same ticket leaves it unset.
    if (std::exchange(ticket->isForSwitch, false)) end.set_type(Kprotocol::PLAYER_LOGINEND::normal);
    session.Send(s2c_playerloginend, end);
    RunHooks(Moment::LoginEnded, session);
}

void GameServer::EnterMap(Session& session, uint32_t mapId, int32_t x, int32_t y) {
    // A copy, because RemoveEntity below takes the original out of the world.
    Entity own = mWorld->EntityOf(session);
    own.mapId = mapId;
    own.sync.set_mpsx(x);
    own.sync.set_mpsy(y);
    // Meanwhile the player is on no map, and so is told neither of leaving nor of arriving.
    session.role->mapId = 0;
    mWorld->RemoveEntity(session.entityId);
    mWorld->AddEntity(std::move(own));
    session.role->mapId = mapId;
    mWorld->Place(session, x, y);
    // Comes last because SendMap reads the map and position from the role.
    SendMap(session);
}

void GameServer::SendMap(Session& session) {
    Kprotocol::WORLD_SYNC map;
    map.set_server_id(session.serverId);
    map.set_map_copyid(session.role->mapId);
    map.set_sub_world(session.role->mapId);
    map.set_mpsx(session.role->x);
    map.set_mpsy(session.role->y);
    session.Send(s2c_syncworld, map);
    // Follows the map record, since the client drops the entities it knows when a map arrives.
    World::Describe(session, mWorld->EntityOf(session));
    RunHooks(Moment::MapEntered, session);
}

void GameServer::SwitchServer(Session& session) {
    const DovGuid ticket = IssueTicket(*session.role, true);
    Kprotocol::NOTIFY_PLAYER_EXCHANGE notice;
    notice.mutable_guid()->set_data1(ticket.Data1);
    notice.mutable_guid()->set_data2(ticket.Data2);
    notice.mutable_guid()->set_data3(ticket.Data3);
    notice.mutable_guid()->set_data4(std::string(AsText(ticket.Data4)));
    notice.set_ip_addr(kAddressWord);
    // Server numbers count from 1 and indexes from 0, so the remainder picks the next port: with
    // two ports, server 1 leads to index 1 and server 2 to index 0.
    notice.set_port(ports[session.serverId % ports.size()].Number());
    session.Send(s2c_notifyplayerexchange, notice);
    session.Close();
}

void GameServer::RunHooks(Moment moment, Session& session) {
    for (const SessionHook& hook : mHooks[moment]) Guarded("Sandbox, session hook", [&] { hook(session); });
}

void GameServer::RunScript(Session& session, ByteView body) {
    nlohmann::json arguments = ReadScriptCall(body);
    // A command without handlers gives an empty range and is ignored.
    const auto [first, last] = mScripts.equal_range(arguments.at(0));
    arguments.erase(0);
    for (auto script = first; script != last; ++script) script->second(session, arguments);
}

void GameServer::RunTimers() {
    // Read once for the whole pass, so delayed work that asks for itself again with a positive
    // delay falls due after `now` and cannot keep the loop below going.
    const double now = Time::PreciseReal();
    for (Timer& timer : mTimers) {
        if (now < timer.next) continue;
        // Counted from now and not from the missed time, so a late call leads to one run and no
        // burst. With a period of 1 second and a gap of 3.5, the work runs once and is next due a
        // second later.
        timer.next = now + timer.period;
        Guarded("Sandbox, timer", timer.work);
    }
    // Taken out before it runs, since work that is due may ask for more.
    while (!mLater.empty() && mLater.begin()->first <= now) {
        const std::function<void()> work = std::move(mLater.begin()->second);
        mLater.erase(mLater.begin());
        Guarded("Sandbox, timer", work);
    }
}

}  // namespace sandbox
