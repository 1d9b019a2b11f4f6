/*
 * Checks how an item view is filled from a protobuf message and from three binary layouts: the
 * equipment form, the short form and the small form. The binary tests build on FixedPart, whose
 * bytes differ enough to betray a field read from the wrong place. They compare the decoder's
 * offset as well as the fields, since a wrong offset would spoil whatever is read next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Errors.h"
#include "net/records/PacketDecoder.h"
#include "net/records/VIEWITEMINFO.h"
#include "proto/kprotocol.pb.h"

namespace {

using testing::ElementsAre;

/// The 134 bytes before the custom text: id 0x01020304, genre 5, detail 0x0706, particular 0x0908, level 10, luck
/// 11, generation values 1 to 12, version 13, seed 0x11223344, count 0x0203, random bytes 1 to 6, sockets 100 to
/// 123, series 20, enhance 21, bind 1, time-out type 2, forbidden -2, suit quality 3, time-out 0xAABBCCDD, two
/// skills, the first 0x51 at level 4, the second 0x52 at level 5, custom type 6.
Bytes FixedPart() {
    Bytes bytes = {0x04, 0x03, 0x02, 0x01, 5, 0x06, 0x07, 0x08, 0x09, 10, 11};
    for (uint8_t n = 1; n <= 12; ++n) bytes.insert(bytes.end(), {n, 0, 0, 0});
    bytes.insert(bytes.end(), {13, 0x44, 0x33, 0x22, 0x11, 0x03, 0x02, 1, 2, 3, 4, 5, 6});
    for (uint8_t n = 100; n < 124; ++n) bytes.push_back(n);
    bytes.insert(bytes.end(), {20, 21, 1, 2, 0xFE, 0xFF, 0xFF, 0xFF, 3, 0xDD, 0xCC, 0xBB, 0xAA, 2, 0, 0, 0});
    bytes.insert(bytes.end(), {0x51, 0, 0, 0, 4, 0x52, 0, 0, 0, 5});
    // Two empty skill slots of five bytes each; the layout has room for four, whatever the skill
    // count says.
    bytes.insert(bytes.end(), 10, 0);
    bytes.push_back(6);
    return bytes;
}

Bytes With(Bytes bytes, std::initializer_list<uint8_t> more) {
    bytes.insert(bytes.end(), more);
    return bytes;
}

// Surplus input is cut without an error: the count 65537 keeps its low 16 bits, which are 1, and
// of 14 generation values the first 12 stay. A socket fills three bytes in a row, and what the
// message lacks stays zero. The custom text is not taken over from a message.
TEST(ItemView, TakesWhatFitsItsFieldsFromTheMessage) {
    Kprotocol::KVIEWITEMINFO message;
    message.set_id(4000000000u);
    message.set_genre(1);
    message.set_detail(300);
    message.set_count(65537);
    for (int32_t n = 1; n <= 14; ++n) message.add_gen_info(n);
    message.add_randomma(9);
    Kprotocol::KVIEWITEMINFO::EquipSocketData* socket = message.add_socket();
    socket->set_status(1);
    socket->set_particular(2);
    socket->set_level(3);
    for (const uint32_t skill : {11u, 12u}) {
        Kprotocol::KVIEWITEMINFO::EquipSkillData* extra = message.add_equipskill();
        extra->set_skill_id(skill);
        extra->set_skill_level(skill - 10);
    }
    message.set_custom("刻字");

    VIEWITEMINFO view;
    view.ParseItemInfo(message);
    EXPECT_EQ(view.dwID, 4000000000u);
    EXPECT_EQ(view.wDetail, 300);
    EXPECT_EQ(view.wCount, 1);
    EXPECT_EQ(view.anGenInfo.back(), 12);
    EXPECT_EQ(view.byRandomMa[0], 9);
    EXPECT_EQ(view.byRandomMa[1], 0);
    EXPECT_THAT(std::vector<uint8_t>(view.arySocket.begin(), view.arySocket.begin() + 4), ElementsAre(1, 2, 3, 0));
    EXPECT_EQ(view.haveSkill, 2);
    EXPECT_EQ(view.tabExtraSkill[1].nSkillID, 12u);
    EXPECT_EQ(view.tabExtraSkill[1].nSkillLevel, 2);
    EXPECT_EQ(view.tabExtraSkill[2].nSkillID, 0u);
    EXPECT_EQ(view.abyCustom, "");
}

// Unlike the count, which wraps, a byte field refuses 300 with an exception. Nothing is rolled
// back: the fields read before the level keep their new values, so a caller that catches the error
// holds a half-filled view.
TEST(ItemView, AValueTooLargeForItsByteEndsTheReadingThere) {
    Kprotocol::KVIEWITEMINFO message;
    message.set_genre(2);
    message.set_detail(5);
    message.set_level(300);
    VIEWITEMINFO view;
    EXPECT_THROW(view.ParseItemInfo(message), CastError);
    EXPECT_EQ(view.byGenre, 2);
    EXPECT_EQ(view.wDetail, 5);
    EXPECT_EQ(view.byLevel, 0);
}

TEST(ItemView, TheEquipmentFormIsAlways166BytesAndItsTextEndsAtAZero) {
    Bytes bytes = With(FixedPart(), {'a', 'b', 'c'});
    // One byte more than the form needs, so that an offset of 166 shows where reading stops. The
    // text fills the 32 bytes after the fixed 134, and the zeros behind abc are consumed but not
    // kept.
    bytes.resize(VIEWITEMINFO::kEquipSize + 1, 0);
    PacketDecoder decoder(bytes);
    VIEWITEMINFO view;
    view.DecodeFromEquip(decoder);
    EXPECT_EQ(decoder.Offset(), 166u);
    EXPECT_EQ(view.abyCustom, "abc");
    EXPECT_EQ(view.dwID, 0x01020304u);
    EXPECT_EQ(view.wDetail, 0x0706);
    EXPECT_EQ(view.wParticular, 0x0908);
    EXPECT_EQ(view.byLucky, 11);
    EXPECT_EQ(view.anGenInfo[11], 12);
    EXPECT_EQ(view.dwRandomSeed, 0x11223344u);
    EXPECT_EQ(view.wCount, 0x0203);
    EXPECT_EQ(view.byRandomMa[5], 6);
    EXPECT_EQ(view.arySocket[0], 100);
    EXPECT_EQ(view.arySocket[23], 123);
    EXPECT_EQ(view.bySeries, 20);
    EXPECT_EQ(view.exchangeForbiddenTime, -2);
    EXPECT_EQ(view.bySuiteQuality, 3);
    EXPECT_EQ(view.dwTimeout, 0xAABBCCDDu);
    EXPECT_EQ(view.haveSkill, 2);
    EXPECT_EQ(view.tabExtraSkill[1].nSkillID, 0x52u);
    EXPECT_EQ(view.tabExtraSkill[1].nSkillLevel, 5);
    EXPECT_EQ(view.tabExtraSkill[3].nSkillID, 0u);
    EXPECT_EQ(view.byCustomType, 6);
}

// The size is checked up front, so 165 bytes leave both the view and the decoder untouched, though
// the first 134 would have been readable.
TEST(ItemView, AnEquipmentFormCutShortIsRefusedBeforeAnythingIsRead) {
    Bytes bytes = FixedPart();
    bytes.resize(VIEWITEMINFO::kEquipSize - 1, 0);
    PacketDecoder decoder(bytes);
    VIEWITEMINFO view;
    EXPECT_THROW(view.DecodeFromEquip(decoder), ArgumentError);
    EXPECT_EQ(view.dwID, 0u);
    EXPECT_EQ(decoder.Offset(), 0u);
}

TEST(ItemView, TheShortFormEndsItsTextWithAZero) {
    // The terminating zero is consumed but not kept: 134 + 3 + 1 = 138 bytes for abc, and 134 + 1
    // = 135 for an empty text. The x behind it is left for the next reader.
    const std::tuple<Bytes, size_t, std::string_view> cases[] = {
        {With(FixedPart(), {'a', 'b', 'c', 0, 'x'}), 138, "abc"},
        {With(FixedPart(), {0, 'x'}), 135, ""},
    };
    for (const auto& [bytes, consumed, text] : cases) {
        PacketDecoder decoder(bytes);
        VIEWITEMINFO view;
        view.Decode(decoder);
        EXPECT_EQ(decoder.Offset(), consumed);
        EXPECT_EQ(view.abyCustom, text);
        EXPECT_EQ(view.byCustomType, 6);
    }

    // All fixed fields are present here, but no zero ends the text; the form is refused and the
    // view's id stays 0.
    const Bytes fixed = FixedPart();
    PacketDecoder cut(fixed);
    VIEWITEMINFO view;
    EXPECT_THROW(view.Decode(cut), ArgumentError);
    EXPECT_EQ(view.dwID, 0u);
}

TEST(ItemView, TheSmallFormHas77Bytes) {
    Bytes bytes = FixedPart();
    // The first 66 bytes, up to and including the count, are the same as in the longer forms.
    // Eleven more make 77; the closing 0x77 is a 78th byte which must stay unread. Random bytes,
    // sockets and skills have no place in this form.
    bytes.resize(66);
    bytes.insert(bytes.end(), {20, 1, 2, 0xFE, 0xFF, 0xFF, 0xFF, 0xDD, 0xCC, 0xBB, 0xAA, 0x77});
    PacketDecoder decoder(bytes);
    SMALLVIEWITEMINFO view;
    view.Decode(decoder);
    EXPECT_EQ(decoder.Offset(), 77u);
    EXPECT_EQ(view.dwID, 0x01020304u);
    EXPECT_EQ(view.wCount, 0x0203);
    EXPECT_EQ(view.bySeries, 20);
    EXPECT_EQ(view.bBind, 1);
    EXPECT_EQ(view.byTimeoutType, 2);
    EXPECT_EQ(view.exchangeForbiddenTime, -2);
    EXPECT_EQ(view.dwTimeout, 0xAABBCCDDu);

    PacketDecoder cut(ByteView(bytes).first(76));
    EXPECT_THROW(SMALLVIEWITEMINFO().Decode(cut), ArgumentError);
}

}  // namespace
