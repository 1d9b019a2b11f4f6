#include "art/cast/Controllers.h"

using Json = nlohmann::json;

namespace {

enum class Kind {
    /// Loops, and gives way to its run when the actor has speed.
    Standing,
    Looping,
    /// Plays once and returns to a stand.
    Gesture,
    /// A gesture that is paced by "AttackSpeed".
    Strike,
    /// A gesture that only interrupts standing.
    Flinch,
    /// Keeps its last pose.
    Held,
};

struct State {
    const char* name;
    Kind kind;
    /// The state whose clip serves when it has none.
    const char* standIn;
    /// Where it goes by itself.
    const char* next = nullptr;
};

constexpr State kStates[] = {
    {"Standarmless", Kind::Standing, "Stand", "Runarmless"},
    {"Stand", Kind::Standing, nullptr, "Run"},
    {"Run", Kind::Looping, "Stand"},
    {"Runarmless", Kind::Looping, "Run"},
    {"Idle", Kind::Gesture, "Standarmless", "Standarmless"},
    {"Talk", Kind::Gesture, "Standarmless", "Standarmless"},
    {"Attack", Kind::Strike, "Stand", "Stand"},
    {"Skill", Kind::Strike, "Attack", "Stand"},
    {"Damage", Kind::Flinch, "Stand", "Stand"},
    {"Dead", Kind::Held, "Stand"},
    {"Knock", Kind::Held, "Stand"},
    {"Drag", Kind::Held, "Knock"},
    {"Dodge", Kind::Looping, "Run"},
    {"FlyUp", Kind::Looping, "Fly"},
    {"Fly", Kind::Looping, "Run"},
    {"FlyDown", Kind::Looping, "Fly"},
};

std::string ClipOf(const State& state, const Model& model, const std::map<std::string, std::string>& clipByState) {
    if (clipByState.contains(state.name)) return clipByState.at(state.name);
    // A set of clips for riding or carrying must not fall back on those for walking.
    const bool hasOwn = clipByState.empty() && std::ranges::count(model.clips, state.name, &Clip::name) > 0;
    if (hasOwn || !state.standIn) return state.name;
    return ClipOf(*std::ranges::find(kStates, std::string_view(state.standIn), &State::name), model, clipByState);
}

Json OnTrigger(const State& state) {
    Json transition = {{"to", state.name}, {"conditions", Json::array({{{"parameter", state.name}}})}};
    if (state.kind == Kind::Strike) transition.update({{"restart", true}, {"duration", 0.06}});
    if (state.kind == Kind::Flinch)
        transition.update({{"from", {"Stand", "Standarmless", "Idle"}}, {"duration", 0.04}});
    return transition;
}

Json Onward(const State& state) {
    Json transition = {{"from", {state.name}}, {"to", state.next}};
    if (state.kind == Kind::Standing)
        transition["conditions"] = Json::array({{{"parameter", "Speed"}, {"test", "Greater"}, {"value", 0.5}}});
    else
        transition["exitTime"] = 1;
    return transition;
}

}  // namespace

Json ActorController(const Model& model, const std::string& path,
                     const std::map<std::string, std::string>& clipByState) {
    Json parameters = Json::array(
        {{{"name", "Speed"}, {"type", "Float"}}, {{"name", "AttackSpeed"}, {"type", "Float"}, {"initial", 1}}});
    Json states;
    Json transitions;
    for (const State& state : kStates) {
        parameters.push_back({{"name", state.name}});
        states.push_back({{"name", state.name},
                          {"clip", path + "#" + ClipOf(state, model, clipByState)},
                          {"loop", state.kind == Kind::Standing || state.kind == Kind::Looping}});
        if (state.kind == Kind::Strike) states.back()["speedParameter"] = "AttackSpeed";
        transitions.push_back(OnTrigger(state));
    }
    for (const State& state : kStates)
        if (state.next) transitions.push_back(Onward(state));
    return {{"parameters", parameters},
            {"layers", Json::array({{{"name", "Base"}, {"states", states}, {"transitions", transitions}}})}};
}
