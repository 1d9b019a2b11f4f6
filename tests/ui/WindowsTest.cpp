#include "engine/render/Camera.h"
#include "support/game/WindowTest.h"
#include "ui/UIBaseWindow.h"
#include "widgets/WidgetSprite.h"
#include "world/player/Player.h"

namespace {

class WindowsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // There is no world behind the windows.
        windows.UICamera->clearMode = ClearMode::Color;
        windows.UICamera->backgroundColor = Color::FromBytes(111, 150, 110);
        for (const char* resident :
             {"UIHeadInfo", "UIDialog", "UINoticeAndMessage", "UINewbieGuide", "UITips", "UIPlayerInteract", "UIMain"})
            Open(resident);
    }
};

}  // namespace

TEST_F(WindowsTest, Windows) {
    Player::me()->curBattlePoint = 12800;
    windows.SetTipState("UIGuidebookItems", true);
    const Ref<UIBase> guidebook = Open("UIGuidebookBattle");
    EXPECT_EQ(guidebook->BaseWindow->CurOpen(), "UIGuidebookBattle");
    EXPECT_TRUE(ShowsText("點擊敵人以選定目標"));
    EXPECT_EQ(TextOf("Power/Value"), "12800");
    EXPECT_TRUE(IsShown("tab_2_UIGuidebookItems/RedDot"));
    EXPECT_FALSE(IsShown("tab_1_UIGuidebookBattle/RedDot"));
    TakePicture("windows-tab");

    Tap("行路");
    EXPECT_TRUE(ShowsText("即可移動"));
    Tap("道具");
    EXPECT_FALSE(ShowsText("即可移動"));
    EXPECT_TRUE(Get<WidgetSprite>("Potion/Icon")->HasSprite());
    RunSeconds(0.3);
    TakePicture("windows-icons");

    // No screen of the sample offers welfare's sign-in page while welfare is locked: the main screen keeps its button
    // hidden until then (as `Unlocking` shows), and a push for a locked window is dropped. So no player meets this
    // refusal; it is the window manager's answer to a script or link that names a locked tab, and is opened so here.
    windows.OpenUI("UIWealSign");
    ASSERT_TRUE(WaitFor("福利尚未開放"));
    EXPECT_FALSE(windows.GetOpenedUiNameList().Contains("UIWeal"));
    ASSERT_TRUE(WaitUntilGone("福利尚未開放"));

    Tap("旅途手記");
    ASSERT_TRUE(WaitFor("1 / 3"));
    EXPECT_FALSE(IsShown("旅人指南"));
    EXPECT_TRUE(windows.IsOpen("UIGuidebook"));
    Tap("下一頁");
    Tap("下一頁");
    EXPECT_TRUE(ShowsText("山賊的營地"));
    RunSeconds(0.3);
    TakePicture("windows-script");

    Tap("UIJournal/Close");
    EXPECT_FALSE(windows.IsOpen("UIJournal"));
    EXPECT_EQ(windows.GetUIByName("UIGuidebook"), guidebook);
    EXPECT_TRUE(IsShown("Potion/Icon"));

    UIManager::ShowMessageBox(New<MsgBoxInfo>(
        "要闔上指南嗎？", "不再詢問", true, eMsgBtnType::Both, [&](bool) { windows.CloseAllUI(); }, nullptr));
    RunFrames();
    EXPECT_FALSE(CanTouch(Get("行路")));
    TakePicture("windows-message-box");
    Tap("確定");
    EXPECT_FALSE(guidebook);
    EXPECT_EQ(windows.GetOpenedUiNameList().Count(), 7);
    EXPECT_FALSE(IsShown("自動")) << "the guidebook was opened before this part of the main window was built";

    RunScript(R"(UIPlayerInteract.Show("阿青", {
        {"查看", function() end},
        {"問候", function() Host.UIManager.ShowMessageBoxEx("向阿青揮手？", "Wave") end},
    }))");
    RunScript(R"(Events.Listen("Wave", "BoolCallBack", function(isOk) Waved = isOk end))");
    RunFrames();
    TakePicture("windows-player-menu");
    Tap("問候");
    EXPECT_TRUE(IsShown("向阿青揮手？"));
    Tap("確定");
    EXPECT_EQ(RunScript("return Waved == true and 'yes' or 'no'"), "yes");
}

TEST_F(WindowsTest, TheFramesBattlePointsFollowThePlayer) {
    Player::me()->curBattlePoint = 0;
    Open("UIGuidebookBattle");
    EXPECT_EQ(TextOf("Power/Value"), "0");
    Player::me()->ChangeBattlePoint(9'999'999, false);
    EXPECT_EQ(TextOf("Power/Value"), "0") << "an unannounced change";
    Player::me()->ChangeBattlePoint(0, true);
    EXPECT_EQ(TextOf("Power/Value"), "9999999");
    Player::me()->ChangeBattlePoint(1, true);
    EXPECT_EQ(TextOf("Power/Value"), "1000萬");
}
