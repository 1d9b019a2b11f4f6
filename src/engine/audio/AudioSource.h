#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

/// Plays one clip at a time. Changes to its fields are heard from the end of the frame; it stops when its object is
/// hidden. It keeps time by the frame clock, so it behaves the same with no sound device.
class AudioSource final : public Component {
public:
    Ref<AudioClip> clip;
    /// None plays straight to the output.
    Ref<AudioMixerGroup> output;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnActivate = true;
    /// Whether the sound comes from the object's place, fading with the distance from the listener.
    bool spatial = false;
    /// A spatial sound is at full volume within this distance, and fades no further beyond the maximum.
    float minDistance = 1;
    float maxDistance = 500;

    /// Starts the clip from its beginning, or from where `SetPosition` put a stopped source.
    void Play();
    void Stop();
    void Pause();
    void Resume();
    bool IsPlaying() const { return mState == State::Playing; }

    /// Seconds into the clip.
    float Position() const { return mPosition; }
    void SetPosition(float seconds);

private:
    friend class AudioOutput;
    enum class State : uint8_t { Stopped, Playing, Paused };

    void OnActivate() override;
    void OnDeactivate() override { Stop(); }
    void Advance(float seconds);

    State mState = State::Stopped;
    Ref<AudioClip> mStartedClip;
    float mPosition = 0;
    bool mHasJumped = false;
};
