/*
 * Gathers pushed samples until `AudioOutput` takes them. The queued time is the sum of what waits
 * here and what the output holds, and a change of format clears both counts.
 */
#include "engine/audio/AudioStream.h"

#include "engine/audio/AudioOutput.h"

void AudioStream::SetFormat(int32_t channels, int32_t frequency) {
    if (channels < 1 || channels > 2 || frequency < 1) throw ArgumentError("a stream needs one or two channels");
    if (channels == mChannels && frequency == mFrequency) return;
    mChannels = channels;
    mFrequency = frequency;
    Clear();
}

void AudioStream::Push(std::span<const int16_t> samples) {
    if (!IsActiveAndEnabled() || samples.empty()) return;
    const auto most = static_cast<size_t>(kMostQueuedSeconds * static_cast<float>(mFrequency * mChannels));
    // A push that does not fit is dropped whole: at 16000 Hz mono the limit is 8000, so 1500
    // samples after 7000 are lost.
    if (mPushed.size() + samples.size() > most) return;
    mPushed.insert(mPushed.end(), samples.begin(), samples.end());
    AudioOutput::Add(this);
}

void AudioStream::Clear() {
    mPushed.clear();
    mQueued = 0;
    ++mClears;
}

float AudioStream::QueuedSeconds() const {
    return static_cast<float>(mPushed.size() + mQueued) / static_cast<float>(mFrequency * mChannels);
}
