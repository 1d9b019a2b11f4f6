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

    int32_t curSelCampId = 0;
    int32_t curSelSex = 0;
    int32_t curSelFaction = 0;

    int32_t RoleCount() const {
        Unbuilt("ChooseRoleManager::RoleCount");
        return 0;
    }
    bool AllActsIsReady() const {
        Unbuilt("ChooseRoleManager::AllActsIsReady");
        return false;
    }
    void Clear() { Unbuilt("ChooseRoleManager::Clear"); }

    void ProtoProcess(ByteView) override { Unbuilt("ChooseRoleManager::ProtoProcess"); }

    void ShowEnterGameQueue(const Ref<QueueInfo>&) { Unbuilt("ChooseRoleManager::ShowEnterGameQueue"); }
};
