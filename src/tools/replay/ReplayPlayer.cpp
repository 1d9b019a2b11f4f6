#include "tools/replay/ReplayPlayer.h"

#include "base/Errors.h"
#include "base/Log.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "core/defines/ClientHooks.h"
#include "net/DovNetAgent.h"
#include "tools/replay/UIReplay.h"
#include "ui/UIManager.h"

namespace {

/// A window operation's record: its id, its size word, the operation, and then the window's name.
constexpr int32_t kOperationAt = 3;
constexpr int32_t kNameAt = 4;

}  // namespace

void ReplayPlayer::OnCreate() {
    Messenger<>::AddListener(MessengerKeyDefine::Key_ExchangeServer, {this, &ReplayPlayer::OnSwitchServer});
}

void ReplayPlayer::OnDispose() {
    Messenger<>::RemoveListener(MessengerKeyDefine::Key_ExchangeServer, {this, &ReplayPlayer::OnSwitchServer});
}

void ReplayPlayer::Play() {
    ReplayTool::IsPlaying = true;
    if (!std::exchange(firstPlay, false)) return;
    ReplayTool::IsPlay = true;
    DovNetAgent::Instance()->SimulateNetClientConnectEnd();
    Hooks().enterWorldState();
    UIManager::Instance().CloseUI("UILogin", false);
    WaitReacodData = ReplayTool::GetOneData();
    if (!WaitReacodData) return;
    timeIndex = 0;
    curFrame = WaitReacodData->Frame;
    curTimePoint = ReplayTool::RecordTimePointLst[0];
}

void ReplayPlayer::Pause() { ReplayTool::IsPlaying = false; }

void ReplayPlayer::PlayTimePoint(int32_t index) {
    // After the end of a replay there is nothing to go back to.
    if (!ReplayTool::HasRecording()) return;
    const RecordTimePoint timePoint = ReplayTool::RecordTimePointLst[index];
    WaitReacodData = ReplayTool::GetDataByTimePoint(timePoint);
    if (!WaitReacodData) return;
    timeIndex = index;
    curTimePoint = timePoint;
    curFrame = WaitReacodData->Frame - kLeadFrames;
    ReplayTool::IsPlaying = true;
}

void ReplayPlayer::OnFixedStep() {
    if (!ReplayTool::IsPlaying) return;
    if (!firstPlay) ++curFrame;
    if (IsExchange && WaitReacodData && curFrame - WaitReacodData->Frame > kExchangeWaitFrames) {
        IsExchange = false;
        curFrame = WaitReacodData->Frame + kExchangeLeadFrames;
    }
    PlayDue();
}

void ReplayPlayer::PlayDue() {
    for (int32_t count = 0; count < kMostRecordsPerStep; ++count) {
        if (!WaitReacodData) return;
        if (WaitReacodData->Frame != 0 && curFrame < WaitReacodData->Frame) return;
        if (const Ref<UIReplay> window = uiReplay.Lock()) window->SetProgress(curTimePoint, WaitReacodData->Timestamp);
        // A record that fails is still played: otherwise it would be tried again in every step.
        Guarded("Play a recorded record", [this] { Handle(*WaitReacodData); });
        ReadAhead(WaitReacodData->Frame);
    }
}

void ReplayPlayer::ReadAhead(uint32_t played) {
    WaitReacodData = ReplayTool::GetOneData();
    if (!WaitReacodData) return;
    const uint32_t next = WaitReacodData->Frame;
    // A record that the clock has passed only because no more than ten play in a step is late, not the start of a
    // stretch: only a record behind the one just played, or far ahead of the clock, begins one.
    const bool isLate = next - played < kJumpFrames && curFrame - next < kJumpFrames;
    if (!isLate && next - curFrame >= kJumpFrames) {
        ++timeIndex;
        if (timeIndex < ReplayTool::RecordTimePointLst.Count()) {
            Log::Info("播放下一個時間點");
            curTimePoint = ReplayTool::RecordTimePointLst[timeIndex];
            curFrame = next - kLeadFrames;
        }
    } else if (next == 0) {
        IsExchange = true;
    }
}

void ReplayPlayer::Handle(const RecordData& record) {
    if (!record.IsClient) {
        DovNetAgent::Instance()->SimulateNetPacketReceived(record.Packet());
        return;
    }
    if (record.PacketSize < kNameAt) throw FormatError("A window operation's record has no operation");
    const ByteView data = record.Packet();
    const std::string name(AsText(data.subspan(kNameAt)));
    switch (data[kOperationAt]) {
        case static_cast<uint8_t>(eRecordOpt::CloseUI): UIManager::Instance().CloseUI(name, false); break;
        case static_cast<uint8_t>(eRecordOpt::OpenUI):
            if (!UIManager::Instance().IsOpen(name)) UIManager::Instance().OpenUI(name, nullptr);
            break;
        default: break;
    }
}
