#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"

/// The mount that several players share.
class MutiPlayerMount final : public Manager<MutiPlayerMount> {
public:
    void ProtoProcess(ByteView) override { Unbuilt("MutiPlayerMount::ProtoProcess"); }
};
