#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <utility>

#include "base/Bytes.h"
#include "base/Ref.h"
#include "engine/audio/VoiceCodec.h"
#include "host/desktop/VoicePacket.h"

class AudioStream;
class SceneObject;

/// What became of the sound that the voice service passed on.
struct VoiceReception {
    /// Packets taken in to wait their turn.
    int64_t taken = 0;
    /// Frames played from their packets.
    int64_t played = 0;
    /// Frames whose packets had not come in their turn: the decoder makes up for each.
    int64_t lost = 0;
    /// Packets that were not played: damaged, late, doubled, or too many at once.
    int64_t dropped = 0;
};

/// One member's sound of one kind, as it comes in. Its frames wait a little, so that they play evenly and in order
/// though the network hands them over unevenly; then each is played in its turn, by the clock. A frame that has
/// not come in its turn is made up for, and when none are left the sound stops until the next comes.
class VoicePlayout {
public:
    /// How long the first frame waits before it plays, in seconds.
    static constexpr double kWaitSeconds = 0.06;
    /// Frames that may wait at once, and a gap in the numbers beyond which the sender has started again.
    static constexpr int32_t kMostWaiting = 25;

    VoicePlayout(VoiceFormat format, Ref<AudioStream> stream, VoiceReception& reception);
    VoicePlayout(const VoicePlayout&) = delete;
    ~VoicePlayout();

    void Take(uint32_t sequence, Bytes frame, double now);
    /// Plays the frames whose turn has come by `now`.
    void Step(double now);

    bool IsPlaying() const { return mIsPlaying; }
    double LastHeard() const { return mLastHeard; }
    /// Frames that wait their turn.
    int32_t Waiting() const { return static_cast<int32_t>(mWaiting.size()); }
    const Ref<AudioStream>& Stream() const { return mStream; }

private:
    /// How far `sequence` is after the next frame to play; negative before it.
    int32_t Ahead(uint32_t sequence) const { return static_cast<int32_t>(sequence - mNext); }
    void Restart(uint32_t sequence, double now);
    void PlayNext();

    VoiceDecoder mDecoder;
    Ref<AudioStream> mStream;
    VoiceReception& mReception;
    /// By their numbers counted on from the start, which keeps them in order across the wrap of the numbers.
    std::map<int64_t, Bytes> mWaiting;
    /// The number of the next frame to play, as sent and as counted.
    uint32_t mNext = 0;
    int64_t mNextIndex = 0;
    bool mHasHeard = false;
    bool mIsPlaying = false;
    /// A frame of this sender's count has played.
    bool mHasBegun = false;
    double mTurn = 0;
    double mLastHeard = 0;
};

/// The sound of a channel's members: each sender's of each kind plays on its own, on a stream under one object.
class VoicePlayouts {
public:
    /// Sounds heard at once: more than a channel's members talk at once, but for each a decoder and a stream are
    /// kept. A sender beyond them is heard once one of them falls silent, or once he has sent more frames than one
    /// of them has, so that fresh senders cannot keep out a member who talks.
    static constexpr int32_t kMostHeard = 32;
    /// A member whose sound has not come for this long is forgotten, and so is his decoder.
    static constexpr double kQuietSeconds = 5;
    /// Senders turned away, or put out for another, that are remembered with the frames they sent: more than come in
    /// between two frames of one member unless new senders come at 200,000 a second, past which he may be kept out.
    static constexpr int32_t kMostRemembered = 4096;
    /// How long a sender turned away is remembered: a member who talks sends again well within it.
    static constexpr double kRememberSeconds = 1;

    explicit VoicePlayouts(VoiceReception& reception) : mReception(reception) {}
    VoicePlayouts(const VoicePlayouts&) = delete;

    /// A packet of sound, to be played on a stream under `parent`.
    void Take(VoicePacket packet, double now, const Ref<SceneObject>& parent);
    /// Plays what is due, as loud as the speaker is set.
    void Step(double now, bool isMuted, float volume);
    void Clear();
    /// The senders' sounds that have a playout now.
    int32_t Count() const { return static_cast<int32_t>(mPlayouts.size()); }

private:
    using Sender = std::pair<uint64_t, VoiceKind>;
    struct Heard {
        std::unique_ptr<VoicePlayout> playout;
        /// Packets of his that came, those from before he had a place included.
        int64_t sent = 0;
    };
    using Entry = std::map<Sender, Heard>::iterator;
    struct Remembered {
        double at = 0;
        int64_t sent = 0;
        /// Which of the entries in the order is his, since one forgotten early leaves his there.
        int64_t serial = 0;
    };

    /// Makes room for one more by letting the longest silent go, or else the one that has sent fewest, when that
    /// is fewer than `sent`, and remembers him; false when none can go.
    bool MakeRoom(int64_t sent);
    /// The packets that `sender` had sent when he was turned away or put out a moment ago, or none. He is forgotten
    /// by it.
    int64_t TakeRemembered(const Sender& sender, double now);
    void Remember(const Sender& sender, double now, int64_t sent);
    void Forget(Entry entry);

    VoiceReception& mReception;
    std::map<Sender, Heard> mPlayouts;
    std::map<Sender, Remembered> mRemembered;
    /// The senders remembered, the longest remembered first.
    std::deque<std::pair<Sender, int64_t>> mRememberedOrder;
    int64_t mRememberedSerial = 0;
};
