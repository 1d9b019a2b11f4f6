/*
 * Mirrors the game's playing sources and streams onto an OpenAL device. `Add` only enters them in
 * a list; `Step` then advances the sources, drops the stopped ones, places the listener and brings
 * each voice in line with its source, and the streams follow. Without a device the sources still
 * advance, so game logic that waits for a sound keeps working. All state sits in one `Output`,
 * which `Close` resets, and the AL objects in it need the context to be current while they are
 * made and deleted.
 */
#include "engine/audio/AudioOutput.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "base/Immortal.h"
#include "base/Log.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStream.h"
#include "engine/scene/Transform.h"

namespace {

// OpenAL takes only pitches above 0, so a pitch of 0 or less plays at a hundredth of the speed.
constexpr float kLowestPitch = 0.01f;

/// The device's space is right-handed.
Vector3 ToDevice(Vector3 point) { return {point.x, point.y, -point.z}; }

/// A clip as the device holds it. Only a single channel can be given a place, so a spatial source gets a mix of both.
class Buffer {
public:
    Buffer(const AudioClip& clip, bool spatial) {
        std::span<const int16_t> samples = clip.Samples();
        // Declared outside the branch because `samples` points into it until the upload.
        // `alBufferData` copies the samples, so nothing needs to outlast the constructor.
        std::vector<int16_t> mixed;
        if (spatial && clip.Channels() == 2) {
            for (size_t index = 0; index + 1 < samples.size(); index += 2) {
                // The sum is an `int`, so it cannot overflow: 30,000 and 20,000 give 25,000.
                mixed.push_back(static_cast<int16_t>((samples[index] + samples[index + 1]) / 2));
            }
            samples = mixed;
        }
        alGenBuffers(1, &id);
        alBufferData(id, spatial || clip.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                     static_cast<ALsizei>(samples.size_bytes()), clip.Frequency());
    }
    Buffer(const Buffer&) = delete;
    ~Buffer() { alDeleteBuffers(1, &id); }

    ALuint id = 0;
};

/// One sound on the device. When the device has no voice left, it is not heard.
class Voice {
public:
    Voice(std::shared_ptr<Buffer> buffer, float position) : mBuffer(std::move(buffer)) {
        alGenSources(1, &mId);
        alSourcei(mId, AL_BUFFER, static_cast<ALint>(mBuffer->id));
        alSourcef(mId, AL_SEC_OFFSET, position);
    }
    Voice(const Voice&) = delete;
    // The source goes first and the shared buffer after it, as OpenAL refuses to delete a buffer
    // that a source still uses.
    ~Voice() { alDeleteSources(1, &mId); }

    void Follow(const AudioSource& source) {
        const float gain = source.mute ? 0 : Clamp01(source.volume) * Clamp01(AudioOutput::Volume());
        const Vector3 place = source.spatial ? ToDevice(source.GetTransform()->Position()) : Vector3();
        alSourcef(mId, AL_GAIN, gain * (source.output ? source.output->Gain() : 1));
        alSourcef(mId, AL_PITCH, std::max(source.pitch, kLowestPitch));
        alSourcei(mId, AL_LOOPING, source.loop);
        // A sound that is not spatial sits at the origin relative to the listener, so it stays
        // equally loud wherever the listener goes.
        alSourcei(mId, AL_SOURCE_RELATIVE, !source.spatial);
        alSource3f(mId, AL_POSITION, place.x, place.y, place.z);
        alSourcef(mId, AL_REFERENCE_DISTANCE, source.minDistance);
        alSourcef(mId, AL_MAX_DISTANCE, source.maxDistance);
        // Only a change reaches the device, because `alSourcePlay` on a source that is already
        // playing starts it over.
        if (std::exchange(mIsPlaying, source.IsPlaying()) == source.IsPlaying()) return;
        mIsPlaying ? alSourcePlay(mId) : alSourcePause(mId);
    }

private:
    std::shared_ptr<Buffer> mBuffer;
    ALuint mId = 0;
    bool mIsPlaying = false;
};

struct Channel {
    Ref<AudioSource> source;
    std::shared_ptr<Voice> voice;
};

/// A stream on the device: a source that plays a queue of buffers, each made of what one frame pushed.
class StreamVoice {
public:
    StreamVoice() { alGenSources(1, &mId); }
    StreamVoice(const StreamVoice&) = delete;
    ~StreamVoice() {
        // The order matters: only a stopped source lets go of its whole queue, and only then can
        // the buffers be deleted.
        alSourceStop(mId);
        DropPlayed(true);
        alDeleteSources(1, &mId);
    }

