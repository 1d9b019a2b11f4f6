#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"

namespace Kprotocol {
class SHOW_MSG_SYNC;
}

/// The mount that several players share.
class MutiPlayerMount final : public Manager<MutiPlayerMount> {
public:
    void ProtoProcess(ByteView) override { Unbuilt("MutiPlayerMount::ProtoProcess"); }

    void ResultProcess(const Kprotocol::SHOW_MSG_SYNC&) { Unbuilt("MutiPlayerMount::ResultProcess"); }
};
