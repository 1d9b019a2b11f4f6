/*
 * Shows the current map with the player's marker and draws planned routes itself, without waiting
 * for the shared path data. InitWorldMap runs on activation and again after a scene load, and
 * rebuilds the picture and the marker. Taps on the picture and on NPC items meet in GotoPos, which
 * starts the walk and draws its route in the same call. The late frame moves the marker and
 * recentres the picture while the shown map is the one the player is on.
 */
#include "map/windows/UINationalWarModelMap.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "core/GameUtils.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "map/LevelManager.h"
#include "map/MapEvents.h"
#include "map/MapManager.h"
#include "map/autoplay/AutoPathManager.h"
#include "map/autoplay/AutoTaskManager.h"
#include "widgets/text/WidgetLabel.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"
#include "world/player/PlayerManager.h"

namespace {

using TargetType = AutoPathCallBack::eAutoPathTargetType;
/// Any area of the navigation mesh.
constexpr int32_t kAllAreas = -1;
constexpr int32_t kNearestWalkable = 1;

bool HasSides(std::string_view type) { return type == "hulaoguan" || type == "city" || type == "bianjing"; }

}  // namespace

void UINationalWarModelMap::OnActivate() {
    mSubscriptions.Add(MessengerKeyDefine::Key_OnSceneLoaded, {this, &UINationalWarModelMap::OnSceneLoaded});
    mSubscriptions.Add<std::string>(MessengerKeyDefine::Key_AutoTweenTips, {this, &UINationalWarModelMap::AutoPath});
    InitWorldMap(LevelManager::Instance().currentMapId);
}

// Without the script's war manager this and IsDeffendCamp both give false, and the picture keeps
// its plain name.
bool UINationalWarModelMap::IsAttackCamp() {
    const Ref<INationalWarMgr> war = INationalWarMgr::Find();
    return war && war->IsAttackCamp(Player::me()->GetCamp());
}

bool UINationalWarModelMap::IsDeffendCamp() {
    const Ref<INationalWarMgr> war = INationalWarMgr::Find();
    return war && war->IsDeffendCamp(Player::me()->GetCamp());
}

void UINationalWarModelMap::InitWorldMap(int32_t nMapId) {
    // Markers must go back to the caches before the maps holding them are cleared; the other way
    // round their sprites would stay visible and never be reused.
    ReleaseMarkers();
    curMapInfo = MapManager::Instance().GetMapSettingInfo(nMapId);
    mServerNpc.Clear();
    mClientNpc.Clear();
    if (!curMapInfo) return;
    std::string picture = curMapInfo->miniMapRes;
    // On a "city" map whose miniMapRes is "x", an attacker loads "x_gong", a defender "x_shou" and
    // a player of neither side "x".
    if (HasSides(curMapInfo->mapType)) {
        if (IsAttackCamp())
            picture += "_gong";
        else if (IsDeffendCamp())
            picture += "_shou";
    }
    InitMapInfo(std::move(picture));
    mMapName->SetText(curMapInfo->name);
    if (IsInCurMap())
        if (const Ref<Npc> me = Player::me()->npc) mServerNpc.Add(me->id, GetTeammateInfo(me, false));
}

void UINationalWarModelMap::OnClickEvent(const Ref<SceneObject>& obj) {
    PlayerManager::Instance().OnClickStopMainPlayerAI();
    // An item named "npcItem_1203_2" leads to place 2, counted from 0, of NPC 1203. Names with
    // another number of parts, or with parts that are not numbers, are ignored.
    const List<std::string> parts = Text::Split(obj->Name(), '_');
    if (parts[0] == PictureObject()->Name()) return TryGoToPos();
    if (parts[0] != "npcItem" || parts.Count() != 3) return;
    const std::optional<int32_t> tempId = TryParse<int32_t>(parts[1]);
    const std::optional<int32_t> index = TryParse<int32_t>(parts[2]);
    if (tempId && index) GotoNpc(*tempId, *index);
}

