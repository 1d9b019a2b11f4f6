/*
 * Turns voice packets that arrive unevenly into steady sound. VoicePlayouts::Take finds or makes
 * the playout for a packet's sender and kind, and that playout files the frame by its number; Step
 * then moves the frames that are due through the decoder into the stream. Take and Step must be
 * given times of the same clock. Places are limited, so a newcomer may have to put out another,
 * and packet counts are remembered for a moment to decide who gets in.
 */
#include "host/desktop/VoicePlayout.h"

#include "base/Format.h"
#include "engine/audio/AudioStream.h"
#include "engine/scene/SceneObject.h"

namespace {

/// Further behind than this, the program stood still: the frames of that time are not made up for.
constexpr double kMostBehindSeconds = 0.2;

}  // namespace

VoicePlayout::VoicePlayout(VoiceFormat format, Ref<AudioStream> stream, VoiceReception& reception)
    : mDecoder(format), mStream(std::move(stream)), mReception(reception) {
    mStream->SetFormat(format.channels, format.frequency);
}

VoicePlayout::~VoicePlayout() = default;

// A damaged frame still counts as hearing the sender, so it too puts off the moment when
// VoicePlayouts forgets him.
void VoicePlayout::Take(uint32_t sequence, Bytes frame, double now) {
    mLastHeard = now;
    if (!mDecoder.IsFrame(frame)) {
        ++mReception.dropped;
        return;
    }
    // The signed difference holds across the wrap: when 0xFFFFFFFE is next, number 1 is 3 ahead.
    const int32_t ahead = Ahead(sequence);
    if (!mHasHeard || std::abs(ahead) > kMostWaiting) {
        Restart(sequence, now);
    } else if (ahead < 0) {
        // Until the first frame has played, an earlier one may still take the lead; after, it is too late.
        if (mHasBegun) {
            ++mReception.dropped;
            return;
        }
        // Both counters step back together, so frames already waiting keep their keys: if 10 waits
        // at index 0 and 9 comes, 9 gets index -1 and plays first.
        mNextIndex += ahead;
        mNext = sequence;
    } else if (!mIsPlaying) {
        // The sound goes on after a silence, from this frame and after a wait, as at its start.
        mNextIndex += ahead;
        mNext = sequence;
        mIsPlaying = true;
        mTurn = now + kWaitSeconds;
    }
    if (!mWaiting.emplace(mNextIndex + Ahead(sequence), std::move(frame)).second) {
        ++mReception.dropped;
        return;
    }
    ++mReception.taken;
    // Too many wait when the program stood still while they came: the oldest go, so that the sound is close to now
    // again.
    while (std::ssize(mWaiting) > kMostWaiting) {
        mWaiting.erase(mWaiting.begin());
        ++mReception.dropped;
    }
    // With the full 25 waiting, a hole before the oldest is jumped, not concealed: when index 0 is
    // next and 1 to 25 wait, 1 becomes next.
    const int64_t skipped = mWaiting.begin()->first - mNextIndex;
    if (skipped > 0 && std::ssize(mWaiting) == kMostWaiting) {
        mNextIndex += skipped;
        mNext += static_cast<uint32_t>(skipped);
    }
}

// mNextIndex can stay as it is, since no waiting frame is left whose key could clash with the new
// count.
void VoicePlayout::Restart(uint32_t sequence, double now) {
    mReception.dropped += std::ssize(mWaiting);
    mWaiting.clear();
    mNext = sequence;
    mHasHeard = true;
    mIsPlaying = true;
    mHasBegun = false;
    mTurn = now + kWaitSeconds;
}

void VoicePlayout::Step(double now) {
    if (!mIsPlaying) return;
    // A short delay is caught up with several frames in one call; after a longer one a single
    // frame plays now, and the rest keep their pace.
    if (now - mTurn > kMostBehindSeconds) mTurn = now;
    while (mIsPlaying && now >= mTurn) {
        if (mWaiting.empty()) {
            mIsPlaying = false;
            return;
        }
        PlayNext();
        mTurn += VoiceFormat::kFrameSeconds;
    }
}

// Needs a waiting frame, which Step checks. Each call pushes one frame to the stream: a missing
// one and one that fails to decode are both concealed, though only the missing one counts as lost.
void VoicePlayout::PlayNext() {
    mHasBegun = true;
    std::optional<std::vector<int16_t>> frame;
    const auto first = mWaiting.begin();
    if (first->first == mNextIndex) {
        frame = mDecoder.Decode(first->second);
        mWaiting.erase(first);
        ++(frame ? mReception.played : mReception.dropped);
    } else {
        ++mReception.lost;
    }
    if (!frame) frame = mDecoder.Conceal();
    mStream->Push(*frame);
    ++mNext;
    ++mNextIndex;
}

