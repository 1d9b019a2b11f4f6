/*
 * Turns a controller's names into indices once, in a machine that its animators share unchanged,
 * and runs it with each graph's own values and play heads. An update first lets each layer enter
 * at most one state, then clears the triggers that were used, then moves the play heads on, blends
 * their clips into one pose and writes it. A bit mask shadows which of the first parameters are
 * non-zero, so a value and its bit must change together.
 */
#include "engine/animation/AnimatorGraph.h"

#include <bit>
#include <cmath>
#include <memory>
#include <new>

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

/// Room for the first fields of a graph beside its count: a block that begins on a cache line.
template <class T>
struct LineAligned {
    using value_type = T;
    static constexpr std::align_val_t kLine{64};

    LineAligned() = default;
    template <class U>
    LineAligned(const LineAligned<U>&) {}

    T* allocate(size_t count) { return static_cast<T*>(::operator new(count * sizeof(T), kLine)); }
    void deallocate(T* block, size_t) { ::operator delete(block, kLine); }
    template <class U>
    bool operator==(const LineAligned<U>&) const {
        return true;
    }
};

constexpr std::align_val_t kBlockAlignment{64};

AnimatorMachine::Mask Bit(int32_t parameter) {
    // Parameter 3 gives 8; one beyond the mask gives 0, which callers take to mean that they must
    // look at its value instead.
    return parameter < AnimatorMachine::kMaskedParameters ? AnimatorMachine::Mask{1} << parameter : 0;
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

// The order matters: states look up their speed parameter, transitions look up states and
// parameters, and `Gate` needs a state's full list of transitions. A layer must have a state
// because a rewind enters state 0.
AnimatorMachine::AnimatorMachine(const AnimatorController& controller) {
    for (const AnimatorParameter& parameter : controller.parameters)
        parameters.push_back(
            {Animator::NameHash(parameter.name), parameter.type, static_cast<double>(parameter.initial)});
    for (const AnimatorLayer& description : controller.layers) {
        if (description.states.IsEmpty()) throw FormatError("a layer has no state");
        Layer layer{description.weight};
        for (const AnimatorState& state : description.states) layer.states.push_back(MakeState(state));
        for (const AnimatorTransition& transition : description.transitions) AddTransition(layer, transition);
        for (State& state : layer.states) Gate(state);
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
        // For a new clip this is the size of the list, the index that `push_back` is about to give
        // it. The graph binds the list in this order, so it is also the rig's number.
        state.boundClip = static_cast<int32_t>(known - clips.begin());
        if (known == clips.end()) clips.push_back(state.clip);
        state.loop |= state.clip->loop;
        // A length of zero is not taken over, because play times are divided by the length.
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
    MaskConditions(transition);
    // Each state gets a copy, so the masks must be complete by now. Adding them in the
    // controller's order keeps the first listed first.
    for (const std::string& name : description.from) layer.states[stateNamed(name)].transitions.push_back(transition);
    if (description.from.IsEmpty())
        for (State& state : layer.states) state.transitions.push_back(transition);
}

// Packs the conditions into masks: `Set` on parameter 0 and `Clear` on parameter 2 give 1 in
// `needsSet` and 4 in `needsClear`. A comparison with a number, or a parameter beyond the mask,
// clears `isMasked`, and each condition is then tested by itself. A trigger is spent whatever the
// test is.
void AnimatorMachine::MaskConditions(Transition& transition) const {
    using enum AnimatorCondition::Test;
    for (const Condition& condition : transition.conditions) {
        const Mask bit = Bit(condition.parameter);
        if (bit && condition.test == Set)
            transition.needsSet |= bit;
        else if (bit && condition.test == Clear)
            transition.needsClear |= bit;
        else
            transition.isMasked = false;
        if (IsTrigger(condition.parameter)) {
            transition.spends |= bit;
            if (!bit) transition.isMasked = false;
        }
    }
}

// `gates` joins the bits that the state's transitions need set. While none of them is set, only
// the transitions that need none can hold, and `ungated` lists those in their order.
void AnimatorMachine::Gate(State& state) {
    for (size_t index = 0; index < state.transitions.size(); ++index) {
        state.gates |= state.transitions[index].needsSet;
        if (!state.transitions[index].needsSet) state.ungated.push_back(static_cast<int32_t>(index));
    }
}

void AnimatorGraph::Layer::Push(PlayHead head) {
    if (mCount == mCapacity) {
        auto more = std::make_unique<PlayHead[]>(mCapacity * 2);
        // Copied before `mMore` is replaced, since that frees the array that the heads may lie in.
        std::ranges::copy(Heads(), more.get());
        mMore = std::move(more);
        mCapacity *= 2;
    }
    HeadArray()[mCount++] = head;
}

void AnimatorGraph::Layer::Enter(int32_t state, float fade, float normalizedTime) {
    constexpr float kUnseenWeight = 0.001f;
    fadeSeconds = fade;
    // A cut, where the fade is not above zero, drops every head; a fade drops only those too faint
    // to see, which keeps repeated fades from piling up heads.
    const auto gone = std::ranges::remove_if(
        Heads(), [&](const PlayHead& head) { return !(fade > 0) || head.weight < kUnseenWeight; });
    mCount -= static_cast<uint32_t>(gone.size());
    // With no other head there is nothing to fade from, so the weight starts at 1. A normalized
    // time of 0.5 in a clip of 2 seconds starts at 1 second.
    Push({state, mCount == 0 ? 1.0f : 0.0f, static_cast<double>(normalizedTime) * machine->states[state].length});
}

void AnimatorGraph::Layer::Fade(float seconds) {
    if (mCount < 2) return;
    const float before = Head().weight;
    const float after = before + std::abs(seconds) / fadeSeconds;
    // Written so that a result that is not a number also ends the fade; `std::min` below then
    // gives 1.
    if (!(after < 1)) {
        HeadArray()[0] = Head();
        mCount = 1;
    }
    // Shrinks the others so that the weights keep their sum: when the newest goes from 0.25 to
    // 0.5, they are scaled by 0.5 / 0.75, and 0.75 becomes 0.5. The newest is scaled too, but the
    // next line sets it.
    for (PlayHead& head : Heads()) head.weight *= (1 - after) / (1 - before);
    Head().weight = std::min(1.0f, after);
}

// `mShared` must be initialised after the members that read `shared`, since it moves the pointer
// out.
AnimatorGraph::AnimatorGraph(std::shared_ptr<const AnimatorMachine> shared, SceneObject& root)
    : mMachine(shared.get()),
      mLayerCount(static_cast<uint32_t>(shared->layers.size())),
      mValueCount(static_cast<uint32_t>(shared->parameters.size())),
      mShared(std::move(shared)) {
    for (const Ref<AnimationClip>& clip : mMachine->clips) rig.Bind(root, clip);
    rig.ShareLayout();
    // Nothing after binding throws but a failed allocation, which leaves nothing to undo.
    auto* block = static_cast<std::byte*>(
        ::operator new(mLayerCount * sizeof(Layer) + mValueCount * sizeof(double), kBlockAlignment));
    mLayers = reinterpret_cast<Layer*>(block);
    for (uint32_t index = 0; index < mLayerCount; ++index) new (&mLayers[index]) Layer(mMachine->layers[index]);
    mValues = reinterpret_cast<double*>(block + mLayerCount * sizeof(Layer));
    for (uint32_t index = 0; index < mValueCount; ++index) {
        mValues[index] = 0;
        SetValue(static_cast<int32_t>(index), mMachine->parameters[index].initial);
    }
}

AnimatorGraph::~AnimatorGraph() {
    std::destroy_n(mLayers, mLayerCount);
    ::operator delete(mLayers, kBlockAlignment);
}

std::shared_ptr<AnimatorGraph> AnimatorGraph::Make(std::shared_ptr<const AnimatorMachine> machine, SceneObject& root) {
    return std::allocate_shared<AnimatorGraph>(LineAligned<AnimatorGraph>(), std::move(machine), root);
}

void AnimatorGraph::SetValue(int32_t parameter, double value) {
    mValues[parameter] = value;
    // Any value but 0 counts as set. Beyond the mask the bit is 0 and `mSet` stays as it is.
    const AnimatorMachine::Mask bit = Bit(parameter);
    mSet = value != 0 ? mSet | bit : mSet & ~bit;
}

void AnimatorGraph::Rewind() {
    // A fade of 0 drops all play heads, so each layer starts in state 0 at time 0. Parameters
    // other than triggers keep their values.
    for (Layer& layer : Layers()) layer.Enter(0, 0, 0);
    for (uint32_t index = 0; index < mValueCount; ++index)
        if (mMachine->IsTrigger(static_cast<int32_t>(index))) SetValue(static_cast<int32_t>(index), 0);
}

bool AnimatorGraph::Holds(const AnimatorMachine::Condition& condition) const {
    using enum AnimatorCondition::Test;
    const double value = mValues[condition.parameter];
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

bool AnimatorGraph::Holds(const AnimatorMachine::Transition& transition, const PlayHead& head,
                          const State& state) const {
    // An exit time of 0.9 with a clip of 2 seconds needs 1.8 seconds. A looping head's time is not
    // wrapped, so playing forward this stays true in later laps.
    if (transition.exitTime && head.time < static_cast<double>(*transition.exitTime) * state.length) return false;
    if ((mSet & transition.needsSet) != transition.needsSet || (mSet & transition.needsClear) != 0) return false;
    return transition.isMasked ||
           std::ranges::all_of(transition.conditions, [this](const auto& test) { return Holds(test); });
}

void AnimatorGraph::Spend(const AnimatorMachine::Transition& transition, AnimatorMachine::Mask& spent) {
    spent |= transition.spends;
    if (transition.isMasked) return;
    for (const AnimatorMachine::Condition& condition : transition.conditions)
        if (!Bit(condition.parameter) && mMachine->IsTrigger(condition.parameter))
            mSpentBeyond.push_back(condition.parameter);
}

void AnimatorGraph::TakeTransition(Layer& layer, AnimatorMachine::Mask& spent) {
    // Copied, because `Enter` rearranges the heads.
    const PlayHead head = layer.Head();
    const State& state = layer.machine->states[head.state];
    // Whether it entered a state.
    const auto take = [&](const AnimatorMachine::Transition& transition) {
        if (!Holds(transition, head, state)) return false;
        Spend(transition, spent);
        // A transition to the state already playing uses up its triggers, yet the search goes on
        // to those listed after it.
        if (transition.to == head.state && !transition.restart) return false;
        layer.Enter(transition.to, transition.duration, 0);
        return true;
    };
    // Those passed over while no gate is open could not hold, so the first that holds is the same.
    if ((mSet & state.gates) == 0) {
        for (const int32_t index : state.ungated)
            if (take(state.transitions[index])) return;
        return;
    }
    for (const AnimatorMachine::Transition& transition : state.transitions)
        if (take(transition)) return;
}

void AnimatorGraph::AdvanceLayer(Layer& layer, float weight, float seconds, AnimationRig::Pose& pose,
                                 List<AnimationEvent>& events) {
    layer.Fade(seconds);
    for (PlayHead& head : layer.Heads()) {
        const State& state = layer.machine->states[head.state];
        const double factor = state.speedParameter < 0 ? 1 : mValues[state.speedParameter];
        const double from = head.time;
        const double step = static_cast<double>(seconds * state.speed) * factor;
        // An infinite or undefined step would spoil the time for good, so it is left out.
        if (std::isfinite(step)) head.time += step;
        // Time passes even for a state that shows nothing, since exit times depend on it. Without
        // a clip its share of the weight stays unused, and the layers beneath show through.
        if (!state.clip || weight <= 0) continue;

        // At 5 seconds into a clip of 2 there are 2 laps, leaving 1 second. Rounding down serves
        // backward play too: -0.5 counts as lap -1 and gives 1.5.
        const double laps = state.loop ? std::floor(head.time / state.length) : 0;
        pose.Add(state.boundClip, static_cast<float>(head.time - laps * state.length), head.weight * weight);
        // Only the state entered last raises events; those fading out are silent.
        if (&head == &layer.Head()) state.clip->CollectEvents(from, head.time, state.loop, events);
    }
    pose.EndLayer();
}

void AnimatorGraph::ForeseeValues() const { Prefetch(mValues, mValueCount * sizeof(double)); }

void AnimatorGraph::Foresee(int32_t depth) const {
    // The play heads lie in the block but for a layer that fades between more states than it holds.
    if (depth == 0) return Prefetch(this, sizeof(AnimatorGraph));
    if (depth == 1) Prefetch(mLayers, mLayerCount * sizeof(Layer) + mValueCount * sizeof(double));
    rig.Foresee(depth - 1);
}

void AnimatorGraph::Advance(float seconds, List<AnimationEvent>& events) {
    // A trigger is cleared only after every layer has seen it.
    AnimatorMachine::Mask spent = 0;
    for (Layer& layer : Layers()) TakeTransition(layer, spent);
    if (spent) {
        for (AnimatorMachine::Mask left = spent; left; left &= left - 1) mValues[std::countr_zero(left)] = 0;
        mSet &= ~spent;
    }
    // Only a machine with more parameters than the mask holds needs the list, which lies on a line of its own.
    if (mValueCount > AnimatorMachine::kMaskedParameters && !mSpentBeyond.empty()) {
        for (const int32_t parameter : mSpentBeyond) mValues[parameter] = 0;
        mSpentBeyond.clear();
    }
    AnimationRig::Pose pose = rig.Begin();
    for (Layer& layer : Layers())
        AdvanceLayer(layer, &layer == mLayers ? 1 : Clamp01(layer.weight), seconds, pose, events);
    // Comes last, since a write can run code that changes this graph.
    pose.Apply();
}
