#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"

class LuaTable;
struct QueueInfo;

/// The account's roles, and the choice of one.
class ChooseRoleManager final : public Manager<ChooseRoleManager> {
public:
    /// The gateway's advice, for the scripts that create a role.
    Ref<LuaTable> tbCampRecommend;

    void ProtoProcess(ByteView) override { Unbuilt("ChooseRoleManager::ProtoProcess"); }

    void ShowEnterGameQueue(const Ref<QueueInfo>&) { Unbuilt("ChooseRoleManager::ShowEnterGameQueue"); }
};