    void Follow(AudioStream& stream, const std::vector<int16_t>& pushed, int32_t clears) {
        // A changed count means that the stream was cleared since the last frame, so what is still
        // queued is thrown away before the new samples go in.
        if (std::exchange(mClears, clears) != clears) {
            alSourceStop(mId);
            DropPlayed(true);
        }
        DropPlayed(false);
        const float gain = stream.mute ? 0 : Clamp01(stream.volume) * Clamp01(AudioOutput::Volume());
        alSourcef(mId, AL_GAIN, gain * (stream.output ? stream.output->Gain() : 1));
        alSourcei(mId, AL_SOURCE_RELATIVE, AL_TRUE);
        // Samples pushed while the queue is full are dropped. Below the limit a push goes in
        // whole, so the queue can end up longer than the limit.
        if (!pushed.empty() && QueuedSeconds(stream) < AudioStream::kMostQueuedSeconds) Queue(stream, pushed);
        ALint state = AL_STOPPED;
        alGetSourcei(mId, AL_SOURCE_STATE, &state);
        // A source stops by itself when its queue runs dry, so later samples need a new start.
        if (state != AL_PLAYING && !mBuffers.empty()) alSourcePlay(mId);
    }

    /// The samples queued that the device has not played yet.
    size_t Unplayed(const AudioStream& stream) const {
        ALint offset = 0;
        alGetSourcei(mId, AL_SAMPLE_OFFSET, &offset);
        // The offset counts instants from the start of the queue, with played buffers that have
        // not been dropped. With 4,800 stereo samples queued and an offset of 1,000, 2,800 are
        // left.
        const size_t played = static_cast<size_t>(std::max(offset, 0)) * static_cast<size_t>(stream.Channels());
        return mQueuedSamples - std::min(played, mQueuedSamples);
    }

private:
    void Queue(const AudioStream& stream, const std::vector<int16_t>& pushed) {
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, stream.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pushed.data(),
                     static_cast<ALsizei>(pushed.size() * sizeof(int16_t)), stream.Frequency());
        alSourceQueueBuffers(mId, 1, &buffer);
        mBuffers.push_back({buffer, pushed.size()});
        mQueuedSamples += pushed.size();
    }

    /// Those played, or with `all` every one, once the source is stopped.
    void DropPlayed(bool all) {
        ALint played = 0;
        alGetSourcei(mId, AL_BUFFERS_PROCESSED, &played);
        // Detaches the whole queue at once, which OpenAL allows only when the source is not
        // playing. The buffers then need no unqueuing below.
        if (all) alSourcei(mId, AL_BUFFER, 0);
        const size_t count = all ? mBuffers.size() : static_cast<size_t>(std::max(played, 0));
        for (size_t index = 0; index < count && !mBuffers.empty(); ++index) {
            ALuint buffer = mBuffers.front().first;
            // The device gives back the oldest buffer first, the same order as in `mBuffers`.
            if (!all) alSourceUnqueueBuffers(mId, 1, &buffer);
            alDeleteBuffers(1, &buffer);
            mQueuedSamples -= mBuffers.front().second;
            mBuffers.erase(mBuffers.begin());
        }
    }

    // Counts whole buffers until they are dropped, so the played part of the current one is still
    // included.
    float QueuedSeconds(const AudioStream& stream) const {
        return static_cast<float>(mQueuedSamples) / static_cast<float>(stream.Frequency() * stream.Channels());
    }

    ALuint mId = 0;
    /// Each buffer with its number of samples, oldest first.
    std::vector<std::pair<ALuint, size_t>> mBuffers;
    size_t mQueuedSamples = 0;
    // The stream's count of clears as last seen by `Follow`.
    int32_t mClears = 0;
};

struct StreamChannel {
    Ref<AudioStream> stream;
    std::shared_ptr<StreamVoice> voice;
};

struct Output {
    AudioOutput::Mode mode = AudioOutput::Mode::Silent;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    List<Channel> channels;
    List<StreamChannel> streams;
    /// By the clip's id and whether it is spatial; shared by the voices that play it.
    std::map<std::pair<int32_t, bool>, std::weak_ptr<Buffer>> buffers;

    std::shared_ptr<Buffer> BufferFor(const AudioSource& source) {
        std::erase_if(buffers, [](const auto& entry) { return entry.second.expired(); });
        // A missing key makes an empty entry, which counts as expired and so gets a new buffer.
        // The spatial flag is part of the key because a stereo clip is mixed down for spatial use.
        std::weak_ptr<Buffer>& known = buffers[{source.clip->InstanceId(), source.spatial}];
        const auto buffer = known.expired() ? std::make_shared<Buffer>(*source.clip, source.spatial) : known.lock();
        known = buffer;
        return buffer;
    }
};

Output& TheOutput() { return Immortal<Output>(); }

/// On a machine with no sound card, the drivers that need one print a page of complaints.
void SkipCardDriversWithoutCard() {
    std::error_code ignored;
    // The last argument keeps a value that the environment already has.
    if (!std::filesystem::exists("/dev/snd", ignored)) setenv("ALSOFT_DRIVERS", "-alsa,-oss,-port,-sndio,", false);
}

