#pragma once

#include "base/Bytes.h"
#include "base/Log.h"

/// The team's records.
class TeamProtocol {
public:
    static void ProcessTeamMsg(ByteView) { Unbuilt("TeamProtocol::ProcessTeamMsg"); }
};
