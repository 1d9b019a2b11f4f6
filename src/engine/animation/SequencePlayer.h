#pragma once

#include "engine/animation/AnimationDriver.h"

class AnimationClip;

/// What one clip does in one run of its sequence.
class SequenceBehaviour : public Object {
public:
    /// The play head has come into the clip, from its start or from anywhere else.
    virtual void OnPlay() {}
    /// In each frame in which it plays, and last with its whole duration.
    virtual void OnPose(float /*seconds*/) {}
    /// The play head has left the clip, or the sequence was stopped within it.
    virtual void OnEnd() {}
};

/// A kind of clip, with its settings. A template names the class; all copies of the template share the object.
class REFLECTED SequenceAsset : public Object {
public:
    /// `owner` is the player's object.
    NOT_REFLECTED virtual Ref<SequenceBehaviour> CreateBehaviour(const Ref<SceneObject>& /*owner*/) const {
        return New<SequenceBehaviour>();
    }
};

/// Moves the player's object and its descendants.
class SequenceMotion final : public SequenceAsset {
public:
    Ref<AnimationClip> clip;

    NOT_REFLECTED Ref<SequenceBehaviour> CreateBehaviour(const Ref<SceneObject>& owner) const override;
};

/// An asset's stretch of the time axis, in seconds.
struct REFLECTED SequenceClip {
    float start = 0;
    float duration = 0;
    Ref<SequenceAsset> asset;
};

/// Runs clips, which may overlap, along one time axis. A clip that a long frame steps over still plays; one that ends
/// before `initialTime` does not. Hiding the object stops the sequence, and the last pose stays.
class SequencePlayer final : public AnimationDriver {
public:
    List<SequenceClip> clips;
    /// Where `Play` starts.
    float initialTime = 0;

    /// Makes the clips' behaviours anew, and shows the first moment at once.
    void Play();
    void Stop();
    bool IsPlaying() const { return !mRunning.IsEmpty(); }
    float CurrentTime() const { return mTime; }
    /// When the last clip ends.
    float Duration() const;

    void Advance(float seconds) override;

private:
    struct RunningClip final : Object {
        float start = 0;
        float end = 0;
        Ref<SequenceBehaviour> behaviour;
        bool hasBegun = false;
        bool hasEnded = false;

        void End();
    };

    void OnDeactivate() override;

    /// Those that have not ended, by their start.
    List<Ref<RunningClip>> mRunning;
    float mTime = 0;
};
