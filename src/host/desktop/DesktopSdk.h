#pragma once

#include <functional>

#include "base/List.h"
#include "host/HostObject.h"

/// The host's SDK class on a desktop. It signs in a local account and answers by `HostMessages`; the game's events go
/// no further than `gameEvents`. Its payment charges nothing: it completes an order, telling the order's notification
/// address as a payment service would, or refuses it without a word, as `payments` says.
class DesktopSdk final : public HostObject {
public:
    explicit DesktopSdk(const std::string& installationId);

    /// The account that a login signs in; at first one of this installation's own.
    std::string userId;
    /// The latest that the game has reported, as JSON.
    List<std::string> gameEvents;

    enum class Payments { Complete, Refuse };
    Payments payments = Payments::Complete;
    /// The product ids of the last product list, apart by "|".
    std::string products;
    /// The payments handed over, as JSON.
    List<std::string> purchases;

    /// Asks the player in the game's own box whether to leave the game, and calls `leave` on a yes. It answers false
    /// while the game cannot ask yet; the system's box asks then.
    static inline std::function<bool(std::function<void()> leave)> askToLeave;

private:
    void DefineAccounts();
    void DefineDevice();
    void DefineDialogs();
    void DefinePayments();
    void DefineAction(const std::string& name, std::function<void(const HostArguments&)> action);
};
