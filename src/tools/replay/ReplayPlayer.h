#pragma once

#include "engine/scene/Component.h"
#include "tools/replay/ReplayTool.h"

class UIReplay;

/// Plays a recording into the world as if its server had sent it, on the clock of the fixed steps.
class ReplayPlayer final : public Component {
public:
    /// Frames ahead of the clock after which the next record begins the next time point.
    static constexpr uint32_t kJumpFrames = 1080;
    /// How many steps before its first record a time point begins to play.
    static constexpr uint32_t kLeadFrames = 9;
    /// After a server switch, the clock waits this long past the next record, and then sets itself just past it.
    static constexpr uint32_t kExchangeWaitFrames = 36;
    static constexpr uint32_t kExchangeLeadFrames = 18;
    static constexpr int32_t kMostRecordsPerStep = 10;

    /// The record read ahead, which waits to be played.
    NOT_REFLECTED Ref<RecordData> WaitReacodData;
    uint32_t curFrame = 0;
    bool firstPlay = true;
    NOT_REFLECTED RecordTimePoint curTimePoint;
    int32_t timeIndex = 0;
    WeakRef<UIReplay> uiReplay;
    /// A server switch is being played: the clock follows the next record.
    bool IsExchange = false;

    void Play();
    void Pause();
    void PlayTimePoint(int32_t index);
    /// Hands a record over: a server's packet to the network, a window operation to the windows.
    void Handle(const RecordData& record);
    void OnSwitchServer() { IsExchange = true; }

private:
    void OnCreate() override;
    void OnDispose() override;
    void OnFixedStep() override;

    void PlayDue();
    /// `played` is the frame of the record just handed over.
    void ReadAhead(uint32_t played);
};
