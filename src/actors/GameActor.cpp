/*
 * Drives an actor's animator from its actions, and keeps a marker cube for developers. Each action
 * override first lets Actor start the motion, then enters the matching animator state; Move2Pos
 * and Path2Pos share Move, while Kill and KillFly enter different states. The cube is separate
 * from that path and is shown and hidden as the actor is activated and deactivated.
 */
#include "actors/GameActor.h"

#include "actors/GameActorManager.h"
#include "base/Log.h"
#include "engine/render/renderers/MeshRenderer.h"

void GameActor::Stand() {
    Actor::Stand();
    ChangeAnimatorState(eActorAnimatorTag::Stand);
}

void GameActor::Knock() {
    Actor::Knock();
    ChangeAnimatorState(eActorAnimatorTag::Knock);
}

void GameActor::Drag() {
    Actor::Drag();
    ChangeAnimatorState(eActorAnimatorTag::Drag);
}

void GameActor::Move2Pos(Vector3 pos) {
    Actor::Move2Pos(pos);
    ChangeAnimatorState(eActorAnimatorTag::Move);
}

void GameActor::Path2Pos(Vector3 pos) {
    Actor::Path2Pos(pos);
    ChangeAnimatorState(eActorAnimatorTag::Move);
}

void GameActor::Kill() {
    Actor::Kill();
    ChangeAnimatorState(eActorAnimatorTag::Dead);
}

void GameActor::KillFly(Vector3 pos, float flyHeight, float flyDuration, float flyAnimatorScale) {
    Actor::KillFly(pos, flyHeight, flyDuration, flyAnimatorScale);
    ChangeAnimatorState(eActorAnimatorTag::DeadFly);
}

void GameActor::Dodge() {
    Actor::Dodge();
    ChangeAnimatorState(eActorAnimatorTag::Dodge);
}

void GameActor::RunAttack(Vector3 pos) {
    Actor::RunAttack(pos);
    ChangeAnimatorState(eActorAnimatorTag::RunAttack);
}

void GameActor::RushAttack(Vector3 pos) {
    Actor::RushAttack(pos);
    ChangeAnimatorState(eActorAnimatorTag::RushAttack);
}

void GameActor::MoveAndAttack() {
    Actor::MoveAndAttack();
    ChangeAnimatorState(eActorAnimatorTag::MoveAndAttack);
}

void GameActor::Float(float duration) {
    Actor::Float(duration);
    ChangeAnimatorState(eActorAnimatorTag::Float);
}

void GameActor::FlyAnim(int32_t flyPath, float flyTime) {
    Actor::FlyAnim(flyPath, flyTime);
    ChangeAnimatorState(eActorAnimatorTag::Fly);
}

void GameActor::MakeCube() {
    // A marker from an earlier activation is replaced, so the actor keeps no more than one.
    DestroyLater(cube);
    // Hung under the manager's root instead of the actor, so it does not move or hide with it;
    // OnDeactivate has to hide it.
    cube = SceneObject::Create("Cube", GameActorManager::Instance()->ActorRoot());
    cube->AddComponent<MeshRenderer>()->mesh = Mesh::Cube();
    sCubeMade = true;
}

void GameActor::ShowCube() {
    if (!cube) MakeCube();
    cube->SetActive(true);
}

void GameActor::OnActivate() {
    if (showCube) MakeCube();
    // Also brings back a cube that ShowCube made while showCube is false.
    if (cube) cube->SetActive(true);
}

void GameActor::OnDeactivate() {
    if (cube) cube->SetActive(false);
}

void AnimatorEventReceiver::Print() { Log::Error("Print()"); }
