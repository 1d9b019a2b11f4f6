#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>

#include "base/Dictionary.h"
#include "base/Marks.h"
#include "base/Numbers.h"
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

/// The parameters set by enumeration value: a slot for each, set or not, and the order in which they were first set
/// since the last `Clear`, which is the order a mesh that loads late replays them in.
class ActorParametersByType {
public:
    /// Null for one that is not set.
    ActorAnimatorParam* Find(eActorAnimatorParam param) {
        return mPlaces[Underlying(param)] == kUnset ? nullptr : &mSlots[Underlying(param)];
    }

    void Set(eActorAnimatorParam param, ActorAnimatorParam value) {
        const auto slot = static_cast<size_t>(Underlying(param));
        if (mPlaces[slot] == kUnset) {
            mPlaces[slot] = mCount;
            mOrder[mCount++] = param;
        }
        mSlots[slot] = value;
    }

    void Clear() {
        mPlaces.fill(kUnset);
        mCount = 0;
    }

    int32_t Count() const { return mCount; }

    /// `visit(param, parameter)` for each that is set, in their order; the walk keeps to those it began with.
    template <class Visit>
    void ForEach(const Visit& visit) {
        const std::array<eActorAnimatorParam, kCount> order = mOrder;
        const uint8_t count = mCount;
        for (uint8_t place = 0; place < count; ++place)
            if (ActorAnimatorParam* parameter = Find(order[place])) visit(order[place], *parameter);
    }

private:
    static constexpr size_t kCount = static_cast<size_t>(eActorAnimatorParam::Num);
    static constexpr uint8_t kUnset = UINT8_MAX;

    std::array<uint8_t, kCount> mPlaces = MakeUnset();
    uint8_t mCount = 0;
    std::array<eActorAnimatorParam, kCount> mOrder{};
    std::array<ActorAnimatorParam, kCount> mSlots{};

    static std::array<uint8_t, kCount> MakeUnset() {
        std::array<uint8_t, kCount> places;
        places.fill(kUnset);
        return places;
    }
};

/// An actor's parameters, which it shares with its meshes so that one that loads late joins the pose.
struct ActorAnimatorCache final : Object {
    ActorParametersByType mCacheParametersByType;
    Dictionary<std::string, ActorAnimatorParam> mCacheParametersByName;
};
