/*
 * Pins down the forms that chat data takes on disk and on the wire, and which input is refused.
 * Pooled records go to JSON and back, typed text and its links become the bytes of a message, and
 * records are packed into a private history file that is read again with damage in it. Expected
 * values are spelled out, so a changed key order, field width or limit shows here. ChatLinkProcess
 * is one shared instance whose pieces are replaced by the next ParseInputData, so they are read
 * right after that call.
 */
#include "chat/ChatInfo.h"
#include "chat/ChatLinkProcess.h"
#include "chat/PrivateChatInfo.h"
#include "support/base/Hex.h"
#include "support/engine/SceneTest.h"

namespace {

using namespace Chat;

using ChatRecords = SceneTest;

Ref<ChatInfo> Record(std::string target, std::string text) {
    const Ref<ChatInfo> info = CSPool<ChatInfo>::GetInstance().Spawn();
    info->Target = std::move(target);
    info->ChatContent = std::move(text);
    return info;
}

TEST_F(ChatRecords, TheStoredFormListsItsKeysInOrderAndReadsBack) {
    const Ref<ChatInfo> info = Record("阿明", "你好");
    info->PlayerLevel = 12;
    info->ChatType = eChatType::SelfToOne;
    // Stored under "t" as 100-nanosecond ticks since the start of year 1: midnight of that day is
    // 638396640000000000, and twelve hours add 432000000000.
    info->CreateTime = DateTime(2024, 1, 1, 12);
    info->MedalId = 7;
    const Bytes bytes = info->Serialize();
    const std::string text(AsText(bytes));
    EXPECT_EQ(text, R"({"n":"阿明","l":12,"c":0,"cp":0,"f":0,"s":0,"ab":0,"v":0,"pf":0,"b":1,"sid":0,"ct":2,)"
                    R"("t":638397072000000000,"text":"你好","m":7})");

    const Ref<ChatInfo> back = CSPool<ChatInfo>::GetInstance().Spawn();
    // A leftover for reading to overwrite: the stored text carries no channel, and Deserialize
    // sets -1 rather than keep what the record held.
    back->ChatChannel = 3;
    ASSERT_TRUE(back->Deserialize(text));
    EXPECT_EQ(back->ChatChannel, -1);
    EXPECT_EQ(back->Target, "阿明");
    EXPECT_EQ(back->ChatContent, "你好");
    EXPECT_EQ(back->ChatType, eChatType::SelfToOne);
    EXPECT_EQ(back->CreateTime, DateTime(2024, 1, 1, 12));
    EXPECT_EQ(back->MedalId, 7);
}

TEST_F(ChatRecords, ARecordWithoutEveryKeyOrOfTheWrongKindIsRefused) {
    const std::string whole =
        R"({"n":"","l":1,"c":0,"cp":0,"f":0,"s":0,"ab":0,"v":0,"pf":0,"b":1,"sid":0,"ct":1,"t":0,"text":"")";
    const Ref<ChatInfo> info = CSPool<ChatInfo>::GetInstance().Spawn();
    EXPECT_FALSE(info->Deserialize(whole + "}"));  // no "m"
    EXPECT_EQ(info->PlayerLevel, 1);               // what came before stays
    EXPECT_TRUE(info->Deserialize(whole + R"(,"m":0})"));
    EXPECT_FALSE(info->Deserialize(whole + R"(,"m":"0"})"));
    EXPECT_FALSE(info->Deserialize("[1]"));
    EXPECT_FALSE(info->Deserialize("not json"));
}

TEST_F(ChatRecords, APooledRecordComesBackCleared) {
    const Ref<ChatInfo> info = Record("a", "b");
    info->ChatIndex = 4;
    info->BubbleId = 3;
    info->CreateTime = DateTime(2024, 5, 1);
    // Clearing gives -1 for the index and 1 for the bubble, not zero, and leaves CreateTime alone,
    // so whoever fills the record next has to set the time.
    info->ClearAllData();
    EXPECT_EQ(info->ChatIndex, -1);
    EXPECT_EQ(info->BubbleId, 1);
    EXPECT_EQ(info->Target, "");
    EXPECT_EQ(info->CreateTime, DateTime(2024, 5, 1));
}

TEST_F(ChatRecords, InputsAreTheSameByTextAndLinkFields) {
    const auto entry = [](std::string text, List<Ref<ChatInputLinkInfo>> links) {
        const Ref<ChatInputHistory> history = New<ChatInputHistory>();
        history->mDisplayStr = std::move(text);
        history->mData = std::move(links);
        return history;
    };
    const auto team = [] { return New<ChatInputLinkInfo>(4, List<Any>{}); };
    // Makes a new object at each call, so two of pos(2) are equal only by kind and field values,
    // which the comparison has to go by.
    const auto pos = [](int16_t x) { return New<ChatInputLinkInfo>(3, List<Any>{int16_t(1), x}); };
    EXPECT_TRUE(ChatInputHistory::IsSameHistoryInput(entry("hi", {}), entry("hi", {})));
    EXPECT_FALSE(ChatInputHistory::IsSameHistoryInput(entry("hi", {team()}), entry("hi", {})));
    EXPECT_FALSE(ChatInputHistory::IsSameHistoryInput(entry("hi", {}), entry("ho", {})));
    EXPECT_TRUE(ChatInputHistory::IsSameHistoryInput(entry("a", {pos(2)}), entry("a", {pos(2)})));
    EXPECT_FALSE(ChatInputHistory::IsSameHistoryInput(entry("a", {pos(2)}), entry("a", {pos(3)})));
    EXPECT_FALSE(ChatInputHistory::IsSameHistoryInput(entry("a", {}), nullptr));
    EXPECT_TRUE(ChatInputHistory::IsSameHistoryInput(nullptr, nullptr));
}

TEST_F(ChatRecords, ChannelBitsStandFiveAboveTheirChannel) {
    // The bit is 1 << (channel + 5), which leaves room for negative channels down to -5 at bit 0:
    // 12 gives bit 17, and -2 gives bit 3.
    EXPECT_EQ(ChannelBit(12), 1 << 17);
    EXPECT_EQ(ChannelBit(-2), 1 << 3);
    for (int32_t channel = -5; channel <= 25; ++channel)
        EXPECT_TRUE(IsChannelBitSet(kAllChannelsOn, channel)) << channel;
    // Channel 25 takes bit 30, the last below the sign bit of a 32-bit integer; 26 would need bit
    // 31, which the full mask leaves unset.
    EXPECT_FALSE(IsChannelBitSet(kAllChannelsOn, 26));
}

// ---- Links

std::string Hex(const Bytes& bytes) { return ToHex(bytes); }

TEST_F(ChatRecords, LinksEncodeTheirFieldsByKind) {
    ChatLinkProcess& links = ChatLinkProcess::Instance();
    EXPECT_EQ(Hex(links.GetChatData("hi", {})), "68 69 00");
    EXPECT_EQ(Hex(links.GetChatData("", {})), "00");
    EXPECT_EQ(Hex(links.GetLinkData(4, {})), "FF FF FF 04");
    EXPECT_EQ(Hex(links.GetLinkData(0, {int32_t(1)})), "");
    // The C++ type of a value sets its width, lowest byte first: int16_t 340 is 0x0154 and becomes
    // 54 01, while int32_t 7 takes four bytes. A value passed in another type would shift the
    // fields after it.
    EXPECT_EQ(Hex(links.GetLinkData(3, {int16_t(101), int16_t(12), int16_t(340), int32_t(7)})),
              "FF FF FF 03 65 00 0C 00 54 01 07 00 00 00");
    // A double is cut toward zero to a 32-bit integer: -3.9 gives -3, which is FD FF FF FF.
    EXPECT_EQ(Hex(links.GetLinkData(9, {3.9, -3.9})), "FF FF FF 09 03 00 00 00 FD FF FF FF");
    EXPECT_EQ(Hex(links.GetLinkData(2, {std::string("abc")})), "FF FF FF 02 03 61 62 63");
    EXPECT_EQ(Hex(links.GetLinkData(12, {uint64_t(1), uint8_t(2), uint16_t(3), int64_t(-1)})),
              "FF FF FF 0C 01 00 00 00 00 00 00 00 02 03 00 FF FF FF FF FF FF FF FF");
}

TEST_F(ChatRecords, ALinkBeyondItsLimitsIsRefusedRatherThanCut) {
    ChatLinkProcess& links = ChatLinkProcess::Instance();
    EXPECT_EQ(links.GetLinkData(2, {std::string(255, 'a')}).size(), 4u + 256u);
    EXPECT_THROW(links.GetLinkData(2, {std::string(256, 'a')}), ArgumentError);
    // Either string fits its one byte of length, but together they make 4 + 201 + 201 = 406 bytes:
    // the link as a whole has a bound too, no lower than the 260 bytes accepted above.
    EXPECT_THROW(links.GetLinkData(2, {std::string(200, 'a'), std::string(200, 'b')}), ArgumentError);
    // A float has no encoding, unlike a double: the value is dropped with a logged error, and the
    // header still goes out.
    EXPECT_EQ(Hex(links.GetLinkData(4, {1.5f})), "FF FF FF 04");
    EXPECT_THAT(log.Take(), testing::ElementsAre("no process link type: a value of 4 bytes"));
}

TEST_F(ChatRecords, InputSplitsAtTheLastOpeningBracket) {
    ChatLinkProcess& links = ChatLinkProcess::Instance();
    // A bracketed piece runs from the last '[' before its ']'. The first '[' here stays plain
    // text, and so does the second ']' of the next input, which has no '[' left to close.
    links.ParseInputData("[a[b]", {});
    EXPECT_EQ(links.InputPieces(), (List<std::string>{"[a", "[b]"}));
    EXPECT_EQ(links.InputPieceIsBracketed(), (List<bool>{false, true}));
    links.ParseInputData("[a]b]", {});
    EXPECT_EQ(links.InputPieces(), (List<std::string>{"[a]", "b]"}));
    EXPECT_EQ(links.InputPieceIsBracketed(), (List<bool>{true, false}));
}

TEST_F(ChatRecords, BracketsBecomeTheLinksThatTheyDescribeInOrder) {
    ChatLinkProcess& links = ChatLinkProcess::Instance();
    const auto link = [](uint8_t tag) {
        const Ref<ChatInputLinkInfo> info = New<ChatInputLinkInfo>(5, List<Any>{tag});
        info->mLinkDes = "[x]";
        return info;
    };
    const List<Ref<ChatInputLinkInfo>> two = {link(1), link(2)};
    // Each "[x]" takes the next link in order, told apart by its tag; "[y]" matches none and goes
    // out as text. That makes 1 + 5 + 1 + 5 + 3 + 1 = 16 bytes with the closing zero.
    EXPECT_EQ(Hex(links.GetChatData("a[x]b[x][y]", two)), "61 FF FF FF 05 01 62 FF FF FF 05 02 5B 79 5D 00");
    // An unmatched bracketed piece counts its brackets twice, as the limit of the input has it.
    EXPECT_EQ(links.GetChatDataLength("a[x]b[x][y]", two), 16 + 2);
    EXPECT_EQ(links.GetChatDataLength("hi", {}), 3);
    EXPECT_TRUE(links.TextIsLink("[x][x]", two));
    EXPECT_TRUE(links.TextIsLink("abcdef", two));
    EXPECT_FALSE(links.TextIsLink("[x]", two));
    EXPECT_THROW(links.GetChatData(std::string(600, 'a'), two), ArgumentError);
}

TEST_F(ChatRecords, ClickedSpansMustCarryArgumentsOfTheirKind) {
    const Ref<ChatInfo> line = Record("a", "");
    // One entry, though null, makes index 0 valid and 1 out of range: the check goes by the length
    // of the list, not by what it holds.
    line->ViewItemList.Add(nullptr);
    const auto check = [&](std::string_view name, List<std::string> arguments) {
        return ChatLinkProcess::CheckClickArguments(name, arguments, *line);
    };
    EXPECT_TRUE(check("OnItemClick", {"0"}));
    EXPECT_FALSE(check("OnItemClick", {"1"}));
    EXPECT_FALSE(check("OnItemClick", {"-1"}));
    EXPECT_FALSE(check("OnItemClick", {"x"}));
    EXPECT_TRUE(check("OnPosClick", {"101", "12", "340", "7"}));
    EXPECT_FALSE(check("OnPosClick", {"101", "12", "340"}));
    EXPECT_FALSE(check("OnPetClick", {"1", "2", "3"}));
    EXPECT_TRUE(check("OnSeekHelpClick", {"12"}));
    EXPECT_FALSE(check("OnSeekHelpClick", {"12", "3"}));
    EXPECT_FALSE(check("OnSeekHelpClick", {"阿明"}));
    EXPECT_TRUE(check("OnTeamClick", {"阿明"}));
    EXPECT_FALSE(check("OnTeamClick", {"[url=x]"}));
}

// ---- Private history files

TEST_F(ChatRecords, HistoryEntriesAreLengthPrefixedAndABadOneIsPassedOver) {
    const List<Ref<ChatInfo>> three = {Record("p", "1"), Record("p", "2"), Record("p", "3")};
    const Bytes file = PrivateChatInfo::WriteHistory(three);
    const size_t first = three[0]->Serialize().size();
    EXPECT_EQ(file[0], first & 0xFF);
    EXPECT_EQ(file[1], first >> 8);

    Bytes damaged = PrivateChatInfo::WriteHistory({Record("p", "1")});
    const std::string junk(600, 'x');
    // The junk carries its true length, 600 as 58 02, so the reader can step over it and find the
    // next entry in place.
    damaged.push_back(static_cast<uint8_t>(junk.size()));
    damaged.push_back(static_cast<uint8_t>(junk.size() >> 8));
    damaged.insert(damaged.end(), junk.begin(), junk.end());
    const Bytes rest = PrivateChatInfo::WriteHistory({Record("p", "3")});
    damaged.insert(damaged.end(), rest.begin(), rest.end());
    damaged.push_back(0x05);  // a cut last entry

    // Indexes count up from the given 100 over the entries that are kept: the junk uses up no
    // number, so the second good one gets 101.
    const List<Ref<ChatInfo>> read = PrivateChatInfo::ReadHistory(damaged, 100, 42);
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read[0]->ChatContent, "1");
    EXPECT_EQ(read[1]->ChatContent, "3");
    EXPECT_EQ(read[1]->ChatIndex, 101);
    EXPECT_EQ(read[1]->RoleId, 42u);
}

