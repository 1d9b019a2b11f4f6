#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"

/// The player's mail.
class MailManager final : public Manager<MailManager> {
public:
    void ProtoProcess(ByteView) override { Unbuilt("MailManager::ProtoProcess"); }
};
