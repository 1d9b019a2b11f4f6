#include "engine/animation/AnimatorGraph.h"

#include <cmath>

#include "base/Format.h"
#include "engine/animation/Animator.h"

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

int32_t AnimatorGraph::Layer::FindState(int32_t hash) const { return IndexByHash(states, hash); }

void AnimatorGraph::Layer::Enter(int32_t state, float fade, float normalizedTime) {
    constexpr float kUnseenWeight = 0.001f;
    fadeSeconds = fade;
    std::erase_if(heads, [&](const PlayHead& head) { return !(fade > 0) || head.weight < kUnseenWeight; });
    heads.push_back({state, static_cast<double>(normalizedTime) * states[state].length, heads.empty() ? 1.0f : 0.0f});
}

AnimatorGraph::AnimatorGraph(const AnimatorController& controller, SceneObject& root) {
    for (const AnimatorParameter& parameter : controller.parameters)
        parameters.push_back(
            {Animator::NameHash(parameter.name), parameter.type, static_cast<double>(parameter.initial)});
    for (const AnimatorLayer& description : controller.layers) {
        if (description.states.IsEmpty()) throw FormatError("a layer has no state");
        Layer layer{description.weight};
        for (const AnimatorState& state : description.states) layer.states.push_back(MakeState(state, root));
        for (const AnimatorTransition& transition : description.transitions) AddTransition(layer, transition);
        layers.push_back(std::move(layer));
    }
}

int32_t AnimatorGraph::FindParameter(int32_t hash) const { return IndexByHash(parameters, hash); }

int32_t AnimatorGraph::RequireParameter(const std::string& name) const {
    return Require(FindParameter(Animator::NameHash(name)), "parameter", name);
}

AnimatorGraph::State AnimatorGraph::MakeState(const AnimatorState& description, SceneObject& root) {
    State state{.name = description.name,
                .hash = Animator::NameHash(description.name),
                .clip = description.clip,
                .loop = description.loop,
                .speed = description.speed};
    if (!description.speedParameter.empty()) state.speedParameter = RequireParameter(description.speedParameter);
    if (state.clip) {
        state.boundClip = rig.Bind(root, state.clip);
        state.loop |= state.clip->loop;
        if (state.clip->Length() > 0) state.length = static_cast<double>(state.clip->Length());
    }
    return state;
}

void AnimatorGraph::AddTransition(Layer& layer, const AnimatorTransition& description) const {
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

void AnimatorGraph::Rewind() {
    for (Layer& layer : layers) layer.Enter(0, 0, 0);
    for (Parameter& parameter : parameters)
        if (parameter.type == AnimatorParameterType::Trigger) parameter.value = 0;
}

bool AnimatorGraph::Holds(const Condition& condition) const {
    using enum AnimatorCondition::Test;
    const double value = parameters[condition.parameter].value;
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
    const State& state = layer.states[head.state];
    for (const Transition& transition : state.transitions) {
        if (transition.exitTime && head.time < static_cast<double>(*transition.exitTime) * state.length) continue;
        if (!std::ranges::all_of(transition.conditions, [this](const Condition& test) { return Holds(test); }))
            continue;
        for (const Condition& condition : transition.conditions) parameters[condition.parameter].isUsed = true;
        if (transition.to != head.state || transition.restart)
            return layer.Enter(transition.to, transition.duration, 0);
    }
}

void AnimatorGraph::AdvanceLayer(Layer& layer, float weight, float seconds, List<AnimationEvent>& events) {
    Fade(layer, seconds);
    for (PlayHead& head : layer.heads) {
        const State& state = layer.states[head.state];
        const double factor = state.speedParameter < 0 ? 1 : parameters[state.speedParameter].value;
        const double from = head.time;
        const double step = static_cast<double>(seconds * state.speed) * factor;
        if (std::isfinite(step)) head.time += step;
        if (!state.clip || weight <= 0) continue;

        const double laps = state.loop ? std::floor(head.time / state.length) : 0;
        rig.Add(state.boundClip, static_cast<float>(head.time - laps * state.length), head.weight * weight);
        if (&head == &layer.heads.back()) state.clip->CollectEvents(from, head.time, state.loop, events);
    }
    rig.EndLayer();
}

void AnimatorGraph::Advance(float seconds, List<AnimationEvent>& events) {
    // A trigger is cleared only after every layer has seen it.
    for (Layer& layer : layers) TakeTransition(layer);
    for (Parameter& parameter : parameters)
        if (std::exchange(parameter.isUsed, false) && parameter.type == AnimatorParameterType::Trigger)
            parameter.value = 0;
    for (Layer& layer : layers)
        AdvanceLayer(layer, &layer == &layers.front() ? 1 : Clamp01(layer.weight), seconds, events);
    rig.Apply();
}
