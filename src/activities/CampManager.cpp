/*
 * Sends each camp table to its loader by name, and finds the scripts' record of a city from a map
 * id. A name that fits no camp or relation pattern goes on to LoadCampData, which has names of its
 * own.
 */
#include "activities/CampManager.h"

#include "base/Log.h"
#include "lua/LuaScriptMgr.h"
#include "map/MapManager.h"

void CampManager::OnLoadConfig(std::string_view name, ByteView bytes) {
    // A relation table's name begins with the relation of the camps for which it holds.
    const auto relationBefore = [name](std::string_view ending) {
        // For "HostileNpcRelation" the ending's 11 characters come off 18, which leaves "Hostile".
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
        LoadCampData(name, bytes);
}

Ref<LuaTable> CampManager::GetCityDataByMapId(int32_t mapId) {
    const int32_t cityId = MapManager::Instance().GetCityIdByMap(mapId);
    // A negative id means the map belongs to no city, so the scripts are not asked.
    if (cityId < 0) return nullptr;
    const Ref<LuaTable> cities = LuaScriptMgr::GetLuaMemberInPath<LuaTable>("FamilyBattle.AllCityInfo");
    return cities ? cities->Get<LuaTable>(cityId) : nullptr;
}