void UINationalWarModelMap::TryGoToPos() {
    if (!curMapInfo) return;
    const Vector3 point = GetUIToWorldPos();
    AutoPathManager& path = AutoPathManager::Instance();
    MapPos target;
    // GetUIToWorldPos returns the world's z in y, so point.y is the second ground coordinate here
    // and not a height.
    target.SetValue(curMapInfo->nMapId, point.x, point.y);
    AutoPathManager::Route route;
    float distance = 0;
    path.CalcPos2Pos(path.GetMyPos(), target, route, distance);
    // The route serves as a test and is not passed on: when it is empty, the dots and the current
    // auto path stay as they are.
    if (route.IsEmpty()) return;
    PlayerManager::Instance().OnClickStopMainPlayerAI();
    const auto arrived = New<AutoPathCallBack>(&UINationalWarModelMap::FinishAutoPath, -1, TargetType::pos);
    GotoPos(curMapInfo->nMapId, static_cast<int32_t>(point.x), static_cast<int32_t>(point.y), arrived, false);
}

void UINationalWarModelMap::GotoNpc(int32_t tempId, int32_t index) {
    const MapNpcPosInfo* entry = NpcPlace(tempId, index);
    if (!entry) return;
    GotoPos(curMapInfo->nMapId, static_cast<int32_t>(entry->posX), static_cast<int32_t>(entry->posY),
            ArrivalAt(tempId, &UINationalWarModelMap::FinishAutoPath), true);
}

void UINationalWarModelMap::GotoPos(int32_t mapId, int32_t posX, int32_t posY, const Ref<AutoPathCallBack>& callback,
                                    bool serverPos) {
    AutoTaskManager::Instance().StopTask(false);
    // WalkTo returns the position in engine units for both kinds of input, which is what the
    // drawing needs.
    ShowPath(WalkTo(mapId, posX, posY, callback, serverPos));
}

void UINationalWarModelMap::ShowPath(Vector3 dstPos) {
    const Ref<Npc> me = Player::me()->npc;
    if (!me || !curMapInfo) return;
    const Vector3 destination = GameUtils::ToFixPosition(dstPos, kNearestWalkable);
    const Vector3 start = me->GetPosition();
    List<Vector3> points = Player::me()->CalculatePath(start, destination, kAllAreas);
    if (points.IsEmpty()) return;
    const bool here = IsInCurMap();
    if (!here) points.Clear();
    // The destination closes the list even if the path already ends there; GenerateDisplayPath
    // merges the two into one dot. On another map the corners were dropped, so the dots run
    // straight from the start to the destination.
    points.Add(destination);
    ClearAutoPath();
    // The start is handed to GenerateDisplayPath separately, so the first point of the path is
    // left out.
    if (here) points.RemoveAt(0);
    PlaceDots(GenerateDisplayPath(start, points));
}

void UINationalWarModelMap::ShowPathToDestination() {
    const MapPos& to = AutoPathManager::Instance().gotoPos();
    // MapPos holds ground coordinates, so posY becomes z and the height is 0.
    if (!to.IsEmpty()) ShowPath({to.posX, 0, to.posY});
}

void UINationalWarModelMap::OnSceneLoaded() {
    InitWorldMap(LevelManager::Instance().currentMapId);
    // InitWorldMap has just released the dots, so the route of a walk that goes on across maps is
    // drawn anew.
    ShowPathToDestination();
}

void UINationalWarModelMap::AutoPath(const std::string& val) {
    if (val == "autoPath") ShowPathToDestination();
}

void UINationalWarModelMap::OnLateFrame() {
    // isShiftDown tells whether a Control key is held, and is kept up to date even while another
    // map is shown.
    isShiftDown = Input::IsKeyHeld(Key::LeftControl) || Input::IsKeyHeld(Key::RightControl);
    if (!IsInCurMap()) return;
    Recentre(PlaceLiveMarkers());
}
