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

    int32_t GetDriverID() const {
        Unbuilt("MutiPlayerMount::GetDriverID");
        return 0;
    }
    int32_t GetMembersIdByIndex(int32_t) const {
        Unbuilt("MutiPlayerMount::GetMembersIdByIndex");
        return 0;
    }
};
