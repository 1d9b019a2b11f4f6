#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/List.h"
#include "engine/scene/Asset.h"

class AnimationClip;
struct AnimatorMachine;

enum class AnimatorParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct REFLECTED AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float initial = 0;
};

struct REFLECTED AnimatorCondition {
    enum class Test { Set, Clear, Greater, Less, Equals, NotEqual };

    std::string parameter;
    Test test = Test::Set;
    float value = 0;
};

/// Of the transitions that apply, the first listed is taken, and it uses up the triggers that it tests.
struct REFLECTED AnimatorTransition {
    /// None means any state.
    List<std::string> from;
    std::string to;
    /// All must hold.
    List<AnimatorCondition> conditions;
    /// How much of the state must have played first, where 1 is the whole clip.
    std::optional<float> exitTime;
    /// Of the cross-fade, in seconds.
    float duration = 0.12f;
    /// Whether it starts `to` again when that is playing already.
    bool restart = false;
};

struct REFLECTED AnimatorState {
    std::string name;
    /// With none, the state shows what lies beneath its layer.
    Ref<AnimationClip> clip;
    /// Repeats even a clip that does not loop by itself.
    bool loop = false;
    float speed = 1;
    /// A float parameter that multiplies `speed`.
    std::string speedParameter;
};

struct REFLECTED AnimatorLayer {
    std::string name;
    float weight = 1;
    /// It begins in the first.
    List<AnimatorState> states;
    List<AnimatorTransition> transitions;
};

/// The state machines that an `Animator` runs: a ".controller" file of these fields. Layers cover those before them.
class AnimatorController final : public Asset {
public:
    List<AnimatorParameter> parameters;
    List<AnimatorLayer> layers;

    /// Each clip once.
    List<Ref<AnimationClip>> Clips() const;
    /// What its animators run: built when the first of them starts, so that later changes to the fields are not seen.
    /// Throws `FormatError` when the controller names a state or a parameter that it lacks.
    NOT_REFLECTED std::shared_ptr<const AnimatorMachine> Machine() const;

private:
    mutable std::shared_ptr<const AnimatorMachine> mMachine;
};
