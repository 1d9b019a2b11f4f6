/*
 * Sends the workshop's requests as a client would and checks what the sandbox server took and
 * changed. Each test first sets the role's items and money directly in the session, then sends
 * requests over the wire, and reads the result back from the session. A refused request is
 * answered like a granted one, so only the counts, the money and the piece's extras tell the two
 * apart. Most tests therefore send the requests to be refused first and check that nothing was
 * spent before they send one that is granted.
 */
#include "net/records/ItemRecords.h"
#include "sandbox/Session.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Growth.h"
#include "sandbox/features/Workshop.h"
#include "support/game/WireTest.h"

namespace {

using enum S2CProto;
using namespace sandbox::SampleItems;
using testing::Contains;

constexpr eCurrencyType kCoins = eCurrencyType::EC_TYPE_TONGQIAN;
constexpr eCurrencyType kBoundIngots = eCurrencyType::EC_TYPE_BANGYUAN;
constexpr eCurrencyType kIngots = eCurrencyType::EC_TYPE_YUANBAO;

class SandboxWorkshop : public WireTest {
protected:
    // The session exists only once the game is entered, so it is fetched last. The server owns it;
    // the fixture only points to it.
    void SetUp() override {
        WireTest::SetUp();
        EnterGame();
        session = &servers.game.Newest();
    }

    /// Sends the request and waits for its answer.
    void Ask(ENHANCE_MODE mode, uint32_t equipId, uint32_t otherId, std::initializer_list<uint32_t> materials = {},
             uint8_t moneyType = 0, uint8_t param = 0) {
        ITEM_ENHANCE_APPLY_SYNC request;
        request.byMode = mode;
        request.dwEquipId = equipId;
        request.adwEquipIdEx1 = otherId;
        request.byMoneyType = moneyType;
        request.byParam = param;
        // One entry for each unit of material, so the same id may stand here several times. The
        // count sent is taken from the filled list and has to fit in a byte.
        for (const uint32_t id : materials) request.adwItemId.Add(id);
        request.byItemCount = static_cast<uint8_t>(request.adwItemId.Count());
        // Cleared right before sending, so the result found below cannot be an earlier request's.
        noted.clear();
        agent->Send(request);
        RunSeconds(0.5);
        EXPECT_THAT(noted, Contains(s2c_enhance_result));
    }

    /// Gives the piece and puts it on, as the client's move would.
    uint32_t Wear(const ItemIndex& index, KE_EQUIP_POSITION place) {
        // The move names the bag place where the piece landed and then the slot it goes to, so the
        // place is looked up after the giving. The expectation at the end makes sure that the
        // server accepted the move.
        const uint32_t id = Give(index);
        const ItemPos from = *sandbox::PlaceOf(*session, id);
        ItemSwitch move;
        move.move = {CheckedCast<uint8_t>(Underlying(from.room)),
                     CheckedCast<uint8_t>(from.x),
                     CheckedCast<uint8_t>(from.y),
                     Underlying(ITEM_ROOM::EQUIP),
                     CheckedCast<uint8_t>(Underlying(place)),
                     0};
        agent->Send(move);
        RunSeconds(0.5);
        EXPECT_EQ(sandbox::PlaceOf(*session, id), ItemPos(ITEM_ROOM::EQUIP, Underlying(place), 0));
        return id;
    }
    // Returns the last id listed for this kind, since the role may already hold others of it.
    uint32_t Give(const ItemIndex& index) {
        sandbox::GiveItem(*session, index);
        return sandbox::ItemIdsOf(*session, index).back();
    }
    int32_t Count(const ItemIndex& index) { return sandbox::CountItems(*session, index); }
    int32_t Money(eCurrencyType currency) { return sandbox::MoneyOf(*session, currency); }

