#include "base/Log.h"
#include "sandbox/features/Family.h"
#include "support/game/PlayTest.h"

namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// The log that a player sends with a report holds no error and no warning of normal play: nothing in it is for the
/// player or an operator to act on.
class QuietLogJourney : public PlayTest {};

}  // namespace

JOURNEY(QuietLogJourney, QuietLog) {
    // A member of a family, whose skills the client asks for at each entry, enters again, and what the server kept of
    // the role comes back with the entry.
    EnterWorld();
    sandbox::FoundFamily(servers.game, servers.roles, session().role->id, "青雲");
    for (int32_t entry = 0; entry < 2; ++entry) {
        LogOut();
        EnterWorld();
        AwaitEntryEnd();
    }
    // The tracker's row with no task takes a tap.
    TapLineWith("暫無任務");
    RunSeconds(1);
    // A traveller's portrait is asked for where he speaks.
    TapFigure("柳如煙");
    RunSeconds(6);
    EXPECT_THAT(log.Take(LogLevel::Warning), IsEmpty());
    EXPECT_THAT(log.Take(LogLevel::Info), Not(testing::Contains(HasSubstr("not find this player info"))));
}

JOURNEY(QuietLogJourney, LeavingDuringAWalk) {
    // The server closes the connection as soon as it is told that the player leaves, while the role still walks by
    // the map, which reports each of its steps.
    EnterWorld();
    AwaitEntryEnd();
    WalkByTheMap({40, 60});
    RunSeconds(1);
    LogOut();
    EXPECT_THAT(log.Take(LogLevel::Warning), IsEmpty());
}
