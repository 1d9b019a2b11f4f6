#pragma once

#include <span>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

/// Plays sound that comes while it plays, such as a voice from the network: what is pushed is heard after what was
/// pushed before it, from the end of the frame. When nothing more has come, it is silent until something does. Its
/// sound is never spatial.
class AudioStream final : public Component {
public:
    /// The device holds no more than this, so that a stream that is fed faster than it plays stays close to now.
    static constexpr float kMostQueuedSeconds = 0.5f;

    /// None plays straight to the output.
    Ref<AudioMixerGroup> output;
    float volume = 1;
    bool mute = false;

    /// Sets what the samples are; a change drops what has not been played.
    void SetFormat(int32_t channels, int32_t frequency);
    int32_t Channels() const { return mChannels; }
    int32_t Frequency() const { return mFrequency; }
    /// Interleaved samples of the stream's channels. Silent while the object is hidden.
    NOT_REFLECTED void Push(std::span<const int16_t> samples);
    /// Drops what has not been played.
    void Clear();
    /// Seconds of what was pushed that the output has not played yet, as of the end of the last frame and the pushes
    /// since; none is held where there is no sound device.
    float QueuedSeconds() const;

private:
    friend class AudioOutput;

    void OnDeactivate() override { Clear(); }
    /// What was pushed since the output last took it.
    std::vector<int16_t> TakePushed() { return std::exchange(mPushed, {}); }

    int32_t mChannels = 1;
    int32_t mFrequency = 16000;
    std::vector<int16_t> mPushed;
    /// What the output took and holds unplayed.
    size_t mQueued = 0;
    /// Counts the clears, so that the output drops what it holds of the stream too.
    int32_t mClears = 0;
};
