// The rankings: the sample's boards of levels and fighting power, with the players that are in the world among the
// sample's others, and the damage ranking of a boss while it is being fought. The scripts ask for a board with
// "RankCmd", and hear it as a call of their own; a boss's ranking reaches each player on its map a moment after each
// hit, as a list of the player's own row and then the best three.

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sandbox/Sandbox.h"
#include "sandbox/World.h"
#include "sandbox/features/Population.h"

namespace sandbox {
namespace {

constexpr int32_t kRankedPlaces = 3;
constexpr double kReportSeconds = 1;

enum Board : int32_t { AllLevels = 1, SchoolLevels = 2, Power = 3, PetPower = 4 };

/// A name on the boards who never comes into the world.
struct Standing {
    std::string name;
    int32_t faction;
    int32_t level;
    std::string pet;
};

const Standing kOthers[] = {
    {"獨孤一劍", 1, 24, "雪狼"}, {"柳如煙", 2, 12, "小狐"}, {"石青", 1, 8, "山豬"},
    {"夜行者", 2, 18, "墨鴉"},   {"韓小六", 1, 5, "土狗"},
};

/// Who else fights a boss, with what each has done to it.
struct Rival {
    std::string name;
    int64_t damage;
    int32_t playerId;
};

const Rival kRivals[] = {{"柳如煙", 900, 90001}, {"石青", 760, 90002}, {"韓小六", 640, 90077}};

std::string SchoolOf(int32_t faction) { return faction == 2 ? "流雲" : "蒼嶽"; }

int32_t PowerOf(int32_t level) { return level * 1250 + 300; }

nlohmann::json RowOf(const Standing& standing, bool pets) {
    const int32_t power = PowerOf(standing.level) / (pets ? 3 : 1);
    return {{"name", standing.name},
            {"faction", SchoolOf(standing.faction)},
            {"level", standing.level},
            {"power", power},
            {"pet", standing.pet}};
}

/// The board with its places, and the asker's own row, whose rank is 0 when he is not on it.
void SendBoard(GameServer& game, Session& session, int32_t board) {
    std::vector<Standing> standings(std::begin(kOthers), std::end(kOthers));
    for (Session* player : game.Players())
        standings.push_back({player->role->name, player->role->faction, player->role->level, "小豬"});
    if (board == SchoolLevels)
        std::erase_if(standings, [&](const Standing& other) { return other.faction != session.role->faction; });
    std::ranges::stable_sort(standings, std::greater{}, &Standing::level);

    nlohmann::json rows = nlohmann::json::array();
    nlohmann::json mine =
        RowOf({session.role->name, session.role->faction, session.role->level, "小豬"}, board == PetPower);
    mine["rank"] = 0;
    for (const Standing& standing : standings) {
        nlohmann::json row = RowOf(standing, board == PetPower);
        row["rank"] = static_cast<int32_t>(rows.size()) + 1;
        if (standing.name == session.role->name) mine["rank"] = row["rank"];
        rows.push_back(std::move(row));
    }
    session.CallClient({"RankList", board, rows, mine});
}

/// What a boss has lost when its ranking was last told.
struct BossTally {
    int64_t reported = 0;
};

bool IsBoss(const Entity& entity) { return entity.sync.template_id() == Underlying(Breed::BanditChief); }

void SendBossRanking(Session& session, int64_t damage) {
    std::vector<Rival> rivals(std::begin(kRivals), std::end(kRivals));
    rivals.push_back({session.role->name, damage, static_cast<int32_t>(session.role->id)});
    std::ranges::stable_sort(rivals, std::greater{}, &Rival::damage);
    nlohmann::json best = nlohmann::json::array();
    int32_t ownPlace = 0;
    for (int32_t place = 1; place <= kRankedPlaces; ++place) {
        const Rival& rival = rivals[place - 1];
        if (rival.playerId == static_cast<int32_t>(session.role->id)) ownPlace = place;
        best.push_back({place, rival.name, rival.damage, rival.playerId});
    }
    nlohmann::json rows = {{ownPlace, session.role->name, damage, session.role->id}};
    for (nlohmann::json& row : best) rows.push_back(std::move(row));
    session.CallClient({"BossDamageRank", rows});
}

/// A boss that has lost life since the last report is being fought; the players on its map hear of it. The damage is
/// all the player's own, since the sample's others only stand in the ranking.
void ReportBossDamage(GameServer& game) {
    World& world = game.TheWorld();
    for (auto& [id, boss] : world.entities) {
        if (!IsBoss(boss)) continue;
        const int64_t lost = boss.sync.current_life_max() - boss.sync.current_life();
        BossTally& tally = boss.state.Get<BossTally>();
        if (lost == tally.reported) continue;
        tally.reported = lost;
        if (lost <= 0) continue;
        for (Session* player : game.Players())
            if (world.EntityOf(*player).mapId == boss.mapId) SendBossRanking(*player, lost);
    }
}

const Feature kRankings("Rankings", [](Sandbox& sandbox) {
    GameServer& game = sandbox.game;
    game.OnScript("RankCmd", [&game](Session& session, const nlohmann::json& arguments) {
        if (arguments.at(0).get<std::string>() == "GetRankList")
            SendBoard(game, session, arguments.at(1).get<int32_t>());
    });
    game.Every(kReportSeconds, [&game] { ReportBossDamage(game); });
});

}  // namespace
}  // namespace sandbox
