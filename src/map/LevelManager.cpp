/*
 * Takes the client from one map to the next and decides which scene that needs. A world sync
 * empties the world and calls LoadLevel, which either keeps the present scene or leaves through
 * ExitCurrentMap, at once or after an exit animation. When the resource manager reports the scene
 * as loaded, OnMapLoaded ends the wait, hides the map's unwanted layers and tells the rest of the
 * game. Changes of quality and of national war mode use the same loading step to swap the scene of
 * the map the player is already on.
 */
#include "map/LevelManager.h"

#include "assets/LoadStates.h"
#include "assets/ResourceManager.h"
#include "base/Log.h"
#include "base/Text.h"
#include "combat/missiles/MissileManager.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "core/settings/PlayerSettings.h"
#include "data/TabFileEx.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "map/MapEvents.h"
#include "map/MapManager.h"
#include "map/audio/AudioManager.h"
#include "map/autoplay/AutoPathManager.h"
#include "map/camera/GameCameraMgr.h"
#include "proto/kprotocol.pb.h"
#include "ui/UIManager.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"
#include "world/objects/ObjManager.h"
#include "world/player/Player.h"

using namespace MessengerKeyDefine;

namespace {

constexpr std::string_view kWaitKey = "LevelManager";
constexpr float kLongestExitAnimation = 3;
constexpr int32_t kUnplacedObject = 1;

int32_t QualityTier() { return PlayerSettings::Instance().cullingMaskLayer; }

}  // namespace

bool LevelManager::InitMgr() {
    mSubscriptions.Add<std::string, eLevelLoadState>(Key_LevelLoadState, {this, &LevelManager::OnMapLoaded});
    mSubscriptions.Add(Key_GameQuilityChange, {this, &LevelManager::GameQuilityChange});
    mSubscriptions.Add<bool>(Key_ChangeNationalWarModel, {this, &LevelManager::OnNationalWarModelChange});
    return true;
}

void LevelManager::OnSyncWorld(const Kprotocol::WORLD_SYNC& message) {
    UIManager::Instance().ShowMainUIWithMap();
    if (const Ref<Npc> own = Player::me()->npc) {
        own->SetProcessAI();
        own->DoStand(false);
    }

    LevelManager& level = Instance();
    const auto serverId = static_cast<int32_t>(message.server_id());
    // Compares with the server of the map being left, so it has to run before LoadLevel overwrites
    // currentServerId. After a logout or a server switch that id is 0, and a nonzero server then
    // counts as a different one.
    NpcManager::Instance().RemoveAll(serverId != level.currentServerId);
    ObjManager::Instance().RemoveAll();
    MissileManager::Instance().RemoveAll();
    AutoPathManager::Instance().CheckGodIdea();
    level.LoadLevel(message.map_copyid(), message.weather(), message.sub_world(), serverId, message.status());
}

void LevelManager::Update() {
    // LoadLevelScene clears the deadline, so this fires once for an exit, and not at all when a
    // script has already loaded the scene.
    if (mExitAnimationEnd && Time::UnscaledNow() >= *mExitAnimationEnd)
        LoadLevelScene(GetResNameByQuality(loadMapInfo));
}

void LevelManager::OnLoginEnd() { lastQuility = QualityTier(); }

void LevelManager::OnLogout() {
    // Has to come before loadMapInfo is cleared: without a map ShowHiddenLayers returns at once,
    // and the layers would stay hidden.
    ReSetCurMapLayerInfo();
    loadMapInfo = nullptr;
    playerNewWorld = false;
    currentMapId = currentDynMapId = currentServerId = 0;
    mIsNationalWarModel = false;
    mExitAnimationEnd.reset();
}

void LevelManager::OnLoadConfig(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    const TabColumn abNameColumn = table.Column("AbName"), cache = table.Column("Cache");
    for (const TabRow& row : table.Rows(3)) {
        const std::string abName = row.String(abNameColumn);
        // A row with Cache 0 is filed too: the key alone marks a small map, the value says whether
        // it is cached.
        if (!abName.empty()) mSmallMapInfoDic.Set(abName, row.Int(cache) > 0);
    }
}

bool LevelManager::LoadLevel(int32_t mapId, int32_t, int32_t dynMapId, int32_t nServerId, int32_t nStatus) {
    const Ref<MapSettingInfo> map = MapManager::Instance().GetMapSettingInfo(mapId);
    if (!map) {
        Log::Error("LoadLevel failed id = {0}", mapId);
        return false;
    }
    // Needs loadMapInfo to be still the old map, whose hidden layers it shows again.
    ReSetCurMapLayerInfo();
    // Asked before the ids change, because it compares the new map with currentMapId and
    // currentDynMapId.
    const bool keepsScene = CheckNoNeedLoadMapRes(mapId, dynMapId);
    if (keepsScene && map->sameMapAniId != 0) {
        ClearLevelAniEffect();
        PlayLevelAniEffect(map->sameMapAniId);
    }
    const int32_t previousMapId = std::exchange(currentMapId, mapId);
    loadMapInfo = map;
    currentDynMapId = dynMapId;
    currentServerId = nServerId;
    currentServerStatus = nStatus;
    if (keepsScene)
        EnterWithoutLoading();
    else
        ExitCurrentMap(previousMapId);
    return true;
}

