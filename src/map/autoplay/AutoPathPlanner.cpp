/*
 * Finds the cheapest way from one map position to another, either on foot through map links or by
 * transmitting first. CalcPos2AllTrans spreads out from a start and fills a Reach table with the
 * cheapest arrival by each link; CalcMapPath then reads a route back out of such a table. Walking
 * builds a fresh table per request, while the transmit tables are kept per camp by
 * LoadBaseMapData, which has to run before a transmit route can be found. The remaining methods
 * supply costs, the player's position and the arrival radius.
 */
#include <deque>

#include "base/Numbers.h"
#include "engine/scene/Random.h"
#include "map/LevelManager.h"
#include "map/MapManager.h"
#include "map/autoplay/AutoPathManager.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"

namespace {

// Being infinite, it loses to every finite cost and ties with itself; CalcPos2Pos and GetMapId
// both rely on that tie.
constexpr float kUnreachable = std::numeric_limits<float>::infinity();
constexpr float kOtherMapDistance = 10000;
constexpr float kLevelPenalty = 10000;
// Link costs are added to walking distances, so a link within a map weighs as much as 10 units of
// walking and one to another map as much as 300.
constexpr int32_t kLinkWithinMapCost = 10;
constexpr int32_t kLinkToOtherMapCost = 300;

bool HasCartOut() {
    const Ref<Npc>& me = Player::me()->npc;
    return me && me->IsInBiaoCheState();
}

}  // namespace

void AutoPathManager::LoadBaseMapData(int32_t type) {
    if (type != 1) return;
    for (const auto& [camp, points] : MapManager::Instance().GetChuanSongFuData()) {
        // All points of a camp share one table, so each link keeps its cheapest arrival over all
        // of them.
        Reach table;
        for (const ChuanSongFuData& point : points)
            CalcPos2AllTrans(
                MapPos().SetValue(point.mapId, static_cast<float>(point.posX), static_cast<float>(point.posY)), table);
        mDicBaseToAllTrans.Set(camp, std::move(table));
    }
}

// The table maps a map id to the links that lead into it, by number, each with its cheapest
// arrival. The start takes number 0 and has no fromPos, which is how CalcMapPath knows where to
// stop.
void AutoPathManager::CalcPos2AllTrans(const MapPos& pos, Reach& table) const {
    const auto start = New<TransInfo>();
    start->mapTransInfo.toPos = pos;
    table.GetOrAdd(pos.mapId).Set(0, start);

    for (std::deque<Ref<TransInfo>> queue{start}; !queue.empty(); queue.pop_front()) {
        // A counted reference, not a reference into the queue: the node must outlive pop_front, as
        // later arrivals point back to it.
        const Ref<TransInfo> node = queue.front();
        const MapPos& here = node->mapTransInfo.toPos;
        const auto& links = MapManager::Instance().GetMapTrans(here.mapId);
        if (!links) continue;
        for (const auto& [number, link] : *links) {
            // A link into another map above the player's level carries the penalty twice, once
            // inside GetTransTime and once here: 300 + 10000 + 10000, plus the walk to its
            // entrance.
            const float linkCost = GetDistance(here, link.fromPos) +
                                   static_cast<float>(GetTransTime(link.fromPos, link.toPos)) +
                                   GetPlayerFixDistance(link.toPos.mapId);
            const float cost = static_cast<float>(node->distance) + linkCost;
            Ref<TransInfo>& best = table.GetOrAdd(link.toPos.mapId).GetOrAdd(number);
            // Only a strictly cheaper arrival is queued again. Every link costs at least 10, so
            // going round in a circle never pays and the search ends. Stored costs lose their
            // fraction: after 12.7 is kept as 12, a cost of 12.5 is turned down.
            if (best && cost >= static_cast<float>(best->distance)) continue;
            // A new node rather than a changed one, since nodes already queued or linked through
            // lastTransInfo may still use the old one.
            best = New<TransInfo>();
            best->mapTransInfo = link;
            best->distance = static_cast<int32_t>(cost);
            best->lastTransInfo = node;
            queue.push_back(best);
        }
    }
}

