/*
 * Checks that starting and ending the black sky send the server one packet each, alike but for the
 * byte that carries the state.
 */
#include "support/game/WireTest.h"
#include "tasks/targets/BlackSky.h"

namespace {

using testing::ElementsAre;

class BlackSkyTest : public WireTest {};

TEST_F(BlackSkyTest, EachChangeOfTheSkyIsAcknowledgedOnce) {
    EnterGame();
    EXPECT_THAT(SentBy([] { BlackSky::BeginDark(); }), ElementsAre("A4 08 00 0B 00 01 00 00 00"));
    EXPECT_THAT(SentBy([] { BlackSky::EndDark(); }), ElementsAre("A4 08 00 0B 00 00 00 00 00"));
}

}  // namespace
