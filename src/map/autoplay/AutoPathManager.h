#pragma once

#include "app/ManagerBasic.h"
#include "base/Delegate.h"
#include "base/Log.h"
#include "map/MapPos.h"

/// What to do when a walk arrives.
class AutoPathCallBack final : public Object {
public:
    enum class eAutoPathTargetType : int32_t { none, pos, npc };

    Callback<int32_t> callback;
    /// For an entity, its template.
    int32_t objParamCache = 0;
    eAutoPathTargetType targetType = eAutoPathTargetType::pos;

    AutoPathCallBack(Callback<int32_t> onArrival, int32_t param, eAutoPathTargetType type)
        : callback(std::move(onArrival)), objParamCache(param), targetType(type) {}
};

/// Walks the player across maps.
class AutoPathManager final : public Manager<AutoPathManager> {
public:
    bool InitMgr() override {
        Unbuilt("AutoPathManager::InitMgr");
        return true;
    }

    /// How near one must be to talk to entities of that template.
    float GetMinNpcDistance(uint32_t id) const;
    void LoadBaseMapData(int32_t) { Unbuilt("AutoPathManager::LoadBaseMapData"); }

    bool isAutoPath = false;

    bool GotoPos(const Ref<MapPos>&, const Ref<AutoPathCallBack>&, bool /*checkSamePos*/) {
        Unbuilt("AutoPathManager::GotoPos");
        return false;
    }
    void OnStop(const std::string& /*reason*/) { Unbuilt("AutoPathManager::OnStop"); }
    void CheckGodIdea() { Unbuilt("AutoPathManager::CheckGodIdea"); }
    int32_t GetMapId(std::string_view /*varMap*/, int32_t /*camp*/) {
        Unbuilt("AutoPathManager::GetMapId");
        return 0;
    }
    static void CBNpc(int32_t /*tempId*/) { Unbuilt("AutoPathManager::CBNpc"); }
};
