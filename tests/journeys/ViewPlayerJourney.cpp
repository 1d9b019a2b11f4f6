/*
 * Lets one client inspect the equipment of another through the target's portrait and menu. The two
 * sides run at once and meet only through the game's state: the viewed player steps aside and
 * dresses, while the viewer waits for each of these before he taps. The viewer then checks the
 * sheet and the tip for both items.
 */
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "sandbox/features/Bag.h"
#include "support/game/PlayTest.h"
#include "ui/UIManager.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcAi.h"

namespace {

constexpr std::string_view kViewer = "流螢";
constexpr std::string_view kViewed = "聽風";
/// About the middle of a character, above its feet.
constexpr Vector3 kUp{0, 1, 0};

/// One player puts on his sword and armour; the other taps him and looks at what he wears.
class ViewPlayerJourney : public PlayTest {
protected:
    void Wear(std::string_view cell) {
        Tap(cell);
        AwaitShown("裝備");
        Tap("裝備");
        // The icon leaves the bag's cell once the item is worn, so the next tap finds the bag
        // settled.
        ASSERT_TRUE(WaitUntilGone(Format("UIBag/Bag/View/Cells/{0}/Icon", cell)));
    }

    void View() {
        EnterAs(kViewer, kViewed);
        // Asks the sandbox, not the screen: two worn items mean that both calls of Wear have taken
        // effect.
        Await(
            "the other's sword and armour", [&] { return sandbox::WornItems(sessionOf(kViewed)).size() == 2; }, 60);
        const Ref<Npc> other = OtherPlayer(kViewed);
        // Waits out the step aside in BeViewed; closer together, the tap could meet the viewer's
        // own character.
        Await("the other beside", [&] { return glm::distance(other->GetPosition(), own()->GetPosition()) > 2; });
        RunSeconds(1);
        Tap(Vector2(Camera::Main()->WorldToScreenPoint(other->GetPosition() + kUp)));
        Await("the other as the target", [&] { return own()->ai->targetId == other->id; });
        AwaitShown("Target/Portrait");
        Tap("Target/Portrait");
        AwaitShown("查看資料");
        Tap("查看資料");

        AwaitShown("UIViewPlayer/Tip");
        EXPECT_EQ(TextOf("UIViewPlayer/Frame/Plaque/Title"), kViewed);
        EXPECT_THAT(TextOf("UIViewPlayer/Sheet"), testing::HasSubstr("等級  1"));
        // No slot has been tapped yet, so the sheet opens on the weapon's tip by itself.
        EXPECT_THAT(TextOf("UIViewPlayer/Tip/Name"), testing::HasSubstr("青鋒劍"));
        EXPECT_THAT(TextOf("UIViewPlayer/Tip/Text"), testing::HasSubstr("戰力"));
        EXPECT_TRUE(IsShown("UIViewPlayer/Worn/WEAPON/Icon"));
        EXPECT_FALSE(IsShown("UIViewPlayer/Worn/RING/Icon"));
        RunSeconds(1);
        TakePicture("view-player-1-sword");

        Tap("UIViewPlayer/Worn/BODY");
        EXPECT_THAT(TextOf("UIViewPlayer/Tip/Name"), testing::HasSubstr("旅人布甲"));
        EXPECT_THAT(TextOf("UIViewPlayer/Tip/Text"), testing::HasSubstr("防禦 +20"));
        TakePicture("view-player-2-armour");
        Tap("UIViewPlayer/Frame/Close");
        ASSERT_TRUE(WaitUntilGone("UIViewPlayer/Tip"));
    }

    void BeViewed() {
        EnterAs(kViewed, kViewer);
        // A step aside, so that the other can tap him.
        Input::Inject(InputEvent::KeyChange{Key::D, true});
        // At about two and a half units in 0.4 seconds, this run covers some 3.7, well over the 2
        // that View waits for.
        RunSeconds(0.6);
        Input::Inject(InputEvent::KeyChange{Key::D, false});
        OpenBag();
        Wear("Cell2");
        Wear("Cell1");
        Tap("UIBag/Frame/Close");
        // Stays in the world while the viewer works through the sheet; leaving would take the
        // target away.
        RunSeconds(20);
    }
};

// View goes first because the first client runs the sandbox, whose sessions it reads.
JOURNEY(ViewPlayerJourney, ViewPlayer) {
    PlayTogether([&] { View(); }, [&] { BeViewed(); });
}

}  // namespace
