#include <nlohmann/json.hpp>

#include "activities/achievements/AchieveManager.h"
#include "hud/plates/HeadInfoEventProcess.h"
#include "hud/plates/HeadItem.h"
#include "sandbox/features/Achievements.h"
#include "sandbox/features/Growth.h"
#include "support/game/PlayTest.h"
#include "ui/UIManager.h"
#include "widgets/WidgetSprite.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

using nlohmann::json;
using namespace sandbox::SampleAchievements;

AchieveManager& Achievements() { return AchieveManager::Instance(); }

class AchievementsJourneyTest : public PlayTest {
protected:
    /// The red dot of the achievements' button, among the functions.
    bool MarkIsLit() { return IsShown("Functions/Row/Achievement/Tip"); }

    Ref<WidgetSprite> TitleOnPlate() {
        const Ref<HeadInfo::HeadItem> item = HeadInfo::HeadInfoEventProcess::ItemOf(own());
        return item ? item->GetWidget(HeadInfo::eHeadInfoType::AbTitle).Cast<WidgetSprite>() : nullptr;
    }
};

JOURNEY(AchievementsJourneyTest, Achievements) {
    EnterWorld("小俠");
    AwaitEntryEnd();
    Tap("功能");
    RunSeconds(1);

    // The first entry meets the first achievement; two more, as the server counts them, make three claimable, and
    // only the third lights the mark.
    Await("the first achievement", [] { return Achievements().CanGetNum == 1; });
    EXPECT_FALSE(Achievements().HasTips());
    sandbox::CountAchievement(session(), kNeighbours, 2);
    RunSeconds(0.5);
    EXPECT_EQ(Achievements().CanGetNum, 1) << "two of three neighbours";
    sandbox::CountAchievement(session(), kNeighbours);
    Await("the second", [] { return Achievements().CanGetNum == 2; });
    RunSeconds(0.5);
    EXPECT_FALSE(MarkIsLit());
    sandbox::CountAchievement(session(), kBoars, 5);
    Await("the third", [] { return Achievements().CanGetNum == 3; });
    EXPECT_TRUE(Achievements().HasTips());
    Await("the mark", [&] { return MarkIsLit(); });
    EXPECT_FALSE(TitleOnPlate());

    Tap("Functions/Row/Achievement");
    AwaitShown("UIAchievement/List/View/Grid/achievement_1/Claim");
    EXPECT_EQ(TextOf("UIAchievement/Waiting"), "可領取獎勵 3 個");
    EXPECT_FALSE(IsShown("achievement_2/Progress")) << "a met goal shows no bar";
    // The first achievement gives a rank of ability, shown beside the name, not one of the 名號 window's titles.
    EXPECT_TRUE(ShowsText("境界：初窺門徑"));
    EXPECT_FALSE(ShowsText("名號：初窺門徑"));
    TakePicture("achievements");

    // A claim sends the request, and the server's answer takes one off the count and puts the title on the plate.
    Tap("achievement_1/Claim");
    Await("the claim", [&] { return !servers.game.ScriptCalls("AchievementCmd").empty(); });
    EXPECT_EQ(servers.game.ScriptCalls("AchievementCmd").back(),
              json::array({"GetReward", static_cast<int32_t>(session().role->id), kFirstSteps}));
    Await("the claimed achievement", [] { return Achievements().CanGetNum == 2; });
    EXPECT_FALSE(Achievements().HasTips());
    AwaitShown("UIAchievement/List/View/Grid/achievement_1/Done");
    EXPECT_EQ(TextOf("UIAchievement/Waiting"), "可領取獎勵 2 個");
    Await("the mark put out", [&] { return !MarkIsLit(); });
    // An achievement that the server marks claimed without its being claimable first takes nothing off the count.
    sandbox::SetTaskValue(session(), AchieveManager::StateTaskGroup, kHerbs, Underlying(AchieveSate::e_HasGet));
    Await("the herbs claimed", [] { return AchieveManager::GetAchievementState(kHerbs) == AchieveSate::e_HasGet; });
    EXPECT_EQ(Achievements().CanGetNum, 2);

    Tap("UIAchievement/Frame/Close");
    Await("the closed window", [] { return !UIManager::Instance().IsOpen("UIAchievement"); });
    // The plates show again as the window closes.
    Await("the ability title on the plate",
          [&] { return TitleOnPlate() && TitleOnPlate()->Owner()->ActiveInHierarchy(); });
    EXPECT_EQ(TitleOnPlate()->SpriteName(), "abtitle_1");
    RunSeconds(2);
    TakePicture("ability-title");

    // A son type's row lists its achievements, the hidden one left out until it is reached.
    TapFunction("Achievement");
    Tap("SonTypes/View/Grid/son_12");
    AwaitShown("UIAchievement/List/View/Grid/achievement_3/Claim");
    EXPECT_FALSE(IsShown("achievement_6"));
    EXPECT_FALSE(IsShown("achievement_1"));
    EXPECT_EQ(Get<WidgetSprite>("SonTypes/View/Grid/son_12")->SpriteName(), "row_on");
}

}  // namespace
