// The newbie guide: the server keeps which guides a role has begun, from the steps that the client reports, and names
// them at each login, so that a guide plays once.

#include "sandbox/features/Guide.h"

#include <set>

#include "sandbox/Sandbox.h"

namespace sandbox {
namespace {

struct Guides {
    std::set<int32_t> begun;
};

struct Leading {
    bool on = false;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Guides, begun)

Guides& GuidesOf(const Session& session) { return session.role->state.Get<Guides>(); }

void SendGuides(Session& session, GameServer& game) {
    if (!game.state.Get<Leading>().on) return;
    nlohmann::json begun = nlohmann::json::array();
    for (const int32_t guide : GuidesOf(session).begun) begun.push_back(guide);
    session.CallClient({"GuideState", begun});
}

/// The guide's id, 1 for its first step shown, and the step's text.
void RecordStep(Session& session, const nlohmann::json& arguments) {
    const int32_t guide = arguments.at(0);
    if (guide >= 1 && arguments.at(1) == 1) GuidesOf(session).begun.insert(guide);
}

const Feature kGuide("Guide", [](Sandbox& sandbox) {
    sandbox.game.state.Get<Leading>().on = sandbox.options.leadsNewRoles;
    // A guide that a role has been shown is not shown again after a restart.
    sandbox.roles.Keep("guides",
                       {[](Role& role) { return nlohmann::json(role.state.Get<Guides>()); },
                        [](Role& role, const nlohmann::json& kept) { role.state.Get<Guides>() = kept.get<Guides>(); }});
    sandbox.game.When(GameServer::Moment::CharacterSent,
                      [&game = sandbox.game](Session& session) { SendGuides(session, game); });
    sandbox.game.OnScript("NewbieGuidCmd", RecordStep);
});

}  // namespace

void LeadNewRoles(GameServer& game) { game.state.Get<Leading>().on = true; }

}  // namespace sandbox
