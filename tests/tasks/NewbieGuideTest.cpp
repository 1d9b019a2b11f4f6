/*
 * Checks how the C++ guide manager works with the Lua table of the same name. It asks that table
 * for the running guide and the click limit, passes the finish on to it, and reports shown steps
 * to the game server. In the other direction, a step table from the scripts becomes a
 * NewbieGuideContent that is broadcast to listeners. The fixture removes the global table first,
 * so a test starts without a guide script until it writes one.
 */
#include "core/Messenger.h"
#include "lua/LuaScriptMgr.h"
#include "support/game/AssetLayers.h"
#include "support/game/WireTest.h"
#include "tasks/TaskEvents.h"
#include "tasks/guide/NewbieGuideManager.h"

namespace {

using nlohmann::json;
using testing::ElementsAre;
using testing::IsEmpty;

class NewbieGuideTest : public WithAssets<WireTest> {
protected:
    void SetUp() override {
        WithAssets<WireTest>::SetUp();
        scripts = SceneObject::Create("LuaScriptMgr")->AddComponent<LuaScriptMgr>();
        // Clearing the global has to wait for this, or start-up could still define the table
        // afterwards.
        ASSERT_TRUE(RunUntil([&] { return scripts->IsInitialized(); }));
        // Each test writes the guide script that it needs, in place of the sample's.
        scripts->DoString("NewbieGuideManager = nil");
    }

    /// A guide script whose running guide has this id; it counts the finishes.
    void WriteGuideScript(int32_t guideId) {
        // Format turns doubled braces into single ones and puts the id at {0}. An id of 0 makes
        // CheckGuideContent false, so it stands for no running guide. The click limit of 5 differs
        // from the default of 3, which shows where a value came from.
        scripts->DoString(Format(R"(
            NewbieGuideManager = {{ MaxClickCount = 5, id = {0}, finished = 0 }}
            function NewbieGuideManager:GetGuideId() return self.id end
            function NewbieGuideManager:CheckGuideContent() return self.id > 0 end
            function NewbieGuideManager:FinishGuide() self.finished = self.finished + 1 end)",
                                 guideId));
    }

    // One array for each call: the guide id, the shown flag as 1 or 0, and the step's text.
    std::vector<json> GuideCalls() { return servers.game.ScriptCalls("NewbieGuidCmd"); }

    Ref<LuaScriptMgr> scripts;
    NewbieGuideManager& guide = NewbieGuideManager::Instance();
};

}  // namespace

TEST_F(NewbieGuideTest, WithoutTheGuideScriptNothingRunsAndTheDefaultsHold) {
    EnterGame();
    EXPECT_FALSE(guide.CheckGuideContent());
    EXPECT_EQ(guide.MaxClickCount(), 3);
    guide.FinishGuide();
    guide.SaveStepData(true, nullptr);
    // Gives a call that was sent by mistake the time to reach the server before its absence is
    // checked.
    RunSeconds(1);
    EXPECT_THAT(GuideCalls(), IsEmpty());
    EXPECT_THAT(log.Take(LogLevel::Warning), IsEmpty());

    // The script that comes later is found.
    WriteGuideScript(5);
    EXPECT_TRUE(guide.CheckGuideContent());
    EXPECT_EQ(guide.MaxClickCount(), 5);
    guide.FinishGuide();
    // One and not two: the finish from before the table existed was dropped, not kept for later.
    EXPECT_EQ(LuaScriptMgr::GetLuaMemberInPath<int32_t>("NewbieGuideManager.finished"), 1);
}

TEST_F(NewbieGuideTest, AShownStepIsReportedOnlyWhileAGuideRuns) {
    EnterGame();
    // Here the table exists but its id is 0, unlike the test above, where there is no table at
    // all.
    WriteGuideScript(0);
    guide.SaveStepData(true, nullptr);
    RunSeconds(1);
    EXPECT_THAT(GuideCalls(), IsEmpty());

    // Only the field changes, so the manager has to read the id again at each report.
    scripts->DoString("NewbieGuideManager.id = 5");
    // A null content is still reported, with "UnKnown" as its text.
    guide.SaveStepData(true, nullptr);
    scripts->DoString(R"(Step = { szContent = "Open the bag" })");
    guide.SaveStepData(false, NewbieGuideContent::FromTable(LuaScriptMgr::GetLuaMemberInPath<LuaTable>("Step")));
    ASSERT_TRUE(RunUntil([&] { return GuideCalls().size() == 2; }));
    EXPECT_THAT(GuideCalls(), ElementsAre(json::array({5, 1, "UnKnown"}), json::array({5, 0, "Open the bag"})));
}

TEST_F(NewbieGuideTest, AStepFromTheScriptsIsReadAndAnnounced) {
    Ref<NewbieGuideContent> shown;
    Messenger<Ref<NewbieGuideContent>>::AddListener(MessengerKeyDefine::Key_RefreshNewbieGuideContent,
                                                    [&](const Ref<NewbieGuideContent>& content) { shown = content; });
    // The position is a host Vector2 and the scale a plain Lua array, so both forms of a vector
    // must be readable.
    scripts->DoString(R"(
        Host.NewbieGuideManager.Instance():DisplayContent({
            nStep = 2, nBoxType = 3, bFlipBox = true, nCircleType = 1, nCircleLayer = 5, nCircleOrder = 7,
            nCircleAnchor = 8, vecCirclePos = Host.Vector2(10, -4), vecCircleScale = {1.5, 2}, nPressType = 2,
            szTriggerFunc = "OnBag", nAudioId = 12, szContent = "Open the bag", nDelay = 0.5,
            szCirclePath = "UIMain/Bag", szReceiver = "UIBag" }))");
    // No frame runs in between: the listener has been called by the time DoString returns.
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Step, 2);
    // Numbers of the table become enumerators: box type 3 is Top, circle type 1 is Box, anchor 8
    // is Center and press type 2 is NGPT_DRAG.
    EXPECT_EQ(shown->BoxType, eNewbieGuideBoxType::Top);
    EXPECT_TRUE(shown->IsFlipBox);
    EXPECT_EQ(shown->CircleType, eNewBieGuideCircleType::Box);
    EXPECT_EQ(shown->CircleLayer, 5);
    EXPECT_EQ(shown->CircleOrder, 7);
    EXPECT_EQ(shown->CircleAnchor, NewbieGuideContent::AnchorSide::Center);
    EXPECT_EQ(shown->CirclePos, Vector2(10, -4));
    EXPECT_EQ(shown->CircleScale, Vector2(1.5f, 2));
    EXPECT_EQ(shown->PressType, NGPressType::NGPT_DRAG);
    EXPECT_EQ(shown->TriggerFunction, "OnBag");
    EXPECT_EQ(shown->AudioId, 12);
    EXPECT_EQ(shown->ContentText, "Open the bag");
    EXPECT_EQ(shown->Delay, 0.5f);
    EXPECT_EQ(shown->WaitAutoDoTime, 0) << "no entry";

    // The path is read again each time; the receiver only once.
    EXPECT_EQ(shown->CirclePath(), "UIMain/Bag");
    EXPECT_EQ(shown->Receiver(), "UIBag");
    // Changes the table behind the content after both values have been read once, to tell a fresh
    // read from a kept one.
    shown->mContentTable->Set("szCirclePath", "UIBag/Close");
    shown->mContentTable->Set("szReceiver", "UIMain");
    EXPECT_EQ(shown->CirclePath(), "UIBag/Close");
    EXPECT_EQ(shown->Receiver(), "UIBag");
}
