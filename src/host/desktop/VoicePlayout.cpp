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

void VoicePlayout::Take(uint32_t sequence, Bytes frame, double now) {
    mLastHeard = now;
    if (!mDecoder.IsFrame(frame)) {
        ++mReception.dropped;
        return;
    }
    const int32_t ahead = Ahead(sequence);
    if (!mHasHeard || std::abs(ahead) > kMostWaiting) {
        Restart(sequence, now);
    } else if (ahead < 0) {
        // Until the first frame has played, an earlier one may still take the lead; after, it is too late.
        if (mHasBegun) {
            ++mReception.dropped;
            return;
        }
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
    const int64_t skipped = mWaiting.begin()->first - mNextIndex;
    if (skipped > 0 && std::ssize(mWaiting) == kMostWaiting) {
        mNextIndex += skipped;
        mNext += static_cast<uint32_t>(skipped);
    }
}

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
    if (!mPlayouts.contains(sender) && Count() >= kMostHeard && !MakeRoom()) {
        ++mReception.dropped;
        return;
    }
    std::unique_ptr<VoicePlayout>& playout = mPlayouts[sender];
    if (!playout) {
        const Ref<SceneObject> object = SceneObject::Create(Format("Member_{0}", packet.sender), parent);
        const VoiceFormat& format = packet.kind == VoiceKind::Music ? VoiceFormat::kMusic : VoiceFormat::kSpeech;
        playout = std::make_unique<VoicePlayout>(format, object->AddComponent<AudioStream>(), mReception);
    }
    playout->Take(packet.sequence, std::move(packet.frame), now);
}

void VoicePlayouts::Step(double now, bool isMuted, float volume) {
    for (auto entry = mPlayouts.begin(); entry != mPlayouts.end();) {
        VoicePlayout& playout = *entry->second;
        AudioStream& stream = *playout.Stream();
        stream.mute = isMuted;
        stream.volume = volume;
        playout.Step(now);
        if (playout.IsPlaying() || now - playout.LastHeard() < kQuietSeconds) {
            ++entry;
            continue;
        }
        Forget(entry++);
    }
}

bool VoicePlayouts::MakeRoom() {
    auto silent = mPlayouts.end();
    for (auto entry = mPlayouts.begin(); entry != mPlayouts.end(); ++entry) {
        const VoicePlayout& playout = *entry->second;
        if (!playout.IsPlaying() && (silent == mPlayouts.end() || playout.LastHeard() < silent->second->LastHeard()))
            silent = entry;
    }
    if (silent == mPlayouts.end()) return false;
    Forget(silent);
    return true;
}

void VoicePlayouts::Forget(std::map<Sender, std::unique_ptr<VoicePlayout>>::iterator entry) {
    DestroyNow(entry->second->Stream()->Owner());
    mPlayouts.erase(entry);
}

void VoicePlayouts::Clear() {
    for (const auto& [member, playout] : mPlayouts) DestroyNow(playout->Stream()->Owner());
    mPlayouts.clear();
}
