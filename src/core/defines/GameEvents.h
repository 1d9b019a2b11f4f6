/*
 * Relays input and entity events straight from the code that raises them to the handlers added for
 * them. Every event has the same three public functions, to add a handler, to remove it and to
 * raise the event, and all three reach one shared static list through a private accessor. Nothing
 * here empties a list, so whoever adds a handler must also remove it.
 */
#pragma once

#include <optional>

#include "base/Delegate.h"
#include "base/Immortal.h"
#include "base/Marks.h"
#include "base/Math.h"

// Both types appear below only as the argument of a Ref, so a declaration is enough.
class Npc;
class SceneObject;

// Max is 3, the number of the inputs before it, and has to stay last.
enum class ePlayerInputType : int32_t { Attack, SkillA, Jump, Max };

/// Input and entity events that are too frequent for the event bus.
class REFLECTED GameEvents {
public:
    using JoinStickHandler = Callback<std::optional<Vector2>, Vector2, float>;
    using BtnInputHandler = Callback<ePlayerInputType>;
    using NpcHandler = Callback<Ref<Npc>>;
    using NpcEffectHandler = Callback<Ref<Npc>, Ref<SceneObject>>;

    static void AddPlayerJoinStickEvent(const JoinStickHandler& handler) { PlayerJoinStickEvent() += handler; }
    static void RemovePlayerJoinStickEvent(const JoinStickHandler& handler) { PlayerJoinStickEvent() -= handler; }
    // axis0 may be empty, so a handler has to check it before reading the vector.
    static void PlayerJoinStickEventCall(std::optional<Vector2> axis0, Vector2 axis1, float axis2) {
        PlayerJoinStickEvent()(axis0, axis1, axis2);
    }

    static void AddPlayerBtnInputEvent(const BtnInputHandler& handler) { PlayerBtnInputEvent() += handler; }
    static void RemovePlayerBtnInputEvent(const BtnInputHandler& handler) { PlayerBtnInputEvent() -= handler; }
    static void PlayerBtnInputEventCall(ePlayerInputType type) { PlayerBtnInputEvent()(type); }

    static void AddNpcLifeChangeEvent(const NpcHandler& handler) { NpcLifeChangeEvent() += handler; }
    static void RemoveNpcLifeChangeEvent(const NpcHandler& handler) { NpcLifeChangeEvent() -= handler; }
    static void NpcLifeChangeEventCall(const Ref<Npc>& npc) { NpcLifeChangeEvent()(npc); }

    static void AddNpcHeadUIEffectChangeEvent(const NpcEffectHandler& handler) {
        NpcHeadUIEffectChangeEvent() += handler;
    }
    static void RemoveNpcHeadUIEffectChangeEvent(const NpcEffectHandler& handler) {
        NpcHeadUIEffectChangeEvent() -= handler;
    }
    static void NpcHeadUIEffectChangeEventCall(const Ref<Npc>& npc, const Ref<SceneObject>& obj) {
        NpcHeadUIEffectChangeEvent()(npc, obj);
    }

private:
    // The handler type and the tag together choose the list. The four handler types differ, so one
    // tag serves them all; a further event with an existing signature would need a tag of its own,
    // or it would share that event's handlers.
    static JoinStickHandler& PlayerJoinStickEvent() { return Immortal<JoinStickHandler, GameEvents>(); }
    static BtnInputHandler& PlayerBtnInputEvent() { return Immortal<BtnInputHandler, GameEvents>(); }
    static NpcHandler& NpcLifeChangeEvent() { return Immortal<NpcHandler, GameEvents>(); }
    static NpcEffectHandler& NpcHeadUIEffectChangeEvent() { return Immortal<NpcEffectHandler, GameEvents>(); }
};
