#pragma once

#include "base/Delegate.h"
#include "core/managers/ManagerBasic.h"

class Npc;

/// Sends the idle player from one gathering point to the next.
class REFLECTED AutoCollectManager final : public Manager<AutoCollectManager> {
public:
    /// The find type that picks any point; all others pick the nearest.
    static constexpr int32_t kAtRandom = 1;

    bool autoCollect = false;
    /// Set by the window that offers a gathering point: told the entity, what a click and a close do, and the name.
    NOT_REFLECTED Callback<Ref<Npc>, Callback<>, Callback<>, std::string> CollectAction;
    Callback<> CollectStopAction;

    void StartCollect(int32_t type);
    void StopCollect();

    void LogicUpdate() override;
    void OnLogout() override;

private:
    /// No point is picked before this tick.
    uint32_t gameFrameCount = 0;
    int32_t findType = kAtRandom;
};
