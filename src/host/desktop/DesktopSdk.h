#pragma once

#include "base/List.h"
#include "host/HostObject.h"

/// The host's SDK class on a desktop. It signs in a local account and answers by `HostMessages`; it sells nothing,
/// and the game's events go no further than `gameEvents`.
class DesktopSdk final : public HostObject {
public:
    explicit DesktopSdk(const std::string& installationId);

    /// The account that a login signs in; at first one of this installation's own.
    std::string userId;
    /// The latest that the game has reported, as JSON.
    List<std::string> gameEvents;

private:
    void DefineAccounts();
    void DefineDevice();
    void DefineDialogs();
    void DefineAction(const std::string& name, std::function<void(const HostArguments&)> action);
};