void LevelManager::EnterWithoutLoading() {
    // No load will report back on this path, so this does the work of OnMapLoaded itself, except
    // that playerNewWorld stays as it is.
    AudioManager::Instance().Play(loadMapInfo->bgmId);
    SetCurMapLayerInfo();
    Messenger<>::Broadcast(Key_OnSceneLoaded);
}

bool LevelManager::CheckNoNeedLoadMapRes(int32_t mapId, int32_t dynMapId) const {
    if (mapId == currentMapId && dynMapId == currentDynMapId) return true;
    const Ref<MapSettingInfo> from = MapManager::Instance().GetMapSettingInfo(currentMapId);
    const Ref<MapSettingInfo> to = MapManager::Instance().GetMapSettingInfo(mapId);
    // Exactly one of the two maps must be an instance. Going from map 10 with copy 10 to map 20
    // with copy 3001 may keep the scene, if both name the same one and have a same-map animation;
    // going from one instance to a different one loads again.
    if (!from || !to || IsInDynMap(mapId, dynMapId) == IsCurInDynMap()) return false;
    return GetResNameByQuality(from) == GetResNameByQuality(to) && from->sameMapAniId > 0 && to->sameMapAniId > 0;
}

std::string LevelManager::GetResNameByQuality(const Ref<MapSettingInfo>& mapinfo) const {
    // Low quality wins over the national war, and a map that lacks the wanted variant falls back
    // to resName. The map must not be null.
    if (QualityTier() <= PlayerSettings::LowLayer && !mapinfo->lowResName.empty()) return mapinfo->lowResName;
    return mIsNationalWarModel && !mapinfo->nationalWarResName.empty() ? mapinfo->nationalWarResName : mapinfo->resName;
}

void LevelManager::ExitCurrentMap(int32_t id) {
    const Ref<MapSettingInfo> left = MapManager::Instance().GetMapSettingInfo(id);
    if (loadMapInfo && left && left->exitAniId != 0)
        mExitAnimationEnd = Time::UnscaledNow() + kLongestExitAnimation;
    else
        LoadLevelScene(GetResNameByQuality(loadMapInfo));
}

void LevelManager::LoadLevelScene(std::string_view sceneName) {
    mExitAnimationEnd.reset();
    // Held until OnMapLoaded sees SceneLoaded. The keys form a set, so one release is enough even
    // after two loads in a row.
    RegistWaitLoading(kWaitKey);
    ResourceManager::Instance().LoadLevel(Format("levels/{0}", Text::ToLower(sceneName)), sceneName, false);
}

void LevelManager::OnMapLoaded(const std::string&, eLevelLoadState state) {
    if (state != eLevelLoadState::SceneLoaded) return;
    UnRegistWaitLoading(kWaitKey);
    SetCurMapLayerInfo();
    Messenger<>::Broadcast(Key_OnSceneLoaded);
    if (loadMapInfo) AudioManager::Instance().Play(loadMapInfo->bgmId);
    if (Player::me()->npc) playerNewWorld = true;
}

void LevelManager::PlayLevelAniEffect(int32_t mapObjId) {
    const std::optional<List<MapObj>> group = MapManager::Instance().GetMapObjs(mapObjId);
    if (!group) return;
    for (const MapObj& object : *group) {
        if (object.objId == kUnplacedObject) continue;
        // Shifted past the last server id to keep these local objects apart from the server's. The
        // shifted id is what mObjList remembers for ClearLevelAniEffect.
        const int32_t id = object.objId + ObjManager::kLastServerId;
        ObjManager::Instance().Add(id, object.objId, 0, object.dir, static_cast<float>(object.posX),
                                   static_cast<float>(object.posY), 0, 0, {});
        mObjList.Add(id);
    }
}

void LevelManager::ClearLevelAniEffect() {
    for (const int32_t id : std::exchange(mObjList, {})) ObjManager::Instance().Remove(id, nullptr);
}

void LevelManager::ShowHiddenLayers(bool show) const {
    const Ref<Camera> camera = Camera::Main();
    if (!loadMapInfo || !camera) return;
    for (const int32_t layer : loadMapInfo->layerInfo) {
        if (show)
            GameCameraMgr::Instance().AddCameraCullingMaskLayer(layer, camera);
        else
            GameCameraMgr::Instance().DeleteCameraCullingMaskLayer(layer, camera);
    }
}

void LevelManager::GameQuilityChange() {
    const int32_t tier = QualityTier();
    const bool isRaised = tier == PlayerSettings::MiddleLayer || tier == PlayerSettings::HighLayer;
    // Only crossing the low tier can change the scene: middle to high loads nothing, low to high
    // does. This needs the previous tier, so lastQuility is written at the very end.
    const bool changesScene = tier == PlayerSettings::LowLayer || (isRaised && lastQuility == PlayerSettings::LowLayer);
    if (changesScene && loadMapInfo && !loadMapInfo->lowResName.empty())
        LoadLevelScene(GetResNameByQuality(loadMapInfo));
    lastQuility = tier;
}

void LevelManager::OnNationalWarModelChange(bool isNationalWarModel) {
    // The flag is stored even when nothing loads below. Switching the mode off therefore keeps the
    // war scene for now, and the next load picks the ordinary one.
    if (std::exchange(mIsNationalWarModel, isNationalWarModel) == isNationalWarModel) return;
    if (!isNationalWarModel || lastQuility == PlayerSettings::LowLayer || !loadMapInfo) return;
    const std::string& warScene = loadMapInfo->nationalWarResName;
    if (!warScene.empty() && Scene::Active()->Name() != warScene) LoadLevelScene(warScene);
}
