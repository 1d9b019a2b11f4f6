/*
 * Drives the debug overlay and its log: first the page list through direct calls, then entries
 * arriving through the log stream, saving on destruction, and finally the buttons and paging on
 * screen. The pages, their counter, the current page and the display flags belong to the class and
 * not to one overlay, so they outlive the object under test. That is why the page tests begin with
 * ClearLog. Creating an overlay is not enough to collect entries; StartLog has to choose a kind
 * first.
 */
#include "tools/debug/MyDebug.h"

#include "base/Files.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "support/base/TemporaryFolder.h"
#include "support/engine/SceneTest.h"
#include "support/game/WindowTest.h"

namespace {

using testing::ElementsAre;
using Type = MyDebug::LogType;
using Kind = MyDebug::MyLogType;

void AddStreamEntries(int32_t count) {
    for (int32_t entry = 1; entry <= count; ++entry) MyDebug::AddDebugLog(Format("{0}", entry), true);
}

TEST(DebugLogPages, EightStreamEntriesFillAPage) {
    MyDebug::ClearLog();
    AddStreamEntries(8);
    EXPECT_THAT(MyDebug::mDebugLogList, ElementsAre("1\n2\n3\n4\n5\n6\n7\n8\n"));
    // A stream entry weighs 50, so eight of them make 8 * 50 = 400, which still fits the page.
    EXPECT_EQ(MyDebug::mLogCount, 400);
    MyDebug::AddDebugLog("9", true);
    EXPECT_THAT(MyDebug::mDebugLogList, ElementsAre("1\n2\n3\n4\n5\n6\n7\n8\n", "9\n"));
    // The stream entry that opens a page leaves the counter at 1 instead of adding its 50.
    EXPECT_EQ(MyDebug::mLogCount, 1);
    EXPECT_EQ(MyDebug::mDebugLog, "9\n");
}

TEST(DebugLogPages, DirectEntriesWeighOneAndANewPageStartsAtTwenty) {
    MyDebug::ClearLog();
    // At a weight of 1 each, 400 entries reach the limit without passing it, so the page turns
    // only with the 401st.
    for (int32_t entry = 0; entry < 400; ++entry) MyDebug::AddDebugLog("d", false);
    EXPECT_EQ(MyDebug::mDebugLogList.Count(), 1);
    MyDebug::AddDebugLog("next", false);
    ASSERT_EQ(MyDebug::mDebugLogList.Count(), 2);
    EXPECT_EQ(MyDebug::mDebugLogList[1], "next\n");
    EXPECT_EQ(MyDebug::mLogCount, 20);
    // 20 + 380 stays on the page; one more does not.
    for (int32_t entry = 0; entry < 380; ++entry) MyDebug::AddDebugLog("d", false);
    EXPECT_EQ(MyDebug::mDebugLogList.Count(), 2);
    MyDebug::AddDebugLog("d", false);
    EXPECT_EQ(MyDebug::mDebugLogList.Count(), 3);
}

TEST(DebugLogPages, MoreThanAThousandPagesClearTheLog) {
    MyDebug::ClearLog();
    // Later pages start at 1 but also hold eight stream entries: 1 + 7 * 50 = 351, and another 50
    // would pass 400. The 8000 entries therefore make exactly 1000 pages.
    AddStreamEntries(1000 * 8);
    EXPECT_EQ(MyDebug::mDebugLogList.Count(), 1000);
    AddStreamEntries(1);
    EXPECT_EQ(MyDebug::mDebugLogList.Count(), 1001);
    // With 1001 pages standing, the next entry first clears the list and then lands on a fresh
    // page, counting 0 + 50. The page index is moved to 7 to show that clearing takes it back to
    // 0; left alone it would point past the single page that remains.
    MyDebug::mCurDebugLogPage = 7;
    MyDebug::AddDebugLog("after", true);
    EXPECT_THAT(MyDebug::mDebugLogList, ElementsAre("after\n"));
    EXPECT_EQ(MyDebug::mCurDebugLogPage, 0);
    EXPECT_EQ(MyDebug::mLogCount, 50);
}

class MyDebugTest : public SceneTest {
protected:
    // dataFolder is already built here, because members are constructed before the constructor's
    // body, and the paths are in place before a test creates an overlay.
    MyDebugTest() { Application::SetPaths("", dataFolder.Path()); }

