#pragma once

#include <string>
#include <variant>

#include "base/Dictionary.h"
#include "base/Marks.h"
#include "engine/animation/AnimatorController.h"

/// The states that decide how an actor moves.
enum class eActorAnimatorTag : int32_t {
    Stand,
    Move,
    Dodge,
    RunAttack,
    RushAttack,
    MoveAndAttack,
    Dead,
    DeadFly,
    Knock,
    Drag,
    Float,
    Fly,
    Num
};

/// The parameters of every skeleton's controller, by their names there. All but the two speeds are triggers.
enum class eActorAnimatorParam : int32_t {
    Stand,
    Attack,
    Damage,
    Run,
    Dead,
    AttackSpeed,
    Standarmless,
    Idle,
    Speed,
    Talk,
    Dodge,
    Knock,
    Drag,
    FlyUp,
    Fly,
    FlyDown,
    Runarmless,
    Num
};

/// What an actor loads; `ActorDefine` builds them.
struct REFLECTED ActorDesc {
    std::string name;
    std::string skeletonBuddle;
    std::string skeletonName;
    /// World units a second.
    float moveSpeed = 0;
};

/// The last value given to a controller parameter. A trigger holds true while it is pending.
struct ActorAnimatorParam {
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    std::variant<bool, int32_t, float> data;
};

/// An actor's parameters, which it shares with its meshes so that one that loads late joins the pose.
struct ActorAnimatorCache final : Object {
    Dictionary<eActorAnimatorParam, ActorAnimatorParam> mCacheParametersByType;
    Dictionary<std::string, ActorAnimatorParam> mCacheParametersByName;
};
