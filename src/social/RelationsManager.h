#pragma once

#include "base/Log.h"
#include "core/managers/ManagerBasic.h"

namespace Relations {

/// Friends, the blacklist and other relations.
class RelationsManager final : public Manager<RelationsManager> {
public:
    void ProtoProcess(ByteView) override { Unbuilt("RelationsManager::ProtoProcess"); }
    /// The body of a relations record.
    static void ProtocolProcess(ByteView) { Unbuilt("RelationsManager::ProtocolProcess"); }
};

}  // namespace Relations
