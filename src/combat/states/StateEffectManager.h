#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"
#include "base/Math.h"
#include "core/CSPool.h"
#include "data/TableHandler.h"

class SceneObject;

class InstanceHolder;

class Npc;

struct KSTATEEFFECT_DATA {
    bool bAttachRotation = false;
};

/// The table of state effects.
class StateEffectSetting {
public:
    bool GetEffectData(int32_t, KSTATEEFFECT_DATA&) const {
        Unbuilt("StateEffectSetting::GetEffectData");
        return false;
    }
};

/// The effects that show an entity's states.
class StateEffectManager final : public Manager<StateEffectManager> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("StateEffectManager::OnLoadConfig"); }

    StateEffectSetting setting;
    void PlayEffectOn(int32_t, const Ref<Npc>&, bool, bool) { Unbuilt("StateEffectManager::PlayEffectOn"); }
    bool isPlayingOn(int32_t, const Ref<Npc>&) {
        Unbuilt("StateEffectManager::isPlayingOn");
        return false;
    }
    void RemoveEffectOn(int32_t, const Ref<Npc>&) { Unbuilt("StateEffectManager::RemoveEffectOn"); }
    void RemoveAllEffectOnNow(const Ref<Npc>&) { Unbuilt("StateEffectManager::RemoveAllEffectOnNow"); }
    void ShowGuidEffectOn(int32_t, const Ref<Npc>&) { Unbuilt("StateEffectManager::ShowGuidEffectOn"); }
    void HideGuidEffectOn() { Unbuilt("StateEffectManager::HideGuidEffectOn"); }
    void PlaySelectEffectOn(int32_t, const Ref<Npc>&, uint32_t) { Unbuilt("StateEffectManager::PlaySelectEffectOn"); }
    void RemoveSelectEffect() { Unbuilt("StateEffectManager::RemoveSelectEffect"); }

    /// One shown effect. Its instance goes back with it to the pool.
    struct StateEffect final : Object, IPoolObjectInterface {
        bool bindActive = false;
        bool bindRotate = false;
        Ref<InstanceHolder> holder;
        Ref<SceneObject> bindObject;
        Vector3 bindOffset;

        /// Keeps the instance on what it is bound to.
        void Update();
        void ClearAllData() override;
    };
};
