// What a role gathers as it plays: experience, levels and task values.

#include "sandbox/features/Growth.h"

#include "base/Files.h"
#include "net/records/Protocol.h"
#include "sandbox/Sandbox.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/RedPackets.h"
#include "sandbox/features/Tasks.h"
#include "tasks/TaskSetting.h"

namespace sandbox {
namespace {

using enum S2CProto;

// At this level GrantExperience stops raising the level, and further experience just adds up.
constexpr int32_t kHighestLevel = 60;

struct TaskValueRequest : DovProtocol {
    TaskValueRequest() : DovProtocol(C2SProto::c2s_setplayertaskvalue) {}

    uint32_t id = 0;
    int32_t value = 0;

private:
    // The order of the fields here is their order in the message.
    void Fields(Wire& wire) override { wire(id, value); }
};

struct Growth {
    int64_t exp = 0;
    std::map<uint32_t, int32_t> taskValues;
};

// A field missing from the kept JSON takes its default, so older records still load.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Growth, exp, taskValues)

Growth& GrowthOf(const Session& session) { return session.role->state.Get<Growth>(); }
// The cost of one level, not a running total: 100 to leave level 1, 300 to leave level 2.
int64_t ExpToLeave(int32_t level) { return 50 * level * (level + 1); }
// The group fills the high 16 bits and the number the low 16, so a number must stay within 0 to
// 65535 or it would run into the group. Group 1040 with number 1 gives 68157441.
uint32_t TaskId(int32_t group, int32_t number) { return group << 16 | number; }

/// Whether the sample's "task_def" lets the client write that task value; the others are the server's own.
/// The value that the storyteller's scratch card sets once it is put away, and what its prizes are, as the card shows.
constexpr uint32_t kScratchedCard = 1040u << 16 | 1;

constexpr int32_t kCardCoins = 200;
constexpr int32_t kCardBoundIngots = 20;
constexpr int32_t kCardPotions = 2;

void GiveScratchCardPrizes(Session& session) {
    GiveMoney(session, eCurrencyType::EC_TYPE_TONGQIAN, kCardCoins);
    GiveMoney(session, eCurrencyType::EC_TYPE_BANGYUAN, kCardBoundIngots);
    GiveItem(session, SampleItems::kPotion, kCardPotions);
}

// The table is read at the first call and kept from then on. An id without a definition is
// refused, like one without the flag.
bool ClientMayWrite(uint32_t id) {
    [[clang::no_destroy]] static const Ref<TaskSetting> kDefinitions = [] {
        Ref<TaskSetting> definitions = New<TaskSetting>();
        definitions->LoadTaskDef(Files::Read(std::filesystem::path(SAMPLE_SETTINGS_FOLDER) / "task_def.txt"));
        return definitions;
    }();
    const Ref<TaskProp> prop = kDefinitions->GetTaskProp(id);
    return prop && (prop->mFlag & TaskProp::kClientWrites);
}

void SendExp(Session& session, int64_t gain) {
    Kprotocol::KPLAYER_EXP_SYNC sync;
    sync.set_exp(GrowthOf(session).exp);
    sync.set_total_change_exp(gain);
    session.Send(s2c_playerexp, sync);
}

void SendGrowth(Session& session) {
    // A gain of 0 sends the present total without reporting any as newly won.
    SendExp(session, 0);
    Kprotocol::PLAYER_ALL_TASKVALUE_SYNC all;
    for (const auto& [id, value] : GrowthOf(session).taskValues) {
        Kprotocol::PLAYER_TASKVALUE_SYNC& entry = *all.add_task_values();
        entry.set_task_id(id);
        entry.set_task_value(value);
    }
    session.Send(s2c_syncplayeralltaskvalue, all);
}

const Feature kGrowth("Growth", [](Sandbox& sandbox) {
    sandbox.roles.Keep("growth", {[](Role& role) { return nlohmann::json(role.state.Get<Growth>()); },
                                  [](Role& role, const nlohmann::json& kept) {
                                      Growth growth = kept.get<Growth>();
                                      // A negative total in the kept data becomes 0.
                                      growth.exp = std::max<int64_t>(growth.exp, 0);
                                      role.state.Get<Growth>() = std::move(growth);
                                  }});
    sandbox.game.When(GameServer::Moment::CharacterSent, SendGrowth);
    sandbox.game.On<TaskValueRequest>(
        [&world = sandbox.game.TheWorld()](Session& session, const TaskValueRequest& request) {
            if (!ClientMayWrite(request.id)) return;
            int32_t& held = GrowthOf(session).taskValues[request.id];
            // Compares with the old value, so it must come before the assignment. A client that
            // sends 1 twice in a row is paid for the first alone.
            if (request.id == kScratchedCard && held == 0 && request.value != 0) GiveScratchCardPrizes(session);
            held = request.value;
            CountTaskValue(world, session);
        });
});

}  // namespace

// Pays for one level after another and keeps the rest. At level 1 with no experience, 450 pays 100
// and then 300, which leaves level 3 with 50.
void GrantExperience(World& world, Session& session, int64_t amount) {
    int64_t& exp = GrowthOf(session).exp;
    int32_t& level = session.role->level;
    for (exp += amount; level < kHighestLevel && exp >= ExpToLeave(level);) {
        // The old level sets the price, and the increment comes after it is read.
        exp -= ExpToLeave(level++);
        Kprotocol::PLAYER_LEVELUP_SYNC notice;
        notice.set_level(level);
        session.Send(s2c_playerlevelup, notice);
        // Tested inside the loop, so that a grant that spans several levels misses no packet on
        // the way.
        if (level % kLevelsPerRedPacket == 0) GrantLevelRedPacket(world.Server(), session, level);
    }
    // The entity in the world holds a level of its own, brought up to date once the loop has
    // settled the role's.
    world.EntityOf(session).sync.set_level(level);
    SendExp(session, amount);
}

void GrantLevel(World& world, Session& session, int32_t level) {
    // Starts below zero because the experience already held counts towards the goal. From level 1
    // with 40 to level 3, it is -40 + 100 + 300 = 360, which ends at level 3 with 0.
    int64_t needed = -GrowthOf(session).exp;
    for (int32_t step = session.role->level; step < std::min(level, kHighestLevel); ++step) needed += ExpToLeave(step);
    // For a level not above the role's own the loop adds nothing, so the sum is not positive and
    // nothing is granted.
    if (needed > 0) GrantExperience(world, session, needed);
}

void SetTaskValue(Session& session, int32_t group, int32_t number, int32_t value) {
    GrowthOf(session).taskValues[TaskId(group, number)] = value;
    Kprotocol::PLAYER_TASKVALUE_SYNC sync;
    sync.set_task_id(TaskId(group, number));
    sync.set_task_value(value);
    session.Send(s2c_syncplayertaskvalue, sync);
}

void KeepTaskValue(Session& session, int32_t group, int32_t number, int32_t value) {
    GrowthOf(session).taskValues[TaskId(group, number)] = value;
}

int32_t TaskValueOf(const Session& session, int32_t group, int32_t number) {
    // A look keeps nothing: a value kept is sent at every entry, and the client knows only the groups of its tables.
    const std::map<uint32_t, int32_t>& values = GrowthOf(session).taskValues;
    const auto found = values.find(TaskId(group, number));
    return found == values.end() ? 0 : found->second;
}

}  // namespace sandbox