void PlaceListener() {
    const Ref<AudioListener> listener = AudioListener::Current();
    const Ref<Transform> ear = listener ? listener->GetTransform() : nullptr;
    const Vector3 place = ToDevice(ear ? ear->Position() : Vector3());
    const Vector3 ahead = ToDevice(ear ? ear->Forward() : kForward);
    const Vector3 up = ToDevice(ear ? ear->Up() : kUp);
    // OpenAL expects the direction ahead first and then the one up, in a single array.
    const float orientation[] = {ahead.x, ahead.y, ahead.z, up.x, up.y, up.z};
    alListener3f(AL_POSITION, place.x, place.y, place.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

}  // namespace

void AudioOutput::Open(Mode mode) {
    Close();
    if (mode == Mode::Silent) return;
    // clang-format off
    constexpr ALCint kRecordedFormat[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
        ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
        ALC_FREQUENCY, kRecordedFrequency,
        0};
    // clang-format on
    Output& output = TheOutput();
    const bool isRecorded = mode == Mode::Recorded;
    SkipCardDriversWithoutCard();
    // A loopback device plays nothing aloud: it renders samples only when `Record` asks for them.
    output.device = isRecorded ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
    if (output.device) output.context = alcCreateContext(output.device, isRecorded ? kRecordedFormat : nullptr);
    if (!output.context || !alcMakeContextCurrent(output.context)) {
        // Gives back whatever was opened before the failure. The mode stays `Silent`, so `Record`
        // returns nothing.
        Close();
        return Log::Info("There is no sound device, so the game runs silently");
    }
    output.mode = mode;
}

void AudioOutput::Close() {
    Output& output = TheOutput();
    // Dropping the voices deletes their sources and buffers, which needs the context, so the lists
    // are emptied before it is destroyed. The device is closed last.
    output.channels.Clear();
    output.streams.Clear();
    if (output.context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(output.context);
    }
    if (output.device) alcCloseDevice(output.device);
    output = {};
}

void AudioOutput::Add(const Ref<AudioSource>& source) {
    List<Channel>& channels = TheOutput().channels;
    // A source that is already listed keeps its channel and voice, so adding it again does not
    // double the sound.
    if (!channels.Any([&](const Channel& channel) { return channel.source == source; })) channels.Add({source});
}

void AudioOutput::Add(const Ref<AudioStream>& stream) {
    List<StreamChannel>& streams = TheOutput().streams;
    if (!streams.Any([&](const StreamChannel& channel) { return channel.stream == stream; })) streams.Add({stream});
}

void AudioOutput::StepStreams() {
    Output& output = TheOutput();
    // A stream that has gone quiet keeps its place on the device only while its object lasts.
    output.streams.RemoveAll([](const StreamChannel& channel) { return !channel.stream; });
    for (StreamChannel& channel : output.streams) {
        AudioStream& stream = *channel.stream;
        // Taken even without a device, so the pushed samples do not pile up in the stream.
        const std::vector<int16_t> pushed = stream.TakePushed();
        stream.mQueued = 0;
        if (!output.context) continue;
        if (!channel.voice) channel.voice = std::make_shared<StreamVoice>();
        channel.voice->Follow(stream, pushed, stream.mClears);
        stream.mQueued = channel.voice->Unplayed(stream);
    }
}

void AudioOutput::Step(float seconds) {
    Output& output = TheOutput();
    // Sources advance before the check, so one that comes to its end in this step loses its voice
    // at once.
    output.channels.RemoveAll([seconds](const Channel& channel) {
        if (channel.source) channel.source->Advance(seconds);
        return !channel.source || channel.source->mState == AudioSource::State::Stopped;
    });
    if (output.context) PlaceListener();
    for (Channel& channel : output.channels) {
        AudioSource& source = *channel.source;
        const bool hasJumped = std::exchange(source.mHasJumped, false);
        if (!output.context) continue;
        // A jump gets a new voice at the new position. The old one is released only after the new
        // one is made, so a jump within the same clip finds its buffer still alive and uploads
        // nothing.
        if (hasJumped) channel.voice = std::make_shared<Voice>(output.BufferFor(source), source.Position());
        channel.voice->Follow(source);
    }
    StepStreams();
}

std::vector<int16_t> AudioOutput::Record(int32_t frames) {
    if (TheOutput().mode != Mode::Recorded) return {};
    // Two samples for each frame, matching the stereo format the loopback context was made with:
    // 480 frames give 960 samples.
    std::vector<int16_t> samples(frames * 2);
    alcRenderSamplesSOFT(TheOutput().device, samples.data(), frames);
    return samples;
}

bool AudioOutput::IsPlayingThrough(std::string_view mixerName) {
    // Looks at sources only, so a stream does not set off ducking. A paused source does not count
    // either, though it keeps its channel.
    return TheOutput().channels.Any([mixerName](const Channel& channel) {
        const Ref<AudioSource>& source = channel.source;
        const Ref<AudioMixer> mixer =
            source && source->IsPlaying() && source->output ? source->output->Mixer() : nullptr;
        return mixer && mixer->Name() == mixerName;
    });
}
