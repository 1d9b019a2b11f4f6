/*
 * Plays the bag, a cell lent to a window, and the wardrobe, mostly by taps as a player would make
 * them. A tap sends a request, the server's answer changes the role's values, and the journey
 * waits for those values before it checks the windows. Defence serves as the main signal, measured
 * against the value the role had at the start. Where the server must act unasked, the journey
 * changes its state through the sandbox.
 */
#include "items/Item.h"
#include "items/PlayerItem.h"
#include "items/cells/windows/UIPropBgEffectMgr.h"
#include "items/cells/windows/UIPropItem.h"
#include "items/cells/windows/UIPropItemMgr.h"
#include "net/records/ItemRecords.h"
#include "sandbox/Characters.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Wardrobe.h"
#include "support/game/ClientTest.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "widgets/WidgetSprite.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcFeature.h"
#include "world/player/Player.h"

namespace {

using namespace sandbox::SampleItems;
using testing::ElementsAre;

class ItemJourney : public ClientTest {
protected:
    // Waits for the exact value, so a bonus counted twice or a leftover one fails here.
    void AwaitDefence(int32_t defence) {
        Await(Format("a defence of {0}", defence), [&] { return own()->currentDefend == defence; });
    }
};

JOURNEY(ItemJourney, Bag) {
    EnterWorld();
    sandbox::World& world = servers.game.TheWorld();
    const sandbox::Role& role = *session().role;
    for (const ItemIndex& index : {kIronArmor, kRing, kHerb})
        sandbox::DropItem(world, role.mapId, role.x, role.y, index);
    sandbox::DropCoins(world, role.mapId, role.x, role.y, 34);
    // The client picks up what lies beside the role on its own, as it does for a player.
    RunSeconds(3);
    // The count is of the whole bag, what the role already held included; the coins go to the
    // money instead.
    Await("the drops", [] { return PlayerItem::GetAllItems(ITEM_ROOM::MAINBAG).Count() == 6; });
    RunSeconds(3);

    OpenBag();
    EXPECT_EQ(TextOf("UIBag/Space"), "6 / 120");
    EXPECT_EQ(Get<WidgetSprite>("Cell3")->SpriteName(), "box_q3");
    EXPECT_EQ(Get<UIPropItem>("Cell3")->Icon->SpriteName(), "armor");
    // The space in front keeps the number from matching the tail of a longer one, such as 1534.
    EXPECT_THAT(TextOf("UIBag/Money"), testing::HasSubstr(" 534"));

    // Both values are taken before the armour goes on, so that taking it off can be checked to
    // leave nothing behind.
    const int32_t bare = own()->currentDefend;
    const int64_t bareLife = own()->lifeMax;
    Tap("Cell1");
    Tap("裝備");
    AwaitDefence(bare + 20);
    EXPECT_THAT(TextOf("UIBag/Sheet"), testing::HasSubstr(Format("防禦  {0}", bare + 20)));
    EXPECT_EQ(Get<WidgetSprite>("BODY")->SpriteName(), "box_q1");
    TakePicture("bag-1-armour");
    Tap("卸下");
    AwaitDefence(bare);
    EXPECT_EQ(own()->lifeMax, bareLife);

    // The server's entity is changed first, as the message that tells the client is built from it.
    world.EntityOf(session()).sync.set_current_life(400);
    session().Send(S2CProto::s2c_synccurplayernormal, sandbox::PoolsOf(world.EntityOf(session())));
    Await("the wound", [] { return own()->currentLife() == 400; });
    Tap("Cell0");
    Tap("使用");
    Await("the cure", [] { return own()->currentLife() == 700; });
    RunSeconds(2);
    EXPECT_EQ(TextOf("Cell0/Count"), "4");
    // Two seconds after the cure about 0.6 of the cover is left, which fits a cool-down of five
    // seconds: 3 / 5.
    EXPECT_NEAR(Get<WidgetSprite>("Cell0/Cover")->FillAmount(), 0.6f, 0.05f);
    TakePicture("bag-2-potion");
    // The second use still reaches the server, which has two requests below, but the count stays
    // at 4.
    Tap("使用");
    ASSERT_TRUE(WaitUntilGone("Cell0/Cover"));
    EXPECT_EQ(TextOf("Cell0/Count"), "4") << "refused during the cool-down";
    ASSERT_EQ(servers.game.Received<UseItem>().size(), 2u);
    EXPECT_EQ(servers.game.Received<UseItem>()[0].dwTargetNpcID, own()->id);

    sandbox::GiveMoney(session(), eCurrencyType::EC_TYPE_YUANBAO, 88);
    ASSERT_TRUE(WaitForText(" 88"));
    sandbox::GiveMoney(session(), eCurrencyType::EC_TYPE_TONGQIAN, -100);
    ASSERT_TRUE(WaitForText(" 434"));
}

JOURNEY(ItemJourney, ACellGivesItsBackgroundBackWithItsWindow) {
    EnterWorld();
    UIManager& windows = UIManager::Instance();
    AwaitEntryEnd();
    TapFunction("Journal");
    Await("the journal", [&] { return windows.IsOpen("UIJournal"); });
    // No window of the sample lends a cell to an enhanced item: the journal lends one here, as such a window would.
    const Ref<UIBase> window = windows.GetOrAddUIInfo("UIJournal")->RootUI;
    const Ref<UIPropItem> cell =
        UIPropItemMgr::Instance().GetPropItem(window, window->GetTransform(), Vector3(0), "Borrowed");
    const Ref<Item> ring = Item::CreateItem(kRing);
    // The enhancement is what makes the cell borrow a background when it is filled.
    ring->enhance = 7;
    cell->Init(ring, 10, Underlying(ePropShowItem::nonLimit));
    // Held here because the cell lets go of its own reference when the window closes, and the
    // object must still be looked at afterwards.
    const Ref<SceneObject> background = cell->bgEffectObj;
    ASSERT_TRUE(background);

    Tap("UIJournal/Close");
    RunFrames(2);
    EXPECT_FALSE(windows.IsOpen("UIJournal"));
    EXPECT_FALSE(cell->bgEffectObj);
    // The background has to outlive the window: it goes back under its manager, switched off.
    EXPECT_TRUE(background->IsWithin(UIPropBgEffectMgr::Instance().Owner()));
    EXPECT_FALSE(background->Active());
}

JOURNEY(ItemJourney, Wardrobe) {
    EnterWorld();
    const auto body = [] { return own()->npcFeature->Shown(ePlayerActorEquipPart::Body).nResId; };
    const auto awaitBody = [&](int32_t id) { Await(Format("the body {0}", id), [&] { return body() == id; }); };
    const int32_t bare = own()->currentDefend;
    awaitBody(101);

    OpenBag();
    Tap("衣櫃");
    AwaitShown("Look3/Act");
    // One button does two things in turn: the first tap activates the look for 10 defence, the
    // second wears it for 15 more and changes the body. The script calls below confirm that order.
    Tap("Look3/Act");
    AwaitDefence(bare + 10);
    Tap("Look3/Act");
    AwaitDefence(bare + 25);
    awaitBody(103);
    EXPECT_THAT(servers.game.ScriptCalls("WardRobeCmd"),
                ElementsAre(nlohmann::json{"ApplyActivation", 0, 3, 0, 0}, nlohmann::json{"ApplyEquip", 0, 3}));
    RunSeconds(1);
    TakePicture("wardrobe-robe");

    // Hiding clothes changes the looks alone: the body shown becomes 0 while the 25 defence stays.
    sandbox::HideClothes(session(), true);
    awaitBody(0);
    EXPECT_EQ(own()->currentDefend, bare + 25);
    sandbox::HideClothes(session(), false);
    awaitBody(103);

    // Expiry takes both bonuses and the look. Renewal brings back the 10 of the activation, not
    // the 15 of wearing.
    sandbox::ExpireClothes(session(), sandbox::kFineRobe);
    awaitBody(101);
    EXPECT_EQ(own()->currentDefend, bare);
    Tap("續期");
    AwaitDefence(bare + 10);
}

}  // namespace
