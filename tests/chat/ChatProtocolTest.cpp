/*
 * Calls the chat senders and compares the records they put on the wire byte for byte, as hex text.
 * Log copies also go out through Messenger and are collected there. A test enters the game first
 * unless it is about being outside it.
 */
#include "chat/ChatProtocol.h"

#include "chat/ChatEvents.h"
#include "support/game/WireTest.h"

namespace {

using testing::ElementsAre;

using ChatWire = WireTest;

TEST_F(ChatWire, LinesAndLogCopiesHaveTheirLayouts) {
    EnterGame();
    std::vector<std::string> copies;
    Messenger<std::string, int32_t>::AddListener(
        MessengerKeyDefine::Key_MsgSendChatLog,
        [&](std::string text, int32_t c) { copies.push_back(std::to_string(c) + " " + text); });
    // Here the caller supplies the closing zero; SendChatLog takes plain text and adds its own.
    const Bytes hi = {0x68, 0x69, 0x00};
    bool sent = false;
    EXPECT_THAT(SentBy([&] {
                    sent = ChatProtocol::SendToChannel(hi, 3);
                    ChatProtocol::SendChatLog(-1, "hi");
                    ChatProtocol::SendChatLog(-2, "hi");
                    // Channel 5 yields neither a record nor a copy.
                    ChatProtocol::SendChatLog(5, "hi");
                }),
                ElementsAre("A7 0A 00 21 07 00 03 03 68 69 00", "A7 0A 00 2B 07 00 09 03 68 69 00",
                            "A7 0A 00 2B 07 00 08 03 68 69 00"));
    EXPECT_TRUE(sent);
    EXPECT_THAT(copies, ElementsAre("-1 hi", "-2 hi"));
}

TEST_F(ChatWire, ContentTooLongForItsLengthIsRefusedAndALogCopyIsCutAtACharacter) {
    EnterGame();
    bool sent = true;
    std::vector<std::string> records = SentBy([&] {
        // 256 is one more than a length byte can hold. The second call runs only because the first
        // returned false, so both are tried.
        sent = ChatProtocol::SendToChannel(Bytes(256, 'x'), 3) || ChatProtocol::SomeoneChat("b", 1, Bytes(256, 'x'));
    });
    EXPECT_FALSE(sent);
    EXPECT_TRUE(records.empty());

    std::string accented;
    // Each é takes two bytes, 400 in all.
    for (int32_t i = 0; i < 200; ++i) accented += "é";
    records = SentBy([&] { ChatProtocol::SendChatLog(3, accented); });
    ASSERT_EQ(records.size(), 1u);
    // 127 whole characters and the closing zero: the length byte says 255.
    EXPECT_TRUE(records[0].starts_with("A7 06 01 2B 03 01 03 FF C3 A9")) << records[0];
    EXPECT_TRUE(records[0].ends_with("C3 A9 00"));
}

TEST_F(ChatWire, ASendWhileNotInTheGameIsReportedAsDropped) {
    EXPECT_FALSE(ChatProtocol::SendToChannel(Bytes{0x00}, 3));
}

}  // namespace
