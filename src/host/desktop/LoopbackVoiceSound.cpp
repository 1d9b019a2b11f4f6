// The sound of the voice service: what the own microphone hears and the music played into the channel go to the
// service as datagrams, and what the other members send comes back the same way, to be played.

#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStream.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "host/desktop/LoopbackVoice.h"

using Json = nlohmann::json;

namespace {

/// How often a member tells the service where it reaches him, so that it does not forget him.
constexpr double kSecondsBetweenHellos = 1;
constexpr float kFullVolume = 100;

/// The host of an address such as "http://127.0.0.1:8080/im".
std::string HostOf(std::string_view address) {
    const size_t scheme = address.find("://");
    if (scheme != std::string_view::npos) address.remove_prefix(scheme + 3);
    address = address.substr(0, address.find_first_of("/?#"));
    if (address.starts_with('[')) return "";
    return std::string(address.substr(0, address.find(':')));
}

}  // namespace

// ---- The link

void LoopbackVoice::OpenSoundLink(const Json& answer) {
    CloseSoundLink();
    const auto media = answer.find("media");
    if (media == answer.end() || !media->is_object()) return Log::Warning("The voice service takes no sound");
    const std::optional<uint64_t> key = TryParse<uint64_t>(media->value("key", ""), 16);
    const int32_t port = media->value("port", 0);
    if (!key || port <= 0 || port > UINT16_MAX) return Log::Warning("The voice service named no place for sound");
    try {
        // Only the port comes from the answer: the sound goes where the service is.
        mLink = DatagramSocket::Connect(HostOf(mAddress), static_cast<uint16_t>(port));
        mLinkKey = *key;
    } catch (const Error& error) {
        Log::Warning("The voice service's sound cannot be reached: {0}", error.what());
    }
}

void LoopbackVoice::CloseSoundLink() {
    StopCapture();
    ForgetPlayouts();
    mLink = {};
    mLinkKey = 0;
}

void LoopbackVoice::StepSound() {
    if (!mLink) return;
    const double now = Time::PreciseReal();
    Receive();
    if (mChannel.empty() || mIsPaused) {
        StopCapture();
        SendMusic(false);
        return;
    }
    if (now >= mNextHello) SendHello();
    Capture(now);
    SendMusic(true);
    StepPlayouts(now);
}

void LoopbackVoice::SendHello() {
    if (!mLink || mChannel.empty()) return;
    mNextHello = Time::PreciseReal() + kSecondsBetweenHellos;
    mLink.Send(VoicePacket{.kind = VoiceKind::Hello, .sender = mLinkKey}.Write());
}

void LoopbackVoice::Send(VoiceKind kind, uint32_t& sequence, ByteView frame) {
    const VoicePacket packet{
        .kind = kind, .sender = mLinkKey, .sequence = sequence++, .frame = {frame.begin(), frame.end()}};
    // A datagram that cannot go is lost, as one on the way may be.
    mLink.Send(packet.Write());
}

// ---- What others send

void LoopbackVoice::Receive() {
    const double now = Time::PreciseReal();
    while (std::optional<Bytes> bytes = mLink.Receive()) {
        std::optional<VoicePacket> packet = VoicePacket::Read(*bytes);
        // Sound heard in a channel left, or while the channel is paused, is not played.
        if (mChannel.empty() || mIsPaused) continue;
        if (!packet || packet->kind == VoiceKind::Hello) {
            ++mReception.dropped;
            continue;
        }
        TakeSound(std::move(*packet), now);
    }
}

void LoopbackVoice::TakeSound(VoicePacket packet, double now) { mPlayouts.Take(std::move(packet), now, SoundObject()); }

const Ref<SceneObject>& LoopbackVoice::SoundObject() {
    // What the channel plays lasts across scenes, as the channel does.
    if (!mSoundObject) {
        mSoundObject = SceneObject::Create("VoiceChannel");
        mSoundObject->KeepAcrossScenes();
    }
    return mSoundObject;
}

void LoopbackVoice::StepPlayouts(double now) {
    mPlayouts.Step(now, mIsSpeakerMuted, static_cast<float>(mVolume) / kFullVolume);
}

void LoopbackVoice::ForgetPlayouts() { mPlayouts.Clear(); }

// ---- The own microphone

