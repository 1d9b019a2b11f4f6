#pragma once

#include "engine/scene/Component.h"

/// The persistent root of the running client.
class GameClient final : public Component {
public:
    static Ref<GameClient> Instance();

    /// A login has ended since the last logout.
    bool IsUIMainInit() const { return mIsPlayerLoginEnd; }

    void OnBackToSelectSever();

    /// Of the first network interface, or "unknown".
    static std::string GetMacAddress();
    /// A JSON object that describes the device, for the game server.
    static std::string GetDeviceInfo();

private:
    void OnCreate() override;

    bool mIsPlayerLoginEnd = false;
};
