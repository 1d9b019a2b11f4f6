#pragma once

#include "base/Log.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Component.h"

class Widget;

/// The persistent root of the running client.
class GameClient final : public Component {
public:
    static Ref<GameClient> Instance();

    /// A login has ended since the last logout.
    bool IsUIMainInit() const { return mIsPlayerLoginEnd; }

    void OnBackToSelectSever();

    /// Moves widgets at the screen's edges clear of a notch. `orientation` is the caller's memory of the last move.
    void SetSafeAreaAnchor(const List<Ref<Widget>>&, const List<Ref<Widget>>&, ScreenOrientation& /*orientation*/) {
        Unbuilt("GameClient::SetSafeAreaAnchor");
    }

    /// Of the first network interface, or "unknown".
    static std::string GetMacAddress();
    /// A JSON object that describes the device, for the game server.
    static std::string GetDeviceInfo();

private:
    void OnCreate() override;

    bool mIsPlayerLoginEnd = false;
};
