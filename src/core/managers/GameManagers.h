#pragma once

#include "base/List.h"
#include "core/Messenger.h"
#include "core/managers/ManagerBasic.h"

/// Calls every manager, always in the same order. It catches nothing: an error ends the pass at that manager, and a
/// logic tick that failed is run again, from the first manager, in the next frame.
class REFLECTED GameManagers final : public Object {
public:
    /// The logic clock: ticks of 1/18 s since the process began.
    static inline uint32_t gameFrameCount = 0;
    static inline bool isSwitchingServer = false;

    /// With the game's own managers.
    GameManagers();
    NOT_REFLECTED explicit GameManagers(List<Ref<ManagerBasic>> managers) : mManagerList(std::move(managers)) {}

    /// Stops at the first manager that fails.
    bool Init();
    void UnInit();

    /// Runs the logic ticks that are due, and then the frame's update.
    void Update();
    void FixedUpdate() { ForEach(&ManagerBasic::FixedUpdate); }
    void LateUpdate() { ForEach(&ManagerBasic::LateUpdate); }
    void Logout();

    void OnConfigLoadFinish() { ForEach(&ManagerBasic::OnConfigLoadFinish); }
    void OnLoginOver() { ForEach(&ManagerBasic::OnLoginEnd); }
    void OnSwitchServer();
    void OnSwitchServerOver();

    /// The registry has no records of its own: handlers go straight to a manager's `ProtoProcess`.
    void ProtocolProcess(ByteView /*packet*/, int32_t /*startIndex*/) {}

private:
    void ForEach(void (ManagerBasic::*operation)());

    List<Ref<ManagerBasic>> mManagerList;
    Subscriptions mSubscriptions;
};
