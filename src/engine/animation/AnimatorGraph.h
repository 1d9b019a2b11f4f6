#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationRig.h"
#include "engine/animation/AnimatorController.h"

/// A controller with every name looked up: what does not change while it runs, shared by every animator that runs it.
struct AnimatorMachine {
    /// Which of the first 64 parameters are not zero, one bit each; the transitions test them at once.
    using Mask = uint64_t;
    static constexpr int32_t kMaskedParameters = 64;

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
        /// Parameters that its `Set` tests need set, and that its `Clear` tests need clear.
        Mask needsSet = 0;
        Mask needsClear = 0;
        /// The two masks decide all its conditions.
        bool isMasked = true;
        /// The triggers that it uses up when it holds, when `isMasked`.
        Mask spends = 0;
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
        /// Every parameter that some transition needs set; while none of them is, only `ungated` can hold.
        Mask gates = 0;
        /// The transitions that need no parameter set, in their order.
        std::vector<int32_t> ungated;
    };

    struct Layer {
        float weight;
        std::vector<State> states;

        int32_t FindState(int32_t hash) const;
    };

    /// Throws `FormatError` when the controller names a state or a parameter that it lacks.
    explicit AnimatorMachine(const AnimatorController& controller);

    int32_t FindParameter(int32_t hash) const;
    bool IsTrigger(int32_t parameter) const { return parameters[parameter].type == AnimatorParameterType::Trigger; }

    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
    /// Each clip of the states once.
    std::vector<Ref<AnimationClip>> clips;

private:
    int32_t RequireParameter(const std::string& name) const;
    State MakeState(const AnimatorState& description);
    void AddTransition(Layer& layer, const AnimatorTransition& description) const;
    void MaskConditions(Transition& transition) const;
    static void Gate(State& state);
};

/// One running copy of a controller's machine, bound to one hierarchy. For `Animator` only.
///
/// What a frame reads of it lies close together: its own first fields beside the count that shares it, then one
/// block with each layer and its play heads, followed by the parameters' values.
struct AnimatorGraph {
    using State = AnimatorMachine::State;

    struct PlayHead {
        int32_t state = 0;
        float weight = 1;
        double time = 0;
    };

    class Layer {
    public:
        const AnimatorMachine::Layer* machine;
        float weight;
        float fadeSeconds = 0;

        explicit Layer(const AnimatorMachine::Layer& shared) : machine(&shared), weight(shared.weight) {}
        Layer(const Layer&) = delete;
        Layer& operator=(const Layer&) = delete;

        /// The last is the current state; those before it are fading out.
        std::span<PlayHead> Heads() { return {HeadArray(), mCount}; }
        std::span<const PlayHead> Heads() const { return {HeadArray(), mCount}; }
        PlayHead& Head() { return HeadArray()[mCount - 1]; }
        const PlayHead& Head() const { return HeadArray()[mCount - 1]; }
        const State& Current() const { return machine->states[Head().state]; }
        int32_t FindState(int32_t hash) const { return machine->FindState(hash); }
        void Enter(int32_t state, float fade, float normalizedTime);
        /// Moves a cross-fade on by that long; the heads that it ends go.
        void Fade(float seconds);

    private:
        /// Most layers fade between two states at a time, and keep them here.
        static constexpr uint32_t kHeldHeads = 2;

        PlayHead* HeadArray() { return mMore ? mMore.get() : mHeld; }
        const PlayHead* HeadArray() const { return mMore ? mMore.get() : mHeld; }
        void Push(PlayHead head);

        uint32_t mCount = 1;
        uint32_t mCapacity = kHeldHeads;
        std::unique_ptr<PlayHead[]> mMore;
        PlayHead mHeld[kHeldHeads];
    };

    AnimatorGraph(std::shared_ptr<const AnimatorMachine> machine, SceneObject& root);
    AnimatorGraph(const AnimatorGraph&) = delete;
    AnimatorGraph& operator=(const AnimatorGraph&) = delete;
    ~AnimatorGraph();

    /// Made with the count that shares it at the head of a cache line, so that the two take few lines.
    static std::shared_ptr<AnimatorGraph> Make(std::shared_ptr<const AnimatorMachine> machine, SceneObject& root);

    int32_t FindParameter(int32_t hash) const { return mMachine->FindParameter(hash); }
    /// Of the machine's parameters, in their order.
    double Value(int32_t parameter) const { return mValues[parameter]; }
    void SetValue(int32_t parameter, double value);
    std::span<Layer> Layers() { return {mLayers, mLayerCount}; }

    /// Every layer goes to its first state, and no trigger stays set.
    void Rewind();
    void Advance(float seconds, List<AnimationEvent>& events);
    /// What `Advance` reads: at depth 0 this object, at 1 its block and the rig's, at 2 what the rig points to.
    void Foresee(int32_t depth) const;
    /// What setting a parameter writes.
    void ForeseeValues() const;

private:
    bool Holds(const AnimatorMachine::Condition& condition) const;
    bool Holds(const AnimatorMachine::Transition& transition, const PlayHead& head, const State& state) const;
    /// Notes in `spent` the triggers of the transitions that held.
    void TakeTransition(Layer& layer, AnimatorMachine::Mask& spent);
    void Spend(const AnimatorMachine::Transition& transition, AnimatorMachine::Mask& spent);
    void AdvanceLayer(Layer& layer, float weight, float seconds, AnimationRig::Pose& pose,
                      List<AnimationEvent>& events);

    // What every frame reads comes first.
    AnimatorMachine::Mask mSet = 0;
    const AnimatorMachine* mMachine;
    Layer* mLayers;
    double* mValues;
    uint32_t mLayerCount;
    uint32_t mValueCount;

public:
    AnimationRig rig;

private:
    std::shared_ptr<const AnimatorMachine> mShared;
    /// The triggers beyond the mask that the transitions of this frame used.
    std::vector<int32_t> mSpentBeyond;
};
