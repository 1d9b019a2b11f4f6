#include "net/records/ItemRecords.h"
#include "sandbox/Session.h"
#include "sandbox/features/Bag.h"
#include "support/game/WireTest.h"

namespace {

using enum S2CProto;
using namespace sandbox::SampleItems;
using testing::Contains;

constexpr eCurrencyType kCoins = eCurrencyType::EC_TYPE_TONGQIAN;
constexpr eCurrencyType kSilver = eCurrencyType::EC_TYPE_YINDING;

class SandboxWorkshop : public WireTest {
protected:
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
        for (const uint32_t id : materials) request.adwItemId.Add(id);
        request.byItemCount = static_cast<uint8_t>(request.adwItemId.Count());
        noted.clear();
        agent->Send(request);
        RunSeconds(0.5);
        EXPECT_THAT(noted, Contains(s2c_enhance_result));
    }

    uint32_t Give(const ItemIndex& index) {
        sandbox::GiveItem(*session, index);
        return sandbox::ItemIdsOf(*session, index).back();
    }
    int32_t Count(const ItemIndex& index) { return sandbox::CountItems(*session, index); }
    int32_t Money(eCurrencyType currency) { return sandbox::MoneyOf(*session, currency); }

    sandbox::Session* session = nullptr;
};

TEST_F(SandboxWorkshop, ComposingTakesTheTablesMaterialsAndCoinsForTheIronArmour) {
    const uint32_t armour = sandbox::ItemIdsOf(*session, kClothArmor).at(0);
    const uint32_t second = Give(kClothArmor);
    sandbox::GiveItem(*session, kRefiningStone, 2);
    sandbox::GiveMoney(*session, kCoins, 200 - Money(kCoins));
    const int32_t ironArmours = Count(kIronArmor);

    Ask(ENHANCE_MODE::emENHANCE_MODE_COMPOSE, armour, armour, {armour});
    Ask(ENHANCE_MODE::emENHANCE_MODE_COMPOSE, armour, armour, {Give(kSword)});
    EXPECT_EQ(Count(kClothArmor), 2) << "neither the piece itself nor another kind is a material";
    EXPECT_EQ(Money(kCoins), 200);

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
    sandbox::GiveMoney(*session, kSilver, 100 - Money(kSilver));
    sandbox::GiveMoney(*session, kCoins, -Money(kCoins));

    Ask(ENHANCE_MODE::emENHANCE_MODE_INHERIT, from, to, {}, 1);
    EXPECT_EQ(sandbox::ExtrasOf(*session, to)->refine, 0) << "no coins";
    Ask(ENHANCE_MODE::emENHANCE_MODE_INHERIT, from, sandbox::ItemIdsOf(*session, kClothArmor).at(0), {}, 0);
    EXPECT_EQ(Money(kSilver), 100) << "an armour takes nothing from a sword";

    Ask(ENHANCE_MODE::emENHANCE_MODE_INHERIT, from, to, {}, 0);
    EXPECT_EQ(sandbox::ExtrasOf(*session, to)->refine, 2);
    EXPECT_EQ(sandbox::ExtrasOf(*session, from)->refine, 0);
    EXPECT_EQ(Money(kSilver), 0);
}

TEST_F(SandboxWorkshop, TheRidesEquipmentTakesItsStones) {
    sandbox::GiveItem(*session, kRefiningStone, 2);
    const uint32_t stones = sandbox::ItemIdsOf(*session, kRefiningStone).at(0);
    Ask(ENHANCE_MODE::emENHANCE_MODE_RIDE, 0, 0, {stones}, 0, 4);
    EXPECT_EQ(Count(kRefiningStone), 2) << "there is no fifth place";
    Ask(ENHANCE_MODE::emENHANCE_MODE_RIDE, 0, 0, {stones, stones, stones}, 0, 1);
    EXPECT_EQ(Count(kRefiningStone), 2) << "three stones asked of two";
    Ask(ENHANCE_MODE::emENHANCE_MODE_RIDE, 0, 0, {stones, stones}, 0, 1);
    EXPECT_EQ(Count(kRefiningStone), 0);
}

TEST_F(SandboxWorkshop, ASoulBindIsMadeActiveAndRaisedForAStoneEachTime) {
    sandbox::GiveItem(*session, kRefiningStone, 5);
    const auto ask = [&](ENHANCE_MODE mode, uint8_t soulBind) { Ask(mode, 0, 0, {}, 1, soulBind); };
    ask(ENHANCE_MODE::emENHANCE_MODE_RIDESOUL_UPLEVE, 7);
    EXPECT_EQ(Count(kRefiningStone), 5) << "not active yet";
    ask(ENHANCE_MODE::emENHANCE_MODE_RIDESOUL_ACTIVE, 7);
    ask(ENHANCE_MODE::emENHANCE_MODE_RIDESOUL_ACTIVE, 7);
    EXPECT_EQ(Count(kRefiningStone), 4) << "made active once";
    ask(ENHANCE_MODE::emENHANCE_MODE_RIDESOUL_WEAR, 7);
    for (int32_t time = 0; time < 3; ++time) ask(ENHANCE_MODE::emENHANCE_MODE_RIDESOUL_UPLEVE, 7);
    EXPECT_EQ(Count(kRefiningStone), 2) << "its third level is the last";
}

TEST_F(SandboxWorkshop, AForgingMarksThePieceOnlyOnceKept) {
    const uint32_t sword = sandbox::ItemIdsOf(*session, kSword).at(0);
    sandbox::GiveItem(*session, kRefiningStone, 3);
    sandbox::GiveMoney(*session, kCoins, 900 - Money(kCoins));
    const auto forge = [&] {
        Ask(ENHANCE_MODE::emENHANCE_MODE_MAKEFAMOUS, sword, sandbox::ItemIdsOf(*session, kRefiningStone).at(0));
    };

    Ask(ENHANCE_MODE::emENHANCE_MODE_MAKEFAMOUS_SAVE, sword, 0);
    forge();
    EXPECT_EQ(Money(kCoins), 600);
    EXPECT_EQ(Count(kRefiningStone), 2);
    EXPECT_EQ(sandbox::ExtrasOf(*session, sword)->famous.level, 0);
    Ask(ENHANCE_MODE::emENHANCE_MODE_MAKEFAMOUS_SAVE, sword, 0);
    EXPECT_EQ(sandbox::ExtrasOf(*session, sword)->famous.id, 1);
    EXPECT_EQ(sandbox::ExtrasOf(*session, sword)->famous.level, 1);

    forge();
    Ask(ENHANCE_MODE::emENHANCE_MODE_MAKEFAMOUS_SAVE, sword, 0);
    EXPECT_EQ(sandbox::ExtrasOf(*session, sword)->famous.level, 2);
    forge();
    EXPECT_EQ(Money(kCoins), 300) << "the sample's famous general has two levels";
    EXPECT_EQ(Count(kRefiningStone), 1);
}

}  // namespace
