#include "tools/replay/ReplayPlayer.h"

#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "engine/scene/SceneObject.h"
#include "support/engine/SceneTest.h"
#include "tools/replay/RecordingBytes.h"

namespace {

constexpr int64_t kTime = RecordingBytes::kTime;

class ReplayPlayerTest : public SceneTest {
protected:
    /// Opens the recording and has the player wait for its first record, as a first play does.
    void Cue(const RecordingBytes& recording) {
        ASSERT_TRUE(ReplayTool::OpenRecording(recording.Stream()));
        player->WaitReacodData = ReplayTool::GetOneData();
        player->curFrame = player->WaitReacodData->Frame;
        player->curTimePoint = ReplayTool::RecordTimePointLst[0];
        player->firstPlay = false;
        ReplayTool::IsPlaying = true;
    }

    /// Records that differ by their times, one second apart, so that the one waiting can be told.
    int64_t Waiting() const { return player->WaitReacodData ? player->WaitReacodData->Timestamp - kTime : -1; }

    Ref<ReplayPlayer> player = SceneObject::Create("UIReplay")->AddComponent<ReplayPlayer>();
};

TEST_F(ReplayPlayerTest, AtMostTenRecordsPlayInAStepAndThoseLeftBehindAreLate) {
    RecordingBytes recording;
    for (int32_t index = 0; index < 25; ++index) recording.Add(kTime + index, 100);
    Cue(recording);
    RunFrames();
    EXPECT_EQ(Waiting(), 10);
    RunFrames();
    EXPECT_EQ(Waiting(), 20);
    // They belong to the time point that was playing, and the clock runs on.
    EXPECT_EQ(player->timeIndex, 0);
    EXPECT_EQ(player->curFrame, 102u);
}

TEST_F(ReplayPlayerTest, ARecordFarAheadOrBehindTheLastBeginsTheNextTimePoint) {
    struct Case {
        uint32_t next;
        int32_t timeIndex;
        uint32_t curFrame;
    };
    // The first record plays in the first step, at frame 101.
    for (const Case& given : {Case{1180, 0, 101}, Case{1181, 1, 1172}, Case{50, 1, 41}}) {
        RecordingBytes recording;
        recording.Add(kTime, 100).Add(kTime + 61, given.next).Add(kTime + 62, given.next);
        Cue(recording);
        RunFrames();
        EXPECT_EQ(Waiting(), 61) << given.next;
        EXPECT_EQ(player->timeIndex, given.timeIndex) << given.next;
        EXPECT_EQ(player->curFrame, given.curFrame) << given.next;
        EXPECT_EQ(player->curTimePoint.StartTime, kTime + 61 * given.timeIndex) << given.next;
        player->timeIndex = 0;
    }
}

TEST_F(ReplayPlayerTest, AtTheLastTimePointOnlyTheIndexGrows) {
    RecordingBytes recording;
    recording.Add(kTime, 100).Add(kTime + 1, 5000);
    Cue(recording);
    RunFrames();
    EXPECT_EQ(player->timeIndex, 1);
    EXPECT_EQ(player->curFrame, 101u);
    EXPECT_EQ(player->curTimePoint.StartTime, kTime);
}

TEST_F(ReplayPlayerTest, ARecordOfFrameZeroIsDueAtOnce) {
    RecordingBytes recording;
    recording.Add(kTime, 0).Add(kTime + 1, 4000).Add(kTime + 2, 4000);
    Cue(recording);
    player->curFrame = 10;
    RunFrames();
    EXPECT_EQ(Waiting(), 1);
    RunFrames(3);
    EXPECT_EQ(Waiting(), 1);
}

TEST_F(ReplayPlayerTest, AServerSwitchSetsTheClockJustPastTheNextRecord) {
    RecordingBytes recording;
    recording.Add(kTime, 100).Add(kTime + 1, 200).Add(kTime + 2, 1000);
    Cue(recording);
    RunFrames();
    ASSERT_EQ(Waiting(), 1);
    player->curFrame = 240;
    Messenger<>::Broadcast(MessengerKeyDefine::Key_ExchangeServer);
    EXPECT_TRUE(player->IsExchange);
    RunFrames();
    // 241 is more than 36 past the record of frame 200, which plays at once with the clock at 218.
    EXPECT_FALSE(player->IsExchange);
    EXPECT_EQ(player->curFrame, 218u);
    EXPECT_EQ(Waiting(), 2);
}

TEST_F(ReplayPlayerTest, NothingPlaysWhilePaused) {
    RecordingBytes recording;
    recording.Add(kTime, 100).Add(kTime + 1, 100);
    Cue(recording);
    player->Pause();
    RunFrames(5);
    EXPECT_EQ(Waiting(), 0);
    EXPECT_EQ(player->curFrame, 100u);
}

TEST_F(ReplayPlayerTest, ATimePointPlaysNineStepsAfterItIsChosen) {
    RecordingBytes recording;
    recording.Add(kTime, 100).Add(kTime + 100, 900).Add(kTime + 101, 901);
    Cue(recording);
    player->Pause();
    player->PlayTimePoint(1);
    EXPECT_TRUE(ReplayTool::IsPlaying);
    EXPECT_EQ(player->curFrame, 891u);
    EXPECT_EQ(player->timeIndex, 1);
    RunFrames(8);
    EXPECT_EQ(Waiting(), 100);
    RunFrames();
    EXPECT_EQ(Waiting(), 101);

    // The end of the file ends the replay; no time point can be chosen after it.
    RunFrames(2);
    EXPECT_FALSE(ReplayTool::HasRecording());
    EXPECT_FALSE(ReplayTool::IsPlaying);
    player->PlayTimePoint(0);
    EXPECT_FALSE(ReplayTool::IsPlaying);
}

TEST_F(ReplayPlayerTest, AWindowOperationOtherThanOpenOrCloseDoesNothing) {
    RecordData record;
    record.IsClient = true;
    const std::string_view data("\xCA\x06\x00\x02UI", 6);
    std::ranges::copy(data, record.PacketData.begin());
    record.PacketSize = static_cast<int32_t>(data.size());
    player->Handle(record);
    record.PacketSize = 3;
    EXPECT_THROW(player->Handle(record), FormatError);
}

}  // namespace