    sandbox::Session* session = nullptr;
};

// The role already has one cloth armour and gets a second: one is the piece composed, the other
// its material.
TEST_F(SandboxWorkshop, ComposingTakesTheTablesMaterialsAndCoinsForTheIronArmour) {
    const uint32_t armour = sandbox::ItemIdsOf(*session, kClothArmor).at(0);
    const uint32_t second = Give(kClothArmor);
    sandbox::GiveItem(*session, kRefiningStone, 2);
    // Gives the difference, so the role holds exactly 200 whatever it had: with 50 it gets 150,
    // with 500 it gets -300.
    sandbox::GiveMoney(*session, kCoins, 200 - Money(kCoins));
    const int32_t ironArmours = Count(kIronArmor);

    Ask(ENHANCE_MODE::emENHANCE_MODE_COMPOSE, armour, armour, {armour});
    Ask(ENHANCE_MODE::emENHANCE_MODE_COMPOSE, armour, armour, {Give(kSword)});
    EXPECT_EQ(Count(kClothArmor), 2) << "neither the piece itself nor another kind is a material";
    EXPECT_EQ(Money(kCoins), 200);

    // Takes both cloth armours, both stones and all 200 coins for one iron armour.
    Ask(ENHANCE_MODE::emENHANCE_MODE_COMPOSE, armour, armour, {second});
    EXPECT_EQ(Count(kClothArmor), 0);
    EXPECT_EQ(Count(kIronArmor), ironArmours + 1);
    EXPECT_EQ(Count(kRefiningStone), 0);
    EXPECT_EQ(Money(kCoins), 0);
}

TEST_F(SandboxWorkshop, InheritingMovesTheRefineForTheChosenMoney) {
    const uint32_t from = sandbox::ItemIdsOf(*session, kSword).at(0);
    const uint32_t to = Give(kSword);
    sandbox::ExtrasOf(*session, from)->refine = 2;
    sandbox::GiveMoney(*session, kBoundIngots, 100 - Money(kBoundIngots));
    sandbox::GiveMoney(*session, kCoins, -Money(kCoins));

    // Money type 1 asks for coins, of which there are none. The 100 bound ingots do not stand in
    // for them.
    Ask(ENHANCE_MODE::emENHANCE_MODE_INHERIT, from, to, {}, 1);
    EXPECT_EQ(sandbox::ExtrasOf(*session, to)->refine, 0) << "no coins";
    Ask(ENHANCE_MODE::emENHANCE_MODE_INHERIT, from, sandbox::ItemIdsOf(*session, kClothArmor).at(0), {}, 0);
    EXPECT_EQ(Money(kBoundIngots), 100) << "an armour takes nothing from a sword";

    // Money type 0 pays in bound ingots. The refine of 2 moves over, and the first sword is left
    // with 0.
    Ask(ENHANCE_MODE::emENHANCE_MODE_INHERIT, from, to, {}, 0);
    EXPECT_EQ(sandbox::ExtrasOf(*session, to)->refine, 2);
    EXPECT_EQ(sandbox::ExtrasOf(*session, from)->refine, 0);
    EXPECT_EQ(Money(kBoundIngots), 0);
}

TEST_F(SandboxWorkshop, EachLevelOfTheRidesEquipmentTakesAsManyStonesAsItReaches) {
    const uint32_t saddle = Wear(kSaddle, KE_EQUIP_POSITION::HORSE);
    sandbox::GiveItem(*session, kRefiningStone, 3);
    // The three stones share one id, and a request names that id once for each stone it offers.
    const uint32_t stones = sandbox::ItemIdsOf(*session, kRefiningStone).at(0);
    // No piece is named: the slot goes in the request's parameter, and the server finds what is
    // worn there.
    const auto enhance = [&](KE_EQUIP_POSITION place, std::initializer_list<uint32_t> materials) {
        Ask(ENHANCE_MODE::emENHANCE_MODE_RIDE, 0, 0, materials, 0, static_cast<uint8_t>(place));
    };

    enhance(KE_EQUIP_POSITION::MANTLE, {stones});
    enhance(KE_EQUIP_POSITION::WEAPON, {stones});
    EXPECT_EQ(Count(kRefiningStone), 3) << "no ride's equipment is worn there";
    enhance(KE_EQUIP_POSITION::HORSE, {stones, stones});
    EXPECT_EQ(Count(kRefiningStone), 3) << "the first level takes one";
    // The first level takes one stone and the second two, which uses up all three. Offering two
    // for the first level was refused above and cost nothing.
    enhance(KE_EQUIP_POSITION::HORSE, {stones});
    enhance(KE_EQUIP_POSITION::HORSE, {stones, stones});
    EXPECT_EQ(sandbox::ExtrasOf(*session, saddle)->enhance, 2);
    EXPECT_EQ(Count(kRefiningStone), 0);
    enhance(KE_EQUIP_POSITION::HORSE, {stones, stones, stones});
    EXPECT_EQ(sandbox::ExtrasOf(*session, saddle)->enhance, 2) << "no stones left";
}

// A washing has two steps: the new rolls wait beside the old ones until a save puts them on the
// piece.
TEST_F(SandboxWorkshop, AWashingIsKeptOnlyWhenSavedAndBuysItsStoneOnlyWhenAllowed) {
    const uint32_t saddle = Give(kSaddle);
    const auto first = sandbox::ExtrasOf(*session, saddle)->rolls;
    sandbox::GiveMoney(*session, kIngots, 10 - Money(kIngots));

    // Three requests that change nothing: a save with no washing before it, a washing without a
    // stone or leave to buy one, and a washing of a sword.
    Ask(ENHANCE_MODE::emENHANCE_MODE_RIDESUCCINCT_SAVE, saddle, 0);
    Ask(ENHANCE_MODE::emENHANCE_MODE_RIDESUCCINCT, saddle, 0, {}, 0, 0);
    Ask(ENHANCE_MODE::emENHANCE_MODE_RIDESUCCINCT, sandbox::ItemIdsOf(*session, kSword).at(0), 0, {}, 0, 1);
    EXPECT_EQ(Money(kIngots), 10) << "no stone, and no leave to buy one; a sword is not the ride's";
    // The last argument, 1, allows the missing stone to be bought, here for all 10 ingots.
    Ask(ENHANCE_MODE::emENHANCE_MODE_RIDESUCCINCT, saddle, 0, {}, 0, 1);
    EXPECT_EQ(Money(kIngots), 0);
    EXPECT_EQ(sandbox::ExtrasOf(*session, saddle)->rolls, first) << "not kept yet";

    Ask(ENHANCE_MODE::emENHANCE_MODE_RIDESUCCINCT_SAVE, saddle, 0);
    const auto kept = sandbox::ExtrasOf(*session, saddle)->rolls;
    for (int32_t slot = 0; slot < 2; ++slot) {
        // The rolls lie in pairs, so slot 1 is read from kept[2] and kept[3]. The first of a pair
        // is set to something other than 0, and the second is from 1 to 3.
        EXPECT_NE(kept[2 * slot], 0);
        EXPECT_THAT(kept[2 * slot + 1], testing::AllOf(testing::Ge(1), testing::Le(3)));
    }
    Ask(ENHANCE_MODE::emENHANCE_MODE_RIDESUCCINCT_SAVE, saddle, 0);
    EXPECT_EQ(sandbox::ExtrasOf(*session, saddle)->rolls, kept) << "kept once";
}

TEST_F(SandboxWorkshop, ASoulBindIsMadeActiveAndRaisedForAStoneEachTimeAndWornOnceActive) {
    sandbox::GiveItem(*session, kRefiningStone, 5);
    // In these modes the money type carries the task number and the parameter carries the soul
    // bind.
    const auto ask = [&](ENHANCE_MODE mode, uint8_t task, uint8_t soulBind) { Ask(mode, 0, 0, {}, task, soulBind); };
    // A bind's level is a task value under the bind's own number, with 0 for one not yet active.
    // Under kWornSoulBind the same group keeps the number of the bind that is worn.
    const auto level = [&](int32_t soulBind) {
        return sandbox::TaskValueOf(*session, sandbox::kRideSoulGroup, soulBind);
    };
    ask(ENHANCE_MODE::emENHANCE_MODE_RIDESOUL_UPLEVE, 2, 2);
    ask(ENHANCE_MODE::emENHANCE_MODE_RIDESOUL_WEAR, sandbox::kWornSoulBind, 2);
    ask(ENHANCE_MODE::emENHANCE_MODE_RIDESOUL_ACTIVE, 1, 2);
    ask(ENHANCE_MODE::emENHANCE_MODE_RIDESOUL_ACTIVE, 4, 4);
    EXPECT_EQ(Count(kRefiningStone), 5) << "not active yet; another bind's task; no fourth bind";
    // The second request is refused, so of the five stones only one is gone.
    ask(ENHANCE_MODE::emENHANCE_MODE_RIDESOUL_ACTIVE, 2, 2);
    ask(ENHANCE_MODE::emENHANCE_MODE_RIDESOUL_ACTIVE, 2, 2);
    EXPECT_EQ(Count(kRefiningStone), 4) << "made active once";
    EXPECT_EQ(level(2), 1);

    ask(ENHANCE_MODE::emENHANCE_MODE_RIDESOUL_WEAR, 2, 2);
    EXPECT_EQ(level(sandbox::kWornSoulBind), 0) << "worn only into the ride's own task";
    ask(ENHANCE_MODE::emENHANCE_MODE_RIDESOUL_WEAR, sandbox::kWornSoulBind, 2);
    EXPECT_EQ(level(sandbox::kWornSoulBind), 2);
    // Level 1 rises to 2 and then to 3 for a stone each. The third request finds the last level
    // and takes nothing, which leaves 2 of 4 stones.
    for (int32_t time = 0; time < 3; ++time) ask(ENHANCE_MODE::emENHANCE_MODE_RIDESOUL_UPLEVE, 2, 2);
    EXPECT_EQ(level(2), 3);
    EXPECT_EQ(Count(kRefiningStone), 2) << "its third level is the last";
}

TEST_F(SandboxWorkshop, AForgingMarksThePieceOnlyOnceKept) {
    const uint32_t sword = sandbox::ItemIdsOf(*session, kSword).at(0);
    sandbox::GiveItem(*session, kRefiningStone, 3);
    sandbox::GiveMoney(*session, kCoins, 900 - Money(kCoins));
    const auto forge = [&] {
        Ask(ENHANCE_MODE::emENHANCE_MODE_MAKEFAMOUS, sword, sandbox::ItemIdsOf(*session, kRefiningStone).at(0));
    };

    // Nothing has been forged yet, so this save does nothing, and it does not make the next
    // forging count as kept either: the level is still 0 after it.
    Ask(ENHANCE_MODE::emENHANCE_MODE_MAKEFAMOUS_SAVE, sword, 0);
    forge();
    // One forging costs 300 coins and one stone, and they are spent even though the result is not
    // saved yet.
    EXPECT_EQ(Money(kCoins), 600);
    EXPECT_EQ(Count(kRefiningStone), 2);
    EXPECT_EQ(sandbox::ExtrasOf(*session, sword)->famous.level, 0);
    Ask(ENHANCE_MODE::emENHANCE_MODE_MAKEFAMOUS_SAVE, sword, 0);
    EXPECT_EQ(sandbox::ExtrasOf(*session, sword)->famous.id, 1);
    EXPECT_EQ(sandbox::ExtrasOf(*session, sword)->famous.level, 1);

    forge();
    Ask(ENHANCE_MODE::emENHANCE_MODE_MAKEFAMOUS_SAVE, sword, 0);
    EXPECT_EQ(sandbox::ExtrasOf(*session, sword)->famous.level, 2);
    // Refused at the second and last level, so the money stays at the 300 left by two forgings.
    forge();
    EXPECT_EQ(Money(kCoins), 300) << "the sample's famous general has two levels";
    EXPECT_EQ(Count(kRefiningStone), 1);
}

}  // namespace
