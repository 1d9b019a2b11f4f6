/*
 * Connects a player to pathfinding, automatic walking and the camera. Paths go either straight
 * back to the caller or into one cache shared by all players. The close-up view is entered and
 * left through a pair of methods that change the camera and the target of the npc's head together.
 */
#include "actors/AvatarMesh.h"
#include "actors/GameActor.h"
#include "base/Text.h"
#include "core/settings/PlayerSettings.h"
#include "engine/navigation/Navigation.h"
#include "engine/render/Camera.h"
#include "map/LevelManager.h"
#include "map/MapManager.h"
#include "map/autoplay/AutoPathManager.h"
#include "map/camera/GameCameraMgr.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"
#include "world/player/PlayerManager.h"

namespace {

void TurnHeadTo(const Npc& npc, const Ref<Transform>& target) {
    if (const Ref<AvatarMesh> mesh = npc.actor->mainMesh()) mesh->SetHeadBoneLookTarget(target);
}

}  // namespace

Ref<Player::PlayerAutoPathPosData> Player::AutoPathPosData() { return &Immortal<PlayerAutoPathPosData>(); }

// Only a complete path is returned; anything less gives an empty list. A negative mask becomes 1
// while the local player has an npc, and me() itself must exist then.
List<Vector3> Player::CalculatePath(Vector3 vecStartPosition, Vector3 vecEndPosition, int32_t areaMask) const {
    constexpr int32_t kPlainGround = 1;
    if (areaMask < 0 && me()->npc) areaMask = kPlainGround;
    NavigationPath path = Navigation::FindPath(vecStartPosition, vecEndPosition, areaMask);
    return path.status == PathStatus::Complete ? std::move(path.corners) : List<Vector3>();
}

// Refuses only an invalid path, so one that falls short of complete can still be cached. StartPos
// is where the npc stands, not the path's first corner.
void Player::CachePlayerAutoPath(const NavigationPath& path) {
    if (path.status == PathStatus::Invalid) return;
    const Ref<PlayerAutoPathPosData> cache = AutoPathPosData();
    cache->AutoPathPos = path.corners;
    cache->StartPos = npc ? npc->GetPosition() : Vector3(0);
    cache->MapId = LevelManager::Instance().currentMapId;
    cache->IsDirty = true;
}

int32_t Player::GetCampMap(std::string_view area) const {
    // Only the text before the first comma of the area names the map type.
    const std::string mapType = Text::Split(area, ',').First();
    if (!npc || !MapManager::Instance().GetMapByCamp(mapType, npc->camp)) return 0;
    return AutoPathManager::Instance().GetMapId(mapType, npc->camp);
}

void Player::StopAutoPath(const std::string& reason) {
    AutoPathManager& walker = AutoPathManager::Instance();
    if (walker.isAutoPath) walker.OnStop(reason);
}

void Player::EnterInLspView(float h, int32_t fov, float distance, float cullDistance, float moveSpeed, float rotSpeed) {
    constexpr float kHalfTurn = 180;
    if (!npc) return;
    PlayerManager::Instance().OnStopMainPlayerAI(true);

    const float yaw = npc->actor->cachedTransform()->EulerAngles().y;
    GameCameraMgr& camera = GameCameraMgr::Instance();
    camera.SetMoveTime(moveSpeed);
    camera.SetCamRotSpeed(rotSpeed);
    // The camera's yaw is half a turn off the npc's own: 90 gives -90.
    camera.AjustCameraConfig({0, h, 0}, {0, yaw - kHalfTurn, 0}, distance, fov, cullDistance);
    if (const Ref<Camera> eye = Camera::Main()) TurnHeadTo(*npc, eye->GetTransform());
}

void Player::LeaveLspView(float h, int32_t fov, float distance, float cullDistance) {
    if (!npc) return;
    GameCameraMgr& camera = GameCameraMgr::Instance();
    // The current angles are passed back in, so that leaving changes the distance and field
    // without asking for a turn.
    const Vector3 angles{camera.GetTitltAngle(), camera.GetLookAngle(), 0};
    camera.RestoreCamSpeed();
    camera.AjustCameraConfig({0, h, 0}, angles, distance, fov, cullDistance);
    TurnHeadTo(*npc, nullptr);
}

void Player::EnterNationalWarView(float lookDistance) { GameCameraMgr::Instance().SetLookDistance(lookDistance); }

void Player::LeaveNationalWarView() {
    constexpr float kDistanceWithoutMap = 5;
    const Ref<MapSettingInfo> map = MapManager::Instance().GetMapSettingInfo(LevelManager::Instance().currentMapId);
    const bool isLocked = PlayerSettings::Instance().cameraLockMode >= 1;
    // Without map settings the distance is 5; otherwise a lock mode of 1 or more picks the map's
    // fixed distance.
    const float distance = !map ? kDistanceWithoutMap : isLocked ? map->fixCameraDistance : map->cameraDistance;
    GameCameraMgr::Instance().SetLookDistance(distance);
}
