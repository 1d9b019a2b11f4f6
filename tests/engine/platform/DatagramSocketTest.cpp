/*
 * Sends datagrams over loopback to check that one a byte past kMostBytes is dropped whole, and
 * that the longest and an empty one still arrive.
 */
#include "engine/platform/DatagramSocket.h"

#include <gtest/gtest.h>

namespace {

TEST(DatagramSockets, ADatagramTooLongIsDroppedWholeAndTheNextComesWhole) {
    const DatagramSocket receiver = DatagramSocket::Bind("127.0.0.1", 0);
    const DatagramSocket sender = DatagramSocket::Connect("127.0.0.1", receiver.LocalPort());
    EXPECT_FALSE(receiver.Receive());

    const Bytes longest(DatagramSocket::kMostBytes, 7);
    ASSERT_TRUE(sender.Send(Bytes(DatagramSocket::kMostBytes + 1, 9)));
    ASSERT_TRUE(sender.Send(longest));
    ASSERT_TRUE(sender.Send(Bytes{}));
    ASSERT_TRUE(receiver.Wait(1000));

    DatagramPeer from;
    EXPECT_EQ(receiver.Receive(&from), longest);
    EXPECT_EQ(from, (DatagramPeer{.address = 0x7f000001, .port = sender.LocalPort()}));
    EXPECT_EQ(receiver.Receive(), Bytes{});
    EXPECT_FALSE(receiver.Receive());
}

}  // namespace
