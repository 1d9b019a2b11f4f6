#pragma once

#include <optional>

#include "core/Messenger.h"
#include "core/managers/ManagerBasic.h"
#include "data/TableHandler.h"
#include "map/MapRecords.h"

enum class eLevelLoadState : int32_t;

namespace Kprotocol {
class WORLD_SYNC;
}  // namespace Kprotocol

/// Switches scenes when the server moves the player. The ids and `loadMapInfo` are those of the new map from the
/// moment that a switch starts.
class REFLECTED LevelManager final : public Manager<LevelManager> {
public:
    /// 0 outside the world.
    int32_t currentMapId = 0;
    /// Differs from `currentMapId` in an instance.
    int32_t currentDynMapId = 0;
    int32_t currentServerId = 0;
    int32_t currentServerStatus = 0;
    Ref<MapSettingInfo> loadMapInfo;
    /// The next position of the own character places it and resets the camera.
    bool playerNewWorld = false;

    bool InitMgr() override;
    void UnInitMgr() override { mSubscriptions.RemoveAll(); }
    void Update() override;
    void OnLoginEnd() override;
    void OnLogout() override;
    void OnSwitchServer() override { currentServerId = 0; }
    void OnLoadConfig(std::string_view config, ByteView bytes);

    /// True while anyone holds a wait key.
    bool isLoadingMap() const { return !mWaitLoadingKeys.IsEmpty(); }
    static void RegistWaitLoading(std::string_view key) { Instance().mWaitLoadingKeys.Add(key); }
    static void UnRegistWaitLoading(std::string_view key) { Instance().mWaitLoadingKeys.Remove(key); }

    /// Empties the world and loads a map. The own entity stays, unless the map is on another server.
    NOT_REFLECTED static void OnSyncWorld(const Kprotocol::WORLD_SYNC& message);
    /// False, changing nothing, for an unknown map.
    bool LoadLevel(int32_t mapId, int32_t weatherId, int32_t dynMapId, int32_t nServerId, int32_t nStatus);
    bool CheckNoNeedLoadMapRes(int32_t mapId, int32_t dynMapId) const;
    std::string GetResNameByQuality(const Ref<MapSettingInfo>& mapinfo) const;
    /// Loads the scene of `loadMapInfo`. When the map `id` has an exit animation, the scripts that play it may call
    /// `LoadLevelScene` at its end; if they do not, the scene loads a few seconds later.
    void ExitCurrentMap(int32_t id);
    void LoadLevelScene(std::string_view sceneName);

    void PlayLevelAniEffect(int32_t mapObjId);
    void ClearLevelAniEffect();
    /// These show, and hide, the layers that the current map does without.
    bool ReSetCurMapLayerInfo() { return ShowHiddenLayers(true), true; }
    bool SetCurMapLayerInfo() { return ShowHiddenLayers(false), true; }

    bool IsCurInDynMap() const { return IsInDynMap(currentMapId, currentDynMapId); }
    bool IsInDynMap(int32_t mapId, int32_t dynMapId) const { return mapId != dynMapId; }
    bool IsSmallMap(std::string_view mapAbName) const { return mSmallMapInfoDic.ContainsKey(mapAbName); }
    /// A small map whose bundle is kept for a while after it is left.
    bool IsCacheSmallMap(std::string_view mapAbName) const { return mSmallMapInfoDic.GetOr(mapAbName); }

private:
    void OnMapLoaded(const std::string& sceneName, eLevelLoadState state);
    void GameQuilityChange();
    void OnNationalWarModelChange(bool isNationalWarModel);
    void EnterWithoutLoading();
    void ShowHiddenLayers(bool show) const;

    Subscriptions mSubscriptions;
    HashSet<std::string> mWaitLoadingKeys;
    List<int32_t> mObjList;
    Dictionary<std::string, bool> mSmallMapInfoDic;
    int32_t lastQuility = 0;
    bool mIsNationalWarModel = false;
    std::optional<float> mExitAnimationEnd;
};
