// Talking to a herb bush gathers from it. A bush never runs out.

#include "engine/scene/Time.h"
#include "net/records/WorldRecords.h"
#include "sandbox/Sandbox.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Population.h"
#include "sandbox/features/Tasks.h"

namespace sandbox {
namespace {

using Script = Kprotocol::PLAYER_UISCRIPT_SYNC;

constexpr int32_t kGatherSeconds = 2;
// A gathering ends at the first check after its time is up, so it takes up to about a quarter of a
// second longer than kGatherSeconds.
constexpr double kCheckSeconds = 0.25;
/// Picks the sample's text "CDIconName1".
constexpr uint32_t kHerbIcon = 1;

// An end that is set means that the session is gathering; Begin then ignores further talks.
struct Gathering {
    /// In real time.
    std::optional<double> end;
    // Noted at the start, so that FinishIfDue can count the gathering without looking up the bush
    // again.
    uint32_t templateId = 0;
};

void Begin(World& world, Session& session, const PLAYER_DIALOG_NPC_COMMAND& talk) {
    const Entity* bush = world.FindEntity(static_cast<uint32_t>(talk.nNpcId));
    Gathering& gathering = session.state.Get<Gathering>();
    if (gathering.end || !bush || Breed{bush->sync.template_id()} != Breed::Herb) return;
    gathering.end = Time::PreciseReal() + kGatherSeconds;
    gathering.templateId = bush->sync.template_id();

    Script bar;
    bar.set_ui_id(Script::ui_progressbar);
    bar.set_content("採集中");
    bar.set_param3(kHerbIcon);
    bar.add_data(0);
    // The bar's length goes out in ticks, while the server measures the same two seconds by its
    // real-time clock.
    bar.add_data(kGatherSeconds * kTicksPerSecond);
    session.Send(S2CProto::s2c_playeruiscript, bar);
}

void FinishIfDue(World& world, Session& session) {
    std::optional<double>& end = session.state.Get<Gathering>().end;
    if (!end || Time::PreciseReal() < *end) return;
    // Cleared before the herb is given, so that the next check does not give another. The template
    // id stays for the count below.
    end.reset();
    GiveItem(session, SampleItems::kHerb);
    CountGather(world, session, session.state.Get<Gathering>().templateId);
}

const Feature kGathering("Gathering", [](Sandbox& sandbox) {
    sandbox.game.On<PLAYER_DIALOG_NPC_COMMAND>(std::bind_front(Begin, std::ref(sandbox.game.TheWorld())));
    sandbox.game.Every(kCheckSeconds,
                       GameServer::SessionHook(std::bind_front(FinishIfDue, std::ref(sandbox.game.TheWorld()))));
});

}  // namespace
}  // namespace sandbox
