#include "net/records/TeamRecords.h"
#include "support/game/WireTest.h"

namespace {

using SandboxTeam = WireTest;

TEST_F(SandboxTeam, ATravellerJoinsWhoeverInvitesHimAndLeavesWithTheLastClient) {
    EnterGame();
    const auto invite = [&](const std::string& name) {
        C2S_TEAM_MAKE_TEAM_BY_NAME request;
        request.szName = name;
        request.byType = 1;
        noted.clear();
        agent->Send(request);
        RunSeconds(0.5);
        return std::ranges::count(noted, S2CProto::s2c_team);
    };
    // A team is made for the inviter, and the traveller is added to it.
    EXPECT_EQ(invite("柳如煙"), 2);
    EXPECT_EQ(invite("柳如煙"), 0) << "already in it";
    EXPECT_EQ(invite("石青"), 1);
    EXPECT_EQ(invite("無名"), 0);

    agent->Send(C2S_APPLY_LEAVE_TEAM());
    RunSeconds(0.5);
    // The team went with its only client: another invitation makes a new one.
    EXPECT_EQ(invite("石青"), 2);
}

}  // namespace
