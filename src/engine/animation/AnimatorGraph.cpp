#include "engine/animation/AnimatorGraph.h"

#include <cmath>

#include "base/Format.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Prefetch.h"

namespace {

template <class T>
int32_t IndexByHash(const std::vector<T>& items, int32_t hash) {
    const auto found = std::ranges::find(items, hash, &T::hash);
    return found == items.end() ? -1 : static_cast<int32_t>(found - items.begin());
}

int32_t Require(int32_t index, std::string_view kind, const std::string& name) {
    if (index < 0) throw FormatError(Format("there is no {0} '{1}'", kind, name));
    return index;
}

void Fade(AnimatorGraph::Layer& layer, float seconds) {
    if (layer.heads.size() < 2) return;
    const float before = layer.heads.back().weight;
    const float after = before + std::abs(seconds) / layer.fadeSeconds;
    if (!(after < 1)) layer.heads.erase(layer.heads.begin(), layer.heads.end() - 1);
    for (AnimatorGraph::PlayHead& head : layer.heads) head.weight *= (1 - after) / (1 - before);
    layer.heads.back().weight = std::min(1.0f, after);
}

}  // namespace

List<Ref<AnimationClip>> AnimatorController::Clips() const {
    List<Ref<AnimationClip>> clips;
    for (const AnimatorLayer& layer : layers)
        for (const AnimatorState& state : layer.states)
            if (state.clip && !clips.Contains(state.clip)) clips.Add(state.clip);
    return clips;
}

std::shared_ptr<const AnimatorMachine> AnimatorController::Machine() const {
    if (!mMachine) mMachine = std::make_shared<const AnimatorMachine>(*this);
    return mMachine;
}

int32_t AnimatorMachine::Layer::FindState(int32_t hash) const { return IndexByHash(states, hash); }

AnimatorMachine::AnimatorMachine(const AnimatorController& controller) {
    for (const AnimatorParameter& parameter : controller.parameters)
        parameters.push_back(
            {Animator::NameHash(parameter.name), parameter.type, static_cast<double>(parameter.initial)});
    for (const AnimatorLayer& description : controller.layers) {
        if (description.states.IsEmpty()) throw FormatError("a layer has no state");
        Layer layer{description.weight};
        for (const AnimatorState& state : description.states) layer.states.push_back(MakeState(state));
        for (const AnimatorTransition& transition : description.transitions) AddTransition(layer, transition);
        layers.push_back(std::move(layer));
    }
}

int32_t AnimatorMachine::FindParameter(int32_t hash) const { return IndexByHash(parameters, hash); }

int32_t AnimatorMachine::RequireParameter(const std::string& name) const {
    return Require(FindParameter(Animator::NameHash(name)), "parameter", name);
}

AnimatorMachine::State AnimatorMachine::MakeState(const AnimatorState& description) {
    State state{.name = description.name,
                .hash = Animator::NameHash(description.name),
                .clip = description.clip,
                .loop = description.loop,
                .speed = description.speed};
    if (!description.speedParameter.empty()) state.speedParameter = RequireParameter(description.speedParameter);
    if (state.clip) {
        // A rig numbers its clips in the order in which they are first bound.
        const auto known = std::ranges::find(clips, state.clip);
        state.boundClip = static_cast<int32_t>(known - clips.begin());
        if (known == clips.end()) clips.push_back(state.clip);
        state.loop |= state.clip->loop;
        if (state.clip->Length() > 0) state.length = static_cast<double>(state.clip->Length());
    }
    return state;
}

void AnimatorMachine::AddTransition(Layer& layer, const AnimatorTransition& description) const {
    const auto stateNamed = [&](const std::string& name) {
        return Require(layer.FindState(Animator::NameHash(name)), "state", name);
    };
    Transition transition{
        stateNamed(description.to), {}, description.exitTime, description.duration, description.restart};
    for (const AnimatorCondition& condition : description.conditions)
        transition.conditions.push_back(
            {RequireParameter(condition.parameter), condition.test, static_cast<double>(condition.value)});
    for (const std::string& name : description.from) layer.states[stateNamed(name)].transitions.push_back(transition);
    if (description.from.IsEmpty())
        for (State& state : layer.states) state.transitions.push_back(transition);
}

