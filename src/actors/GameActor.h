#pragma once

#include "actors/Actor.h"

/// The actor of a world entity: each action that starts a motion also enters the state that carries it out.
class GameActor final : public Actor {
public:
    /// For developers: marks where the server believes the entity to be. The entity moves it.
    Ref<SceneObject> cube;
    /// Makes a new marker each time that the actor is enabled.
    bool showCube = false;

    void Stand() override;
    void Knock() override;
    void Drag() override;
    void Move2Pos(Vector3 pos) override;
    void Path2Pos(Vector3 pos) override;
    void Kill() override;
    void KillFly(Vector3 pos, float flyHeight, float flyDuration, float flyAnimatorScale) override;
    void Dodge() override;
    void RunAttack(Vector3 pos) override;
    void RushAttack(Vector3 pos) override;
    void MoveAndAttack() override;
    void Float(float duration) override;
    void FlyAnim(int32_t flyPath, float flyTime) override;

    void ShowCube();
    /// False until some actor has made a marker, so that those who move markers need not look for one before.
    NOT_REFLECTED static bool AnyCubeMade() { return sCubeMade; }

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void MakeCube();

    static inline bool sCubeMade = false;
};

/// Lets a skeleton's clips leave a trace in the log.
class AnimatorEventReceiver final : public Component {
public:
    void Print();
};
