/*
 * Checks the mounts that several players share and the flights that carry an actor along a path.
 * The shared mount is tested from both ends: the bytes its requests send, and the seats, change
 * events and tips that follow from what the server sends. Those tests go through one singleton, so
 * the seats one record sets are what the next record meets. The flight tests put a pool of
 * carriers into a scene, start flights on actors and step frames until a carrier has bound its
 * path.
 */
#include "actors/ActorEvents.h"
#include "actors/mounts/FlyMountObjManager.h"
#include "actors/mounts/MutiPlayerMount.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SequencePlayer.h"
#include "support/base/Hex.h"
#include "support/engine/Near.h"
#include "support/game/ActorStage.h"
#include "support/game/WireTest.h"
#include "support/game/WorldTest.h"
#include "ui/UIEvents.h"

namespace {

using testing::ElementsAre;

using SharedMountWire = WireTest;

// Each packet is BF, a little-endian 16-bit count of the bytes after BF, a command number and the
// arguments. InviteAdd(0x0102) counts 7: two bytes of count, one of command and four of id, sent
// as 02 01 00 00. The type of the argument picks the command, so an id goes out as 01 and a name
// as 02.
TEST_F(SharedMountWire, RequestsHaveTheirLayouts) {
    EnterGame();
    const auto requests = [] {
        MutiPlayerMount& mount = MutiPlayerMount::Instance();
        mount.InviteAdd(0x0102);
        mount.InviteAdd("旅");
        mount.ReplyInviteAdd(5, 258);
        mount.ApplyJoinMP(6);
        mount.ApplyJoinMP(std::string(40, 'A'));
        mount.ReplyApplyJoin(7, true);
        mount.ApplyDel(8);
        mount.ApplyDel("");
    };
    // A name fills a field of 32 bytes: 旅 is three bytes of UTF-8 with 29 zeros after it, while 40
    // letters are cut to 32 with no closing zero. ReplyInviteAdd(5, 258) sends its second argument
    // first and keeps its low byte, so 258, which is 0x0102, becomes 02. ReplyApplyJoin widens its
    // bool to four bytes.
    EXPECT_THAT(SentBy(requests), ElementsAre("BF 07 00 01 02 01 00 00", "BF 23 00 02 E6 97 85" + Times(29, " 00"),
                                              "BF 08 00 03 02 05 00 00 00", "BF 07 00 04 06 00 00 00",
                                              "BF 23 00 05" + Times(32, " 41"), "BF 0B 00 06 07 00 00 00 01 00 00 00",
                                              "BF 07 00 07 08 00 00 00", "BF 23 00 08" + Times(32, " 00")));
}

class SharedMount : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        own = world->AddOwnPlayer();
        Messenger<>::AddListener(MessengerKeyDefine::Key_MutiPlayerMountStateChange, [this] { ++changes; });
    }

    /// The seats after a record with that body, a digit for each.
    std::string SeatsAfter(std::string_view body) {
        // The first byte of a body tells the kind of record and a protobuf message follows: 03 08
        // 03 10 04 is kind 3 with field 1 = 3 and field 2 = 4.
        Guarded("Record", [&] { mount.ProtoProcess(FromHex(body)); });
        std::string seats;
        // Indexes start at 0 and the wire's seat numbers at 1, and an empty seat reads as 0. A
        // digit for each seat holds while the ids stay below 10.
        for (int32_t index = 0; index < 8; ++index) seats += std::to_string(mount.GetMembersIdByIndex(index));
        return seats;
    }

    MutiPlayerMount& mount = MutiPlayerMount::Instance();
    Ref<Npc> own;
    int32_t changes = 0;
};

TEST_F(SharedMount, RecordsFillAndEmptyTheSeats) {
    // Announced is one change event, Refused is one log line without an event, and Silent is
    // neither.
    enum Outcome { Announced, Silent, Refused };
    // The rows share one mount, so each starts from the seats the row before it left and their
    // order matters. The first makes three seats, so player 4 in seat 3 shows as the third digit
    // and seat 4 is one too many.
    const std::tuple<const char*, const char*, const char*, Outcome> steps[] = {
        {"the own player creates three seats", "01 08 01 10 03", "70000000", Announced},
        {"the last of them", "03 08 03 10 04", "70400000", Announced},
        {"a seat too many", "03 08 04 10 05", "70400000", Silent},
        {"seat 0", "03 10 05", "70400000", Silent},
        {"a stranger leaves", "04 08 09", "70400000", Announced},
        {"a rider leaves", "04 08 04", "70000000", Announced},
        {"seats after the own one", "05 08 02 18 04 22 04 02 07 00 03", "27030000", Announced},
        {"nine members", "05 08 01 18 09 22 09 01 01 01 01 01 01 01 01 01", "27030000", Refused},
        {"a broken disbanding", "09 08", "27030000", Refused},
        {"never parsed", "06 08", "27030000", Silent},
        {"an application", "08 08 05", "27030000", Silent},
        {"the own player leaves", "04 08 07", "00000000", Announced},
        {"more seats than the table has", "01 10 63", "70000000", Announced},
        {"one beyond the table", "03 08 09 10 05", "70000000", Silent},
        {"the table's last", "03 08 08 10 05", "70000005", Announced},
        {"disbanded", "09", "00000000", Announced},
    };
    for (const auto& [what, body, seats, outcome] : steps) {
        SCOPED_TRACE(what);
        EXPECT_EQ(SeatsAfter(body), seats);
        // Setting the counter back to 0 here, as Take empties the log below, lets each row answer
        // for its own events alone.
        EXPECT_EQ(std::exchange(changes, 0), outcome == Announced ? 1 : 0);
        EXPECT_EQ(log.Take().size(), outcome == Refused ? 1u : 0u);
    }

    // The same list of seats, sent as single fields tagged 20 rather than as one packed run under
    // 22. It reads 2, 0, 7: the own player 7 has position 3, counted from 1, and the passenger
    // count of 2 takes in the driver but not the empty seat.
    SeatsAfter("05 08 02 18 04 20 02 20 00 20 07");
    EXPECT_EQ(own->GetMutiRideData().byPos, 3);
    EXPECT_EQ(own->GetMutiRideData().dwDriverPlayerId, 2u);
    EXPECT_EQ(mount.GetPassengerCount(), 2);
    EXPECT_TRUE(mount.CheckIsInRideTeam(7));
    // The result is 0 only if both indexes, one before the table and one past its end, read as 0.
    EXPECT_EQ(mount.GetMembersIdByIndex(-1) | mount.GetMembersIdByIndex(8), 0);
    mount.OnLogout();
    EXPECT_EQ(mount.GetDriverID(), 0);
}