void VoicePlayouts::Take(VoicePacket packet, double now, const Ref<SceneObject>& parent) {
    const Sender sender{packet.sender, packet.kind};
    auto entry = mPlayouts.find(sender);
    if (entry != mPlayouts.end()) {
        ++entry->second.sent;
    } else {
        // The count goes on from where an earlier refusal or removal left it, with this packet
        // added.
        const int64_t sent = TakeRemembered(sender, now) + 1;
        if (Count() >= kMostHeard && !MakeRoom(sent)) {
            // Fresh senders may take every place as it falls silent; one who keeps sending gets in by what he sent.
            Remember(sender, now, sent);
            ++mReception.dropped;
            return;
        }
        const Ref<SceneObject> object = SceneObject::Create(Format("Member_{0}", packet.sender), parent);
        const VoiceFormat& format = packet.kind == VoiceKind::Music ? VoiceFormat::kMusic : VoiceFormat::kSpeech;
        Heard heard{std::make_unique<VoicePlayout>(format, object->AddComponent<AudioStream>(), mReception), sent};
        entry = mPlayouts.emplace(sender, std::move(heard)).first;
    }
    entry->second.playout->Take(packet.sequence, std::move(packet.frame), now);
}

void VoicePlayouts::Step(double now, bool isMuted, float volume) {
    for (auto entry = mPlayouts.begin(); entry != mPlayouts.end();) {
        VoicePlayout& playout = *entry->second.playout;
        AudioStream& stream = *playout.Stream();
        stream.mute = isMuted;
        stream.volume = volume;
        playout.Step(now);
        if (playout.IsPlaying() || now - playout.LastHeard() < kQuietSeconds) {
            ++entry;
            continue;
        }
        // The iterator moves on before its entry is erased, since erasing makes it invalid.
        Forget(entry++);
    }
}

bool VoicePlayouts::MakeRoom(int64_t sent) {
    auto silent = mPlayouts.end();
    auto least = mPlayouts.end();
    for (auto entry = mPlayouts.begin(); entry != mPlayouts.end(); ++entry) {
        const Heard& heard = entry->second;
        const double lastHeard = heard.playout->LastHeard();
        if (!heard.playout->IsPlaying() &&
            (silent == mPlayouts.end() || lastHeard < silent->second.playout->LastHeard()))
            silent = entry;
        if (least == mPlayouts.end() || heard.sent < least->second.sent ||
            (heard.sent == least->second.sent && lastHeard < least->second.playout->LastHeard()))
            least = entry;
    }
    const bool isSilent = silent != mPlayouts.end();
    // On equal counts the one who has the place keeps it: if the least has sent 5, a newcomer
    // needs a count of 6.
    if (!isSilent && (least == mPlayouts.end() || least->second.sent >= sent)) return false;
    const Entry out = isSilent ? silent : least;
    // Should he go on after a pause, or keep sending, he comes back by what he sent.
    Remember(out->first, out->second.playout->LastHeard(), out->second.sent);
    Forget(out);
    return true;
}

int64_t VoicePlayouts::TakeRemembered(const Sender& sender, double now) {
    const auto found = mRemembered.find(sender);
    if (found == mRemembered.end()) return 0;
    const int64_t sent = now - found->second.at < kRememberSeconds ? found->second.sent : 0;
    mRemembered.erase(found);
    return sent;
}

void VoicePlayouts::Remember(const Sender& sender, double now, int64_t sent) {
    const int64_t serial = ++mRememberedSerial;
    mRemembered.insert_or_assign(sender, Remembered{.at = now, .sent = sent, .serial = serial});
    mRememberedOrder.emplace_back(sender, serial);
    while (std::ssize(mRememberedOrder) > kMostRemembered) {
        const auto [oldest, itsSerial] = mRememberedOrder.front();
        mRememberedOrder.pop_front();
        const auto found = mRemembered.find(oldest);
        // A sender remembered again has a newer serial: if he was noted as 1 and later as 5,
        // dropping entry 1 from the order leaves his record in place.
        if (found != mRemembered.end() && found->second.serial == itsSerial) mRemembered.erase(found);
    }
}

void VoicePlayouts::Forget(Entry entry) {
    // What it still held is not heard.
    mReception.dropped += entry->second.playout->Waiting();
    DestroyNow(entry->second.playout->Stream()->Owner());
    mPlayouts.erase(entry);
}

void VoicePlayouts::Clear() {
    for (const auto& [member, heard] : mPlayouts) DestroyNow(heard.playout->Stream()->Owner());
    mPlayouts.clear();
    mRemembered.clear();
    mRememberedOrder.clear();
}
