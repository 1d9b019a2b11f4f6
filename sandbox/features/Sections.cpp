// The chapters of the main story: the first target of the first chapter is reached on arrival in the village, and
// the award of a reached target is given once, when the player asks for it.

#include "core/values/ItemIndex.h"
#include "sandbox/Sandbox.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Growth.h"
#include "sandbox/features/Tasks.h"

namespace sandbox {
namespace {

using namespace SampleItems;

constexpr int32_t kSectionGroup = 4416;
constexpr int32_t kAwardTaken = 1;
constexpr int32_t kProgress = 51;
constexpr int32_t kReached = 100;
constexpr int32_t kArrival = 1;

struct Award {
    int32_t task;
    ItemIndex item;
    int32_t count;
};

/// As the sample's "sectionprogress" gives them, for every faction.
constexpr Award kAwards[] = {{1, kPotion, 3}, {2, kHerb, 5}, {2, kPotion, 2}, {3, kRing, 1}};

void ReachArrival(Session& session) { SetTaskValue(session, kSectionGroup, kArrival + kProgress, kReached); }

void GiveAward(World& world, Session& session, const nlohmann::json& arguments) {
    if (arguments.at(0) != "C2SReciveAward") return;
    const int32_t task = arguments.at(1);
    if (TaskValueOf(session, kSectionGroup, task + kProgress) < kReached ||
        TaskValueOf(session, kSectionGroup, task + kAwardTaken) != 0)
        return;
    SetTaskValue(session, kSectionGroup, task + kAwardTaken, 1);
    for (const Award& award : kAwards)
        if (award.task == task) GiveItem(session, award.item, award.count);
    // A task's step may wait for the award.
    CountTaskValue(world, session);
}

const Feature kSections("Sections", [](Sandbox& sandbox) {
    sandbox.game.When(GameServer::Moment::CharacterSent, ReachArrival);
    sandbox.game.OnScript("SectionProgressCmd", std::bind_front(GiveAward, std::ref(sandbox.game.TheWorld())));
});

}  // namespace
}  // namespace sandbox
