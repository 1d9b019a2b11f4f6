// The achievements. The server keeps each one's progress and state in the role's task values, and the client only
// shows them: counting towards a goal raises the progress, reaching it makes the achievement claimable, and the claim
// ("AchievementCmd" "GetReward") marks it claimed and gives its reward, items or a higher ability title, which every
// player on the map then sees on the role's name plate.

#include "sandbox/features/Achievements.h"

#include <nlohmann/json.hpp>

#include "sandbox/Sandbox.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Growth.h"

namespace sandbox {
namespace {

using namespace SampleItems;
using namespace SampleAchievements;

constexpr int32_t kStateGroup = 2099;
constexpr int32_t kCountGroup = 2100;
enum State : int32_t { NotMet, Claimable, Claimed };

/// As the sample's "achievement" and "achievementaward_ex" give them.
struct Goal {
    int32_t id;
    int32_t count;
    /// The ability title that the reward raises the role to; 0 for none.
    int32_t title = 0;
    ItemIndex item{};
    int32_t items = 0;
};
constexpr Goal kGoals[] = {{kFirstSteps, 1, 1},
                           {kNeighbours, 3, 0, kPotion, 3},
                           {kBoars, 5, 2, kPotion, 1},
                           {kHerbs, 3, 0, kHerb, 5},
                           {5, 100},
                           {6, 1}};

struct Titles {
    int32_t level = 0;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Titles, level)

const Goal* GoalOf(int32_t id) {
    for (const Goal& goal : kGoals)
        if (goal.id == id) return &goal;
    return nullptr;
}

void ShowTitle(GameServer& game, Session& session) {
    Entity& entity = game.TheWorld().EntityOf(session);
    if (!entity.player) return;
    entity.player->set_honor_level(static_cast<uint32_t>(AbilityTitleOf(session)));
    game.TheWorld().Broadcast(entity.mapId, S2CProto::s2c_syncplayer, *entity.player);
}

void Claim(GameServer& game, Session& session, const nlohmann::json& arguments) {
    if (arguments.at(0) != "GetReward") return;
    // The claim names its player, who must be the one asking.
    if (arguments.at(1) != static_cast<int64_t>(session.role->id)) return;
    const Goal* goal = GoalOf(arguments.at(2));
    if (!goal || TaskValueOf(session, kStateGroup, goal->id) != Claimable) return;
    SetTaskValue(session, kStateGroup, goal->id, Claimed);
    if (goal->items > 0) GiveItem(session, goal->item, goal->items);
    if (goal->title > AbilityTitleOf(session)) {
        session.role->state.Get<Titles>().level = goal->title;
        ShowTitle(game, session);
    }
}

void Arrive(GameServer& game, Session& session) {
    if (TaskValueOf(session, kStateGroup, kFirstSteps) == NotMet) CountAchievement(session, kFirstSteps);
    if (AbilityTitleOf(session) > 0) ShowTitle(game, session);
}

const Feature kAchievements("Achievements", [](Sandbox& sandbox) {
    GameServer& game = sandbox.game;
    // What each goal has come to is in the role's task values, which growth keeps; the title it gave is kept here.
    sandbox.roles.Keep("titles", {[](Role& role) { return nlohmann::json(role.state.Get<Titles>()); },
                                  [](Role& role, const nlohmann::json& kept) {
                                      role.state.Get<Titles>().level = std::max(kept.get<Titles>().level, 0);
                                  }});
    game.When(GameServer::Moment::LoginEnded, [&game](Session& session) { Arrive(game, session); });
    game.OnScript("AchievementCmd", std::bind_front(Claim, std::ref(game)));
});

}  // namespace

void CountAchievement(Session& session, int32_t id, int32_t amount) {
    const Goal* goal = GoalOf(id);
    if (!goal || TaskValueOf(session, kStateGroup, id) != NotMet) return;
    const int32_t count = std::min(TaskValueOf(session, kCountGroup, id) + amount, goal->count);
    SetTaskValue(session, kCountGroup, id, count);
    if (count >= goal->count) SetTaskValue(session, kStateGroup, id, Claimable);
}

int32_t AbilityTitleOf(const Session& session) { return session.role->state.Get<Titles>().level; }

}  // namespace sandbox