// Leaves an empty route and an infinite distance when the table never reaches the target's map.
void AutoPathManager::CalcMapPath(const Reach& table, const MapPos& toPos, Route& lstMapRoute, float& distance) const {
    lstMapRoute = {};
    distance = kUnreachable;
    const auto* arrivals = table.Find(toPos.mapId);
    if (!arrivals) return;

    Ref<TransInfo> node;
    for (const auto& [number, arrival] : *arrivals) {
        const float total = GetDistance(arrival->mapTransInfo.toPos, toPos) + static_cast<float>(arrival->distance);
        if (total >= distance) continue;
        distance = total;
        node = arrival;
    }
    lstMapRoute.Add(toPos);
    // Walks back from the best arrival and puts each link's entrance in front. Going from A
    // through B to C gives the entrance in A, the entrance in B, then toPos. The starting point
    // itself is not part of the route.
    for (; node && !node->mapTransInfo.fromPos.IsEmpty(); node = node->lastTransInfo)
        lstMapRoute.Insert(0, node->mapTransInfo.fromPos);
}

void AutoPathManager::CalcWalk(const MapPos& fromPos, const MapPos& toPos, Route& route, float& distance) const {
    Reach table;
    CalcPos2AllTrans(fromPos, table);
    CalcMapPath(table, toPos, route, distance);
}

const AutoPathManager::Reach* AutoPathManager::CampTransmits() const {
    const Ref<Npc>& me = Player::me()->npc;
    return me ? mDicBaseToAllTrans.Find(me->camp) : nullptr;
}

bool AutoPathManager::CalcPos2Pos(const MapPos& fromPos, const MapPos& toPos, Route& route, float& distance) const {
    CalcWalk(fromPos, toPos, route, distance);
    if (!CanUseTransmitItem(toPos.mapId)) return false;

    // Without transmit points there is no route by transmit, which ties with no way on foot.
    Route byTransmit;
    float transmitDistance = kUnreachable;
    if (const Reach* transmits = CampTransmits()) CalcMapPath(*transmits, toPos, byTransmit, transmitDistance);
    // A tie goes to the transmit, so true can come with an empty route when neither way exists.
    if (transmitDistance > distance) return false;
    route = std::move(byTransmit);
    distance = transmitDistance;
    return true;
}

// Returns 1 for a transmit and 0 for walking. Unlike CalcPos2Pos, it adds the cost of the transmit
// itself and lets walking win a tie.
int32_t AutoPathManager::CalcPos2PosEx(const MapPos& fromPos, const MapPos& toPos, Route& route,
                                       float& distance) const {
    const bool canTransmit = CanTransMap(toPos.mapId) && CanUseTransmitItem(toPos.mapId);
    if (canTransmit && toPos.TransferFirst) {
        route = {toPos};
        distance = kUnreachable;
        return 1;
    }
    CalcWalk(fromPos, toPos, route, distance);
    if (!canTransmit) return 0;

    Route byTransmit;
    float transmitDistance = 0;
    // canTransmit has shown that the camp's table exists and holds the target map, so the route
    // has at least toPos and byTransmit[0] can be read.
    CalcMapPath(*CampTransmits(), toPos, byTransmit, transmitDistance);
    transmitDistance += static_cast<float>(GetTransTime(fromPos, byTransmit[0]));
    // With a table cost of 120 and 300 for the transmit, 420 beats a walk of 450; with 150 the two
    // tie and the player walks.
    if (transmitDistance >= distance || byTransmit[0].mapId == LevelManager::Instance().currentMapId) return 0;
    route = std::move(byTransmit);
    distance = transmitDistance;
    return 1;
}

int32_t AutoPathManager::GetMapId(std::string_view varMap, int32_t camp) {
    const List<int32_t> candidates = MapManager::Instance().GetCampMap(varMap, camp).value_or(List<int32_t>());
    if (candidates.IsEmpty()) return TryParse<int32_t>(varMap).value_or(0);

    Reach table;
    CalcPos2AllTrans(GetMyPos(), table);
    List<int32_t> cheapest;
    float least = kUnreachable;
    for (const int32_t mapId : candidates) {
        Route route;
        float distance = 0;
        CalcMapPath(table, MapPos().SetValue(mapId, 0, 0), route, distance);
        // Equal costs gather in the list and a lower one starts it afresh: 400, 350, 350 leaves
        // the last two. If no candidate can be reached, all tie at infinity, so the list is never
        // empty.
        if (distance > least) continue;
        if (distance < least) cheapest.Clear();
        least = distance;
        cheapest.Add(mapId);
    }
    return cheapest[Random::Range(0, cheapest.Count())];
}