TEST_F(SharedMount, NoticesBecomeTips) {
    world->AddPlayer(8, kSquare);
    Messenger<std::string>::AddListener(MessengerKeyDefine::Key_PushScreenTips,
                                        [this](const std::string& tip) { events.push_back(tip); });
    const std::vector<uint32_t> notices[] = {{97, 7},  {98, 8}, {97, 9},  {98},  {99}, {99, 0},
                                             {99, 11}, {99, 1}, {99, 10}, {100}, {107}};
    for (const std::vector<uint32_t>& numbers : notices) {
        Kprotocol::SHOW_MSG_SYNC notice;
        notice.set_msg_id(numbers.front());
        // The first number of a row is the message id and the rest are its parameters, so {98}
        // sends an empty list.
        notice.mutable_params_uint()->Add(numbers.begin() + 1, numbers.end());
        world->Receive(S2CProto::s2c_msgshow, notice);
    }
    // Eleven notices leave six tips, in the order they came, so some pass without a word. The name
    // in the second tip is that of player 8, added to the world above.
    EXPECT_THAT(events, ElementsAre("你離開了坐騎", "旅人8坐上了坐騎", "坐騎已經坐滿了", "你被請下了坐騎",
                                    "對方不接受共乘", "現在無法共乘"));
}

class Flights : public WithActors<WindowlessTest> {
protected:
    void SetUp() override {
        WithActors::SetUp();
        pool = SceneObject::Create("FlyMountObjManager")->AddComponent<FlyMountObjManager>();
        RunFrames();
    }

    // Hidden::Skip finds the carriers in use, Hidden::Include also those that lie idle in the
    // pool.
    List<Ref<FlyMountObj>> Carriers(Hidden idle) { return pool->Owner()->GetComponentsInChildren<FlyMountObj>(idle); }

    Ref<FlyMountObjManager> pool;
};

TEST_F(Flights, AFlightJoinedMidwayFiresOnlyWhatIsDue) {
    const Ref<GameActor> actor = LoadFigure(ActorDefine::CreatePlayerActorDesc(0, 1));
    // Drops what loading the figure logged, so that the later Take holds the flight's lines.
    log.Take(LogLevel::Info);
    actor->FlyAnim(1, 4);
    const Ref<FlyMountObj> carrier = Carriers(Hidden::Skip).First();
    // The path is not bound as soon as FlyAnim returns, so the position is read only once the bind
    // is there.
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(carrier->GetBind()); }));
    RunFrames();
    EXPECT_THAT(actor->cachedTransform()->Position(), IsNear(Vector3(40, 7, 54), 0.01));
    EXPECT_EQ(actor->mainMesh()->GetAnimator()->CurrentState().name, "Fly");
    RunSeconds(5);
    EXPECT_THAT(actor->cachedTransform()->Position(), IsNear(kSquare, 0.01));
    std::vector<std::string> played = log.Take(LogLevel::Info);
    std::erase_if(played, [](const std::string& line) { return !line.starts_with("OnPlay:"); });
    EXPECT_THAT(played, ElementsAre("OnPlay:Fly", "OnPlay:FlyDown"));
    EXPECT_THAT(log.Take(LogLevel::Warning), testing::IsEmpty()) << "a flight is no warning";
}

TEST_F(Flights, CarriersAreReusedAndForgetTheirPaths) {
    List<Ref<GameActor>> actors;
    while (actors.Count() < 11) actors.Add(SpawnFigure({}, kSquare))->FlyAnim(1, 0);
    const auto hasPath = [](const Ref<FlyMountObj>& carrier) { return static_cast<bool>(carrier->GetBind()); };
    ASSERT_TRUE(RunUntil([&] { return std::ranges::all_of(Carriers(Hidden::Skip).Span(), hasPath); }));

    // No frame passes between this call and the counts below. The actor's second flight adds no
    // twelfth carrier, and ten of the eleven still have a path: the reused one has dropped its old
    // path and not yet bound the new one.
    actors.First()->FlyAnim(1, 0);
    EXPECT_EQ(Carriers(Hidden::Include).Count(), 11);
    EXPECT_EQ(std::ranges::count_if(Carriers(Hidden::Skip).Span(), hasPath), 10);

    for (const Ref<GameActor>& actor : actors) GameActorManager::Instance()->Remove(actor);
    RunFrames(2);
    EXPECT_TRUE(Carriers(Hidden::Skip).IsEmpty());
    // The search includes idle carriers, so a path left hanging under a pooled one would be found.
    EXPECT_FALSE(pool->Owner()->GetComponentInChildren<SequencePlayer>(Hidden::Include));
}

}  // namespace
