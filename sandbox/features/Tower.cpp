// The lock-monster tower. Each challenge beats the next room, up to the fifth; the highest room beaten is the tower's
// task value 1, and every level award that it reaches becomes claimable, free and paid alike (the sandbox sells no
// VIP). A claim ("GetLevelAward") takes the free award first and the paid one after it; a sweep gives the daily awards
// of the rooms beaten. The sample has no tower window, so the sandbox answers with screen tips.

#include <nlohmann/json.hpp>

#include "base/Format.h"
#include "sandbox/Sandbox.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Growth.h"

namespace sandbox {
namespace {

using namespace SampleItems;

constexpr int32_t kTowerGroup = 4438;
constexpr int32_t kAwardGroup = 4439;
constexpr int32_t kHighestRoomTask = 1;
constexpr int32_t kTopRoom = 5;
enum AwardState : int32_t { Unreached, Claimable, Claimed };

/// As the sample's "lockmonstertoweraward" gives them: the award id, the room it needs, the free and the paid item.
struct LevelAward {
    int32_t id;
    int32_t room;
    CommonMaterialData free;
    CommonMaterialData paid;
};
const LevelAward kAwards[] = {
    {1, 1, {kPotion, 2}, {kHerb, 3}}, {2, 3, {kPotion, 3}, {kHerb, 5}}, {3, 5, {kPotion, 5}, {kTusk, 2}}};

int32_t FreeTask(int32_t award) { return 2 * award + 1; }
int32_t PaidTask(int32_t award) { return 2 * award + 2; }
int32_t HighestRoom(Session& session) { return TaskValueOf(session, kTowerGroup, kHighestRoomTask); }

void Tip(Session& session, const std::string& text) { session.CallClient(nlohmann::json::array({"Tip", text})); }

void Challenge(Session& session) {
    const int32_t room = HighestRoom(session) + 1;
    if (room > kTopRoom) return Tip(session, "鎮妖塔已經全數攻破");
    SetTaskValue(session, kTowerGroup, kHighestRoomTask, room);
    for (const LevelAward& award : kAwards) {
        if (award.room > room) continue;
        for (const int32_t task : {FreeTask(award.id), PaidTask(award.id)})
            if (TaskValueOf(session, kAwardGroup, task) == Unreached)
                SetTaskValue(session, kAwardGroup, task, Claimable);
    }
    Tip(session, Format("攻破鎮妖塔第 {0} 層", room));
}

void ClaimAward(Session& session, int32_t id) {
    for (const LevelAward& award : kAwards) {
        if (award.id != id) continue;
        for (const auto& [task, item] : {std::pair{FreeTask(id), award.free}, std::pair{PaidTask(id), award.paid}}) {
            if (TaskValueOf(session, kAwardGroup, task) != Claimable) continue;
            SetTaskValue(session, kAwardGroup, task, Claimed);
            return GiveItem(session, item.itemIndex, item.materialNum);
        }
    }
}

void Sweep(Session& session) {
    const int32_t rooms = HighestRoom(session);
    if (rooms < 1) return Tip(session, "尚未攻破任何一層");
    GiveItem(session, kPotion, rooms);
    Tip(session, Format("掃蕩了 {0} 層", rooms));
}

void OnCommand(Session& session, const nlohmann::json& arguments) {
    const std::string request = arguments.at(0);
    if (request == "Challenge") return Challenge(session);
    if (request == "GetLevelAward") return ClaimAward(session, arguments.at(1));
    if (request == "Sweep") return Sweep(session);
}

const Feature kTower("Tower", [](Sandbox& sandbox) { sandbox.game.OnScript("RepressionTowerCmd", OnCommand); });

}  // namespace
}  // namespace sandbox
