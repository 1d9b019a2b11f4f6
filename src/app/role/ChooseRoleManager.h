#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"

struct CampRecommendInfo;
struct QueueInfo;

/// The account's roles, and the choice of one.
class ChooseRoleManager final : public Manager<ChooseRoleManager> {
public:
    void ProtoProcess(ByteView) override { Unbuilt("ChooseRoleManager::ProtoProcess"); }

    void ShowEnterGameQueue(const Ref<QueueInfo>&) { Unbuilt("ChooseRoleManager::ShowEnterGameQueue"); }
    /// Makes the script table `tbCampRecommend`.
    void SetCampRecommend(const CampRecommendInfo&) { Unbuilt("ChooseRoleManager::SetCampRecommend"); }
};
