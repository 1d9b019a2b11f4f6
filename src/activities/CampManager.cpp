#include "activities/CampManager.h"

#include "base/Log.h"
#include "lua/LuaScriptMgr.h"
#include "map/MapManager.h"

void CampManager::OnLoadConfig(std::string_view name, ByteView bytes) {
    // A relation table's name begins with the relation of the camps for which it holds.
    const auto relationBefore = [name](std::string_view ending) {
        return CampRelation::Instance().ParseCampRelationType(name.substr(0, name.size() - ending.size()));
    };
    if (name == "camp")
        LoadCampConfig(bytes);
    else if (name == "CampRelation")
        LoadCampRelationConfig(bytes);
    else if (name.ends_with("NpcRelation"))
        LoadNpcRelationConfig(bytes, relationBefore("NpcRelation"));
    else if (name.ends_with("PlayerRelation"))
        LoadPlayerRelationConfig(bytes, relationBefore("PlayerRelation"));
    else
        Unbuilt("CampManager::OnLoadConfig");
}

Ref<LuaTable> CampManager::GetCityDataByMapId(int32_t mapId) {
    const int32_t cityId = MapManager::Instance().GetCityIdByMap(mapId);
    if (cityId < 0) return nullptr;
    const Ref<LuaTable> cities = LuaScriptMgr::GetLuaMemberInPath<LuaTable>("FamilyBattle.AllCityInfo");
    return cities ? cities->Get<LuaTable>(cityId) : nullptr;
}

void CampManager::ShowCampInfo() { Unbuilt("CampManager::ShowCampInfo"); }

bool CampManager::CheckSelfRight(int32_t, int32_t) const {
    Unbuilt("CampManager::CheckSelfRight");
    return false;
}

bool CampManager::CanUse(int32_t) const {
    Unbuilt("CampManager::CanUse");
    return false;
}

Ref<DonataConfig> CampManager::GetDonataData(int32_t) const {
    Unbuilt("CampManager::GetDonataData");
    return nullptr;
}

List<Ref<CampCityInfo>> CampManager::GetCityByCamp(int32_t) const {
    Unbuilt("CampManager::GetCityByCamp");
    return {};
}

Ref<CampCityInfo> CampManager::GetCityByMapId(int32_t) const {
    Unbuilt("CampManager::GetCityByMapId");
    return nullptr;
}

Ref<CivilizationInfo> CampManager::GetCivilizationByDevNum(int32_t) const {
    Unbuilt("CampManager::GetCivilizationByDevNum");
    return nullptr;
}

Ref<PolicyInfo> CampManager::GetPolicyInfo(int32_t, int32_t) const {
    Unbuilt("CampManager::GetPolicyInfo");
    return nullptr;
}

Ref<TechnologyInfo> CampManager::GetTechnology(int32_t, int32_t) const {
    Unbuilt("CampManager::GetTechnology");
    return nullptr;
}

bool CampCityInfo::IsOpen() const {
    Unbuilt("CampCityInfo::IsOpen");
    return false;
}
