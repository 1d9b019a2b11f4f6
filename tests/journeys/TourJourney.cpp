// The road that a new player takes through the sample, by keys and taps alone, with a picture at each step.

#include "base/Numbers.h"
#include "engine/input/Input.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "items/PlayerItem.h"
#include "items/cells/windows/UIPropItem.h"
#include "map/LevelManager.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Population.h"
#include "support/game/PlayTest.h"
#include "widgets/WidgetSprite.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcAi.h"
#include "world/player/Player.h"

namespace {

using namespace sandbox::SampleItems;
using sandbox::Breed;

class TourTest : public PlayTest {
protected:
    static constexpr int32_t kMostBouts = 40;

    /// Holds a key until `isDone`, and then lets the player come to rest.
    void Steer(Key key, const std::function<bool()>& isDone, double seconds = 20) {
        Input::Inject(InputEvent::KeyChange{key, true});
        Await("the end of the walk", isDone, seconds);
        Input::Inject(InputEvent::KeyChange{key, false});
        RunSeconds(0.5);
    }

    static Vector2 Place() { return {own()->GetPosition().x, own()->GetPosition().z}; }

    /// The monster that the player has chosen, once it is one of `breed`.
    uint32_t AwaitTarget(Breed breed) {
        Await("a target", [&] {
            const sandbox::Entity* target = world().FindEntity(own()->ai->targetId);
            return target && target->sync.template_id() == Underlying(breed);
        });
        return own()->ai->targetId;
    }

    /// Holds the attack button, which takes the player to the target, until the target is dead.
    void Slay(uint32_t id, const std::string& picture) {
        for (int32_t bout = 0; world().FindEntity(id); ++bout) {
            if (bout == kMostBouts) throw StateError("The monster does not die");
            Hold("Slot1", 1);
            if (bout == 2) TakePicture(picture);
        }
        Await("the last stroke to end", [] { return own()->doing == NPC_DOING::do_stand; });
    }

    /// The bag's cell that shows the item.
    static std::string CellOf(const ItemIndex& index) {
        const ItemPos place =
            PlayerItem::GetItemPos(ItemManager::Instance().GetItemByIndex(index, ITEM_ROOM::MAINBAG)->id);
        return Format("Cell{0}", place.y * ItemDefine::ROOM_MAINBAG_WIDTH + place.x);
    }

    static bool HasInBag(const ItemIndex& index) {
        return static_cast<bool>(ItemManager::Instance().GetItemByIndex(index, ITEM_ROOM::MAINBAG));
    }
};

JOURNEY(TourTest, Tour) {
    StartClient();
    AwaitShown("同意");
    TakePicture("tour-01-first-start");
    Tap("同意");
    SignIn();
    TakePicture("tour-02-login");

    // A role of the second school.
    Tap("進入遊戲");
    ReachRoleWindow();
    Tap("流雲");
    Tap("女");
    TypeInto("Naming/Name", "行者");
    RunSeconds(1);
    TakePicture("tour-03-new-role");
    Tap("創建角色");
    AwaitShown("ChoosePage/Enter");
    EXPECT_TRUE(ShowsText("行者"));
    Tap("ChoosePage/Enter");
    AwaitMap(kVillage);
    ASSERT_TRUE(WaitUntilGone("正在進入遊戲……", 3));
    TakePicture("tour-04-village");
    EXPECT_EQ(TextOf("MainLeftTop/Name"), "行者");

    // Round the well, up the road, and across to the boars' meadow.
    Steer(Key::D, [] { return Place().x > 41.9f; });
    Steer(Key::W, [] { return Place().y > 50; });
    Steer(Key::A, [] { return Place().x < 39.4f; });
    Steer(Key::W, [] { return Place().y > 61; });
    TakePicture("tour-05-walk");
    Steer(Key::D, [&] { return own()->ai->targetId != 0 || Place().x > 52; });
    Slay(AwaitTarget(Breed::Boar), "tour-06-fight");
    EXPECT_EQ(Player::me()->GetExp(), 30);
    RunSeconds(1);
    TakePicture("tour-07-loot");
    Await("the coins and the tusk", [&] { return world().objects.empty() && HasInBag(kTusk); });

    // Along the meadow's edge to the road, and up it through the gate.
    if (Place().y < 62.5f)
        Steer(Key::W, [] { return Place().y > 62.5f; });
    else
        Steer(Key::S, [] { return Place().y < 62.5f; });
    Steer(Key::A, [] { return Place().x < 40.2f; });
    Steer(
        Key::W, [] { return LevelManager::Instance().currentMapId == kForest; }, 30);
    AwaitMap(kForest);
    RunSeconds(1);
    EXPECT_TRUE(ShowsText("黑松林"));
    TakePicture("tour-08-forest");

    // A few steps in, and then the bandits are left to automatic play.
    Steer(Key::W, [] { return Place().y > 24; });
    Tap("自動");
    const uint32_t bandit = AwaitTarget(Breed::Bandit);
    RunSeconds(4);
    TakePicture("tour-09-bandit");
    Await(
        "the bandit's end", [&] { return !world().FindEntity(bandit); }, 60);
    Tap("停止");
    Await("the coins and the ring", [&] { return world().objects.empty() && HasInBag(kRing); });
    // The ring's icon flies to the bag's button.
    RunSeconds(1.5);

    Tap("背包");
    AwaitShown("UIBag/Space");
    EXPECT_THAT(TextOf("UIBag/Money"), testing::HasSubstr(" 548"));
    const uint32_t ring = ItemManager::Instance().GetItemByIndex(kRing, ITEM_ROOM::MAINBAG)->id;
    Tap(CellOf(kRing));
    Tap("裝備");
    Await("the ring on", [&] { return PlayerItem::IsWorn(ring); });
    RunSeconds(0.5);
    EXPECT_EQ(Get<UIPropItem>("RING")->Icon->SpriteName(), "ring");
    TakePicture("tour-10-ring");
    Tap("UIBag/Close");

    const int32_t connections = servers.game.ConnectionCount();
    LogOut();
    RunSeconds(2);
    EXPECT_FALSE(ShowsText("連線中斷"));
    EXPECT_EQ(servers.game.ConnectionCount(), connections);
    TakePicture("tour-11-logged-out");
}

}  // namespace
