#include "Figure.h"
#include "core/managers/GameManagers.h"
#include "engine/navigation/Navigation.h"
#include "map/LevelManager.h"
#include "net/DovNetAgent.h"
#include "net/Messages.h"
#include "net/socket/NetClient.h"
#include "proto/kprotocol.pb.h"
#include "social/team/TeamFollowBattle.h"
#include "social/team/TeamMgr.h"
#include "social/team/TeamProtocol.h"
#include "support/game/WorldStage.h"
#include "world/npc/NpcManager.h"

namespace {

constexpr int32_t kVillage = 1;
constexpr uint32_t kCaptain = 2;
constexpr int32_t kTeam = 8;
/// Ticks between two renewals of a walk that is under way.
constexpr uint32_t kRenewTicks = 36;

/// The own player follows a captain ten units away, in a team of eight on the village's square; the captain steps to
/// and fro, so that each measured tick renews the walk behind it, its dearest kind.
double MeasureFollow() {
    const WorldStage& world = StandaloneWorld();
    LevelManager::Instance().currentMapId = kVillage;
    LevelManager::Instance().currentServerId = 1;
    world.AddOwnPlayer();
    const Vector2 captainAt = WorldStage::kSquare + Vector2(10, 0);
    const Ref<Npc> captain = world.AddPlayer(kCaptain, captainAt);
    Kprotocol::S2C_TEAM_SELF_INFO info;
    info.set_team_id(1);
    // The own player comes last, behind the captain and six others.
    for (const uint32_t id : {kCaptain, 3u, 4u, 5u, 6u, 8u, 9u, WorldStage::kOwnId}) {
        Kprotocol::TEAM_MEMBER& member = *info.add_members();
        member.set_player_id(id);
        member.set_online(1);
        member.set_map_id(kVillage);
        member.set_server_id(1);
    }
    Bytes body{static_cast<uint8_t>(S2CTeamMsgId::enumTEAM_SYNC_SELF_INFO)};
    const Bytes message = SerializeMessage(info);
    body.insert(body.end(), message.begin(), message.end());
    TeamProtocol::ProcessTeamMsg(body);
    TeamFollowBattle& following = TeamFollowBattle::Instance();
    following.SetFollowingState(true, false);
    if (!following.IsFollowBattle() || TeamMgr::Instance().GetTeamCount() != kTeam)
        throw std::runtime_error("The team does not follow its captain");

    const Vector3 from = NpcManager::Instance().GetNpc(WorldStage::kOwnId)->GetPosition();
    const Vector3 to = captain->GetPosition();
    if (Navigation::FindPath(from, to).corners.IsEmpty()) throw std::runtime_error("The square has no path");
    bool aside = false;
    return TimeRatio(
        [&] {
            aside = !aside;
            captain->SetPosition(to + Vector3(0, 0, aside ? 1.0f : 0.0f));
            GameManagers::gameFrameCount = kRenewTicks * (aside ? 2 : 3);
            following.LogicUpdate();
            // Nothing takes the walk's reports to the server, which would fill the queue.
            DovNetAgent::Instance()->NetClient->Close();
        },
        [&] { benchmark::DoNotOptimize(Navigation::FindPath(from, to)); });
}

const Figure kFollow("team.follow", 3, MeasureFollow);

}  // namespace
