#pragma once

#include "core/Messenger.h"
#include "net/DovNetAgent.h"
#include "support/game/SandboxTest.h"

/// The network agent against the sandbox, with none of the game above it. Of the game server's records only those of
/// the session reach their readers; the ids of the others are noted.
class WireTest : public SandboxTest {
protected:
    using Stage = DovNetAgent::ConnectionState;

    WireTest() { options.display = EngineOptions::Display::None; }
    void SetUp() override;

    /// Connects to the gateway, and waits for the role list.
    void SignIn();
    /// Signs in with a role, chooses it, and waits for the end of the login.
    void EnterGame();

    /// The records that reach the game server because of `act`, in hexadecimal.
    std::vector<std::string> SentBy(const std::function<void()>& act);
    /// Notes each broadcast of an event without arguments in `events`.
    void Watch(Symbol event);
    int64_t CountOf(std::string_view event) const { return std::ranges::count(events, event); }

    Ref<DovNetAgent> agent;
    std::vector<CharacterListData> roleLists;
    std::vector<S2CProto> noted;
    std::vector<std::string> events;
    /// The texts of the message boxes, and that of the connecting notice.
    std::vector<std::string> boxes;
    std::string tip;
};