TEST_F(ChatRecords, ALongRecordIsReadAndOneTooLongForItsLengthIsNotWritten) {
    // A line in Chinese past 512 bytes, as one that came from elsewhere may be: the input keeps what this client
    // types under 150 bytes.
    std::string received;
    for (int32_t i = 0; i < 150; ++i) received += "好";
    // 70000 letters are past 65535, the most that two bytes of length can tell. That record is
    // left out while the one after it is still written, so three of the four come back.
    const List<Ref<ChatInfo>> records = {Record("p", received), Record("p", std::string(3000, 'a')),
                                         Record("p", std::string(70000, 'b')), Record("p", "c")};
    EXPECT_GT(records[0]->Serialize().size(), 512u);
    const List<Ref<ChatInfo>> read = PrivateChatInfo::ReadHistory(PrivateChatInfo::WriteHistory(records), 0, 1);
    ASSERT_EQ(read.Count(), 3);
    EXPECT_EQ(read[0]->ChatContent, received);
    EXPECT_EQ(read[1]->ChatContent.size(), 3000u);
    EXPECT_EQ(read[2]->ChatContent, "c");
}

TEST_F(ChatRecords, ConversationsNumberTheirStoredRecordsFromBlocksOfTheirOwn) {
    const Ref<PrivateChatInfo> first = CSPool<PrivateChatInfo>::GetInstance().Spawn();
    const Ref<PrivateChatInfo> second = CSPool<PrivateChatInfo>::GetInstance().Spawn();
    first->Init(1, "a");
    second->Init(2, "b");
    EXPECT_EQ(first->StartIndex(), -1000000);
    // The next conversation starts 50 higher, -1000000 + 50 = -999950, so the indexes of two
    // conversations stay apart while the first holds no more than 50 stored records.
    EXPECT_EQ(second->StartIndex(), -999950);
}

}  // namespace
