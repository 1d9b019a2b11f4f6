#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/AnimationDriver.h"
#include "engine/animation/AnimatorController.h"

struct AnimatorGraph;

/// Where a layer of an `Animator` stands.
struct REFLECTED AnimatorStatus {
    std::string name;
    int32_t nameHash = 0;
    /// 1 after one whole clip; it goes on rising, whether the clip loops or not.
    float normalizedTime = 0;
    /// Of the clip, in seconds.
    float length = 0;
    /// The state is still fading in.
    bool inTransition = false;
};

/// Runs a controller on its object's hierarchy, on screen or off; bones are ordinary descendants. Disabling it freezes
/// the pose, and hiding its object sends every layer back to its first state.
///
/// Parameters and states are given by name or by `NameHash`. With no controller nothing happens, and reads give zero.
class Animator final : public AnimationDriver {
public:
    /// Multiplies the time of all layers.
    float speed = 1;
    /// Whether a parameter or a state that the controller lacks is logged.
    bool warnings = true;

    static int32_t NameHash(std::string_view name);

    const Ref<AnimatorController>& Controller() const { return mController; }
    void SetController(const Ref<AnimatorController>& controller);
    /// Returns to rest and starts afresh, finding the animated objects again.
    void Rebind();

    void SetFloat(int32_t hash, float value) { Set(hash, static_cast<double>(value)); }
    void SetInt(int32_t hash, int32_t value) { Set(hash, value); }
    void SetBool(int32_t hash, bool value) { Set(hash, value); }
    /// It stays set until a transition uses it.
    void SetTrigger(int32_t hash) { Set(hash, 1); }
    void ResetTrigger(int32_t hash) { Set(hash, 0); }
    float GetFloat(int32_t hash) { return static_cast<float>(Get(hash)); }
    int32_t GetInt(int32_t hash);
    /// Also tells whether a trigger is set.
    bool GetBool(int32_t hash) { return Get(hash) != 0; }

    void SetFloat(std::string_view name, float value) { Set(NameHash(name), static_cast<double>(value), name); }
    void SetInt(std::string_view name, int32_t value) { Set(NameHash(name), value, name); }
    void SetBool(std::string_view name, bool value) { Set(NameHash(name), value, name); }
    void SetTrigger(std::string_view name) { Set(NameHash(name), 1, name); }
    void ResetTrigger(std::string_view name) { Set(NameHash(name), 0, name); }
    float GetFloat(std::string_view name) { return GetFloat(NameHash(name)); }
    int32_t GetInt(std::string_view name) { return GetInt(NameHash(name)); }
    bool GetBool(std::string_view name) { return GetBool(NameHash(name)); }

    int32_t LayerCount();
    float LayerWeight(int32_t layer);
    /// Layer 0 always shows in full, whatever its weight.
    void SetLayerWeight(int32_t layer, float weight);

    bool HasState(int32_t layer, int32_t hash);
    /// During a cross-fade it is the state that fades in.
    AnimatorStatus CurrentState(int32_t layer = 0);
    /// The name of that state, without a copy; empty for a layer that is not there.
    std::string_view CurrentStateName(int32_t layer = 0);

    /// Jumps to a state. Layer -1 is the first that has it.
    void Play(int32_t hash, int32_t layer = -1, float normalizedTime = 0) { Enter(hash, layer, 0, normalizedTime); }
    void Play(std::string_view name, int32_t layer = -1, float normalizedTime = 0) {
        Enter(NameHash(name), layer, 0, normalizedTime, name);
    }
    void CrossFade(std::string_view name, float seconds, int32_t layer = -1, float normalizedTime = 0) {
        Enter(NameHash(name), layer, seconds, normalizedTime, name);
    }

    void Advance(float seconds) override;

    /// Asks the memory for what setting a parameter reads, some turns before: the animator at depth 0, its graph at
    /// depth 1 and the values at depth 2. It changes nothing.
    NOT_REFLECTED void ForeseeParameters(int32_t depth) const;

private:
    void OnDeactivate() override;
    void OnDispose() override { mGraph = nullptr; }
    void Foresee(int32_t depth) const override;

    /// Null without a sound controller.
    AnimatorGraph* Graph();
    void Set(int32_t hash, double value, std::string_view name = {});
    double Get(int32_t hash);
    void Enter(int32_t hash, int32_t layer, float fadeSeconds, float normalizedTime, std::string_view name = {});
    void WarnOfMissing(std::string_view kind, int32_t hash, std::string_view name) const;

    REFLECTED Ref<AnimatorController> mController;
    std::shared_ptr<AnimatorGraph> mGraph;
    bool mIsBound = false;
};