    Ref<MyDebug> Overlay() {
        const Ref<MyDebug> overlay = SceneObject::Create("Start")->AddComponent<MyDebug>();
        RunFrames(1);
        return overlay;
    }

    TemporaryFolder dataFolder;
};

TEST_F(MyDebugTest, TakesFromTheLogStreamWhatItsKindAsks) {
    const Ref<MyDebug> overlay = Overlay();
    EXPECT_EQ(MyDebug::Instance(), overlay);
    struct Case {
        Kind kind;
        Type type;
        bool taken;
    };
    const std::vector<Case> cases{
        {Kind::Log_Error, Type::Warning, false}, {Kind::Log_Error, Type::Exception, true},
        {Kind::Log_Error, Type::Error, true},    {Kind::Log_Error, Type::Assert, false},
        {Kind::Log_Error, Type::Log, false},     {Kind::Log_All, Type::Assert, true},
        {Kind::Log_All, Type::Log, true},        {Kind::Log_None, Type::Error, false},
    };
    for (const Case& test : cases) {
        overlay->StartLog(test.kind, false);
        // ClearLog leaves one empty page, so page 0 can be read even when nothing was taken. It
        // also drops what the previous case left.
        MyDebug::ClearLog();
        overlay->ProcessExceptionReport("text", "trace", test.type);
        EXPECT_EQ(MyDebug::mDebugLogList[0].empty(), !test.taken)
            << static_cast<int>(test.kind) << " " << static_cast<int>(test.type);
    }
    overlay->StartLog(Kind::Log_All, false);
    MyDebug::ClearLog();
    overlay->ProcessExceptionReport("lost", "at Main", Type::Exception);
    EXPECT_EQ(MyDebug::mDebugLogList[0], "Exception: lost at Main\n");
}

TEST_F(MyDebugTest, NothingIsTakenBeforeLoggingStarts) {
    Overlay();
    MyDebug::Log("quiet");
    Log::Warning("also quiet");
    EXPECT_THAT(MyDebug::mDebugLogList, ElementsAre(""));
    EXPECT_THAT(log.Take(LogLevel::Info), testing::IsEmpty()) << "a direct entry is not even logged";
}

TEST_F(MyDebugTest, ADirectEntryArrivesAgainThroughTheStream) {
    const Ref<MyDebug> overlay = Overlay();
    overlay->StartLog(Kind::Log_All, true);
    MyDebug::LogWarning("low on arrows");
    // The copy from the stream comes first, with an empty trace after its space, and the direct
    // entry follows. Their weights add up to 50 + 1 = 51.
    EXPECT_THAT(MyDebug::mDebugLogList, ElementsAre("Warning: low on arrows \nLogWarning: low on arrows\n"));
    EXPECT_EQ(MyDebug::mLogCount, 51);
    EXPECT_THAT(log.Take(LogLevel::Warning), ElementsAre("low on arrows"));
}

TEST_F(MyDebugTest, TheWholeLogIsSavedInAFileOfItsOwnWhenTheOverlayGoes) {
    const Ref<MyDebug> overlay = Overlay();
    overlay->StartLog(Kind::Log_Error, false);
    // Nine entries spread over two pages, so the file also shows that pages are joined in order
    // with nothing between them.
    AddStreamEntries(9);
    DestroyNow(overlay->Owner());
    EXPECT_EQ(Files::ReadText(MyDebug::SavedLogPath()), "1\n2\n3\n4\n5\n6\n7\n8\n9\n");
    EXPECT_FALSE(Preferences::Has(MyDebug::kSavedLogKey));
    EXPECT_EQ(MyDebug::Instance(), nullptr);
}

TEST_F(MyDebugTest, NothingIsSavedWhileLoggingIsOff) {
    DestroyNow(Overlay()->Owner());
    EXPECT_FALSE(Files::Exists(MyDebug::SavedLogPath()));
    EXPECT_FALSE(Preferences::Has(MyDebug::kSavedLogKey));
}

TEST_F(MyDebugTest, GesturesAreWatchedWhileTheSettingsWindowIsOpen) {
    const Ref<MyDebug> overlay = Overlay();
    overlay->OnTrackDebug("UIBag");
    EXPECT_FALSE(overlay->mCheckGusture);
    overlay->OnTrackDebug("UISetting");
    EXPECT_TRUE(overlay->mCheckGusture);
    EXPECT_EQ(MyDebug::m_ListGesture.Count(), 1);
}

class DebugOverlayTest : public WindowTest {
protected:
    // Kept apart from SetUp so that a test can destroy the overlay and start another one under
    // different preferences.
    void StartOverlay() {
        overlay = SceneObject::Create("MyDebug")->AddComponent<MyDebug>();
        RunFrames(1);
    }

