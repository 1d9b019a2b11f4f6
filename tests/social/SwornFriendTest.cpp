/*
 * Checks how sworn data turns into a title: the setters only store their values, and SetNickName
 * asks the script to combine them. The call counter shows when the script was asked, and a preset
 * answer stands in for a result that is not text.
 */
#include "social/SwornFriend.h"

#include "support/game/ScriptTest.h"

namespace {

/// Sworn data over a script whose title function answers what a test sets, and counts its calls.
class SwornFriendTest : public ScriptTest {
protected:
    SwornFriendTest() {
        // The script has to be written before StartManager, which starts the scripts.
        WriteScript("preload", R"(tbLoadScript = {} function Init() end
            calls = 0
            answer = nil
            SwornFriendMgr = {}
            function SwornFriendMgr.CombineTitleName(name, nick, position, loyalty)
                calls = calls + 1
                if answer ~= nil then return answer end
                return name .. "之" .. nick .. position .. "/" .. loyalty
            end)");
        StartManager();
    }

    SwornFriend sworn;
};

TEST_F(SwornFriendTest, TheScriptsComposeTheTitleOfTheSwornOnly) {
    // With no sworn id set, the nickname is stored and the script is not called.
    sworn.SetNickName("老三");
    EXPECT_EQ(sworn.NickName(), "老三");
    EXPECT_EQ(Run("return calls"), "0");

    sworn.SetIdAndName(7, "青山");
    sworn.SetLoyaltyValue(30);
    sworn.SetPosition(3);
    sworn.SetSwornTitleEquipState(2);
    // The nickname comes last because it composes the title from the values already set: 青山, 老三, 3
    // and 30.
    sworn.SetNickName("老三");
    EXPECT_EQ(sworn.SwornTitle(), "青山之老三3/30");
    EXPECT_EQ(sworn.PosIcon(), "brother_3");
    EXPECT_TRUE(sworn.IsSwornTitleEquiped());

    // A number is no title.
    Run("answer = 5");
    sworn.SetNickName("老四");
    EXPECT_EQ(sworn.SwornTitle(), "");
    EXPECT_EQ(Run("return calls"), "2");

    for (const int32_t state : {0, -1}) {
        sworn.SetSwornTitleEquipState(state);
        EXPECT_FALSE(sworn.IsSwornTitleEquiped());
    }
    for (const int32_t position : {0, -2}) {
        sworn.SetPosition(position);
        EXPECT_EQ(sworn.PosIcon(), "");
    }
    sworn.Clear();
    EXPECT_EQ(sworn.SwornId(), 0u);
    EXPECT_EQ(sworn.SwornTitle(), "");
}

TEST_F(SwornFriendTest, WithoutTheFunctionTheNicknameStaysAndTheTitleDoesNot) {
    Run("SwornFriendMgr = nil");
    sworn.SetIdAndName(8, "綠水");
    // The nickname is stored before the script is called, so it survives the failure.
    EXPECT_ANY_THROW(sworn.SetNickName("小五"));
    EXPECT_EQ(sworn.NickName(), "小五");
    EXPECT_EQ(sworn.SwornTitle(), "");
}

}  // namespace