void LoopbackVoice::Capture(double now) {
    if (!IsMicrophoneOpen()) {
        mCannotCapture = false;
        return StopCapture();
    }
    if (!mIsCapturing && !mCannotCapture) StartCapture(now);
    if (!mIsCapturing) return;
    std::vector<int16_t> heard;
    if (mMicrophone.IsRecording()) {
        heard = mMicrophone.Take();
    } else {
        // The file goes round for as long as the microphone is open, at the pace of the clock.
        const auto due = static_cast<size_t>((now - mCaptureStart) * Microphone::kFrequency);
        for (; mStandInTaken < due; ++mStandInTaken) heard.push_back(mStandIn[mStandInTaken % mStandIn.size()]);
    }
    if (mMonitorsMicrophone && mMonitor) mMonitor->Push(heard);
    SendSpeech(heard);
}

void LoopbackVoice::StartCapture(double now) {
    static_assert(Microphone::kFrequency == 16000, "speech goes at the microphone's frequency");
    if (usesMicrophone && mMicrophone.Start()) {
        mIsCapturing = true;
    } else if (!voiceFile.empty()) {
        if (mStandInFile != voiceFile) {
            mStandInFile = voiceFile;
            mStandIn.clear();
            try {
                const std::optional<Bytes> file = Files::TryRead(voiceFile);
                if (file) mStandIn = AudioClip::DecodeSamplesInto(AsText(*file), 1, Microphone::kFrequency).samples;
            } catch (const Error& error) {
                Log::Warning("The voice file {0} cannot stand for a microphone: {1}", voiceFile, error.what());
            }
        }
        mIsCapturing = !mStandIn.empty();
        mCaptureStart = now;
        mStandInTaken = 0;
    }
    // Tried again when the microphone is next opened.
    mCannotCapture = !mIsCapturing;
    if (mCannotCapture) return Log::Warning("There is no microphone, nor a voice file that stands for one");
    if (!mSpeechEncoder) mSpeechEncoder.emplace(VoiceFormat::kSpeech);
    if (!mMonitor) {
        mMonitor = SceneObject::Create("OwnMicrophone", SoundObject())->AddComponent<AudioStream>();
        mMonitor->SetFormat(VoiceFormat::kSpeech.channels, VoiceFormat::kSpeech.frequency);
    }
}

void LoopbackVoice::StopCapture() {
    if (!std::exchange(mIsCapturing, false)) return;
    mMicrophone.Stop();
    mCaptured.clear();
    if (mMonitor) mMonitor->Clear();
}

void LoopbackVoice::SendSpeech(std::span<const int16_t> samples) {
    mCaptured.insert(mCaptured.end(), samples.begin(), samples.end());
    const size_t frameSamples = VoiceFormat::kSpeech.FrameSamples();
    size_t at = 0;
    for (; at + frameSamples <= mCaptured.size(); at += frameSamples)
        Send(VoiceKind::Speech, mSpeechSequence,
             mSpeechEncoder->Encode(std::span(mCaptured).subspan(at, frameSamples)));
    mCaptured.erase(mCaptured.begin(), mCaptured.begin() + static_cast<std::ptrdiff_t>(at));
}

// ---- Music into the channel

void LoopbackVoice::SendMusic(bool isHeard) {
    if (mMusic != Music::Playing || !mMusicSource->clip) return;
    const std::span<const int16_t> song = mMusicSource->clip->Samples();
    const VoiceFormat& format = VoiceFormat::kMusic;
    const size_t frameSamples = format.FrameSamples();
    if (song.size() < frameSamples) return;
    // As far as the song has played here, counting the rounds of one that loops, so that it goes on seamlessly.
    const float position = mMusicSource->Position();
    if (position < std::exchange(mMusicPosition, position)) mMusicRounds += song.size();
    const size_t played =
        mMusicRounds + std::min(song.size(), static_cast<size_t>(static_cast<double>(position) * format.frequency) *
                                                 static_cast<size_t>(format.channels));
    // What played while no channel could hear it is not sent later, all at once.
    if (!isHeard) {
        mMusicSent = played;
        return;
    }
    if (!mMusicEncoder) mMusicEncoder.emplace(format);
    const float gain = static_cast<float>(mMusicVolume) / kFullVolume;
    std::vector<int16_t> frame(frameSamples);
    for (; mMusicSent + frameSamples <= played; mMusicSent += frameSamples) {
        for (size_t index = 0; index < frameSamples; ++index)
            frame[index] = static_cast<int16_t>(static_cast<float>(song[(mMusicSent + index) % song.size()]) * gain);
        Send(VoiceKind::Music, mMusicSequence, mMusicEncoder->Encode(frame));
    }
}
