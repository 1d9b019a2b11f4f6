/*
 * Moves entities and answers where they are, translating between server units and the engine's.
 * Runs start in DoRun, which hands the goal to the actor, and OnRun ends them by standing once the
 * goal is reached. Position, direction and speed last exchanged with the actor are remembered,
 * because reports repeat them and most need no new work. Whatever else moves the transform is
 * noticed through its version number.
 */
#include "actors/GameActor.h"
#include "base/Log.h"
#include "core/GameUtils.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/render/Camera.h"
#include "map/LevelManager.h"
#include "map/MapManager.h"
#include "net/ProtocolFuns.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"

namespace {

constexpr int32_t kForcedRunSpeed = 20;
constexpr float kArrivalDistance = 0.001f;

// Without an agent, or with one off the mesh, the answer is yes, so OnRun does not make the own
// player stand on that account.
bool IsStillOnItsWay(const Ref<NavigationAgent>& agent) {
    return !agent || !agent->IsOnMesh() || agent->RemainingDistance() > agent->stoppingDistance;
}

}  // namespace

// On a cache line of its own, as the rest of the record road's hot functions.
[[gnu::aligned(64)]] Vector3 Npc::GetPosition() const {
    // Without an actor the last point set from server coordinates has to do.
    if (!actor) {
        Log::Error("NPC.actor == null,NPC.name:{0}", name);
        return curPos;
    }
    if (!actorTransform) return actor->cachedTransform()->Position();
    // The position is read again only when the transform's version has changed since the last
    // reading.
    if (const uint32_t version = actorTransform->Version(); version != shownPositionVersion) {
        shownPosition = actorTransform->Position();
        shownPositionVersion = version;
    }
    return shownPosition;
}

void Npc::SetPosition(uint32_t mpsX, uint32_t mpsY) {
    // Only this overload updates curPos; the one taking a vector moves the actor alone.
    curPos = GameUtils::ServerToEnginePosition(mpsX, mpsY, 0.0f);
    SetPosition(curPos);
}

void Npc::SetPosition(Vector3 v) { actor->SetPosition(v); }

Quaternion Npc::GetDirection() const { return actor->GetTransform()->Rotation(); }

void Npc::SetDirection(Quaternion direction) {
    if (!actor || !actorTransform) return actor->GetTransform()->SetRotation(direction);
    // The server repeats the direction in every report of the entity: once the actor shows it, it is not given again
    // until something else has moved the actor.
    Transform& transform = *actorTransform;
    if (direction == shownDirection && transform.Version() == shownDirectionVersion) return;
    transform.SetRotation(direction);
    shownDirection = direction;
    // Read after the rotation is set, so that this change itself does not count as somebody
    // else's.
    shownDirectionVersion = transform.Version();
}

void Npc::SetDirection(uint32_t dir) { SetDirection(GameUtils::ServerToEngineDirection(dir)); }

void Npc::PlaceServerMarker(Vector3 marker) {
    if (GameActor::AnyCubeMade() && actor->cube) actor->cube->GetTransform()->SetPosition(marker);
}

void Npc::SetServerDir(Quaternion q) {
    if (GameActor::AnyCubeMade() && actor->cube) actor->cube->GetTransform()->SetRotation(q);
}

// Whole map coordinates relative to the map's offset, with height 0: x 120 and z 64 with offsets
// 100 and 50 give (20, 0, 14). Without a loaded map it is all zero.
Vector3 Npc::DisplayPos() const {
    const Ref<MapSettingInfo> map = LevelManager::Instance().loadMapInfo;
    if (!map) return {};
    const Vector3 position = GetPosition();
    return Vector3(ToInt(position.x) - map->offsetX, 0, ToInt(position.z) - map->offsetY);
}

// Only the shown speed changes, so currentRunSpeed is still there to return to on release.
// Releasing does not end the run.
void Npc::ForceRunPos(bool force, Vector3 pos) {
    mForceRunPos = force;
    ShowSpeed(force ? kForcedRunSpeed : currentRunSpeed, true);
    if (force) DoRun(pos, false);
}

