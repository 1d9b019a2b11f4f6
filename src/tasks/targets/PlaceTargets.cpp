/*
 * Reads the targets tied to a place and, for the two cut scene kinds, runs a routine that checks
 * once a frame whether the player has arrived and then plays the scene. Register starts that
 * routine and UnRegister stops it. The routine does not set mDone: that flag goes through LoadDone
 * and StartUndone.
 */
#include "tasks/targets/PlaceTargets.h"

#include "base/Math.h"
#include "map/LevelManager.h"
#include "tasks/cutscene/CutSceneMgr.h"
#include "tasks/targets/TargetParameters.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

using namespace TargetHooks;

void Play(const std::string& abName, const std::string& cutSceneName) {
    CutSceneMgr::Instance().PlayCutScene(abName, cutSceneName);
}

bool IsOnMap(int32_t mapId) { return LevelManager::Instance().currentMapId == mapId; }

}  // namespace

// ---- PlaceTarget

void PlaceTarget::InitPlace(const TargetParameters& parameters, int32_t areaAt) {
    // With `areaAt` 1 the area stands at place 1, X at 2, Y at 3 and the radius at 4.
    szMapArea = parameters.Text(areaAt);
    mPosX = parameters.Strict(areaAt + 1);
    mPosY = parameters.Strict(areaAt + 2);
    mR = parameters.Strict(areaAt + 3);
    mDone = false;
}

int32_t PlaceTarget::LoadTarget(int32_t groupId, int32_t startTaskId) {
    return LoadDone(*this, mDone, groupId, startTaskId);
}

void PlaceTarget::Start() { StartUndone(*this, mDone); }

std::string PlaceTarget::GetTargetDesc() const {
    return mDynamicDesc.empty() ? TargetTexts::PositionLink(szMapArea, mPosX, mPosY) : mDynamicDesc;
}

// ---- GoPos and GoPos4Mission

void GoPos::InitTarget(const List<std::string>& values) {
    const TargetParameters parameters(values);
    InitPlace(parameters, 0);
    mStaticDesc = parameters.Text(4);
    mDynamicDesc = parameters.TextIfAny(5);
}

void GoPos4Mission::InitTarget(const List<std::string>& values) {
    // The base fills the place and its own texts from 4 and 5; the texts are then overwritten from
    // 6 and 7, so this call has to come first.
    GoPos::InitTarget(values);
    const TargetParameters parameters(values);
    mStaticDesc = parameters.Text(6);
    mDynamicDesc = parameters.Text(7);
}

// ---- GoPos4Cutscene

void GoPos4Cutscene::InitTarget(const List<std::string>& values) {
    const TargetParameters parameters(values);
    InitPlace(parameters, 0);
    szAbName = parameters.Text(4);
    szCutSceneName = parameters.Text(5);
    mStaticDesc = parameters.Text(6);
    mDynamicDesc = parameters.TextIfAny(7);
}

// The routine takes a Ref by value, which keeps the target alive while it waits.
void GoPos4Cutscene::Register() { StartTargetRoutine(PlayCutScene(this)); }

Routine GoPos4Cutscene::PlayCutScene(Ref<GoPos4Cutscene> self) {
    // Without an area there is nothing to wait for, and the scene plays at once.
    if (!self->szMapArea.empty()) {
        const int32_t mapId = CampMap(self->szMapArea);
        while (!Player::me()->npc) co_await NextFrame();
        // Fetches the NPC anew on each check, as it may vanish during the wait; a missing one
        // counts as outside. A map id of 0 skips the map test.
        const auto isInCircle = [&self, mapId] {
            const Ref<Npc> me = Player::me()->npc;
            if (!me || (mapId != 0 && !IsOnMap(mapId))) return false;
            const Vector3 place = me->GetPosition();
            // The centre takes the player's own height, so only the ground distance counts, with
            // mPosY on the z axis. For the place 100, 200 and radius 5, a player at x 103, z 204
            // is exactly 5 away and inside.
            const Vector3 centre(static_cast<float>(self->mPosX), place.y, static_cast<float>(self->mPosY));
            return glm::distance(place, centre) <= static_cast<float>(self->mR);
        };
        while (!isInCircle()) co_await NextFrame();
    }
    Play(self->szAbName, self->szCutSceneName);
}

// ---- TargetUseItem

void TargetUseItem::InitTarget(const List<std::string>& values) {
    const TargetParameters parameters(values);
    // The area starts at place 1 here, so the texts follow at 6 and 7.
    InitPlace(parameters, 1);
    mStaticDesc = parameters.Text(6);
    mDynamicDesc = parameters.TextIfAny(7);
}

// ---- Cutscene

void Cutscene::InitTarget(const List<std::string>& values) {
    const TargetParameters parameters(values);
    szMapArea = parameters.Text(0);
    szAbName = parameters.Text(1);
    szCutSceneName = parameters.Text(2);
    mDone = false;
}

int32_t Cutscene::LoadTarget(int32_t groupId, int32_t startTaskId) {
    return LoadDone(*this, mDone, groupId, startTaskId);
}

void Cutscene::Start() { StartUndone(*this, mDone); }

void Cutscene::Close(const std::string&) { UnRegister(); }
void Cutscene::Register() { StartTargetRoutine(PlayCutScene(this)); }
// Ends a wait still running, which would otherwise play the scene after the target is closed.
void Cutscene::UnRegister() { StopTargetRoutine(); }

Routine Cutscene::PlayCutScene(Ref<Cutscene> self) {
    // Only the map matters here, not a position. A player already on it sees the scene without a
    // frame's wait.
    if (!self->szMapArea.empty()) {
        const int32_t mapId = CampMap(self->szMapArea);
        while (!IsOnMap(mapId)) co_await NextFrame();
    }
    Play(self->szAbName, self->szCutSceneName);
}
