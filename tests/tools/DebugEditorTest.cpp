#include "tools/DebugEditor.h"

#include "support/game/WireTest.h"

namespace {

using testing::ElementsAre;

TEST(ConsoleSetting, OffByDefault) {
    DebugEditor::Initialize();
    EXPECT_FALSE(DebugEditor::Instance().IsListening());
}

using ConsoleWire = WireTest;

TEST_F(ConsoleWire, ServerCommandCarriesItsHeadAndEnd) {
    EnterGame();
    EXPECT_THAT(SentBy([] { DebugEditor::SendGM("abc"); }), ElementsAre("BB 0C 00 6C 75 61 7C 2D 31 61 62 63 00"));
}

}  // namespace
