#pragma once

#include "sandbox/Roles.h"
#include "sandbox/Server.h"

namespace sandbox {

class GameServer;

/// A client of the gateway.
struct Visitor final : Link {
    using Link::Link;

    /// Set once it has signed in.
    std::optional<std::string> account;
};

/// Signs in any account, keeps its roles, and hands the chosen one to the game server.
class Gateway final : public Server<Visitor, C2BProto> {
public:
    static constexpr size_t kMaxRolesPerAccount = 4;

    Gateway(uint16_t portNumber, Roles& roles, GameServer& game);

    Port port;

    // What it answers; a journey may change them.
    LoginResult accountResult = LoginResult::Ok;
    LoginServerResult handOverResult = LoginServerResult::Success;
    CampRecommendInfo camps;

    void Pump();

private:
    bool Admits(const Visitor& visitor, C2BProto id) const override;

    void SignIn(Visitor& visitor, const LoginAccountInfo& request);
    void SendRoleList(Visitor& visitor);
    void CheckName(Visitor& visitor, const VerifyRoleName& request);
    void Create(Visitor& visitor, const NEW_PLAYER_COMMAND& request);
    void Delete(Visitor& visitor, const DEL_PLAYER_COMMAND& request);
    void Select(Visitor& visitor, const SelectRole& request);

    VerifyResult Judge(std::string_view name);

    Roles& mRoles;
    GameServer& mGame;
};

}  // namespace sandbox
