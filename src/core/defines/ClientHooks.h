#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "base/Bytes.h"

/// What the foundation asks of the client above it. app fills these at the start of each program that runs the
/// client, its tests too, before anything calls them (`FillClientHooks`).
struct ClientHooks {
    // The attach to the game server describes the device.
    std::function<std::string()> macAddress;
    std::function<std::string()> deviceInfo;
    /// Told when the game server is reached: from then on a lost connection may be taken up again.
    std::function<void()> allowReconnect;

    // The scripts' side of the client.
    /// Hands on a table that a script asked for.
    std::function<void(std::string_view name, ByteView data)> tableToScripts;
    /// Takes every script's listener off the event bus, as the scripts end.
    std::function<void()> releaseScriptListeners;

    // The updater hands on what it read of the edition, and tells the host of its steps.
    /// Fills those web addresses that are still empty from the local version file.
    std::function<void(const nlohmann::json& version)> readWebAddresses;
    std::function<void(const std::string& json)> reportToHost;

    // Downloads fetch by the own player's level, and tell of failures on the screen.
    std::function<int32_t()> playerLevel;
    std::function<void(const std::string& text)> screenTip;

    // A scene load asks the level which maps are small, and which of those it keeps.
    std::function<bool(std::string_view abName)> isSmallMap;
    std::function<bool(std::string_view abName)> keepsSmallMap;
};

ClientHooks& Hooks();
