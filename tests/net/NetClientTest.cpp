/*
 * Checks the client's socket layer: cutting the byte stream into packets, queueing what is sent,
 * the ring buffer, and the scrambling that the secured client adds. The fixture turns the client's
 * events into short texts in one list, so that order can be compared across kinds of event. Feed
 * hands bytes to the client directly; with a real connection nothing moves until Poll is called.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/defines/ClientConfig.h"
#include "net/socket/DovEncipher.h"
#include "net/socket/DovNetClient.h"
#include "net/socket/RingBuffer.h"
#include "sandbox/SampleScrambler.h"
#include "sandbox/Sandbox.h"
#include "support/base/Hex.h"

namespace {

using testing::ElementsAre;
using testing::ThrowsMessage;

/// A client, and the far end of its socket.
template <class Client>
class ClientTest : public testing::Test {
protected:
    ClientTest() {
        client.ConnectEnd = [this](ConnectEndEventArgs end) { events.push_back(end.Connected ? "up" : "refused"); };
        client.PacketReceived = [this](PacketReceivedEventArgs packet) { events.push_back(ToHex(packet.PacketData)); };
        client.Disconnected = [this] { events.push_back("down"); };
    }

    void Connect() {
        client.Connect(sandbox::kAddress, port.Number());
        PollUntil([&] { return client.IsConnected(); });
        PollUntil([&] { return bool(peer = port.Accept()); });
    }

    // The condition is tested before the first Poll, so a state already reached costs no wait.
    // After 5000 rounds of at least a millisecond it throws, and an exception thrown by a listener
    // during Poll also ends the wait.
    void PollUntil(const std::function<bool()>& condition) {
        for (int32_t tries = 0; !condition(); ++tries) {
            if (tries == 5000) throw Error("It did not happen");
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    Bytes ReceiveAtPeer(size_t count) {
        Bytes bytes(count);
        size_t filled = 0;
        // A negative result counts as nothing received. Polling goes on meanwhile, because Send
        // merely queues and the client has to push the bytes out.
        PollUntil([&] { return (filled += std::max(peer.Receive(std::span(bytes).subspan(filled)), 0)) == count; });
        return bytes;
    }

    sandbox::Port port;
    Socket peer;
    Client client;
    std::vector<std::string> events;
};

using PlainClient = ClientTest<NetClient>;

// The length counts its own two bytes, so 03 00 AA carries one. The third packet arrives in three
// pieces, its length split between the first two, and is reported once it is whole.
TEST_F(PlainClient, CutsTheStreamIntoPackets) {
    client.Feed(FromHex("03 00 AA 04 00 BB CC 05"));
    client.Feed(FromHex("00 01 02"));
    EXPECT_THAT(events, ElementsAre("AA", "BB CC"));
    client.Feed(FromHex("03"));
    EXPECT_EQ(events.back(), "01 02 03");

    // Three bytes do not divide the ring, so lengths and payloads come to lie across its end.
    client.Close();
    client.Feed(FromHex("04 00 BB CC"));
    events.clear();
    for (int32_t count = 0; count < 90000; ++count) client.Feed(std::array<uint8_t, 3>{3, 0, 0xAA});
    EXPECT_EQ(std::ranges::count(events, "AA"), 90000);
}

// Length 2 leaves no payload: Feed throws, but that packet is consumed and AA waits in the buffer
// for the next call. Length 1 cannot even cover itself, so the place of the next packet is lost;
// the link ends and BB is not delivered.
TEST_F(PlainClient, AnEmptyPacketIsAnErrorButAnImpossibleLengthEndsTheLink) {
    EXPECT_THAT([&] { client.Feed(FromHex("02 00 03 00 AA")); },
                ThrowsMessage<ArgumentError>("Size must be greather than zero."));
    client.Feed(FromHex("01 00 03 00 BB"));
    EXPECT_THAT(events, ElementsAre("AA", "down"));
}

TEST_F(PlainClient, WhatCameBeforeTheEndIsDelivered) {
    Connect();
    peer.Send(FromHex("03 00 AA"));
    peer = {};
    PollUntil([&] { return !client.IsConnected(); });
    client.Poll();
    EXPECT_THAT(events, ElementsAre("up", "AA", "down"));
}

// The fixture's listener was added first, so AA is noted before the second one throws. The failed
// packet is not repeated; BB comes next, and its listener reconnects. CC belongs to the old
// connection and is dropped, without a "down".
TEST_F(PlainClient, AListenerMayFailOrReconnect) {
    Connect();
    client.PacketReceived += [&](PacketReceivedEventArgs packet) {
        if (packet.PacketData[0] == 0xAA) throw Error("A listener failed");
        client.Connect(sandbox::kAddress, port.Number());
    };
    peer.Send(FromHex("03 00 AA 03 00 BB 03 00 CC"));
    peer = {};
    EXPECT_THAT([&] { PollUntil([] { return false; }); }, ThrowsMessage<Error>("A listener failed"));
    PollUntil([&] { return events.size() == 4; });
    EXPECT_THAT(events, ElementsAre("up", "AA", "BB", "up"));
}

TEST_F(PlainClient, APacketIsQueuedWholeOrNotAtAll) {
    Connect();
    // With its length, 65534 would make 65536, one more than 16 bits hold. The next two take 65535
    // + 65522 = 131057 bytes of the queue; 14 more do not fit, but 3 do. The received stream shows
    // no trace of the refused packet.
    EXPECT_THAT([&] { client.Send(Bytes(65534)); },
                ThrowsMessage<ArgumentError>("Packet too large to send, at most 65535"));
    client.Send(Bytes(65533, 1));
    client.Send(Bytes(65520, 2));
    EXPECT_THAT([&] { client.Send(Bytes(12)); },
                ThrowsMessage<ArgumentError>("Ringbuffer capacity insufficient for wirte."));
    client.Send(FromHex("AA"));

    const Bytes stream = ReceiveAtPeer(65535 + 65522 + 3);
    EXPECT_EQ(ToHex(ByteView(stream).first(3)), "FF FF 01");
    EXPECT_EQ(ToHex(ByteView(stream).last(4)), "02 03 00 AA");
}

TEST_F(PlainClient, ARefusalLeavesItIdle) {
    port.Shut();
    client.Connect(sandbox::kAddress, port.Number());
    PollUntil([&] { return !client.IsConnecting(); });
    EXPECT_FALSE(client.IsConnected());
    EXPECT_THAT(events, ElementsAre("refused"));
}

TEST(RingBuffer, GivesItsBytesBackInOrderAcrossTheEndOfItsStorageAndOnceEmptied) {
    RingBuffer ring(8);
    const auto take = [&ring](size_t count) {
        Bytes bytes(count);
        ring.Read(bytes);
        return ToHex(bytes);
    };
    ring.Write(FromHex("01 02 03 04 05"));
    EXPECT_EQ(take(3), "01 02 03");
    // Two bytes are left and six come in, which fills the ring exactly and runs over its end. Peek
    // leaves the bytes in place, so they can still be taken afterwards.
    ring.Write(FromHex("06 07 08 09 0A 0B"));
    Bytes peeked(8);
    EXPECT_TRUE(ring.Peek(peeked));
    EXPECT_EQ(ToHex(peeked), "04 05 06 07 08 09 0A 0B");
    EXPECT_EQ(take(7), "04 05 06 07 08 09 0A");
    EXPECT_EQ(take(1), "0B");

    ring.Write(FromHex("11 12 13 14 15 16 17 18"));
    EXPECT_THAT([&] { ring.Write(FromHex("19")); },
                ThrowsMessage<ArgumentError>("Ringbuffer capacity insufficient for wirte."));
    EXPECT_EQ(take(8), "11 12 13 14 15 16 17 18");
    EXPECT_FALSE(ring.Peek(peeked));
}

/// Word i of the table is i times 0x01010101.
void ConfigureScrambler() {
    std::vector<uint32_t> table(DovEncipher::uNumOfPubKeys);
    for (uint32_t index = 0; index < table.size(); ++index) table[index] = index * 0x01010101;
    ClientConfig::Set({{"scrambler", {{"table", table}, {"keyMask", 0xFF}, {"keyAddend", 1}, {"streamAddend", 0x10}}}});
}

TEST(Scrambler, FollowsTheServersArithmetic) {
    ConfigureScrambler();
    // The middle bytes 22 33 are inverted in place to DD CC, 0x11 becomes 0xEE at the low end, and
    // 0x44 ends on top as 0x43.
    EXPECT_EQ(DovEncipher::NE_GETKEY(0x11223344), 0x43DDCCEEu);
    // Encoding zeros shows the stream itself. Left-over bytes are key bytes xored with their
    // number: 01 02 03 with 3 gives 02 01 00. In the second case 5681 % 5679 = 2 picks 0x02020202,
    // plus 0x10 makes 12 02 02 02, and then 0x12 xor 1 is 0x13.
    const std::tuple<uint32_t, size_t, std::string_view> cases[] = {
        {0x04030201, 3, "02 01 00"},
        {5679 + 2, 5, "12 02 02 02 13"},
        // The sum wraps to 0; the second word is table[0x10] + 0x10.
        {0xFFFFFFFF, 8, "10 00 00 00 20 10 10 10"},
    };
    for (const auto& [key, size, stream] : cases) {
        Bytes zeros(size);
        DovEncipher::Ozr_EncodeBuf(zeros, key);
        EXPECT_EQ(ToHex(zeros), stream);
    }
}

TEST(Scrambler, TheLongestStreamEqualsThePlainFormula) {
    const DovEncipher::Settings settings = sandbox::SampleScrambler();
    DovEncipher::Configure(settings);
    std::vector<uint32_t> stream(16383);
    uint32_t key = 12345;
    DovEncipher::Ozr_EncodeBuf({reinterpret_cast<uint8_t*>(stream.data()), stream.size() * sizeof key}, key);
    for (uint32_t index = 0; index < stream.size(); ++index) {
        // A word depends on the one before it and on how many words are still to come, so a stream
        // cannot be scrambled in separate pieces.
        key = settings.g_uPublicKeys[(key + (16382 - index)) % 5679] + settings.streamAddend;
        ASSERT_EQ(stream[index], key) << index;
    }
}

TEST(Scrambler, AShortTableIsRefused) {
    // Setting the short table goes through; it is refused when a key is first asked for.
    ClientConfig::Set({{"scrambler", {{"table", {1, 2}}, {"keyMask", 0}, {"keyAddend", 0}, {"streamAddend", 0}}}});
    EXPECT_THROW(DovEncipher::NE_GETKEY(0), FormatError);
}

using SecuredClient = ClientTest<DovNetClient>;

// A bare connection is not reported as up. The first packet has to be the 44 bytes of seeds, and
// after a wrong mode or a short packet the right one is still accepted. Lengths travel
// unscrambled.
TEST_F(SecuredClient, IsUpOnlyOnceTheSeedsHaveCome) {
    ConfigureScrambler();
    Bytes seeds = FromHex("2C 00 20 00  00 00 00 00 00 00  44 33 22 11  00 00 00 00 00  FE 00 00 00");
    seeds.resize(44);
    Connect();
    EXPECT_THAT(events, ElementsAre());

    Bytes wrongMode = seeds;
    wrongMode[3] = 1;
    EXPECT_THAT([&] { client.Feed(wrongMode); }, ThrowsMessage<Error>("Accept security failed."));
    EXPECT_THROW(client.Feed(FromHex("04 00 20 00")), ArgumentError);

    // The keys are 0x43DDCCEE for sending and 0xFDFFFFFF for receiving.
    client.Feed(seeds);
    client.Feed(FromHex("03 00 00"));
    client.Send(FromHex("00 00"));
    EXPECT_THAT(events, ElementsAre("up", "FE"));
    EXPECT_EQ(ToHex(ReceiveAtPeer(4)), "04 00 EC CE");

    // A new connection forgets the old keys and expects seeds first again, so the packet accepted
    // above is now refused.
    Connect();
    EXPECT_THROW(client.Feed(FromHex("03 00 00")), ArgumentError);
}

}  // namespace
