#pragma once

#include <optional>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationRig.h"
#include "engine/animation/AnimatorController.h"

/// One running copy of a controller, with every name looked up. For `Animator` only.
struct AnimatorGraph {
    struct Parameter {
        int32_t hash;
        AnimatorParameterType type;
        double value;
        /// By a transition of this frame.
        bool isUsed = false;
    };

    struct Condition {
        int32_t parameter;
        AnimatorCondition::Test test;
        double value;
    };

    struct Transition {
        int32_t to;
        std::vector<Condition> conditions;
        std::optional<float> exitTime;
        float duration;
        bool restart;
    };

    struct State {
        std::string name;
        int32_t hash;
        Ref<AnimationClip> clip;
        int32_t boundClip = -1;
        double length = 1;
        bool loop;
        float speed;
        int32_t speedParameter = -1;
        std::vector<Transition> transitions;
    };

    struct PlayHead {
        int32_t state = 0;
        double time = 0;
        float weight = 1;
    };

    struct Layer {
        float weight;
        std::vector<State> states;
        /// The last is the current state; those before it are fading out.
        std::vector<PlayHead> heads{{}};
        float fadeSeconds = 0;

        int32_t FindState(int32_t hash) const;
        void Enter(int32_t state, float fade, float normalizedTime);
    };

    /// Throws `FormatError` when the controller names a state or a parameter that it lacks.
    AnimatorGraph(const AnimatorController& controller, SceneObject& root);

    int32_t FindParameter(int32_t hash) const;
    /// Every layer goes to its first state, and no trigger stays set.
    void Rewind();
    void Advance(float seconds, List<AnimationEvent>& events);

    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
    AnimationRig rig;

private:
    int32_t RequireParameter(const std::string& name) const;
    State MakeState(const AnimatorState& description, SceneObject& root);
    void AddTransition(Layer& layer, const AnimatorTransition& description) const;
    bool Holds(const Condition& condition) const;
    void TakeTransition(Layer& layer);
    void AdvanceLayer(Layer& layer, float weight, float seconds, List<AnimationEvent>& events);
};
