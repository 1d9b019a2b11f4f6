#pragma once

#include <array>

#include "base/List.h"
#include "core/Messenger.h"
#include "core/managers/ManagerBasic.h"

/// Calls every manager, always in the same order. Each call of each manager is guarded on its own: what one throws is
/// logged with its name the first time and counted after that, and the others and the logic clock go on.
class REFLECTED GameManagers final : public Object {
public:
    /// The logic clock: ticks of 1/18 s since the process began.
    static inline uint32_t gameFrameCount = 0;
    static inline bool isSwitchingServer = false;

    /// With the game's own managers.
    GameManagers();
    NOT_REFLECTED explicit GameManagers(List<Ref<ManagerBasic>> managers);

    /// Stops at the first manager that fails; one that throws has failed.
    bool Init();
    void UnInit();

    /// Runs the logic ticks that are due, and then the frame's update.
    void Update();
    void FixedUpdate() { ForEach(kFixedUpdate); }
    void LateUpdate() { ForEach(kLateUpdate); }
    void Logout();

    void OnConfigLoadFinish() { ForEach(kOnConfigLoadFinish); }
    void OnLoginOver() { ForEach(kOnLoginEnd); }
    void OnSwitchServer();
    void OnSwitchServerOver();

    /// How often the calls of this manager have thrown.
    int32_t FailureCount(const ManagerBasic& manager) const;

    /// The registry has no records of its own: handlers go straight to a manager's `ProtoProcess`.
    void ProtocolProcess(ByteView /*packet*/, int32_t /*startIndex*/) {}

private:
    /// What the registry calls on a manager.
    enum Step : uint8_t {
        kInitMgr,
        kUnInitMgr,
        kUpdate,
        kFixedUpdate,
        kLateUpdate,
        kLogicUpdate,
        kOnConfigLoadFinish,
        kOnLoginEnd,
        kOnLogout,
        kOnSwitchServer,
        kOnSwitchServerEnd,
        kStepCount
    };

    void ForEach(Step step);
    template <class Work>
    void Call(int32_t index, Step step, Work&& work);

    List<Ref<ManagerBasic>> mManagerList;
    /// For each manager, how often each step has thrown.
    List<std::array<int32_t, kStepCount>> mFailures;
    Subscriptions mSubscriptions;
};
