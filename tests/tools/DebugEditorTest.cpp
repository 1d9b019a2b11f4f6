#include "tools/DebugEditor.h"

#include "support/base/Hex.h"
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

// The size word counts itself and the text: one below that reads no text, and one past the record is refused.
TEST(ConsoleRecord, TextIsBoundedByItsSizeAndTheRecord) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"BB 05 00 61 62 63", "abc"},
        {"BB 04 00 61 62 63", "ab"},
        {"BB 01 00 61", ""},
        {"BB 00 00 61 62 63", ""},
        {"BB 02 00", ""},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(Protocol::Read<DebugProto>(FromHex(bytes)).Msg(), text) << bytes;
    for (const std::string_view bytes : {"BB FF FF 61 62", "BB 03 00"})
        EXPECT_ANY_THROW(Protocol::Read<DebugProto>(FromHex(bytes))) << bytes;
}

}  // namespace
