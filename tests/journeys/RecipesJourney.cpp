/*
 * Plays one role through the life-skill window against the sandbox's server. It gives herbs until
 * a recipe's mark lights, makes one potion, and then compares the client's bag, the server's
 * count, the skill's experience, the make points and the window's texts. Each step counts on what
 * the steps before it left behind, so the numbers hold only in this order. The last part tries a
 * make without its materials and shows that the server hears nothing of it.
 */
#include "engine/storage/Preferences.h"
#include "items/ItemManager.h"
#include "items/crafting/PlayerRecipe.h"
#include "items/crafting/RecipeManager.h"
#include "net/records/ItemRecords.h"
#include "sandbox/features/Bag.h"
#include "support/game/PlayTest.h"
#include "ui/UIManager.h"
#include "world/player/Player.h"

namespace {

using namespace sandbox::SampleItems;

constexpr int32_t kPotionRecipe = 1001;
constexpr int32_t kHerbalism = 9;
/// The potion takes 3 herbs, and its red dot wants two makes' worth.
constexpr int32_t kHerbsForTheMark = 6;
constexpr int32_t kStartingPotions = 5;

class RecipesJourney : public PlayTest {
protected:
    static int32_t InBag(const ItemIndex& index) { return ItemManager::Instance().GetItemNumInBag(index); }

    // Reads the player's recipes anew at each call, so that a condition polled by Await sees the
    // experience change.
    static PlayerRecipe::RecipeData Herbalism() {
        PlayerRecipe::RecipeData skill;
        Player::me()->GetRecipe()->GetSkillData(kHerbalism, skill);
        return skill;
    }

    bool Marked(std::string_view what) { return IsShown(std::string(what) + "/RedDot"); }
};

JOURNEY(RecipesJourney, Recipes) {
    EnterWorld("藥童");
    AwaitEntryEnd();
    Await("the recipe book", [] { return Player::me()->GetRecipe()->mSetRecipes.Count() == 5; });
    EXPECT_EQ(Player::me()->GetCurMakePoint(), 100);
    // One short of the mark: 6 - 1 = 5 herbs are enough for one make of 3, but not for two.
    sandbox::GiveItem(session(), kHerb, kHerbsForTheMark - 1);
    Await("the herbs", [] { return InBag(kHerb) == kHerbsForTheMark - 1; });

    TapFunction("LifeSkill");
    AwaitShown("UILifeSkill/Recipes/View/Grid/recipe_1001");
    EXPECT_EQ(TextOf("MakePage/Skill"), "煉藥  1 級");
    EXPECT_EQ(TextOf("MakePage/Detail/Name"), "金創藥");
    EXPECT_EQ(TextOf("Detail/Stuffs/Need1"), "止血草\n5 / 3");
    EXPECT_FALSE(Marked("recipe_1001")) << "five herbs are less than two makes";
    EXPECT_FALSE(Marked("tab_0_ItemMakePage"));

    // The sixth herb lights the recipe's mark and its tab's.
    sandbox::GiveItem(session(), kHerb);
    Await("the mark", [&] { return Marked("recipe_1001"); });
    EXPECT_TRUE(Marked("tab_0_ItemMakePage"));
    EXPECT_FALSE(Marked("recipe_1002")) << "the pet food also wants a tusk";
    RunSeconds(2);
    TakePicture("recipe-window");

    // A make takes three herbs and five make points, and gives a potion and the skill's experience.
    Tap("MakePage/Detail/Make");
    AwaitTip("製作成功：金創藥");
    // The size is asserted rather than expected, because the next line reads the first request.
    const auto requests = servers.game.Received<PLAYER_DO_RECIPE>();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(std::tuple(requests[0].wRecipeId, requests[0].nResev), std::tuple(kPotionRecipe, 1));
    Await("the potion", [] { return InBag(kPotion) == kStartingPotions + 1; });
    // The bag held 6 herbs and the make took 3, so 3 are left; the next line asks the server for
    // its own count, which must agree.
    EXPECT_EQ(InBag(kHerb), kHerbsForTheMark - 3);
    EXPECT_EQ(sandbox::CountItems(session(), kHerb), kHerbsForTheMark - 3);
    Await("the experience", [] { return Herbalism().skillExp == 10; });
    EXPECT_EQ(Player::me()->GetCurMakePoint(), 95);
    Await("the window's account", [&] { return TextOf("MakePage/Exp/Text") == "10 / 30"; });
    // Three herbs still allow one make, as the "3 / 3" below says, but two makes want six, so the
    // mark goes out.
    EXPECT_FALSE(Marked("recipe_1001"));
    EXPECT_EQ(TextOf("MakePage/Points"), "活力 95 / 100");
    EXPECT_EQ(TextOf("Detail/Stuffs/Need1"), "止血草\n3 / 3");
    EXPECT_EQ(TextOf("MakePage/Detail/Recent"), "最近製作  金創藥（成）");
    EXPECT_EQ(RecipeManager::Instance().GetMakeRecord().Count(), 1);

    // The armoury's page lists the iron armour, whose tusks the bag lacks.
    Tap("鍛甲");
    Await("the armoury", [&] { return TextOf("MakePage/Skill") == "鍛甲  1 級"; });
    EXPECT_EQ(TextOf("MakePage/Detail/Name"), "山賊鐵甲");
    EXPECT_EQ(TextOf("Detail/Stuffs/Need1"), "野豬獠牙\n0 / 6");
    EXPECT_FALSE(IsShown("recipe_2002")) << "the ring is for level 20";
    // The first make's notice must be gone before the picture, or it would lie over the armoury's
    // page.
    Await("the make's notice gone", [&] { return !ShowsText("製作成功：金創藥"); });
    TakePicture("recipe-window-armoury");
    Tap("MakePage/Detail/Make");
    AwaitTip("材料不足");
    // Still only the potion's request: the lack of materials is answered in the client, without
    // asking the server.
    EXPECT_EQ(servers.game.Received<PLAYER_DO_RECIPE>().size(), 1u);

    // The make record is the role's, and stays for its next entry.
    Tap("UILifeSkill/Frame/Close");
    Await("the closed window", [] { return !UIManager::Instance().IsOpen("UILifeSkill"); });
    EXPECT_TRUE(Preferences::Has("LifeSkillRecord" + Player::me()->GetGuidString()));
}

}  // namespace
