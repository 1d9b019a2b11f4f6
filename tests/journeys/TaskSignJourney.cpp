#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "hud/plates/HeadInfoEventProcess.h"
#include "hud/plates/HeadItem.h"
#include "sandbox/features/Population.h"
#include "sandbox/features/Tasks.h"
#include "support/game/PlayTest.h"
#include "support/game/TaskSigns.h"
#include "ui/UIManager.h"
#include "widgets/Widget.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"

namespace {

using Kind = HeadInfo::eHeadInfoType;
using Events = HeadInfo::HeadInfoEventProcess;
using sandbox::Breed;

/// The signs of a main-line task: one to take up or to go on with, and one to hand back.
constexpr std::string_view kToTake = "NPC_zhu_renwu2";
constexpr std::string_view kToHandIn = "NPC_zhu_renwu1";
/// Smaller than this, in pixels at 1280x720, a sign is not what a player notices over a head.
constexpr float kLeastHeight = 24;

class TaskSignJourney : public PlayTest {
protected:
    static Ref<Npc> NpcNamed(std::string_view name) {
        return NpcManager::Instance().GetNpcByName(std::string(name), NpcKind::Dialoger);
    }

    static TaskSign SignOver(std::string_view name) { return ::SignOver(NpcNamed(name)); }

    /// Where the NPC's name is printed, in screen pixels.
    static Vector3 NameOf(std::string_view name) {
        const Ref<Widget> label = Events::ItemOf(NpcNamed(name))->GetWidget(Kind::Name);
        return UIManager::Instance().UICamera->WorldToScreenPoint(label->GetTransform()->Position());
    }

    void AwaitSign(std::string_view name, std::string_view kind) {
        Await(Format("{0} over {1}", kind.empty() ? "no sign" : kind, name),
              [&] { return SignOver(name).kind == kind; });
    }

    /// The sign stands over the head, on the screen, above the name and large enough to be seen.
    static void ExpectPlainlyOverHead(std::string_view name) {
        const TaskSign sign = SignOver(name);
        const Vector3 plate = NameOf(name);
        SCOPED_TRACE(std::string(name));
        EXPECT_GE(sign.place.size.y, kLeastHeight);
        EXPECT_NEAR(sign.place.center.x, plate.x, sign.place.size.x / 2);
        EXPECT_GT(sign.place.Min().y, plate.y) << "the sign stands above the name";
        const Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
        EXPECT_TRUE(screen.Contains(Vector2(sign.place.center)));
    }

    void TalkOverTheBoars() {
        TapFigure("陳伯");
        ASSERT_TRUE(WaitFor(kWhereAreTheBoars, 60));
        Tap(kWhereAreTheBoars);
        Await("the boars", [&] { return sandbox::HeldStep(session(), kElderTask) == 2; });
    }

    static constexpr int32_t kElderTask = sandbox::SampleTasks::kElderTask;
    static constexpr std::string_view kWhereAreTheBoars = "野豬都在哪裡？";
};

JOURNEY(TaskSignJourney, TaskSigns) {
    EnterWorld();
    AwaitEntryEnd();
    // Every giver of the sample shows what he offers a new role; the merchant offers nothing yet.
    for (const char* giver : {"陳伯", "行商", "老周"}) AwaitSign(giver, kToTake);
    TakePicture("tasksigns-1-offers");
    for (const char* giver : {"陳伯", "行商", "老周"}) ExpectPlainlyOverHead(giver);
    EXPECT_EQ(SignOver("阿蓮").kind, "");

    // The elder's first step is a talk with him, not the last of his stage: a step under way there.
    AcceptTaskFrom("陳伯");
    Await("the talk", [&] { return sandbox::HeldStep(session(), kElderTask) == 1; });
    RunSeconds(0.5);
    EXPECT_EQ(SignOver("陳伯").kind, kToTake);
    EXPECT_EQ(SignOver("行商").kind, kToTake);

    // With the boars to fight in the forest, nothing is left for the player at the elder.
    TalkOverTheBoars();
    AwaitSign("陳伯", "");
    TakePicture("tasksigns-2-nothing-at-the-elder");
    EXPECT_EQ(SignOver("老周").kind, kToTake);

    // As the server counts the boars and the herbs, the stage waits to be handed back to him.
    for (int32_t boar = 0; boar < 5; ++boar) sandbox::CountKill(world(), session(), Underlying(Breed::Boar));
    for (int32_t herb = 0; herb < 3; ++herb) sandbox::CountGather(world(), session(), Underlying(Breed::Herb));
    AwaitSign("陳伯", kToHandIn);
    TakePicture("tasksigns-3-to-hand-in");
    ExpectPlainlyOverHead("陳伯");

    // Handed in, he offers his letter at once; taken, it leaves nothing at him, and its one step is with the merchant.
    TapFigure("陳伯");
    ASSERT_TRUE(WaitFor("任務獎勵", 30));
    RunSeconds(0.6);  // the slide
    Tap("好的");
    AwaitSign("陳伯", kToTake);
    ASSERT_TRUE(WaitForText("自動接受", 30));
    RunSeconds(0.6);
    Tap("好的");
    AwaitSign("陳伯", "");
    AwaitSign("阿蓮", kToHandIn);
    TakePicture("tasksigns-4-the-letter");
    ExpectPlainlyOverHead("阿蓮");
}

}  // namespace
