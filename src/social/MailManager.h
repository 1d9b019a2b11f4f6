#pragma once

#include "base/Log.h"
#include "core/managers/ManagerBasic.h"

/// The player's mail.
class MailManager final : public Manager<MailManager> {
public:
    void ProtoProcess(ByteView) override { Unbuilt("MailManager::ProtoProcess"); }
};