    void SetUp() override {
        WindowTest::SetUp();
        StartOverlay();
        overlay->StartLog(Kind::Log_All, true);
        RunFrames(1);
    }

    static void ExpectAt(Vector2 position, Vector2 expected) { EXPECT_LT(glm::distance(position, expected), 0.01f); }

    Ref<MyDebug> overlay;
};

using NextStartTest = DebugOverlayTest;

TEST_F(NextStartTest, TheSwitchStartsFullLoggingOnce) {
    DestroyNow(overlay->Owner());
    // SetUp has already started logging, and these flags survive the destroyed overlay. Clearing
    // them makes sure that the checks below see what the new overlay sets.
    MyDebug::mDebugInfo = false;
    MyDebug::mShowDebugInfo = false;
    Preferences::SetInt(MyDebug::kLogNextStartKey, 1);
    StartOverlay();
    EXPECT_TRUE(MyDebug::mDebugInfo);
    EXPECT_TRUE(MyDebug::mShowDebugInfo);
    EXPECT_EQ(overlay->mLogType, Kind::Log_All);
    EXPECT_EQ(Preferences::GetInt(MyDebug::kLogNextStartKey), 0);
}

TEST_F(DebugOverlayTest, ItsButtonsStandInTheLowerLeftCorner) {
    EXPECT_THAT(overlay->Gui().ShownTexts(), ElementsAre("Log", "Clear"));
    const float side = 100;
    ExpectAt(ScreenPosition(Get("Log")), {side / 2, side / 2});
    // A button is 100 wide and the gap is 20, so the second begins at x 120 and has its centre at
    // 170.
    ExpectAt(ScreenPosition(Get("Clear")), {120 + side / 2, side / 2});
    TakePicture("debug-overlay-closed");
}

TEST_F(DebugOverlayTest, PagesTurnWithinTheLog) {
    Tap("Log");
    RunFrames(1);
    MyDebug::ClearLog();
    // At eight entries a page, 17 entries make pages of 8, 8 and 1.
    AddStreamEntries(17);
    RunFrames(1);
    EXPECT_EQ(TextOf("1/3"), "1/3");
    EXPECT_TRUE(ShowsText("1\n2\n3")) << "page 1 shows its entries";
    Tap("<");
    RunFrames(1);
    EXPECT_TRUE(ShowsText("1/3")) << "no page comes before the first";
    Tap(">");
    Tap(">");
    RunFrames(1);
    EXPECT_TRUE(ShowsText("3/3"));
    EXPECT_TRUE(ShowsText("17"));
    Tap(">");
    RunFrames(1);
    EXPECT_TRUE(ShowsText("3/3")) << "none after the last";
    TakePicture("debug-overlay-pages");
    Tap("Clear");
    RunFrames(1);
    // The window stood on page 3, so clearing has to take back the page index as well as the text.
    EXPECT_TRUE(ShowsText("1/1"));
    Tap("X");
    RunFrames(1);
    EXPECT_THAT(overlay->Gui().ShownTexts(), ElementsAre("Log", "Clear"));
}

TEST_F(DebugOverlayTest, TurningAPageScrollsBackToItsTop) {
    Tap("Log");
    MyDebug::ClearLog();
    // The 400 direct lines fill the first page to its limit, which makes it long enough to scroll,
    // and the entry after them opens a second page to turn to.
    for (int32_t line = 0; line < 400; ++line) MyDebug::AddDebugLog(Format("line {0}", line), false);
    MyDebug::AddDebugLog("next page", false);
    RunFrames(2);
    Drag(Vector2(300, 200), Vector2(300, 500), 10);
    RunFrames(30);
    EXPECT_GT(overlay->scrollViewVector.y, 100) << "dragged up, the view stands further down the page";
    Tap(">");
    RunFrames(2);
    EXPECT_EQ(overlay->scrollViewVector, Vector2());
    EXPECT_TRUE(ShowsText("2/2"));
}

}  // namespace
