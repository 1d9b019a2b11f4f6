#include "host/desktop/VoicePlayout.h"

#include "base/Format.h"
#include "engine/audio/AudioStream.h"
#include "engine/scene/SceneObject.h"
#include "support/engine/Tones.h"
#include "support/engine/WindowlessTest.h"

namespace {

using Playout = WindowlessTest;

/// A frame arrives, as its number or as bytes that are no frame, or the clock moves on.
struct Event {
    double at = 0;
    std::optional<uint32_t> frame;
    bool isDamaged = false;
};

Event Frame(double at, uint32_t number) { return {.at = at, .frame = number}; }
Event Damaged(double at, uint32_t number) { return {.at = at, .frame = number, .isDamaged = true}; }

struct Case {
    const char* what;
    std::vector<Event> events;
    VoiceReception expected;
};

TEST_F(Playout, FramesPlayInTheirTurnsAndWhatIsLostOrBadIsCounted) {
    const VoiceFormat& format = VoiceFormat::kSpeech;
    VoiceEncoder encoder(format);
    const std::vector<int16_t> tone = SineTone(300, VoiceFormat::kFrameSeconds, format.frequency);
    const Bytes sound = encoder.Encode(tone);
    const std::vector<Case> cases{
        {"in order", {Frame(0, 0), Frame(0.02, 1), Frame(0.04, 2)}, {.taken = 3, .played = 3}},
        {"one lost", {Frame(0, 0), Frame(0, 1), Frame(0, 3)}, {.taken = 3, .played = 3, .lost = 1}},
        {"out of order before the first plays",
         {Frame(0, 5), Frame(0.01, 4), Frame(0.02, 6)},
         {.taken = 3, .played = 3}},
        {"too late and doubled",
         {Frame(0, 0), Frame(0, 1), Frame(0.1, 0), Frame(0.1, 1), Frame(0.1, 2), Frame(0.1, 2)},
         {.taken = 3, .played = 3, .dropped = 3}},
        {"damaged", {Frame(0, 0), Damaged(0, 1), Frame(0, 2)}, {.taken = 2, .played = 2, .lost = 1, .dropped = 1}},
        {"across the wrap",
         {Frame(0, UINT32_MAX - 1), Frame(0, UINT32_MAX), Frame(0, 0), Frame(0, 1)},
         {.taken = 4, .played = 4}},
        // After a pause the sender's numbers go on; the silence between is no loss.
        {"a pause", {Frame(0, 0), Frame(0.02, 1), Frame(1, 2), Frame(1.02, 3)}, {.taken = 4, .played = 4}},
        {"a sender that starts again",
         {Frame(0, 0), Frame(0, 1), Frame(0, 2), Frame(0, 900)},
         {.taken = 4, .played = 1, .dropped = 3}},
    };
    for (const Case& scenario : cases) {
        SCOPED_TRACE(scenario.what);
        VoiceReception reception;
        VoicePlayout playout(format, SceneObject::Create("Member")->AddComponent<AudioStream>(), reception);
        size_t next = 0;
        // The clock moves on by a hundredth of a second, as frames of a game take it.
        for (double now = 0; now < 2; now += 0.01) {
            for (; next < scenario.events.size() && scenario.events[next].at <= now + 1e-9; ++next) {
                const Event& event = scenario.events[next];
                playout.Take(*event.frame, event.isDamaged ? Bytes{0xFF, 0xFF, 0xFF} : sound, now);
            }
            playout.Step(now);
        }
        EXPECT_FALSE(playout.IsPlaying());
        EXPECT_EQ(reception.taken, scenario.expected.taken);
        EXPECT_EQ(reception.played, scenario.expected.played);
        EXPECT_EQ(reception.lost, scenario.expected.lost);
        EXPECT_EQ(reception.dropped, scenario.expected.dropped);
    }
}

TEST_F(Playout, TheFirstFrameWaitsAndThenOnePlaysInEachTurn) {
    const VoiceFormat& format = VoiceFormat::kSpeech;
    VoiceEncoder encoder(format);
    const Bytes sound = encoder.Encode(SineTone(300, VoiceFormat::kFrameSeconds, format.frequency));
    VoiceReception reception;
    VoicePlayout playout(format, SceneObject::Create("Member")->AddComponent<AudioStream>(), reception);
    for (uint32_t number = 0; number < 5; ++number) playout.Take(number, sound, 1);
    playout.Step(1 + VoicePlayout::kWaitSeconds - 0.001);
    EXPECT_EQ(reception.played, 0);
    playout.Step(1 + VoicePlayout::kWaitSeconds);
    EXPECT_EQ(reception.played, 1);
    playout.Step(1 + VoicePlayout::kWaitSeconds + 2 * VoiceFormat::kFrameSeconds + 0.001);
    EXPECT_EQ(reception.played, 3);
    EXPECT_TRUE(playout.IsPlaying());

    // A program that stood still has too many waiting: the oldest go, and what plays is close to now again.
    for (uint32_t number = 5; number < 5 + 2 * VoicePlayout::kMostWaiting; ++number) playout.Take(number, sound, 3);
    EXPECT_EQ(reception.dropped, 2 + VoicePlayout::kMostWaiting);
    playout.Step(3);
    EXPECT_EQ(reception.lost, 0);
    EXPECT_EQ(reception.played, 4);
}

/// A frame of speech from a sender, as the channel passes it on.
class Speech {
public:
    VoicePacket operator()(uint64_t sender, uint32_t sequence) const {
        return VoicePacket{.kind = VoiceKind::Speech, .sender = sender, .sequence = sequence, .frame = mSound};
    }

private:
    Bytes mSound = VoiceEncoder(VoiceFormat::kSpeech)
                       .Encode(SineTone(300, VoiceFormat::kFrameSeconds, VoiceFormat::kSpeech.frequency));
};

bool IsHeard(const Ref<SceneObject>& channel, uint64_t member) {
    return static_cast<bool>(channel->Find(Format("Member_{0}", member)));
}

TEST_F(Playout, AChannelHearsSoManySendersAtOnceAndLetsTheSilentGo) {
    const Speech speech;
    VoiceReception reception;
    VoicePlayouts playouts(reception);
    const Ref<SceneObject> channel = SceneObject::Create("Channel");
    double now = 0;
    uint32_t spoken = 0;
    // A member talks, a frame in each turn, or the channel is silent for so many turns.
    const auto run = [&](int32_t turns, bool talks = true) {
        for (int32_t turn = 0; turn < turns; ++turn, now += VoiceFormat::kFrameSeconds) {
            if (talks) playouts.Take(speech(1, spoken++), now, channel);
            playouts.Step(now, false, 1);
        }
    };

    // Frames come all at once while he talks, each from a sender of its own.
    constexpr int32_t kFlood = 50'000;
    run(25);
    for (uint64_t sender = 2; sender < 2 + kFlood; ++sender) playouts.Take(speech(sender, 0), now, channel);
    EXPECT_EQ(playouts.Count(), VoicePlayouts::kMostHeard);
    EXPECT_EQ(channel->Children().Count(), VoicePlayouts::kMostHeard);
    EXPECT_EQ(reception.dropped, kFlood - (VoicePlayouts::kMostHeard - 1));
    run(25);

    // Those heard have fallen silent, and give way to another.
    playouts.Take(speech(kFlood + 2, 0), now, channel);
    run(25);
    run(10, false);
    EXPECT_EQ(playouts.Count(), VoicePlayouts::kMostHeard);
    EXPECT_EQ(reception.taken, spoken + VoicePlayouts::kMostHeard);
    EXPECT_EQ(reception.played, reception.taken) << "the member was heard throughout";
    EXPECT_EQ(reception.lost, 0);

    // When nobody talks, nothing is kept.
    run(static_cast<int32_t>(VoicePlayouts::kQuietSeconds / VoiceFormat::kFrameSeconds), false);
    EXPECT_EQ(playouts.Count(), 0);
    EXPECT_TRUE(channel->Children().IsEmpty());
}

/// New senders come in every turn, each with a first frame and then silence or one more, and fill every place as it
/// falls silent; a member who starts to talk among them is heard once he has sent more than they, and throughout.
TEST_F(Playout, AMemberWhoKeepsTalkingIsHeardThroughAFloodOfNewSenders) {
    const Speech speech;
    constexpr uint64_t kMember = 1;
    constexpr int32_t kNewEachTurn = 200;
    constexpr int32_t kTurns = 150;
    for (const int32_t framesEach : {1, 2}) {
        SCOPED_TRACE(framesEach);
        VoiceReception reception;
        VoicePlayouts playouts(reception);
        const Ref<SceneObject> channel = SceneObject::Create("Channel");
        uint64_t nextSender = 2;
        double now = 0;
        Ref<SceneObject> heard;
        int32_t turnsHeard = 0;
        for (int32_t turn = 0; turn < kTurns; ++turn, now += VoiceFormat::kFrameSeconds) {
            // Those that came last turn and send twice go on; then the new ones come, and the member after them.
            if (framesEach == 2)
                for (uint64_t sender = nextSender - kNewEachTurn; sender < nextSender && turn > 0; ++sender)
                    playouts.Take(speech(sender, 1), now, channel);
            for (int32_t count = 0; count < kNewEachTurn; ++count) playouts.Take(speech(nextSender++, 0), now, channel);
            playouts.Take(speech(kMember, static_cast<uint32_t>(turn)), now, channel);
            playouts.Step(now, false, 1);
            ASSERT_LE(playouts.Count(), VoicePlayouts::kMostHeard);
            const Ref<SceneObject> member = channel->Find(Format("Member_{0}", kMember));
            if (!member) continue;
            if (!heard) heard = member;
            EXPECT_EQ(member, heard) << "his place was never taken from him, at turn " << turn;
            ++turnsHeard;
        }
        EXPECT_EQ(turnsHeard, kTurns - framesEach) << "heard from the frame after their last on";
        EXPECT_LE(channel->Children().Count(), VoicePlayouts::kMostHeard);
    }
}

/// A member who pauses among a flood of new senders loses his place while he is silent, and has it back with the first
/// frame after the pause, by what he sent before it.
TEST_F(Playout, AMemberWhoPausesAmongAFloodIsHeardAgainFromHisFirstFrame) {
    const Speech speech;
    constexpr uint64_t kMember = 1;
    constexpr int32_t kNewEachTurn = 200;
    constexpr int32_t kTalking = 20;
    constexpr int32_t kPause = 10;
    VoiceReception reception;
    VoicePlayouts playouts(reception);
    const Ref<SceneObject> channel = SceneObject::Create("Channel");
    uint64_t nextSender = 2;
    uint32_t spoken = 0;
    double now = 0;
    for (int32_t turn = 0; turn < 2 * kTalking + kPause; ++turn, now += VoiceFormat::kFrameSeconds) {
        for (int32_t count = 0; count < kNewEachTurn; ++count) playouts.Take(speech(nextSender++, 0), now, channel);
        const bool talks = turn < kTalking || turn >= kTalking + kPause;
        if (talks) playouts.Take(speech(kMember, spoken++), now, channel);
        playouts.Step(now, false, 1);
        const bool isHeard = IsHeard(channel, kMember);
        if (turn == kTalking + kPause - 1) EXPECT_FALSE(isHeard) << "a silent member gives way";
        if (turn >= kTalking + kPause) EXPECT_TRUE(isHeard) << "at turn " << turn;
    }
}

}  // namespace
