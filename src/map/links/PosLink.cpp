/*
 * Walks to a fixed place and attaches what should happen on arrival. The click without a camp
 * resolves the map from the link's camp type and keeps the target in fromPos; the one with a camp
 * looks the map up directly and uses a temporary target.
 */
#include "map/links/PosLink.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "map/autoplay/AutoPathManager.h"

namespace {

Ref<AutoPathCallBack> ArrivalOf(const PosInfo& info) {
    constexpr auto kAtPlace = AutoPathCallBack::eAutoPathTargetType::pos;
    // Fighting wins when a link asks for both. With neither, the null callback means a plain walk.
    if (info.autoFight) return New<AutoPathCallBack>(&AutoPathManager::CBFight, 0, kAtPlace);
    if (info.autoCollect >= 1) return New<AutoPathCallBack>(&AutoPathManager::CBCollect, info.autoCollect, kAtPlace);
    return nullptr;
}

}  // namespace

PosInfo PosLink::ParseLink(std::string_view info) {
    const List<std::string> parts = Text::Split(info, ',');
    PosInfo pos{.desc = parts[0],
                .varMap = parts[2],
                .campType = CampOf(parts[1]),
                .posX = Parse<int32_t>(parts[3]),
                .posY = Parse<int32_t>(parts[4])};
    // The optional parts count by position, so a server can be given only after both others:
    // "Camp,0,town,10,20,0,3" does not fight, collects with 3 and keeps server 0.
    if (parts.Count() > 5) pos.autoFight = Parse<int32_t>(parts[5]) > 0;
    if (parts.Count() > 6) pos.autoCollect = Parse<int32_t>(parts[6]);
    if (parts.Count() > 7) pos.serverId = Parse<int32_t>(parts[7]);
    return pos;
}

bool PosLink::OnClickLink(const LinkInfo& link) {
    if (!HasInfo(link)) return false;
    const PosInfo info = ParseLink(*link.szInfo);
    const int32_t mapId = LinkManager::Instance().GetCampMapId(info.varMap, info.campType, link.szOrig);
    if (mapId <= 0) return false;
    fromPos.SetValue(mapId, World(info.posX), World(info.posY), info.serverId, TypeFor(info.campType), 0);
    AutoPathManager::Instance().GotoPos(fromPos, ArrivalOf(info), true);
    return true;
}

bool PosLink::OnClickLink(const LinkInfo& link, int32_t campId) {
    if (!HasInfo(link)) return false;
    const PosInfo info = ParseLink(*link.szInfo);
    AutoPathManager& paths = AutoPathManager::Instance();
    const int32_t mapId = paths.GetMapId(info.varMap, campId);
    if (mapId <= 0) return false;
    // The camp type is left out of the target, as the caller's camp has already chosen the map.
    paths.GotoPos(MapPos().SetValue(mapId, World(info.posX), World(info.posY), info.serverId), ArrivalOf(info), true);
    return true;
}
