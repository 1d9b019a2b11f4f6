#pragma once

#include <memory>
#include <string_view>

#include "engine/animation/AnimationDriver.h"

class AnimationClip;
class AnimationRig;

/// Plays one of its clips at a time, by name. A clip that has ended leaves its last pose.
class AnimationPlayer final : public AnimationDriver {
public:
    /// The first is the default.
    List<Ref<AnimationClip>> clips;
    /// Starts the default clip whenever the player becomes active with nothing playing.
    bool autoPlay = false;
    float speed = 1;

    /// Raised with the name of a clip that has played to its end, after the clip's own events.
    Delegate<void(const std::string&)> finished;

    /// From its start; an empty name is the default clip. False, after a warning, when there is no such clip.
    bool Play(std::string_view name = {});
    void Stop() { mPlaying = nullptr; }
    bool IsPlaying() const { return static_cast<bool>(mPlaying); }
    Ref<AnimationClip> FindClip(std::string_view name) const;

    void Advance(float seconds) override;

private:
    void OnActivate() override;
    void OnDeactivate() override;

    Ref<AnimationClip> mPlaying;
    std::shared_ptr<AnimationRig> mRig;
    double mTime = 0;
};
