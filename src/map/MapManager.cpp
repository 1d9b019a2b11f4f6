/*
 * Answers questions about maps from the loaded tables and changes nothing but a cache of converted
 * links. Rule queries by map id go from the id to the map's type, then to the rules filed under
 * that type, so an unknown map ends as an empty type that matches nothing. NPC places are stored
 * in server units and scaled for each comparison, whereas a map's links are converted together at
 * the first request.
 */
#include "map/MapManager.h"

#include "activities/TimeFrameProxy.h"
#include "base/Numbers.h"
#include "core/GameUtils.h"
#include "engine/scene/Random.h"
#include "map/LevelManager.h"
#include "tasks/TaskManager.h"

namespace {

/// A link's ends are whole world units.
MapPos InEngineUnits(const MapPos& pos) {
    const auto convert = [](float units) {
        // The conversion expects server units, so the whole world unit is multiplied by the scale
        // first.
        return GameUtils::ServerToEnginePosition(ToInt(units) * ToInt(GameUtils::ServerToEngineScale));
    };
    return MapPos().SetValue(pos.mapId, convert(pos.posX), convert(pos.posY), 0, pos.type);
}

Vector2 PlaceOf(const MapNpcPosInfo& npc) { return Vector2(npc.posX, npc.posY) / GameUtils::ServerToEngineScale; }

}  // namespace

std::string MapManager::GetWorldNameFromID(int32_t mapId) const {
    const Ref<MapSettingInfo> map = GetMapSettingInfo(mapId);
    return map ? map->name : "Unkwon MapName";
}

std::string MapManager::GetMapInfoFileName(int32_t mapId) const {
    const Ref<MapSettingInfo> map = GetMapSettingInfo(mapId);
    return map ? map->infoFileName : "";
}

Ref<MapSettingInfo> MapManager::GetMapByCamp(std::string_view mapTyp, int32_t nCamp) const {
    for (const auto& [id, map] : dicMapList)
        if (map->mapType == mapTyp && map->nCampId == nCamp) return map;
    return nullptr;
}

std::optional<List<int32_t>> MapManager::GetCampMap(std::string_view area, int32_t camp) const {
    const auto* camps = dicCampMaps.Find(area);
    // Nothing for an unknown area or camp, but an empty list for a camp whose cell is blank, since
    // LoadMapCamp files a list for each camp.
    return camps ? camps->TryGet(camp) : std::nullopt;
}

std::string_view MapManager::TypeOf(int32_t mapId) const {
    const Ref<MapSettingInfo> map = GetMapSettingInfo(mapId);
    return map ? std::string_view(map->mapType) : "";
}

bool MapManager::Has(std::string_view type, bool MapForbitItem::*flag) const {
    const Ref<MapForbitItem> rules = GetMapForbitItem(type);
    return rules && (*rules).*flag;
}

bool MapManager::Lacks(std::string_view type, bool MapForbitItem::*flag) const {
    // The key is tested as well because Has is false both for a cleared flag and for a type
    // without rules.
    return mRules.ContainsKey(type) && !Has(type, flag);
}

bool MapManager::CheckCanCallIn(std::string_view type) const {
    const Ref<MapForbitItem> rules = GetMapForbitItem(type);
    return rules && !rules->CanCallIn.empty();
}

bool MapManager::CheckCanCallOut(std::string_view type) const {
    const Ref<MapForbitItem> rules = GetMapForbitItem(type);
    return rules && !rules->CanCallOut.empty();
}

bool MapManager::ItemCallUseAtMap(std::string_view className, std::string_view szMapType) const {
    const Ref<MapForbitItem> rules = GetMapForbitItem(szMapType);
    // A type without rules permits the item, while CheckCanCallIn and CheckCanCallOut refuse in
    // that case.
    return !rules || !rules->ForbiddenUseClasses.Contains(className);
}

bool MapManager::IsShowTaskTrace(int32_t taskId, int32_t mapId) const {
    const auto taskType = static_cast<int32_t>(TaskManager::Instance().GetTaskType(taskId));
    const Ref<MapSettingInfo> map = GetMapSettingInfo(mapId == -1 ? LevelManager::Instance().currentDynMapId : mapId);
    // A 0 in the map's list admits tasks of every type.
    return map && (map->showTaskTypes.Contains(0) || map->showTaskTypes.Contains(taskType));
}

