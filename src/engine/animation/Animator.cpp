/*
 * Puts names, hashes and layer numbers in front of an animator graph, which does the animating.
 * The graph is built from the controller when it is first needed, by way of `Graph`, and `Rebind`
 * discards it so that the next use builds another. Reads give zero or nothing where the graph,
 * layer or parameter is missing.
 */
#include "engine/animation/Animator.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/scene/Prefetch.h"

// `std::hash` promises equal results only within one run of the program, so a hash must not be
// saved and read back later.
int32_t Animator::NameHash(std::string_view name) { return static_cast<int32_t>(std::hash<std::string_view>()(name)); }

AnimatorGraph* Animator::Graph() {
    if (!mIsBound && mController) {
        // Set before the attempt, so a controller that fails to build is not tried at each call;
        // `Rebind` clears it.
        mIsBound = true;
        Guarded("Controller " + mController->Name(),
                [this] { mGraph = AnimatorGraph::Make(mController->Machine(), *Owner()); });
    }
    return mGraph.get();
}

void Animator::SetController(const Ref<AnimatorController>& controller) {
    mController = controller;
    Rebind();
}

void Animator::Rebind() {
    mIsBound = false;
    // The graph leaves the member before the writes, so code that they run no longer finds the old
    // one, while the local pointer keeps it alive. A pose applied without any `Add` writes the
    // rest values.
    if (const auto graph = std::exchange(mGraph, nullptr)) graph->rig.Begin().Apply();
}

void Animator::WarnOfMissing(std::string_view kind, int32_t hash, std::string_view name) const {
    if (warnings)
        Log::Warning("The animator of {0} has no {1} '{2}'", Owner()->Path(), kind,
                     name.empty() ? std::to_string(hash) : std::string(name));
}

void Animator::Set(int32_t hash, double value, std::string_view name) {
    if (!Graph()) return;
    const int32_t index = mGraph->FindParameter(hash);
    if (index < 0) return WarnOfMissing("parameter", hash, name);
    mGraph->SetValue(index, value);
}

double Animator::Get(int32_t hash) {
    const int32_t index = Graph() ? mGraph->FindParameter(hash) : -1;
    return index < 0 ? 0 : mGraph->Value(index);
}

int32_t Animator::GetInt(int32_t hash) { return ToInt(Get(hash)); }

int32_t Animator::LayerCount() { return Graph() ? static_cast<int32_t>(mGraph->Layers().size()) : 0; }

float Animator::LayerWeight(int32_t layer) {
    return layer >= 0 && layer < LayerCount() ? mGraph->Layers()[layer].weight : 0;
}

void Animator::SetLayerWeight(int32_t layer, float weight) {
    if (layer >= 0 && layer < LayerCount()) mGraph->Layers()[layer].weight = weight;
}

bool Animator::HasState(int32_t layer, int32_t hash) {
    return layer >= 0 && layer < LayerCount() && mGraph->Layers()[layer].FindState(hash) >= 0;
}

AnimatorStatus Animator::CurrentState(int32_t layer) {
    if (layer < 0 || layer >= LayerCount()) return {};
    const AnimatorGraph::Layer& found = mGraph->Layers()[layer];
    const AnimatorGraph::State& state = found.Current();
    return {state.name, state.hash, static_cast<float>(found.Head().time / state.length),
            static_cast<float>(state.length), found.Heads().size() > 1};
}

std::string_view Animator::CurrentStateName(int32_t layer) {
    if (layer < 0 || layer >= LayerCount()) return {};
    return mGraph->Layers()[layer].Current().name;
}

void Animator::Enter(int32_t hash, int32_t layer, float fadeSeconds, float normalizedTime, std::string_view name) {
    for (int32_t index = 0; index < LayerCount(); ++index) {
        if ((layer >= 0 && index != layer) || !HasState(index, hash)) continue;
        AnimatorGraph::Layer& found = mGraph->Layers()[index];
        return found.Enter(found.FindState(hash), fadeSeconds, normalizedTime);
    }
    // The loop has already called `Graph` through `LayerCount`, so a null here means there is
    // nothing to search and no warning is due.
    if (mGraph) WarnOfMissing("state", hash, name);
}

void Animator::Foresee(int32_t depth) const {
    if (depth == 0)
        Prefetch(this, sizeof(Animator));
    else if (mGraph)
        mGraph->Foresee(depth - 1);
}

void Animator::ForeseeParameters(int32_t depth) const {
    if (depth == 0)
        Prefetch(this, sizeof(Animator));
    else if (depth == 1)
        Prefetch(mGraph.get(), sizeof(AnimatorGraph));
    else if (depth == 2 && mGraph)
        mGraph->ForeseeValues();
}

void Animator::Advance(float seconds) {
    if (!Graph()) return;
    // Writing a property can run any code, even `Rebind`.
    const std::shared_ptr<AnimatorGraph> graph = mGraph;
    // Tells after the update whether this animator still exists; the events wait until then, when
    // the pose has been written.
    const Ref<Animator> self = this;
    List<AnimationEvent> events;
    graph->Advance(seconds * speed, events);
    if (self) Announce(events);
}

void Animator::OnDeactivate() {
    AnimationDriver::OnDeactivate();
    // The member is read rather than `Graph`, so that deactivating never builds a graph.
    if (mGraph && !Owner()->ActiveInHierarchy()) mGraph->Rewind();
}
