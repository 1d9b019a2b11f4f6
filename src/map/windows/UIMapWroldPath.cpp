/*
 * Turns taps into walks for the map page and draws the walked route as dots. TryGoToPos and
 * GotoNpc both end in GotoPos, which hands the target to the auto path but draws nothing. ShowPath
 * draws later, once the shared path data is flagged as changed, and the dots go again on arrival
 * or on the "stop" message.
 */
#include "data/StringsMgr.h"
#include "map/MapRecords.h"
#include "map/autoplay/AutoPathManager.h"
#include "map/windows/UIMapWrold.h"
#include "map/windows/UIWorldMap.h"
#include "ui/UIManager.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"
#include "world/player/PlayerManager.h"

namespace {

using TargetType = AutoPathCallBack::eAutoPathTargetType;

}  // namespace

void UIMapWrold::TryGoToPos() {
    if (!curMapInfo) return;
    const Ref<Npc>& me = Player::me()->npc;
    // In this state a tap is refused on maps of type "new" and on maps that belong to another
    // camp.
    if (me && me->IsInBiaoCheState() &&
        (curMapInfo->mapType == "new" || curMapInfo->nCampId != Player::me()->GetCamp()))
        return UIManager::PushScreenTip(StringsMgr::Get("PlayerIsInYaBiaoCarState"));
    const Vector3 point = GetUIToWorldPos();
    const auto arrived = New<AutoPathCallBack>(&UIMapWrold::FinishAutoPath, -1, TargetType::pos);
    GotoPos(curMapInfo->nMapId, static_cast<int32_t>(point.x), static_cast<int32_t>(point.y), arrived, false);
}

void UIMapWrold::GotoNpc(int32_t tempId, int32_t index) {
    const MapNpcPosInfo* entry = NpcPlace(tempId, index);
    if (!entry) return;
    GotoPos(curMapInfo->nMapId, static_cast<int32_t>(entry->posX), static_cast<int32_t>(entry->posY),
            ArrivalAt(tempId, &UIMapWrold::FinishAutoPath), true);
}

void UIMapWrold::GotoPos(int32_t mapId, int32_t posX, int32_t posY, const Ref<AutoPathCallBack>& callback,
                         bool serverPos) {
    PlayerManager::Instance().OnClickStopMainPlayerAI();
    WalkTo(mapId, posX, posY, callback, serverPos);
}

// The callback carries no page, so the page is looked up through the open window; with the window
// closed there is nothing to clear. mDirty is dropped too, or a path still waiting would be drawn
// after arrival.
void UIMapWrold::FinishAutoPath(int32_t /*param*/) {
    const Ref<UIWorldMap> window = UIWorldMap::Opened();
    if (!window || !window->mMapWorld) return;
    window->mMapWorld->ClearAutoPath();
    window->mMapWorld->mDirty = false;
}

void UIMapWrold::ShowPath() {
    if (!AutoPathManager::Instance().isAutoPath || !curMapInfo) return;
    const Ref<Player::PlayerAutoPathPosData> path = Player::AutoPathPosData();
    // The shared flag is used up here even when the path lies on another map: the old dots go, and
    // no new ones are requested.
    if (path->IsDirty) {
        path->IsDirty = false;
        ClearAutoPath();
        if (path->MapId == curMapInfo->nMapId) mDirty = true;
    }
    if (!mDirty || path->MapId != curMapInfo->nMapId) return;
    mDirty = false;
    if (path->AutoPathPos.IsEmpty()) return;
    PlaceDots(GenerateDisplayPath(path->StartPos, path->AutoPathPos));
}

void UIMapWrold::AutoPath(const std::string& val) {
    if (val == "stop") ClearAutoPath();
}
