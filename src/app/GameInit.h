#pragma once

#include "app/SdkType.h"
#include "base/Log.h"
#include "engine/scene/Component.h"

/// The start-up component of the first scene.
class GameInit final : public Component {
public:
    static constexpr int32_t kDefaultProtocolVersion = 10000;

    static Ref<GameInit> Instance();

    LogLevel DebugLogType = LogLevel::Info;
    SdkType sdkType = SdkType::VoDev;
    /// Sent to the gateway at sign-in.
    int32_t ProtocolVersion = kDefaultProtocolVersion;

private:
    void OnCreate() override;
};
