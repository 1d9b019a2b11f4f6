// The family boss fight's two damage rankings, of families and of the asker's family's members, which the scripts ask
// for each time the ranking opens.

#include <algorithm>
#include <nlohmann/json.hpp>

#include "sandbox/Roles.h"
#include "sandbox/Sandbox.h"
#include "sandbox/features/Family.h"

namespace sandbox {
namespace {

/// The sample's boss fight: four families that the sandbox does not keep fought it beside the asker's own, whose
/// members each dealt more the higher his level. Each ranking goes best first, and the server's lists end in an entry
/// that is not a rank.
using Ranking = std::vector<std::pair<std::string, int64_t>>;

const std::pair<const char*, int64_t> kRivals[] = {
    {"鐵劍門", 98'500'000}, {"白水堂", 72'300'000}, {"落霞谷", 51'040'000}, {"聽雨樓", 20'880'000}};

int64_t DamageOf(const Role& role) { return 1'000'000 + 10'000 * static_cast<int64_t>(role.level); }

nlohmann::json ListOf(Ranking ranking, const char* nameField) {
    std::ranges::stable_sort(ranking, std::greater{}, &Ranking::value_type::second);
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [name, damage] : ranking) list.push_back({{"nDamage", damage}, {nameField, name}});
    list.push_back(nlohmann::json::object());
    return list;
}

void SendBossRanking(GameServer& game, Roles& roles, Session& session) {
    Ranking families(std::begin(kRivals), std::end(kRivals));
    Ranking members;
    if (const uint32_t family = FamilyOfRole(game, session.role->id)) {
        int64_t dealt = 0;
        for (const FamilyMemberRecord& member : FamilyMembers(game, family))
            if (const Role* role = roles.Find(member.roleId)) {
                members.emplace_back(role->name, DamageOf(*role));
                dealt += DamageOf(*role);
            }
        families.emplace_back(FamilyName(game, family), dealt);
    }
    session.CallClient({"FamilyBossRank", {0, ListOf(families, "nFamilyName")}, {0, ListOf(members, "nPlayerName")}});
}

const Feature kFamilyBoss("FamilyBoss", [](Sandbox& sandbox) {
    sandbox.game.OnScript("FamilyBossCmd", [&sandbox](Session& session, const nlohmann::json& arguments) {
        if (arguments.at(0).get<std::string>() == "BossRank") SendBossRanking(sandbox.game, sandbox.roles, session);
    });
});

}  // namespace
}  // namespace sandbox
