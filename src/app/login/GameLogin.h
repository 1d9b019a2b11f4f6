#pragma once

#include <string>

#include "base/Marks.h"
#include "base/Object.h"

/// The account's side of logging in: from the host's login to the gateway of the chosen server.
class REFLECTED GameLogin final : public Object {
public:
    /// Whether an account is signed in.
    static bool HasAccount();

    /// What was typed into the login window; empty after a login through the host.
    NOT_REFLECTED const std::string& MyPassword() const { return mPassword; }
    void SetMyPassword(std::string password) { mPassword = std::move(password); }

    /// Enters the current server, or asks the host for a login when there is no account yet.
    void StartLogin();
    void StartAccountLogin();
    void StartSDKLogin();
    void ConnectServer();
    /// Opens the gateway connection.
    void DovNetLogin();

    void onLogin(const std::string& loginResult);
    void onLogout(const std::string& val);

private:
    std::string mPassword;
};