void AnimatorGraph::Layer::Enter(int32_t state, float fade, float normalizedTime) {
    constexpr float kUnseenWeight = 0.001f;
    fadeSeconds = fade;
    std::erase_if(heads, [&](const PlayHead& head) { return !(fade > 0) || head.weight < kUnseenWeight; });
    heads.push_back(
        {state, static_cast<double>(normalizedTime) * machine->states[state].length, heads.empty() ? 1.0f : 0.0f});
}

AnimatorGraph::AnimatorGraph(std::shared_ptr<const AnimatorMachine> shared, SceneObject& root)
    : machine(std::move(shared)) {
    for (const AnimatorMachine::Parameter& parameter : machine->parameters) values.push_back(parameter.initial);
    for (const AnimatorMachine::Layer& layer : machine->layers) layers.push_back({&layer, layer.weight});
    for (const Ref<AnimationClip>& clip : machine->clips) rig.Bind(root, clip);
    rig.ShareLayout();
}

void AnimatorGraph::Rewind() {
    for (Layer& layer : layers) layer.Enter(0, 0, 0);
    for (size_t index = 0; index < values.size(); ++index)
        if (machine->parameters[index].type == AnimatorParameterType::Trigger) values[index] = 0;
}

bool AnimatorGraph::Holds(const AnimatorMachine::Condition& condition) const {
    using enum AnimatorCondition::Test;
    const double value = values[condition.parameter];
    switch (condition.test) {
        case Set: return value != 0;
        case Clear: return value == 0;
        case Greater: return value > condition.value;
        case Less: return value < condition.value;
        case Equals: return value == condition.value;
        case NotEqual: return value != condition.value;
    }
    return false;
}

void AnimatorGraph::TakeTransition(Layer& layer) {
    const PlayHead head = layer.heads.back();
    const State& state = layer.machine->states[head.state];
    for (const AnimatorMachine::Transition& transition : state.transitions) {
        if (transition.exitTime && head.time < static_cast<double>(*transition.exitTime) * state.length) continue;
        if (!std::ranges::all_of(transition.conditions,
                                 [this](const AnimatorMachine::Condition& test) { return Holds(test); }))
            continue;
        for (const AnimatorMachine::Condition& condition : transition.conditions) mUsed.push_back(condition.parameter);
        if (transition.to != head.state || transition.restart)
            return layer.Enter(transition.to, transition.duration, 0);
    }
}

void AnimatorGraph::AdvanceLayer(Layer& layer, float weight, float seconds, AnimationRig::Pose& pose,
                                 List<AnimationEvent>& events) {
    Fade(layer, seconds);
    for (PlayHead& head : layer.heads) {
        const State& state = layer.machine->states[head.state];
        const double factor = state.speedParameter < 0 ? 1 : values[state.speedParameter];
        const double from = head.time;
        const double step = static_cast<double>(seconds * state.speed) * factor;
        if (std::isfinite(step)) head.time += step;
        if (!state.clip || weight <= 0) continue;

        const double laps = state.loop ? std::floor(head.time / state.length) : 0;
        pose.Add(state.boundClip, static_cast<float>(head.time - laps * state.length), head.weight * weight);
        if (&head == &layer.heads.back()) state.clip->CollectEvents(from, head.time, state.loop, events);
    }
    pose.EndLayer();
}

void AnimatorGraph::Foresee(int32_t depth) const {
    if (depth == 0) return Prefetch(this, sizeof(AnimatorGraph));
    if (depth == 1) {
        Prefetch(values.data(), values.size() * sizeof(double));
        Prefetch(layers.data(), layers.size() * sizeof(Layer));
    } else {
        for (const Layer& layer : layers) Prefetch(layer.heads.data(), layer.heads.size() * sizeof(PlayHead));
    }
    rig.Foresee(depth - 1);
}

void AnimatorGraph::Advance(float seconds, List<AnimationEvent>& events) {
    // A trigger is cleared only after every layer has seen it.
    for (Layer& layer : layers) TakeTransition(layer);
    for (const int32_t parameter : mUsed)
        if (machine->parameters[parameter].type == AnimatorParameterType::Trigger) values[parameter] = 0;
    mUsed.clear();
    AnimationRig::Pose pose = rig.Begin();
    for (Layer& layer : layers)
        AdvanceLayer(layer, &layer == &layers.front() ? 1 : Clamp01(layer.weight), seconds, pose, events);
    pose.Apply();
}
