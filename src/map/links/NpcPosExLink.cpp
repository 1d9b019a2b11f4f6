/*
 * Walks to the coordinates in the link, with a talk callback for the NPC template. The two clicks
 * differ in how they choose the map, by the link's camp type or by the caller's camp, and then
 * share Walk.
 */
#include "map/links/NpcPosExLink.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "map/autoplay/AutoPathManager.h"

NpcPosExInfo NpcPosExLink::ParseLink(std::string_view info) {
    const List<std::string> parts = Text::Split(info, ',');
    // The camp type stands before the map, so part 1 fills campType and part 2 varMap. Six parts
    // are required; without a seventh, serverId stays 0.
    NpcPosExInfo pos{.desc = parts[0],
                     .varMap = parts[2],
                     .campType = CampOf(parts[1]),
                     .posX = Parse<int32_t>(parts[3]),
                     .posY = Parse<int32_t>(parts[4]),
                     .npcTemplateId = Parse<int32_t>(parts[5])};
    if (parts.Count() > 6) pos.serverId = Parse<int32_t>(parts[6]);
    return pos;
}

bool NpcPosExLink::OnClickLink(const LinkInfo& link) {
    if (!HasInfo(link)) return false;
    const NpcPosExInfo info = ParseLink(*link.szInfo);
    return Walk(info, LinkManager::Instance().GetCampMapId(info.varMap, info.campType, link.szOrig));
}

bool NpcPosExLink::OnClickLink(const LinkInfo& link, int32_t campId) {
    if (!HasInfo(link)) return false;
    const NpcPosExInfo info = ParseLink(*link.szInfo);
    return Walk(info, AutoPathManager::Instance().GetMapId(info.varMap, campId));
}

bool NpcPosExLink::Walk(const NpcPosExInfo& info, int32_t mapId) {
    // Both map lookups use 0 for no map, so this check refuses the click before any walk starts.
    if (mapId <= 0) return false;
    const MapPos target =
        MapPos().SetValue(mapId, World(info.posX), World(info.posY), info.serverId, TypeFor(info.campType), 0);
    const auto talk =
        New<AutoPathCallBack>(&AutoPathManager::CBNpc, info.npcTemplateId, AutoPathCallBack::eAutoPathTargetType::npc);
    AutoPathManager::Instance().GotoPos(target, talk, true);
    return true;
}
