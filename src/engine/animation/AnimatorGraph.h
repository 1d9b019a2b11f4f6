#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationRig.h"
#include "engine/animation/AnimatorController.h"

/// A controller with every name looked up: what does not change while it runs, shared by every animator that runs it.
struct AnimatorMachine {
    struct Parameter {
        int32_t hash;
        AnimatorParameterType type;
        double initial;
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
        /// The clip's number in a rig that has bound `clips` in their order.
        int32_t boundClip = -1;
        double length = 1;
        bool loop;
        float speed;
        int32_t speedParameter = -1;
        std::vector<Transition> transitions;
    };

    struct Layer {
        float weight;
        std::vector<State> states;

        int32_t FindState(int32_t hash) const;
    };

    /// Throws `FormatError` when the controller names a state or a parameter that it lacks.
    explicit AnimatorMachine(const AnimatorController& controller);

    int32_t FindParameter(int32_t hash) const;

    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
    /// Each clip of the states once.
    std::vector<Ref<AnimationClip>> clips;

private:
    int32_t RequireParameter(const std::string& name) const;
    State MakeState(const AnimatorState& description);
    void AddTransition(Layer& layer, const AnimatorTransition& description) const;
};

/// One running copy of a controller's machine, bound to one hierarchy. For `Animator` only.
struct AnimatorGraph {
    using State = AnimatorMachine::State;

    struct PlayHead {
        int32_t state = 0;
        double time = 0;
        float weight = 1;
    };

    struct Layer {
        const AnimatorMachine::Layer* machine;
        float weight;
        /// The last is the current state; those before it are fading out.
        std::vector<PlayHead> heads{{}};
        float fadeSeconds = 0;

        const State& Current() const { return machine->states[heads.back().state]; }
        int32_t FindState(int32_t hash) const { return machine->FindState(hash); }
        void Enter(int32_t state, float fade, float normalizedTime);
    };

    AnimatorGraph(std::shared_ptr<const AnimatorMachine> machine, SceneObject& root);

    int32_t FindParameter(int32_t hash) const { return machine->FindParameter(hash); }
    /// Every layer goes to its first state, and no trigger stays set.
    void Rewind();
    void Advance(float seconds, List<AnimationEvent>& events);
    /// What `Advance` reads: at depth 0 this object, at 1 its arrays, at 2 what those point to.
    void Foresee(int32_t depth) const;

    std::shared_ptr<const AnimatorMachine> machine;
    /// Of the machine's parameters, in their order.
    std::vector<double> values;
    std::vector<Layer> layers;
    AnimationRig rig;

private:
    /// The parameters that the transitions of this frame tested.
    std::vector<int32_t> mUsed;

    bool Holds(const AnimatorMachine::Condition& condition) const;
    void TakeTransition(Layer& layer);
    void AdvanceLayer(Layer& layer, float weight, float seconds, AnimationRig::Pose& pose,
                      List<AnimationEvent>& events);
};
