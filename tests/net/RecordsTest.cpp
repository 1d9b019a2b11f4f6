/*
 * Checks the byte layout of the network records by comparing what they write with hex strings, and
 * by parsing hex strings back into fields. Written fills a fresh record and gives its bytes as
 * hex, which a single table compares for many request types. Later tests take the edges: sizes
 * that are preset, text that is too long, buffers that are too small and packets that are cut
 * short. The last two go beneath the records, to the encoder and decoder, and follow how far each
 * one moves through its buffer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "net/records/AdventureRecords.h"
#include "net/records/AuctionRecords.h"
#include "net/records/ChatRecords.h"
#include "net/records/FightSkillRecords.h"
#include "net/records/GatewayRecords.h"
#include "net/records/ItemRecords.h"
#include "net/records/LuaCallCSProtocol.h"
#include "net/records/MailRecords.h"
#include "net/records/SessionRecords.h"
#include "net/records/TaskRecords.h"
#include "net/records/TeamPlatformRecords.h"
#include "net/records/TeamReplyRecords.h"
#include "net/records/WorldRecords.h"
#include "support/base/Hex.h"

namespace {

/// The bytes of a record after `fill`.
template <class Record>
std::string Written(void (*fill)(Record&) = [](Record&) {}) {
    // Fields that fill leaves alone show their defaults, so the expected strings pin those too:
    // C2S_APPLY_LEAVE_TEAM is written with no filling at all.
    Record record;
    fill(record);
    return ToHex(record.ToBytes());
}

// The leading space lets this follow a byte directly, as in "43 01" + Zeros(15); a byte that comes
// after it must bring its own space.
std::string Zeros(size_t count) { return " " + ToHex(Bytes(count)); }

// Numbers go out with the low byte first, so the ProtocolVersion 10000, which is 0x2710, becomes
// 10 27 00 00. LoginAccountInfo writes the lengths of its three texts as eight bytes each, before
// the texts themselves, and counts UTF-8 bytes: the one character of Token has length 3. The texts
// then follow one another with no zero between them.
TEST(Records, RequestsHaveTheServersLayout) {
    const std::pair<std::string, std::string> cases[] = {
        {Written<SelectRole>([](auto& r) { r.RoleId = 7; }), "23 00 00 00 00 07 00 00 00"},
        {Written<KC2SSYNC_END>([](auto& r) { r.dwHwId1 = 1; }), "43 01" + Zeros(15)},
        {Written<LoginAccountInfo>(
             [](auto& r) { r.Token = "旅", r.SDKID = "i", r.ChannelName = "cd", r.ProtocolVersion = 10000; }),
         "20 03 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 02 00 00 00 10 27 00 00 E6 97 85 69 63 64"},
        {Written<NEW_PLAYER_COMMAND>(
             [](auto& r) { r.szRoleName = "a", r.wHairId = 3, r.sbCmap = -1, r.wFeature[0] = 9; }),
         "21 61" + Zeros(31) + " 02" + Zeros(39) + " 03" + Zeros(5) + " FF" + Zeros(13) + " 09" + Zeros(22)},
        {Written<TASKAWARD>([](auto& r) { r.wProtocol = 13, r.nTaskID = 1, r.nSubTaskIdx = 2; }),
         "A4 10 00 0D 00 01 00 00 00 02 00 00 00 00 00 00 00"},
        {Written<KfightskillDovAddSkillPoint>([](auto& r) { r.skillId = 5; }),
         "B6 0C 00 65 00 00 00 00 00 05 00 00 00"},
        {Written<TITLE_CORE_DATA_PROTOCOL>([](auto& r) { r.SubProto = 129, r.byTitleLevel = 4; }),
         "A5 13 00 81 00 00 04" + Zeros(13)},
        {Written<ITEM_BREAKUP_APPLY_SYNC>([](auto& r) {
             // The count and the size both come from the list: two ids give the count 02, and the
             // size 0B is 2 for itself, 1 for the count and 8 for the ids. The first byte of the
             // record is not counted.
             r.itemIds = {7, 9};
         }),
         "7E 0B 00 02 07 00 00 00 09 00 00 00"},
        {Written<ITEM_ENHANCE_APPLY_SYNC>([](auto& r) { r.byParam = 6, r.adwItemId = {8}; }),
         "7D 16" + Zeros(15) + " 01 06 08 00 00 00"},
        {Written<ItemSwitchs>([](auto& r) {
             r.moves = {{1, 2, 3, 4, 5, 6}};
         }),
         "5B 09 00 01 01 02 03 04 05 06"},
        {Written<DealWithStackItems>([](auto& r) {
             // Each merge takes six bytes, so two of them give 2 + 1 + 12 = 15, the 0F in the
             // size.
             r.merges = {{1, 0, 2, 1, 4, 0}, {1, 3, 0, 1, 1, 1}};
         }),
         "C8 0F 00 02 01 00 02 01 04 00 01 03 00 01 01 01"},
        {Written<PLAYER_SELL_ITEM_SYNC>([](auto& r) { r.dwId = 1, r.wCount = 2; }), "5C 01 00 00 00 02 00"},
        {Written<C2S_APPLY_LEAVE_TEAM>(), "53 07 00 07 00 00 00 00"},
        {Written<C2S_ACCEPT_TEAM_MEMBER>([](auto& r) { r.bAccept = true; }), "53 0B 00 06 00 00 00 00 01 00 00 00"},
        {Written<KTeamMessageProto>([](auto& r) { r.btMsgID = 30; }), "53 03 00 1E"},
        {Written<TpmDovC2SPlayerSearch>([](auto& r) { r.search = {.nTarget = -1, .nPage = 1}; }),
         "C4 13 00 0C FF FF FF FF" + Zeros(8) + " 01 00 00 00"},
        {Written<SCHAT_CHANNELCHAT_CMD>([](auto& r) { r.channelType = 2, r.msg = "abc"; }),
         "A7 0B 00 21 08 00 02 04 61 62 63 00"},
        {Written<SCHAT_DYNCHANNEL_RECVMSG>([](auto& r) {
             // The length of data takes two bytes here, 02 00, whereas the channel chat above has
             // a single byte for its text, and counts the closing zero in it.
             r.wChannelID = 9, r.data = {1, 2};
         }),
         "A7 0A 00 26 02 09 00 02 00 01 02"},
        {Written<PrivateChat>([](auto& r) { r.Init("b", 5, "abc"); }),
         "A7 3E 00 20 37 00 FF FF FF FF 00 62" + Zeros(39) + " 05 00 00 00 00 00 04 01 61 62 63 00"},
        {Written<KMAIL_C2S_PROTO_SENDMAIL>(), "AB 55 00 07 01" + Zeros(37) + " 01" + Zeros(43)},
        {Written<AUCTION_PROTO_C2S_GETGOODLIST>([](auto& r) { r.nZoneType = 1, r.wantCount = 3; }),
         "B9 06 00 01 01 00 03"},
        {Written<ADVENTURE_PROTO_CS_RECORDLIST>([](auto& r) { r.byPageNo = 2; }), "8E 04 00 03 02"},
        {Written<ClientReplayOpt>([](auto& r) { r.Bytes = {0, 'U', 'I', 'B', 'a', 'g'}; }),
         "CA 08 00 00 55 49 42 61 67"},
        {Written<LuaCallCSProtocol>(
             [](auto& r) { r.PackShort(-2), r.PackFixedSizeString("abc", 2), r.PackCStyleString(""); }),
         "00 FE FF 61 62 00"},
    };
    for (const auto& [written, expected] : cases) EXPECT_EQ(written, expected);
}

TEST(Records, ASizeIsFilledInOnlyWhenLeftAtZero) {
    DovVariableLengthProtocol record(211);
    record.Data = {1, 2, 3, 4, 5};
    EXPECT_EQ(ToHex(record.ToBytes()), "D3 07 00 01 02 03 04 05");
    // The computed size, 2 for itself and 5 for the data, stays in the record after writing. As it
    // is no longer zero, a later write would keep it even if Data had changed.
    EXPECT_EQ(record.ProtocolSize, 7);
    // A size set by hand is written as it stands, and all five data bytes still follow it.
    record.ProtocolSize = 3;
    EXPECT_EQ(ToHex(record.ToBytes()), "D3 03 00 01 02 03 04 05");
}

TEST(Records, WhatDoesNotFitIsCutOrRefused) {
    C2S_TEAM_MAKE_TEAM_BY_NAME byName;
    // The whole record comes to 37 bytes, fewer than this name alone, so the text was cut without
    // an error.
    byName.szName = std::string(40, 'x');
    EXPECT_EQ(byName.ToBytes().size(), 37u);

    SCHAT_CHANNELCHAT_CMD line;
    // With its closing zero this text needs a length of 256, one more than the single length byte
    // can hold. It is refused, not cut.
    line.msg = std::string(255, 'x');
    EXPECT_THROW(line.ToBytes(), CastError);
    PrivateChat whisper;
    whisper.Init("b", 1, Bytes(256, 'x'), 1, 1);
    EXPECT_THROW(whisper.ToBytes(), CastError);

    // SelectRole takes nine bytes, as the first row of the table above shows, so this is one too
    // few.
    std::array<uint8_t, 8> tooSmall;
    EXPECT_THAT([&] { SelectRole().Serialize(tooSmall); },
                testing::ThrowsMessage<ArgumentError>("Buffer capacity insufficient for packing."));
}

TEST(Records, TheRoleListIsReadInWireOrder) {
    // The name has an x after its zero, which must not show up in roleName. The numbers differ
    // from field to field, so two fields read in the wrong order would be noticed: 2A is level 42,
    // and 0A, 0C, 0E and 0F are the looks 10, 12, 14 and 15.
    const Bytes packet = FromHex("21 00 00 00 00 00 00 00 00 01 01  07 00 00 00 61 62 00 78" + Zeros(28) +
                                 " 01 02 2A 00 00 00 03 00 00 00 04 00 0A 00 0B 00 0C 00 0D 00 0E 00 05 0F 00" +
                                 Zeros(46) + " 10 00 00 00 66" + Zeros(31) + " E8 03 00 00 67" + Zeros(39));
    const auto list = Protocol::Parse<CharacterListData>(packet);
    ASSERT_EQ(list->characters.Count(), 1);
    const RoleListItem& role = *list->characters[0];
    EXPECT_EQ(std::tie(role.RoleId, role.roleName, role.level, role.CampId, role.faction),
              std::tuple(7u, "ab", 42, 3, 4));
    EXPECT_EQ(std::tie(role.wHelmResId, role.wBackResId, role.wHairId, role.wFeature[0]), std::tuple(10, 12, 14, 15));
    EXPECT_EQ(std::tie(role.dwCreateTime, role.familyName, role.nBattlePoint, role.RoleGuid),
              std::tuple(16u, "f", 1000u, "g"));

    // The missing byte is just padding behind the last text, yet the read fails: a fixed-length
    // field must be there in full.
    EXPECT_THROW(Protocol::Read<CharacterListData>(ByteView(packet).first(packet.size() - 1)), ArgumentError);
}

TEST(Records, ASizedRecordIsReadToItsOwnEnd) {
    S2C_TEAM_TARGET target;
    // Size 6 plus the first byte makes 7. EE lies within the record but behind its last known
    // field, so it is skipped; 55 is beyond the end and is not counted.
    EXPECT_EQ(target.Deserialize(FromHex("6D 06 00 18 09 00 EE 55")), 7u);
    EXPECT_EQ(target.nTarget, 9);
    // Size 4 ends the record after 09, in the middle of nTarget. The other half is in the buffer,
    // but the record may not read past its own end.
    EXPECT_THROW(target.Deserialize(FromHex("6D 04 00 18 09 00")), ArgumentError);
    // Size 2 covers nothing but the size itself, so no data is left and 55 stays out.
    EXPECT_THAT(Protocol::Read<DovVariableLengthProtocol>(FromHex("68 02 00 55")).Data, testing::IsEmpty());
}

TEST(PacketEncoder, ARunOfNumbersIsWrittenInOrderAndAsFarAsItFits) {
    uint8_t byte = 0xA1;
    int16_t word = -2;
    uint32_t number = 0x04030201;
    float real = 1.5f;
    int64_t wide = -1;

    // The numbers take 1 + 2 + 4 + 4 + 8 = 19 bytes, which fill the array exactly from offset 2.
    std::array<uint8_t, 21> fits{};
    PacketEncoder roomy(fits, 2);
    Wire{roomy}(byte, word, number, real, wide);
    EXPECT_EQ(ToHex(fits), "00 00 A1 FE FF 01 02 03 04 00 00 C0 3F FF FF FF FF FF FF FF FF");
    // EncodedBytes leaves out the two bytes skipped at the start, whereas Offset, checked below,
    // counts from the start of the buffer.
    EXPECT_EQ(roomy.EncodedBytes(), 19u);

    // Those before the one that does not fit are written, as one at a time would have left them.
    std::array<uint8_t, 10> tooSmall{};
    // From offset 1 the first three numbers reach offset 8. The float needs four bytes and finds
    // two, so it throws, writes nothing and leaves the offset at 8.
    PacketEncoder tight(tooSmall, 1);
    EXPECT_THAT([&] { Wire{tight}(byte, word, number, real, wide); },
                testing::ThrowsMessage<ArgumentError>("Buffer capacity insufficient for packing."));
    EXPECT_EQ(ToHex(tooSmall), "00 A1 FE FF 01 02 03 04 00 00");
    EXPECT_EQ(tight.Offset(), 8u);
}

TEST(PacketDecoder, TextEndsAtItsZeroOrItsLimit) {
    // Text cut off by the limit still passes over one more byte, as if it were the zero: "abcdef"
    // with limit 4 advances by 5. If the input ends right at the limit there is no such byte, and
    // the advance is 4. The explicit lengths keep the bytes behind an embedded zero in the view.
    const std::tuple<std::string_view, size_t, std::string, size_t> cases[] = {
        {{"\0x", 2}, 256, "", 1}, {{"abc\0x", 5}, 256, "abc", 4}, {"abcdef", 4, "abcd", 5}, {"abcd", 4, "abcd", 4}};
    for (const auto& [bytes, limit, text, advance] : cases) {
        PacketDecoder decoder(AsBytes(bytes));
        EXPECT_EQ(decoder.UnpackCStyleString(limit), text);
        EXPECT_EQ(decoder.DecodedBytes(), advance);
    }
    // The input runs out before either a zero or the limit is reached, which is an error and not a
    // short text.
    EXPECT_THROW(PacketDecoder(AsBytes("abc")).UnpackCStyleString(256), ArgumentError);
}

}  // namespace
