/*
 * Keeps a source's state and its place in the clip by the frame clock, while `AudioOutput` does
 * the sounding. `Play` registers the source there, and `Advance` moves the position until the clip
 * ends, loops or is exchanged for another. While `mHasJumped` is set, `Advance` leaves the
 * position alone.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioOutput.h"

void AudioSource::OnActivate() {
    if (playOnActivate) Play();
}

void AudioSource::Play() {
    if (mState != State::Stopped) Stop();
    if (!clip || !IsActiveAndEnabled()) return;
    mState = State::Playing;
    mStartedClip = clip;
    mHasJumped = true;
    AudioOutput::Add(this);
}

void AudioSource::Stop() {
    mState = State::Stopped;
    mStartedClip = nullptr;
    mPosition = 0;
}

void AudioSource::Pause() {
    if (mState == State::Playing) mState = State::Paused;
}

void AudioSource::Resume() {
    if (mState == State::Paused) mState = State::Playing;
}

void AudioSource::SetPosition(float seconds) {
    mPosition = seconds > 0 && clip ? std::min(seconds, clip->Length()) : 0;
    mHasJumped = true;
}

void AudioSource::Advance(float seconds) {
    if (!clip || clip != mStartedClip) return Stop();
    // The time that has passed lies before a start or a jump.
    if (mState != State::Playing || mHasJumped) return;
    mPosition += seconds * std::max(pitch, 0.0f);
    const float length = clip->Length();
    if (mPosition < length) return;
    if (!loop || length == 0) return Stop();
    // Keeps the overshoot, so a loop stays in time: 2.25 seconds into a 2 second clip becomes
    // 0.25.
    mPosition = std::fmod(mPosition, length);
}
