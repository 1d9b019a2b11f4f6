#pragma once

#include <cstdint>
#include <string>

#include "base/Marks.h"
#include "base/Object.h"

enum class eServerState : int32_t {
    Server_State_Close,
    Server_State_Good,
    Server_State_Busy,
    /// Only for accounts that have played there.
    Server_State_Hot,
    Server_State_New,
    Server_State_Recommend,
};

/// One server of the list.
struct REFLECTED ServerInfo final : Object {
    int32_t ServerId = 0;
    std::string InternalName;
    /// What the player sees.
    std::string ClientName;
    /// Of its gateway.
    std::string InternetIp;
    int32_t InternetPort = 0;
    std::string sAccServer;
    bool IsRecommend = false;
    eServerState eState = eServerState::Server_State_Close;
    /// The lowest client version that shows it.
    std::string VersionInfo;
    /// Its place in the numbering that players see.
    uint16_t ClientIndex = 0;
    /// Its own id unless it was merged into another.
    int32_t MergeServerId = 0;
};