List<CityData> MapManager::GetCityByCamp(int32_t nCampId) const {
    List<CityData> cities;
    // A city without a time key is listed at all times.
    for (const CityData& city : mCityInfosList)
        if (city.nCampId == nCampId && (city.timeKey.empty() || TimeFrameProxy::GetState(city.timeKey) == 1))
            cities.Add(city);
    return cities;
}

std::optional<List<MapObj>> MapManager::GetMapObjs(int32_t objId) const { return dicMapObjs.TryGet(objId); }

std::optional<MapRevivePos> MapManager::GetMapRevivePos(int32_t nMapTemplateId) const {
    const List<MapRevivePos>* points = dicRevivePos.Find(nMapTemplateId);
    if (!points) return std::nullopt;
    return (*points)[Random::Range(0, points->Count() - 1)];
}

int32_t MapManager::GetRandomNaviveMap() const {
    int32_t total = 0;
    for (const NativeMapInfo& map : mNativeMaps) total += map.nRate;
    // A weighted draw: with rates 20, 30 and 50, a draw of 35 passes the first map, leaves 15, and
    // stops at the second because 15 is below 30.
    int32_t draw = Random::Range(0, total);
    for (const NativeMapInfo& map : mNativeMaps) {
        if (draw < map.nRate) return map.nMapId;
        draw -= map.nRate;
    }
    return 0;
}

const std::optional<MapManager::Links>& MapManager::GetMapTrans(int32_t mapId) {
    // The result is a reference, so the empty answer must outlive the call. It is not put in the
    // cache, and links loaded later for that map are still found.
    static const std::optional<Links> kNone;
    if (const auto* cached = cacheDicTrans.Find(mapId)) return *cached;
    const Links* stored = dicAllTrans.Find(mapId);
    if (!stored) return kNone;
    Links links;
    for (const auto& [number, link] : *stored) links.Add(number, ServerToEnginePosition(link));
    // Later calls return this copy, so all links of a map must be loaded before the first request
    // for it.
    return cacheDicTrans.Add(mapId, std::move(links));
}

MapTransInfo MapManager::ServerToEnginePosition(const MapTransInfo& link) {
    return {link.fHeight, InEngineUnits(link.fromPos), link.name, InEngineUnits(link.toPos), link.transIdx};
}

const MapManager::NpcPositions& MapManager::GetNpcsPos(int32_t mapId, int32_t npcTemplateId) const {
    static const NpcPositions kNone;
    // Positions are filed by info folder, so maps that name the same folder share their NPCs.
    const auto* folder = dicMapNpcPos.Find(GetMapInfoFileName(mapId));
    const NpcPositions* positions = folder ? folder->Find(npcTemplateId) : nullptr;
    return positions ? *positions : kNone;
}

MapNpcPosInfo MapManager::GetNpcPos(int32_t mapId, int32_t npcTemplateId) const {
    const NpcPositions& positions = GetNpcsPos(mapId, npcTemplateId);
    return positions.IsEmpty() ? MapNpcPosInfo() : positions.First();
}

MapNpcPosInfo MapManager::GetNearestNpcPos(int32_t mapId, int32_t npcTemplateId, float posX, float posY) const {
    MapNpcPosInfo nearest;
    // Infinity lets the first NPC win, and the strict comparison keeps the earlier one on a tie.
    // With no NPC the result is a default record.
    float best = std::numeric_limits<float>::infinity();
    for (const MapNpcPosInfo& npc : GetNpcsPos(mapId, npcTemplateId)) {
        const Vector2 place = PlaceOf(npc);
        const float distance = glm::distance(place, {posX, posY});
        if (distance < best) {
            best = distance;
            nearest.posX = place.x;
            nearest.posY = place.y;
        }
    }
    return nearest;
}

MapManager::NpcPositions MapManager::GetInRegonNpcPos(int32_t mapId, int32_t npcTemplateId, float posX, float posY,
                                                      float minDistance) const {
    NpcPositions near;
    // In effect minDistance is the radius to stay within, exclusive. It and the given point are in
    // engine units, while the returned records keep their server units.
    for (const MapNpcPosInfo& npc : GetNpcsPos(mapId, npcTemplateId))
        if (glm::distance(PlaceOf(npc), {posX, posY}) < minDistance) near.Add(npc);
    return near;
}

Dictionary<std::string, MapManager::NpcPositions> MapManager::GetNpcPoss(int32_t npcTemplateId) const {
    Dictionary<std::string, NpcPositions> byFolder;
    // A folder without this NPC still gets an entry, with an empty list.
    for (const auto& [folder, templates] : dicMapNpcPos) byFolder.Add(folder, templates.GetOr(npcTemplateId));
    return byFolder;
}