void Npc::DoRun(Vector3 pos, bool bPath) {
    // Read before SetDoing changes it. An entity already running just gets the new goal, without
    // restarting the animation or sending another move from here.
    const bool wasRunning = doing == NPC_DOING::do_run;
    SetDoing(NPC_DOING::do_run);
    MovePos(pos, bPath);
    if (wasRunning) return;

    actor->Run();
    ForEachFollower([](GameActor& follower) { follower.Run(); });
    if (ReportsMoves()) ProtocolFuns::MoveTo({}, pos, /*forceSendProtocol=*/true);
}

void Npc::MovePos(Vector3 pos, bool bPath) {
    if (bPath)
        actor->Path2Pos(pos);
    else
        actor->Move2Pos(pos);
}

void Npc::OnRun(bool checkDesPos) {
    // With checkDesPos set, the whole step is skipped.
    if (checkDesPos) return;
    if (const Ref<Npc> cart = LivingCart()) cart->actor->SetFloat(eActorAnimatorParam::Speed, 1);
    if (IsMainPlayer()) {
        if (!isProcessAI) OnSkill();
        // A path is planned in the actor's next frame, which may come after this tick.
        if (actor->pathPos != Vector3(0) || IsStillOnItsWay(actor->navMeshAgent)) return;
    }
    // A zero vector stands for no goal and ends the run as arrival does.
    const Vector3 goal = actor->movePos;
    if (goal == Vector3(0) || glm::length(Flattened(goal - GetPosition())) < kArrivalDistance) DoStand();
}

/// The passengers and the called cart, where they live.
void Npc::ForEachFollower(void (*play)(GameActor&)) const {
    for (const uint32_t passengerId : mPassengerLst) {
        const Ref<Npc> passenger = NpcManager::Instance().GetNpc(passengerId);
        if (passenger && !passenger->IsDead()) play(*passenger->actor);
    }
    if (const Ref<Npc> cart = LivingCart()) play(*cart->actor);
}

void Npc::SetMoveSpeed(int32_t speed, bool isLimit) {
    currentRunSpeed = speed;
    // Before initialisation the speed is only remembered and the actor is not told.
    if (IsInit) ShowSpeed(speed, isLimit);
}

void Npc::ShowSpeed(int32_t speed, bool isLimit) { GiveActorSpeed(GameUtils::ServerToEngineSpeed(speed, isLimit)); }

void Npc::GiveActorSpeed(float speed) {
    // Only the entity sets its actor's speed, and the server repeats it in every report.
    if (speed == shownSpeed) return;
    shownSpeed = speed;
    actor->SetMoveSpeed(speed);
}

// Adds the change in the computed speed to the current one, so that any other difference the
// current speed carries is kept. With base 200 and 10 percent the sheet gives 220; 5 more percent
// give 230, so the current speed rises by 10. All divisions are in whole numbers.
void Npc::ChangeRunSpeed(int32_t baseChange, int32_t addPChange, int32_t addVChange) {
    const auto sheetSpeed = [this] { return runSpeed + runSpeedAddV / 10 + runSpeed * runSpeedAddP / 100; };
    const int32_t before = sheetSpeed();
    runSpeed += baseChange;
    runSpeedAddP += addPChange;
    runSpeedAddV += addVChange;
    SetMoveSpeed(currentRunSpeed + sheetSpeed() - before, true);
}

void Npc::DoFlyPath(int32_t flyPath, int32_t flyTime) {
    flypath = flyPath;
    flytime = flyTime;
    curflytime = 0;
    // A flight already under way is left first, so that the new command does not meet the same
    // doing.
    if (doing == NPC_DOING::do_flyanim) doing = NPC_DOING::do_none;
    OverwriteCommand(NPC_DOING::do_flyanim);
}

bool Npc::IsInCameraView() const {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return false;
    if (IsMainPlayer()) return true;
    // Only the entity's own point is tested, not its body, and it must lie strictly inside the
    // viewport and between the clip planes.
    const Vector3 point = camera->WorldToViewportPoint(GetPosition());
    return point.x > 0 && point.x < 1 && point.y > 0 && point.y < 1 && point.z > camera->nearClip &&
           point.z < camera->farClip;
}
