#pragma once

#include "base/Dictionary.h"
#include "core/managers/ManagerBasic.h"

class AssetHolder;
class CutScene;
class InstanceHolder;

/// Loads ahead of need what would stall the screen when it is first shown: a mission's cut scenes, the skeleton of an
/// anger partner, and the effects of the local player's skills.
class PreloadManager final : public Manager<PreloadManager> {
public:
    void OnLoadConfig(std::string_view name, ByteView bytes);
    void OnLogout() override { RemoveAll(); }

    void PreloadAllCutscene(std::string_view missionName);
    void PreloadCutscene(std::string_view abName, std::string_view cutSceneName);
    /// Hands a preloaded cut scene's holder to `CutSceneMgr`. One that is still loading then plays when it arrives.
    bool UseLoadedCutsceneHolder(std::string_view abName, std::string_view cutSceneName);
    /// Plays a preloaded cut scene that has arrived.
    bool UseLoadedCutscene(std::string_view abName, std::string_view cutSceneName);

    /// Instances wait out of sight. Using them gives them to the instance pool, for the request that is about to come.
    void PreloadNpcHolder(uint32_t id);
    void UseLoadedNpcHolder(uint32_t id);
    void PreloadSkillHolder(int32_t skillId, int32_t sex, bool isRide);
    void UseLoadedSkillHolder(int32_t skillId);
    /// Gives back all of those; cut scenes stay.
    void RemoveAll();

private:
    struct PreloadData {
        std::string AssetBundleName;
        std::string AssetName;
    };

    static List<PreloadData> EffectsOf(int32_t skillId, int32_t sex, bool isRide);
    void OnCutSceneLoaded(const Ref<AssetHolder>& holder);

    Dictionary<std::string, List<PreloadData>> mPreloadDatas;
    Dictionary<std::string, Ref<AssetHolder>> mPreloadCutsceneHolder;
    Dictionary<std::string, Ref<CutScene>> mPreloadCutscene;
    Dictionary<uint32_t, Ref<InstanceHolder>> mPreloadNpcHolder;
    Dictionary<int32_t, List<Ref<InstanceHolder>>> mPreLoadSkillHolder;
};
