#pragma once

#include "sandbox/Server.h"
#include "sandbox/Session.h"

namespace sandbox {

class World;

/// Lets ticket holders into one shared world. All that happens there is added by the files in features/.
class GameServer final : public Server<Session, C2SProto> {
public:
    /// What a feature can follow of a session. The first four run in this order for each attach.
    enum class Moment {
        /// The role is known, and nothing has been sent to it yet.
        Attached,
        /// The client has been told its map, and holds nothing of it yet; also after `EnterMap`.
        MapEntered,
        /// The own character is known, and the login is about to end: the time for items, skills and task values.
        CharacterSent,
        LoginEnded,
        /// The connection is gone.
        Left,
    };

    using SessionHook = std::function<void(Session&)>;
    /// The arguments are a JSON array, without the command's name.
    using ScriptHandler = std::function<void(Session&, const nlohmann::json& arguments)>;

    GameServer(uint16_t portNumber, Roles& roles);
    ~GameServer() override;

    /// The gateway names the first. The second stands for another server, which `SwitchServer` sends a client to.
    std::array<Port, 2> ports;
    /// For features, and for journeys that steer them.
    Attachments state;

    World& TheWorld() { return *mWorld; }

    void When(Moment moment, SessionHook hook) { mHooks[moment].push_back(std::move(hook)); }
    void OnScript(const std::string& command, ScriptHandler handler);
    /// By the engine's real time, which a journey steps.
    void Every(double seconds, std::function<void()> work);
    /// The same, for each client that is in the world.
    void Every(double seconds, const SessionHook& work);
    /// Once, that many seconds of the same time from now.
    void After(double seconds, std::function<void()> work);

    /// The clients that are in the world.
    std::vector<Session*> Players() const;
    Session* SessionOf(uint32_t roleId) const;
    /// The client in the world with that role, while its connection is open; none when there is none.
    Session* PlayerOf(uint32_t roleId) const;
    /// The client in the world whose role has that name; none when there is none.
    Session* PlayerNamed(std::string_view name) const;
    /// The argument arrays of the calls of one command that have come.
    std::vector<nlohmann::json> ScriptCalls(std::string_view command) const;

    DovGuid IssueTicket(const Role& role) { return IssueTicket(role, false); }
    /// Moves a player to a point, in server units, of any map.
    void EnterMap(Session& session, uint32_t mapId, int32_t x, int32_t y);
    void SwitchServer(Session& session);

    void Pump();

private:
    struct Ticket {
        DovGuid guid;
        uint32_t roleId;
        bool isForSwitch;
    };

    struct Timer {
        double period;
        double next;
        std::function<void()> work;
    };

    bool Admits(const Session& session, C2SProto id) const override;
    void OnGone(Session& session) override;

    DovGuid IssueTicket(const Role& role, bool isForSwitch);
    Ticket* FindTicket(ByteView attachBody);
    void Attach(Session& session, ByteView attachBody);
    void SendMap(Session& session);
    void RunHooks(Moment moment, Session& session);
    void RunScript(Session& session, ByteView body);
    void RunTimers();

    Roles& mRoles;
    std::unique_ptr<World> mWorld;
    std::vector<Ticket> mTickets;
    std::map<Moment, std::vector<SessionHook>> mHooks;
    std::multimap<std::string, ScriptHandler> mScripts;
    std::vector<Timer> mTimers;
    /// By when each is due.
    std::multimap<double, std::function<void()>> mLater;
};

}  // namespace sandbox
