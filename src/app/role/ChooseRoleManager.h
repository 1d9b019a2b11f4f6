#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"

/// The account's roles, and the choice of one.
class ChooseRoleManager final : public Manager<ChooseRoleManager> {
public:
    void ProtoProcess(ByteView) override { Unbuilt("ChooseRoleManager::ProtoProcess"); }
};
