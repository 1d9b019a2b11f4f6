#include "activities/UIHelperActions.h"
#include "items/UIHelperItems.h"
#include "net/records/ItemRecords.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Notices.h"
#include "support/game/ClientTest.h"
#include "ui/UIEvents.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "widgets/WidgetSprite.h"

// A barrage line comes from the server, and crosses the screen over the world.
JOURNEY(ClientTest, NoticesBarrageCrossesTheScreen) {
    EnterWorld();
    AwaitEntryEnd();
    sandbox::SendBarrage(session(), "好身手！");
    AwaitShown("好身手！", 1);
    RunSeconds(1.5);
    EXPECT_TRUE(ShowsText("好身手！"));
    TakePicture("notices-barrage");
    RunSeconds(10);
    EXPECT_FALSE(ShowsText("好身手！"));
}

// No window of the sample asks about goods in a box, nor signs for items: a test of the notices' items, which opens
// them as a window's code would, against a whole client for the bag that the counts read.
JOURNEY(ClientTest, NoticesWithItems) {
    using namespace sandbox::SampleItems;
    EnterWorld();
    const List<CommonMaterialData> goods{{kPotion, 37}, {kHerb, 41}};
    UIManager::ShowMessageBox("要買下這些嗎？", "", eMsgBtnType::Both, "", "", "", "<coin>120", goods);
    UIManager::PushScreenTip("獲得道具", 5);
    AwaitShown("獲得道具");
    RunSeconds(0.2);
    EXPECT_TRUE(IsShown("37") && IsShown("41"));
    EXPECT_TRUE(Get<WidgetSprite>("MsgBox/Items/Icon")->HasSprite());
    EXPECT_TRUE(Get<WidgetSprite>("ScreenTips/Item/Icon")->HasSprite());
    // The tip's item stands in the frame of its quality, not in the plain slot of the template.
    EXPECT_EQ(Get<WidgetSprite>("ScreenTips/Item/Frame")->SpriteName(), "box_q2");
    TakePicture("notices-items");
    Tap("MsgBox/Items/Item");
    RunFrames();
    EXPECT_FALSE(IsShown("UITips/ItemTip"));
    Tap("MsgBox/Ok");
    ASSERT_TRUE(WaitUntilGone("獲得道具"));

    UIManager::ShowSpecialMessageActionBox("要交換嗎？", {}, {}, {}, eMsgBtnType::Both, "", "", "", goods, false,
                                           "Swap");
    RunFrames();
    EXPECT_TRUE(IsShown("37") && IsShown("41"));
    TakePicture("notices-special-items");
    // The two cells of this box open their items' tips; those of the general box are only shown.
    Tap("SpecialMsgBox/Items/First");
    AwaitShown("UITips/ItemTip");
    EXPECT_EQ(TextOf("UITips/ItemTip/Frame/Plaque/Title"), "金創藥");
    // The tip shows over the box from which it was opened, and closes while the box waits for its answer.
    RunFrames();
    TakePicture("notices-special-item-tip");
    EXPECT_EQ(OutOfReach(Get("UITips/ItemTip/Frame/Close")), std::nullopt);
    Tap("UITips/ItemTip/Frame/Close");
    ASSERT_TRUE(WaitUntilGone("UITips/ItemTip"));
    Tap("SpecialMsgBox/Left");

    UIHelper::ParseSignAction(eActBtnClickEventType::useItem, "x;18,1,2,1;18,1,1");
    AwaitTip("需要道具");
    EXPECT_FALSE(UIHelper::IsItemEnough({{kTusk, 1}}, true));
    AwaitTip("數量不足");

    sandbox::GiveItem(*servers.game.Players().back(), kPotion, 37);
    Await("the potions", [&] { return UIHelper::IsItemEnough({goods.First()}, false); });
    UIHelper::ParseSignAction(eActBtnClickEventType::useItem, "18,1,2,1;17,1,1,1");
    Await("the use of one", [&] { return !servers.game.Received<UseItem>().empty(); });
}
