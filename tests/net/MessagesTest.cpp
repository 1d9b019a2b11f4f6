/*
 * Checks how protobuf bodies are read and written, which handlers the game server's packet walk
 * accepts, and how messages are pooled for reuse. ProtoFactory keeps pools by type, and the first
 * pool added for a type stays until it is removed, so the pool tests depend on which types already
 * have one. They compare addresses to tell a reused message from a new one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "net/DovGameServerProtocolHandler.h"
#include "net/DovNetAgent.h"
#include "net/ProtoPoolBase.h"
#include "proto/kchamberproto.pb.h"
#include "proto/kexchangeproto.pb.h"
#include "proto/kprotocol.pb.h"
#include "support/base/Hex.h"

namespace {

using namespace Kprotocol;

template <class Message>
std::string TextOf(std::string_view hex) {
    return ProtoFactory::Read<Message>(FromHex(hex))->ShortDebugString();
}

TEST(Messages, ReadWhatServersSend) {
    // The text shows the fields that were set. E8 07 is 0x68 + 7 * 128 = 1000, and a negative
    // number takes ten bytes. Tag 80 01 is 128, which means field 16 as a varint. The cut name is
    // no valid UTF-8, yet the message is read and its bytes are kept as they came.
    const std::pair<std::string, std::string> cases[] = {
        {TextOf<KITEM_COUNT_SYNC>("08 E8 07 10 14 18 07"), "id: 1000 count: 20 way: 7"},
        {TextOf<KITEM_JBCOIN_SYC>("08 E2 FF FF FF FF FF FF FF FF 01"), "coin_change: -30"},
        {TextOf<KTASKGROUP_DATA>("08 02 10 01 1A 04 08 03 10 05"),
         "task_groupid: 2 first: 1 pairs { task_id: 3 value: 5 }"},
        {TextOf<KTASKDATAID_INT>("10 07 18 28"), "sub_taskidx: 7 task_id: 40"},
        {TextOf<KIB_WARE_PROTOCOL>("80 01 05 D8 01 09"), "personal_left_count: 5 timeout: 9"},
        {TextOf<ChamberClient::SellRequest>("08 07 18 64 20 02"), "commodity_id: 7 price: 100 count: 2"},
        // A name cut inside its second character.
        {TextOf<KNPC_SYNC>("08 01 FA 01 04 E6 97 85 E4"), R"(id: 1 name: "\346\227\205\344")"},
    };
    for (const auto& [read, expected] : cases) EXPECT_EQ(read, expected);
    // The high bit of E8 announces another byte, and there is none.
    EXPECT_THROW(TextOf<KITEM_COUNT_SYNC>("08 E8"), FormatError);
}

// Protobuf writes nothing for a message without set fields. Here the first field is written out
// with its default, a zero number as 08 00 or an empty nested value as 0A 00.
TEST(Messages, ARequestOfDefaultsStillHasABody) {
    EXPECT_EQ(ToHex(SerializeNonEmpty(ExchangeClient::QuerySelfFavoriteCommoditiesRequest())), "08 00");
    EXPECT_EQ(ToHex(SerializeNonEmpty(ChamberClient::PriceListRequest())), "0A 00");
}

TEST(Messages, AnEmptyBodyHasNoSubId) {
    const Bytes bytes = {7};
    ByteView body = bytes;
    // The id is taken off the front of the view itself, so the second call finds nothing left.
    EXPECT_EQ(TakeSubId(body), 7);
    EXPECT_THROW(TakeSubId(body), FormatError);
}

// A handler for a record that the walk steps over would never be called, so adding it fails at
// once. An unknown id and one already taken are refused too, and removing a handler frees its id
// again.
TEST(GameServerHandlers, TakeOnlyIdsWhoseRecordsTheWalkHandsOver) {
    DovGameServerProtocolHandler handlers;
    handlers.Initialize();
    const auto nothing = [](ByteView) {};
    handlers.AddHandler(S2CProto::s2c_serverping, nothing);
    const std::pair<S2CProto, const char*> refused[] = {
        {S2CProto::s2c_npcsit, "s2c_npcsit has a fixed size"},        // the walk steps over it unread
        {S2CProto::s2c_viewequip, "s2c_viewequip has a fixed size"},  // however long it is
        {static_cast<S2CProto>(20), "Invalid protocol id"},
        {S2CProto::s2c_serverping, "Duplicated protocol handler"}};
    for (const auto& [id, message] : refused) {
        EXPECT_THAT([&] { handlers.AddHandler(id, nothing); },
                    testing::ThrowsMessage<ArgumentError>(testing::HasSubstr(message)))
            << Underlying(id);
    }
    handlers.RemoveHandler(S2CProto::s2c_serverping);
    EXPECT_NO_THROW(handlers.AddHandler(S2CProto::s2c_serverping, nothing));

    // A plain function takes a slot as a delegate does.
    const DovGameServerProtocolHandler::Function plain = [](ByteView) {};
    // Both kinds of handler share one slot for each id, so neither can be added over the other,
    // and a plain function passes the same check for fixed sizes.
    EXPECT_THROW(handlers.AddHandler(S2CProto::s2c_serverping, plain), ArgumentError);
    EXPECT_THROW(handlers.AddHandler(S2CProto::s2c_npcsit, plain), ArgumentError);
    handlers.RemoveHandler(S2CProto::s2c_serverping);
    handlers.AddHandler(S2CProto::s2c_serverping, plain);
    EXPECT_THROW(handlers.AddHandler(S2CProto::s2c_serverping, nothing), ArgumentError);
}

TEST(GameServerHandlers, TheWalkCallsPlainFunctionsAndDelegatesInTheOrderOfTheRecords) {
    const Ref<DovNetAgent> agent = SceneObject::Create("Networking")->AddComponent<DovNetAgent>();
    agent->NetConnectionState = DovNetAgent::ConnectionState::GameServer;
    DovGameServerProtocolHandler handlers;
    // Static because a lambda with captures does not convert to a plain function pointer. It
    // outlives the test body, hence the clearing before use. The noted size is that of the body
    // alone: length 03 00 gives 1.
    static std::vector<std::pair<uint8_t, size_t>> heard;
    heard.clear();
    handlers.AddHandler(S2CProto::s2c_serverping, [](ByteView body) { heard.emplace_back(131, body.size()); });
    const DovGameServerProtocolHandler::Function plain = [](ByteView body) { heard.emplace_back(211, body.size()); };
    handlers.AddHandler(S2CProto::s2c_syncnpcmin2, plain);
    // 211 with one byte, 131 with none, 211 with two.
    EXPECT_TRUE(handlers.HandleProtocol(FromHex("50 03 00 AA 83 02 00 50 04 00 BB CC")));
    EXPECT_EQ(heard, (std::vector<std::pair<uint8_t, size_t>>{{211, 1}, {131, 0}, {211, 2}}));
}

TEST(ProtoFactory, ARecycledMessageReadsLikeANewOneAndKeepsItsChildren) {
    // The handler itself is gone after this line, but the pools set up by Initialize stay, and
    // Recycle needs one for KITEM_SYNC.
    DovGameServerProtocolHandler().Initialize();
    auto first = ProtoFactory::Read<KITEM_SYNC>(FromHex("0A 02 08 02 12 05 08 09 3A 01 04"));
    const std::pair<const void*, const void*> addresses{first.get(), &first->item_info()};
    ProtoFactory::Recycle(std::move(first));

    // This packet brings no ext_info, yet the text shows an empty one: children stay allocated and
    // present, with their contents cleared. The presence of a child is thus no proof that the
    // packet carried it. The old gen_info 4 is gone, so 5 stands alone.
    const auto second = ProtoFactory::Read<KITEM_SYNC>(FromHex("12 03 3A 01 05"));
    EXPECT_EQ(addresses, (std::pair<const void*, const void*>(second.get(), &second->item_info())));
    EXPECT_EQ(second->ShortDebugString(), "ext_info { } item_info { gen_info: 5 }");
}

// The message given back last is set apart from the rest. With a limit of 4, five messages 0 to 4
// go in; when 4 arrives, the 3 it displaces finds the rest full with 0, 1 and 2 and is dropped.
// They come out as 4, 2, 1, 0.
TEST(ProtoFactory, APoolHandsOutTheLastGivenBackFirstAndKeepsNoMoreThanItsLimit) {
    ProtoPoolBase<PING_COMMAND> pool;
    std::vector<const ProtoMessage*> given;
    for (size_t count = 0; count <= ProtoPoolBase<PING_COMMAND>::POOL_SIZE_LIMIT; ++count) {
        auto message = std::make_unique<PING_COMMAND>();
        given.push_back(message.get());
        pool.Recycle(std::move(message));
    }
    std::vector<const ProtoMessage*> taken;
    for (size_t count = 0; count < ProtoPoolBase<PING_COMMAND>::POOL_SIZE_LIMIT; ++count)
        taken.push_back(pool.Get().release());
    const auto contains = [](const auto& list, const ProtoMessage* message) {
        return std::ranges::find(list, message) != list.end();
    };
    EXPECT_EQ(taken.front(), given.back());
    EXPECT_EQ(taken[1], given[given.size() - 3]);
    EXPECT_EQ(taken.back(), given.front());
    // One had no room, and the pool is empty now.
    EXPECT_FALSE(contains(taken, given[given.size() - 2]));
    const std::unique_ptr<ProtoMessage> fresh = pool.Get();
    EXPECT_FALSE(contains(given, fresh.get()));
    for (const ProtoMessage* message : taken) delete message;
}

TEST(ProtoFactory, TheFirstPoolOfATypeStaysAndHoldsOnlyThatType) {
    auto pool = std::make_unique<ProtoPoolBase<PING_COMMAND>>();
    // The pool takes any message by its base type but does not keep one of a foreign type;
    // otherwise the Get below would hand it out as a PING_COMMAND.
    pool->Recycle(std::make_unique<LOGIN_RESULT>());
    ProtoFactory::AddProtoPool(typeid(PING_COMMAND), std::move(pool));
    ProtoFactory::AddProtoPool(typeid(PING_COMMAND), std::make_unique<ProtoPoolBase<LOGIN_RESULT>>());
    EXPECT_EQ(ProtoFactory::Get<PING_COMMAND>()->GetTypeName(), "Kprotocol.PING_COMMAND");

    // Adding does not compare the pool with the type it is registered for. The mismatch shows when
    // the typed Get throws, while the untyped Get answers a type without a pool with null.
    ProtoFactory::AddProtoPool(typeid(SYNC_WEATHER), std::make_unique<ProtoPoolBase<LOGIN_RESULT>>());
    EXPECT_THROW(ProtoFactory::Get<SYNC_WEATHER>(), CastError);
    EXPECT_EQ(ProtoFactory::Get(typeid(LOGIN_RESULT)), nullptr);
}

/// Registers a pool of the type, and gives it a spare: the message given back last.
template <class T>
const void* PoolWithSpare() {
    ProtoFactory::AddProtoPool(typeid(T), std::make_unique<ProtoPoolBase<T>>());
    const void* spare = nullptr;
    {
        // Leaving the block gives the message back to its pool. The address returned serves for
        // comparison only, since the pool owns the message.
        const auto made = ProtoFactory::Get<T>();
        spare = made.get();
    }
    return spare;
}

// The spare is lent to the reader for the length of the call. A nested read finds it gone and gets
// another message, here with id 9, and an exception from the reader still brings the spare back.
// The cut body 08 fails before the reader is called, so three entries are heard.
TEST(ProtoFactory, AFrequentRecordIsReadIntoTheSpareWhichComesBackAlsoWhenItsReaderFailsOrReadsAnother) {
    using Pool = ProtoPoolBase<NPC_REQUEST_FAIL>;
    const void* const spare = PoolWithSpare<NPC_REQUEST_FAIL>();

    std::vector<std::pair<const void*, uint32_t>> heard;
    const auto hear = [&](const NPC_REQUEST_FAIL& message) { heard.emplace_back(&message, message.id()); };
    Pool::Read(FromHex("08 07"), [&](const NPC_REQUEST_FAIL& message) {
        hear(message);
        Pool::Read(FromHex("08 09"), hear);
    });
    EXPECT_THROW(Pool::Read(FromHex("08 05"),
                            [&](const NPC_REQUEST_FAIL& message) {
                                hear(message);
                                throw StateError("The reader failed");
                            }),
                 StateError);
    EXPECT_THROW(Pool::Read(FromHex("08"), hear), FormatError);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0], std::pair(spare, 7u));
    EXPECT_NE(heard[1].first, spare);
    EXPECT_EQ(heard[1].second, 9u);
    EXPECT_EQ(heard[2], std::pair(spare, 5u));

    // Both came back, cleared, the spare first.
    const auto again = ProtoFactory::Get<NPC_REQUEST_FAIL>();
    // Taken while the first is still held, or the pool would hand out the spare again.
    const auto other = ProtoFactory::Get<NPC_REQUEST_FAIL>();
    EXPECT_EQ(std::pair(static_cast<const void*>(again.get()), again->id()), std::pair(spare, 0u));
    EXPECT_EQ(std::pair(static_cast<const void*>(other.get()), other->id()), std::pair(heard[1].first, 0u));

    // A type without a pool of this kind goes by the registry.
    ProtoFactory::AddProtoPool(typeid(NPC_REMOVE_SYNC), std::make_unique<ProtoPoolBase<LOGIN_RESULT>>());
    EXPECT_THROW(ProtoPoolBase<NPC_REMOVE_SYNC>::Read(FromHex("08 03"), [](const NPC_REMOVE_SYNC&) {}), CastError);
    uint32_t removed = 0;
    ProtoPoolBase<NPC_DEATH_SYNC>::Read(FromHex("08 04"), [&](const NPC_DEATH_SYNC& death) { removed = death.id(); });
    EXPECT_EQ(removed, 4u);
}

TEST(ProtoFactory, ASpareLentWhileItsPoolIsReplacedGoesBackToTheNewPool) {
    using Pool = ProtoPoolBase<NPC_REQUEST_FAIL>;
    const void* const spare = PoolWithSpare<NPC_REQUEST_FAIL>();
    // The old pool is freed inside the reader.
    Pool::Read(FromHex("08 07"), [](const NPC_REQUEST_FAIL&) {
        // Built while the old pool still exists, so the two cannot share an address and a return
        // to the old one would not go unnoticed.
        auto replacement = std::make_unique<Pool>();
        ProtoFactory::RemoveProtoPool(typeid(NPC_REQUEST_FAIL));
        ProtoFactory::AddProtoPool(typeid(NPC_REQUEST_FAIL), std::move(replacement));
    });
    const auto again = ProtoFactory::Get<NPC_REQUEST_FAIL>();
    EXPECT_EQ(std::pair(static_cast<const void*>(again.get()), again->id()), std::pair(spare, 0u));

    // With no pool left, it is freed.
    Pool::Read(FromHex("08 07"), [](const NPC_REQUEST_FAIL&) { ProtoFactory::ClearProtoPool(); });
    EXPECT_EQ(ProtoFactory::Get(typeid(NPC_REQUEST_FAIL)), nullptr);
}

}  // namespace
