/*
 * Holds the byte layout of a voice packet to fixed bytes in both directions: one test writes and
 * reads back good packets, the other gives Read byte strings that it must answer with nothing.
 */
#include "host/desktop/VoicePacket.h"

#include <gmock/gmock.h>

namespace {

TEST(VoicePacket, IsWrittenLittleEndianAndReadBack) {
    const VoicePacket packet{
        .kind = VoiceKind::Music, .sender = 0x0102030405060708, .sequence = 0xA0B0C0D0, .frame = {0xEE, 0xFF}};
    // Version 1, kind 2 for Music, eight bytes of sender and four of sequence make a head of 14
    // bytes; the frame is whatever follows, with no length of its own.
    const Bytes bytes{1, 2, 8, 7, 6, 5, 4, 3, 2, 1, 0xD0, 0xC0, 0xB0, 0xA0, 0xEE, 0xFF};
    EXPECT_EQ(packet.Write(), bytes);
    const std::optional<VoicePacket> read = VoicePacket::Read(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->kind, VoiceKind::Music);
    EXPECT_EQ(read->sender, packet.sender);
    EXPECT_EQ(read->sequence, packet.sequence);
    EXPECT_EQ(read->frame, packet.frame);
    // Kind and sequence are left unset and written as 0; a bare head is a whole packet for this
    // kind.
    const Bytes hello{1, 0, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0};
    EXPECT_EQ((VoicePacket{.sender = packet.sender}.Write()), hello);
    EXPECT_TRUE(VoicePacket::Read(hello));
}

TEST(VoicePacket, RefusesWhatIsNoPacket) {
    const std::vector<Bytes> refused{
        {},
        {1, 1, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0},        // short of a head
        {2, 1, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0, 9},  // another version
        {1, 3, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0, 9},  // no such kind
        {1, 1, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0},     // speech without sound
        {1, 0, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0, 9},  // a hello with sound
    };
    for (const Bytes& bytes : refused) EXPECT_FALSE(VoicePacket::Read(bytes)) << testing::PrintToString(bytes);
}

}  // namespace
