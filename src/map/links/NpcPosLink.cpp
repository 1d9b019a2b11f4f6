/*
 * Finds the nearest placed NPC of a template and walks to it, with a callback to talk on arrival.
 * Unlike a link with coordinates, the target comes from the map's NPC data, so the map has to be
 * settled before Walk can search it.
 */
#include "map/links/NpcPosLink.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "map/MapManager.h"
#include "map/autoplay/AutoPathManager.h"

NpcPosInfo NpcPosLink::ParseLink(std::string_view info) {
    const List<std::string> parts = Text::Split(info, ',');
    // "Tom,1,town,15" gives campType emSelfCamp, varMap "town" and npcTempId 15, with serverId
    // left at 0.
    NpcPosInfo pos{
        .desc = parts[0], .varMap = parts[2], .campType = CampOf(parts[1]), .npcTempId = Parse<int32_t>(parts[3])};
    if (parts.Count() > 4) pos.serverId = Parse<int32_t>(parts[4]);
    return pos;
}

bool NpcPosLink::OnClickLink(const LinkInfo& link) {
    if (!HasInfo(link)) return false;
    const NpcPosInfo info = ParseLink(*link.szInfo);
    // The original text goes along because GetCampMapId broadcasts it when the player has to go to
    // another camp first.
    return Walk(info, LinkManager::Instance().GetCampMapId(info.varMap, info.campType, link.szOrig), fromPos,
                TypeFor(info.campType));
}

bool NpcPosLink::OnClickLink(const LinkInfo& link, int32_t campId) {
    if (!HasInfo(link)) return false;
    const NpcPosInfo info = ParseLink(*link.szInfo);
    // The caller's camp has chosen the map, so the walk goes there directly, whatever camp the link names.
    MapPos target;
    return Walk(info, AutoPathManager::Instance().GetMapId(info.varMap, campId), target, MapPosType::emNone);
}

// Fills target only after both checks have passed, so a refused click leaves fromPos as the last
// successful one set it.
bool NpcPosLink::Walk(const NpcPosInfo& info, int32_t mapId, MapPos& target, MapPosType type) {
    if (mapId <= 0) return false;
    const MapManager& maps = MapManager::Instance();
    // The nearest position of an NPC that the map does not place would be the map's corner.
    if (maps.GetNpcsPos(mapId, info.npcTempId).IsEmpty()) return false;
    AutoPathManager& paths = AutoPathManager::Instance();
    const MapPos& me = paths.GetMyPos();
    const MapNpcPosInfo npc = maps.GetNearestNpcPos(mapId, info.npcTempId, me.posX, me.posY);
    target.SetValue(mapId, npc.posX, npc.posY, info.serverId, type, 0);
    const auto talk =
        New<AutoPathCallBack>(&AutoPathManager::CBNpc, info.npcTempId, AutoPathCallBack::eAutoPathTargetType::npc);
    paths.GotoPos(target, talk, true);
    return true;
}