bool AutoPathManager::CanTransMap(int32_t mapId) const {
    const Reach* transmits = CampTransmits();
    return !HasCartOut() && transmits && transmits->ContainsKey(mapId);
}

bool AutoPathManager::CanUseTransmitItem(int32_t targetMapId) const {
    const int32_t current = LevelManager::Instance().currentMapId;
    return targetMapId != current && !MapManager::Instance().IsDngMap(current);
}

float AutoPathManager::GetDistance(const MapPos& pos1, const MapPos& pos2, float, float) const {
    // Every camp has its carriage at the same spot of its own map.
    const bool isCarriage = pos1.type == MapPosType::emCheFu || pos2.type == MapPosType::emCheFu;
    if (pos1.mapId != pos2.mapId && !isCarriage) return kOtherMapDistance;
    return std::hypot(pos1.posX - pos2.posX, pos1.posY - pos2.posY);
}

int32_t AutoPathManager::GetTransTime(const MapPos& pos1, const MapPos& pos2) const {
    if (pos1.mapId == pos2.mapId) return kLinkWithinMapCost;
    return kLinkToOtherMapCost + static_cast<int32_t>(GetPlayerFixDistance(pos2.mapId));
}

float AutoPathManager::GetPlayerFixDistance(int32_t mapId) const {
    const Ref<MapSettingInfo> map = MapManager::Instance().GetMapSettingInfo(mapId);
    const Ref<Npc>& me = Player::me()->npc;
    // The penalty is finite, so a map above the player's level is avoided but still used when
    // nothing else leads on.
    return map && me && std::cmp_greater(map->mMapLevel, me->level) ? kLevelPenalty : 0;
}

// The reference is to a member that the next call overwrites. The map plane is x and z, so posY
// holds the engine's z.
const MapPos& AutoPathManager::GetMyPos() {
    const Ref<Npc>& me = Player::me()->npc;
    const Vector3 position = me && me->actor ? me->GetPosition() : Vector3();
    mMyPos.SetValue(LevelManager::Instance().currentMapId, position.x, position.z);
    return mMyPos;
}

bool AutoPathManager::IsSamePos(const MapPos& pos1, const MapPos& pos2, MapPosType mapPosType) const {
    if (pos1.IsEmpty() || pos2.IsEmpty()) return false;
    // GetDistance looks at the positions' own types, not at mapPosType, so on different maps it
    // gives 10000 unless one of them is itself marked emCheFu.
    return (mapPosType == MapPosType::emCheFu || pos1.mapId == pos2.mapId) &&
           GetDistance(pos1, pos2) < GetMinDistance();
}

float AutoPathManager::GetMinDistance() const {
    constexpr float kPointRadius = 0.5f;
    const Ref<AutoPathCallBack>& end = mCallBackTmp ? mCallBackTmp : mCallBack;
    if (!end || end->targetType != AutoPathCallBack::eAutoPathTargetType::npc) return kPointRadius;
    return GetMinNpcDistance(static_cast<uint32_t>(end->objParamCache));
}

float AutoPathManager::GetMinNpcDistance(uint32_t id) const {
    constexpr float kUsualTalkDistance = 2;
    NpcManager& npcs = NpcManager::Instance();
    const Ref<NpcTemplate> npc = npcs.GetNpcTemplate(id, SERIES_TYPE::series_none, 0);
    const auto model = npc ? npcs.npcSetting->GetNpcResTypeInfo(npc->res) : nullptr;
    return model ? model->TalkDistance : kUsualTalkDistance;
}

std::string AutoPathManager::GetPosStr(const MapPos& pos) const {
    return pos.IsEmpty() ? "nil" : Format("mapId:{0}, nX:{1}, nY:{2}", pos.mapId, pos.posX, pos.posY);
}
