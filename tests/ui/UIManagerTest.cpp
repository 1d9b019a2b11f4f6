/*
 * Drives the window manager through the life of its windows: opening, stacking, exclusion,
 * stepping back, locks and closing. Opening a window starts a load, so a test lets the windows
 * settle before it looks at one; closing takes effect within the call. Each test reads the outcome
 * from the open windows, from the recorded events, from the log or from what a script has noted.
 * Tables are loaded as text, and they replace the rules with which the sample windows start.
 */
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "engine/render/Camera.h"
#include "engine/render/renderers/LineRenderer.h"
#include "engine/scene/Instantiate.h"
#include "support/game/WindowTest.h"
#include "tasks/OpenSystemManager.h"
#include "ui/UIBaseWindow.h"
#include "ui/UIEvents.h"
#include "ui/UILuaAgent.h"
#include "ui/layout/SetSortOrder.h"
#include "widgets/Panel.h"
#include "widgets/text/WidgetLabel.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

namespace {

namespace Event = MessengerKeyDefine;

// Window class names, which serve at once as keys of the manager, as object names and as script
// classes.
const std::string kGuide = "UIGuidebook";
const std::string kJournal = "UIJournal";
const std::string kWeal = "UIWeal";

// Counts its releases, so a test can tell data let go exactly once from data leaked or released
// twice, and keeps the text it was filled from.
struct CountedData final : UIData {
    int32_t releases = 0;
    std::string text;

    void Release() override { ++releases; }
    void AnalyzeToData(const std::string& custom, const Bytes&) override { text = custom; }
};

/// The three sample windows, all unlocked. Each excludes the other two.
class UIManagerTest : public WindowTest {
protected:
    // The event is captured by value, because the list the loop walks is gone by the time a
    // listener fires. Names and events go into one list, so their order can be checked across the
    // three kinds.
    void SetUp() override {
        WindowTest::SetUp();
        OpenSystemManager::SetInstance(nullptr);
        for (const Symbol& event : {Event::Key_OpenUI, Event::Key_UIOpened, Event::Key_UIClosed})
            On(event, [this, event](const std::string& name) { events.push_back(Format("{0} {1}", event, name)); });
    }

    static void On(const Symbol& event, const Callback<std::string>& listener) {
        Messenger<std::string>::AddListener(event, listener);
    }

    // Hands the manager a table as though it had just been loaded from the configuration.
    void Load(std::string_view table, std::string_view text) { windows.OnLoadConfig(table, AsBytes(text)); }

    /// Opens each window from the one before it.
    void OpenChain(const List<std::string>& names) {
        // The first window is opened from none. Each must settle before it is looked up, since it
        // does not exist until its load is done, and the next one needs it as its origin.
        Ref<UIBase> from;
        for (const std::string& name : names) {
            windows.OpenUITrack(from, name);
            SettleWindows();
            from = windows.GetUIByName(name);
        }
    }

    // A window that waits behind a tracked one is still open but inactive. Leaving it out
    // separates what is shown from what is open.
    List<std::string> ShownWindows() {
        SettleWindows();
        List<std::string> names = windows.GetOpenedUiNameList();
        names.RemoveAll([&](const std::string& name) { return !windows.GetUIByName(name)->Owner()->Active(); });
        return names;
    }

    std::vector<std::string> events;
};

}  // namespace

TEST_F(UIManagerTest, ReadsTheExclusionMatrixByRows) {
    // A row excludes the columns in which it has 0 or nothing: A excludes B by its 0, B excludes A
    // by its empty cell. Blank lines are skipped, and the surplus 1 in row C does no harm.
    Load("uimutex", "\tA\tB\r\nA\t1\t0\r\n\r\nB\t\t1\r\nC\t1\t1\t1\n");
    EXPECT_THAT(*windows.GetMutexList("A"), ElementsAre("B"));
    EXPECT_THAT(*windows.GetMutexList("B"), ElementsAre("A"));
    EXPECT_THAT(*windows.GetMutexList("C"), ElementsAre());
    // An unknown window has no list at all, unlike C, whose list is empty.
    EXPECT_FALSE(windows.GetMutexList("D"));

    // Here the surplus cell is a 0 and would exclude a column without a name. The rows before it
    // are already in force, and the former table is gone, so A still excludes B but B no longer
    // excludes A.
    EXPECT_THROW(Load("uimutex", "\tA\tB\nA\t1\t0\nB\t0\t1\t0\n"), IndexError);
    EXPECT_TRUE(windows.IsUIMutex("A", "B"));
    EXPECT_FALSE(windows.IsUIMutex("B", "A"));
}

TEST_F(UIManagerTest, ReadsWindowsAndTheirTabs) {
    Load("systemopen", "ClassName\tDisplayName\tCurrencyArray\n\t\t\nBag\t背包\t4,1\nMap\t地圖\t\n");
    // The first tab belongs to a window that is not in the table. That is logged, and the rows
    // after it are still read.
    Load("systemtab", "ClassName\tBelongSystem\tTabDisplayName\n\t\t\nLost\tNone\t\nGems\tBag\t寶石\nOre\tBag\t\n");
    EXPECT_THAT(log.Take(), ElementsAre("not find ui:None detail info"));
    // The tab table has no currency column: a tab takes the currencies of the window it belongs
    // to.
    EXPECT_THAT(windows.GetUISystemDetailInfo("Gems")->DisplayCurrencyArray,
                ElementsAre(eCurrencyType::EC_TYPE_TONGQIAN, eCurrencyType::EC_TYPE_YUANBAO));
    EXPECT_TRUE(windows.GetUISystemDetailInfo("Map")->DisplayCurrencyArray.IsEmpty());
    EXPECT_EQ(windows.GetUISystemNameIncludingTabs("Gems"), "寶石");
    EXPECT_EQ(windows.GetUISystemNameIncludingTabs("Bag"), "背包");

    // Tips are remembered per tab, not counted: Gems is set twice and cleared by one call. The
    // window keeps its tip as long as one of its tabs, here Ore, has one.
    for (const char* tab : {"Gems", "Gems", "Ore"}) windows.SetTipState(tab, true);
    windows.SetTipState("Gems", false);
    EXPECT_TRUE(windows.GetTipStateByClassName("Bag"));
    EXPECT_FALSE(windows.GetTipStateByClassName("Gems"));
    windows.ClearTipsState();
    EXPECT_FALSE(windows.GetTipStateByClassName("Bag"));
}

TEST_F(UIManagerTest, OneLoadServesTheLatestRequest) {
    const auto first = New<CountedData>(), second = New<CountedData>(), late = New<CountedData>();
    // The second request names a tab of the same window while the first is still loading. One load
    // answers both, opening the window on that tab with the later data, and the data it displaced
    // is released.
    windows.OpenUI(kGuide, first);
    const Ref<UIBase> window = Open("UIGuidebookItems", second);
    EXPECT_THAT(events, ElementsAre("Key_OpenUI UIGuidebook", "Key_UIOpened UIGuidebook"));
    EXPECT_EQ(window->BaseWindow->CurOpen(), "UIGuidebookItems");
    EXPECT_EQ(window->GetTransform()->LocalPosition().z, -1000);
    EXPECT_EQ(window->GetComponent<Panel>()->SortingOrder(), 100);
    EXPECT_EQ(Get<WidgetLabel>("Potion/Text")->Font(), windows.Font);
    EXPECT_EQ(Get<WidgetLabel>("Power/Value")->Font(), UIManager::BaseWindowBPFontXin());
    EXPECT_EQ(first->releases, 1);

    // On an open window the request changes the tab, but the data it was opened with stays.
    windows.OpenUI("UIGuidebookBattle", late);
    EXPECT_EQ(window->BaseWindow->CurOpen(), "UIGuidebookBattle");
    EXPECT_EQ(windows.GetUIData("UIGuidebookTravel"), second);
    // Closing by the name of a tab closes the window that holds it, and the data is released with
    // it.
    windows.CloseUI("UIGuidebookTravel");
    EXPECT_EQ(second->releases, 1);
    EXPECT_FALSE(windows.HasUIData(kGuide));
}

TEST_F(UIManagerTest, AWindowOpensOverOneOfItsLayerOrALowerOneThatStandsRaised) {
    // An empty matrix excludes nothing, so the windows can stand together.
    Load("uimutex", "");
    const auto order = [&](const std::string& name) {
        return windows.GetUIByName(name)->GetComponent<Panel>()->SortingOrder();
    };
    Open(kGuide);
    // The guide's layer begins at 100. Raised to 105, it pushes the next window of its layer to
    // 106, while the journal's layer begins at 120 and is high enough already.
    windows.StandAt(windows.GetUIInfo(kGuide), 105);
    EXPECT_EQ(order(kGuide), 105);
    Open(kWeal);
    EXPECT_EQ(order(kWeal), 106) << "of the guide's layer";
    EXPECT_EQ(windows.GetUIInfo(kWeal)->Order(), 106);
    Open(kJournal);
    EXPECT_EQ(order(kJournal), 120) << "of a higher layer, over them as it stands";

    // An order below the layer is lifted to the layer's beginning, so 0 gives 100.
    windows.StandAt(windows.GetUIInfo(kGuide), 0);
    EXPECT_EQ(order(kGuide), 100) << "never beneath its layer";
    windows.CloseUI(kWeal);
    windows.CloseUI(kJournal);
    Open(kWeal);
    EXPECT_EQ(order(kWeal), 100) << "opened anew, over the guide of its layer by being the newer";

    // Raised in turn, as the words of one talk after another over the window opened during the last, neither
    // reaches the next layer, whose windows stay over them.
    const Ref<UIInfo> guide = windows.GetUIInfo(kGuide);
    // The start of a higher layer is the ceiling that the two windows must stay under.
    const int32_t next = windows.GetUISystemDetailInfo("UIPointShop")->StartOrder;
    for (int32_t talk = 0; talk < 40; ++talk) {
        // The guide itself is left out of the search, or it would be raised over its own order
        // each time. The window that was reopened is shown, so there is a highest order to read.
        windows.StandAt(guide, *windows.HighestShown([&](const UIInfo& info) { return &info != guide.Get(); }) + 1);
        windows.CloseUI(kWeal);
        Open(kWeal);
    }
    // Each round asks for more than the last one reached. If the orders were never brought down
    // again, forty rounds would climb without limit.
    EXPECT_LT(order(kGuide), next);
    EXPECT_LT(order(kWeal), next);
    EXPECT_GE(order(kWeal), order(kGuide));
}

TEST_F(UIManagerTest, AWindowShownAgainStandsOverARaisedOneAsAnOpenedOneDoes) {
    // Only the journal has a row, and its single 0 excludes the welfare window. The guide stays in
    // view throughout, so it can be raised above the other.
    Load("uimutex", "\tUIWeal\tUIGuidebook\tUIJournal\nUIJournal\t0\t1\t1\n");
    const auto order = [&](const std::string& name) {
        return windows.GetUIByName(name)->GetComponent<Panel>()->SortingOrder();
    };
    Open(kGuide);
    Open(kWeal);
    const auto raiseGuide = [&] { windows.StandAt(windows.GetUIInfo(kGuide), order(kWeal) + 1); };
    raiseGuide();
    // The window is open already, so this request has nothing to load; it must still bring the
    // window to the front.
    windows.OpenUI(kWeal);
    SettleWindows();
    EXPECT_GT(order(kWeal), order(kGuide)) << "asked for again";

    // The journal, opened from it, hides it; closing the journal brings it back as the one shown last.
    windows.OpenUITrack(windows.GetUIByName(kWeal), kJournal);
    SettleWindows();
    ASSERT_FALSE(windows.GetUIByName(kWeal)->Owner()->Active());
    // The guide is raised while the other window is hidden, so an order kept from before would now
    // be too low.
    raiseGuide();
    // Stepping back happens inside the call, which is why nothing has to settle before the checks.
    windows.CloseUI(kJournal);
    ASSERT_TRUE(windows.GetUIByName(kWeal)->Owner()->Active());
    EXPECT_GT(order(kWeal), order(kGuide)) << "brought back";
}

TEST_F(UIManagerTest, EffectsGoUpWithTheirRaisedWindow) {
    const Ref<SceneObject> window = Open(kWeal)->Owner();
    // Effects take their order from the window's panel when they show: one shown already, one shown later.
    const auto effect = [&](const std::string& name) {
        const Ref<SceneObject> object = SceneObject::Create(name, window);
        // The object is switched off before it gets its components, so the sort component first
        // runs when the object is shown and not while it is being built.
        object->SetActive(false);
        object->AddComponent<LineRenderer>()->sortingOrder = 1;
        object->AddComponent<SetSortOrderEx>();
        return object;
    };
    const Ref<SceneObject> shown = effect("Shown");
    const Ref<SceneObject> later = effect("Later");
    shown->SetActive(true);
    // The renderer's own 1 is an offset to the panel: 100 + 1.
    ASSERT_EQ(shown->GetComponent<LineRenderer>()->sortingOrder, 101);

    // Both must end at 105 + 1 = 106. The effect shown earlier has to be reckoned from its offset
    // again, not from the 101 it had reached.
    windows.StandAt(windows.GetUIInfo(kWeal), 105);
    later->SetActive(true);
    EXPECT_EQ(shown->GetComponent<LineRenderer>()->sortingOrder, 106);
    EXPECT_EQ(later->GetComponent<LineRenderer>()->sortingOrder, 106);
}

TEST_F(UIManagerTest, CloseAllCancelsLoadsAndSparesResidentWindows) {
    Open("UITips");
    // The load is left pending on purpose, so that closing has something to cancel.
    windows.OpenUI(kJournal);
    windows.CloseAllUI();
    // Long enough for a load that was not cancelled to show itself. The close event is sent even
    // though the window never appeared.
    RunFrames(20);
    EXPECT_THAT(windows.GetOpenedUiNameList(), ElementsAre("UITips"));
    EXPECT_EQ(events.back(), "Key_UIClosed UIJournal");

    // Without a registered data type the text cannot be turned into data, and the request ends in
    // a log line. Once the type is known, the same call fills a new object through AnalyzeToData.
    windows.OpenUITextProto(kJournal, "3");
    EXPECT_THAT(log.Take(LogLevel::Info), testing::Contains("OpenUIRemote , No UIJournalData Type"));
    windows.RegisterUIDataType<CountedData>(kJournal);
    windows.OpenUITextProto(kJournal, "3");
    EXPECT_EQ(windows.GetUIData(kJournal).As<CountedData>()->text, "3");
}

TEST_F(UIManagerTest, AWindowThatCannotBeMadeReturnsToClosed) {
    // Three stages can fail: the bundle is missing, the bundle lacks the prefab, or the prefab is
    // there without a window component.
    Load("systemopen",
         "ClassName\tAbName\tPrefabName\n\t\t\nNoBundle\tui/none\tNone\nNoTemplate\tui/uijournal\tNone\n"
         "NoWindow\tui/uiweal\tSignPage\n");
    const std::pair<const char*, const char*> cases[] = {{"NoBundle", "not exist prefab:None in ui:ui/none"},
                                                         {"NoTemplate", "not exist prefab:None in ui:ui/uijournal"},
                                                         {"NoWindow", "UI NoWindow has no UIBase"}};
    for (const auto& [name, error] : cases) {
        windows.OpenUI(name);
        SettleWindows();
        // The state must fall back to closed, or the manager would go on taking the window for one
        // that is loading or open.
        EXPECT_EQ(windows.GetUIInfo(name)->OpenState, eUIState::Closed);
        EXPECT_THAT(log.Take(), testing::Contains(error));
    }
}

TEST_F(UIManagerTest, AnUntrackedWindowIsClosedByOneThatExcludesIt) {
    // Exclusion works in one direction. The journal shuts out the guide, but the guide has no row,
    // so opening it second leaves both in view.
    Load("uimutex", "\tUIGuidebook\tUIJournal\nUIJournal\t0\t1\n");
    Open(kJournal);
    Open(kGuide);
    EXPECT_THAT(ShownWindows(), UnorderedElementsAre(kGuide, kJournal));
    windows.CloseUI(kJournal);
    Open(kJournal);
    // The guide is closed for good and not kept hidden, because the journal was not opened from
    // it.
    EXPECT_THAT(windows.GetOpenedUiNameList(), ElementsAre(kJournal));
}

TEST_F(UIManagerTest, ClosingATrackedWindowStepsBack) {
    // Each row closes one window of the chain guide, journal, welfare. Closing the last brings
    // back the one before it. Closing an earlier one takes those opened from it along, so closing
    // the journal leaves the guide. With stopTrack nothing comes back, and the hidden windows are
    // closed too.
    const struct {
        std::string closed;
        bool stopTrack;
        List<std::string> shown;
        List<std::string> open;
        bool tracksFirst;
    } cases[] = {
        {kWeal, false, {kJournal}, {kGuide, kJournal}, true},
        {kJournal, false, {kGuide}, {kGuide}, false},
        {kGuide, false, {}, {}, false},
        {kWeal, true, {}, {}, false},
    };
    for (const auto& [closed, stopTrack, shown, open, tracksFirst] : cases) {
        SCOPED_TRACE(closed);
        OpenChain({kGuide, kJournal, kWeal});
        ASSERT_THAT(ShownWindows(), ElementsAre(kWeal));
        windows.CloseUI(closed, stopTrack);
        EXPECT_EQ(ShownWindows(), shown);
        EXPECT_EQ(windows.GetOpenedUiNameList(), open);
        // The guide is tracked while a later window stands in front of it, and no longer once it
        // is itself the one shown.
        EXPECT_EQ(windows.IsTracking(kGuide), tracksFirst);
        // Leaves nothing open or tracked for the next row.
        windows.CloseAllUI();
    }
}

TEST_F(UIManagerTest, WindowsCloseAndReopenFromTheirOwnHooks) {
    // The journal's hook closes the window that is already closing and asks for it anew, both in
    // the middle of the close. The guide's hook closes the guide before it has finished opening.
    RunScript(R"(
        Closes = 0
        function UIJournal:CloseWindow()
            Closes = Closes + 1
            self.parts.agent:Close()
            if Closes == 1 then Host.UIManager.Instance():OpenUI("UIJournal") end
        end
        function UIGuidebook:OpenWindow(parts) parts.agent:Close() end)");
    const Ref<UIBase> first = Open(kJournal);
    first->Close();
    EXPECT_THAT(ShownWindows(), ElementsAre(kJournal));
    // The window shown now is a new one, and the old object is destroyed. One close counted means
    // that the nested call did not run the hook again.
    EXPECT_FALSE(first);
    EXPECT_EQ(RunScript("return Closes"), "1");

    events.clear();
    windows.OpenUI(kGuide);
    EXPECT_THAT(ShownWindows(), ElementsAre());
    // The guide shuts out the journal, whose hook now counts 2 and does not reopen it. Then the
    // guide closes itself, so no opened event is sent for it.
    EXPECT_THAT(events, ElementsAre("Key_OpenUI UIGuidebook", "Key_UIClosed UIJournal", "Key_UIClosed UIGuidebook"));
    // The script side must not hold on to copies of windows that are gone.
    EXPECT_EQ(RunScript("return next(SystemEntry.copies) or 'none'"), "none");
}

TEST_F(UIManagerTest, AWindowClosedDuringItsExclusionPassNeverAppears) {
    Open(kJournal);
    // The listener runs when the journal is shut out, at a moment when the guide is on its way but
    // not yet shown. The opening has to notice that it was called off.
    On(Event::Key_UIClosed, [&](const std::string&) { windows.CloseUI(kGuide); });
    windows.OpenUI(kGuide);
    EXPECT_THAT(ShownWindows(), ElementsAre());
    EXPECT_FALSE(windows.Root->Owner()->Find(kGuide));
}

TEST_F(UIManagerTest, FaultyScriptHooksStopNeitherOpeningNorClosing) {
    // Each hook notes its name before it may fail, so the first run, with Faulty unset, gives the
    // order in which they are called.
    RunScript(R"(
        Hooks = {}
        for _, hook in ipairs({"OpenWindow", "OnActivate", "OnStart", "OnDeactivate", "CloseWindow"}) do
            UIJournal[hook] = function() table.insert(Hooks, hook) assert(not Faulty, "in " .. hook) end
        end)");
    Open(kJournal)->Close();
    EXPECT_EQ(RunScript("return table.concat(Hooks, ' ')"), "OpenWindow OnActivate OnStart OnDeactivate CloseWindow");

    RunScript("Faulty = true");
    Open(kJournal)->Close();
    EXPECT_EQ(events.back(), "Key_UIClosed UIJournal");
    // Both the first and the last hook have failed and been logged, yet the window went through
    // its whole course.
    EXPECT_THAT(log.Take(), testing::IsSupersetOf({HasSubstr("in OpenWindow"), HasSubstr("in CloseWindow")}));
}

TEST_F(UIManagerTest, AScriptedPartHearsItsClicks) {
    RunScript("Row = Class() function Row:OnClickEvent(clicked) Clicked = clicked:Name() end");
    const Ref<SceneObject> model = SceneObject::CreatePrototype("First");
    // The class name is set on the model, so the copy already has it when it is made and can bind
    // its script.
    model->AddComponent<UILuaAgentComponent>()->LuaClassName = "Row";
    const Ref<SceneObject> row = Instantiate(model);
    row->GetComponent<UILuaAgentComponent>()->OnClickEvent(row);
    EXPECT_EQ(RunScript("return Clicked"), "First");
}

TEST_F(UIManagerTest, LocksCountByName) {
    std::vector<bool> hidden;
    Messenger<bool>::AddListener(Event::Key_HideMainUI, [&](bool hide) { hidden.push_back(hide); });
    Open(kGuide);
    // The lock goes by name: taking it twice under one name holds it once. Closing the guide shows
    // nothing while the film still holds on, and the first release is enough. The second finds no
    // lock and sends nothing.
    windows.HideMainUI(true, "film");
    windows.HideMainUI(true, "film");
    windows.CloseUI(kGuide);
    EXPECT_THAT(hidden, ElementsAre(true));
    windows.HideMainUI(false, "film");
    windows.HideMainUI(false, "film");
    EXPECT_THAT(hidden, ElementsAre(true, false));

    windows.HideUICamera(true, "film");
    // The two cameras keep separate locks: letting go of one under the same name does not free the
    // other.
    windows.HideMeshCamera(false, "film");
    EXPECT_FALSE(windows.UICamera->Owner()->Active());
    windows.HideUICamera(false, "film");
    EXPECT_TRUE(windows.UICamera->Owner()->Active());
}

TEST_F(UIManagerTest, AMapEnteredUnderALockShowsTheMainScreenWhenTheLastLockGoes) {
    std::vector<bool> hidden;
    Messenger<bool>::AddListener(Event::Key_HideMainUI, [&](bool hide) { hidden.push_back(hide); });
    // Without a lock the showing is sent at once.
    windows.ShowMainUIWithMap();
    EXPECT_THAT(hidden, ElementsAre(false));

    // The main screen may still hold the hide it was created with: the owed showing follows the lock's own.
    hidden.clear();
    windows.HideMainUI(true, "bag");
    windows.HideMainUI(true, "film");
    // Two maps entered under the locks leave a single showing owed. Releasing the first lock sends
    // nothing, as another remains.
    windows.ShowMainUIWithMap();
    windows.ShowMainUIWithMap();
    windows.HideMainUI(false, "bag");
    EXPECT_THAT(hidden, ElementsAre(true));
    windows.HideMainUI(false, "film");
    // The second false is the owed one. The next lock and release send just their own pair, so the
    // debt has been cleared.
    EXPECT_THAT(hidden, ElementsAre(true, false, false));
    windows.HideMainUI(true, "bag");
    windows.HideMainUI(false, "bag");
    EXPECT_THAT(hidden, ElementsAre(true, false, false, true, false)) << "paid once";
}

TEST_F(UIManagerTest, TheMainCameraCountGoesBelowNothing) {
    // A window that lets go before it takes hold, as the dialog does, must not leave the world covered.
    RunScript(R"(
        Covered = {}
        function UIManager:OptMainCameraWhenUIOpen(covered) table.insert(Covered, tostring(covered)) end)");
    // Letting go first takes the count to -1, and taking hold brings it back to 0. Neither step
    // reaches 1, so the script hears nothing. A floor at 0 would have left the count at 1 and the
    // world covered.
    windows.OptMainCameraWhenUIOpen(false);
    windows.OptMainCameraWhenUIOpen(true);
    EXPECT_EQ(RunScript("return table.concat(Covered, ' ')"), "");
    // From 0 the window takes the count to 1 and back, and these two crossings are reported.
    Open(kGuide);
    windows.CloseUI(kGuide);
    windows.OptMainCameraWhenUIOpen(false);
    windows.OptMainCameraWhenUIOpen(true);
    EXPECT_EQ(RunScript("return table.concat(Covered, ' ')"), "true false");
}

TEST_F(UIManagerTest, ScriptsVetoWindowsAndTabs) {
    // There are two places for a veto: the manager's table refuses a whole window, and a window's
    // own CheckEvent refuses one of its tabs.
    RunScript(R"(
        UIManager.vetoes.UIJournal = function() return true end
        function UIGuidebook:CheckEvent(tab) return tab ~= "UIGuidebookItems" end)");
    const Ref<UIBaseWindow> frame = Open(kGuide)->BaseWindow;
    Tap("道具");
    Tap("旅途手記");
    // Neither tap may change anything: the guide is alone and still on the tab it opened with.
    EXPECT_THAT(ShownWindows(), ElementsAre(kGuide));
    EXPECT_EQ(frame->CurOpen(), "UIGuidebookTravel");
}

TEST_F(UIManagerTest, CustomTabsReplaceTheDisplayedOnes) {
    const Ref<UIBaseWindow> frame = Open(kGuide)->BaseWindow;
    // Tabs can share one page object, so changing between them need not change the current window.
    const Ref<SceneObject> sharedPage = frame->CurWindow();
    Tap("戰鬥");
    EXPECT_EQ(frame->CurWindow(), sharedPage);

    // A list in which no tab is known is not applied, and the displayed tabs stay.
    frame->SetCustomTabs({"Unknown"});
    EXPECT_TRUE(IsShown("行路"));
    // The current tab is in the new list and stays chosen. It is second there, hence the 1 in its
    // object's name.
    frame->SetCustomTabs({"UIGuidebookItems", "UIGuidebookBattle"});
    EXPECT_TRUE(IsShown("tab_1_UIGuidebookBattle/Mark"));
    // The current tab is missing from this list, so the frame moves to the first one offered and
    // hides the page it had.
    frame->SetCustomTabs({"UIGuidebookItems"});
    EXPECT_EQ(frame->CurOpen(), "UIGuidebookItems");
    EXPECT_FALSE(sharedPage->Active());
    EXPECT_FALSE(IsShown("戰鬥"));

    Messenger<std::string, bool>::Broadcast(Event::Key_SystemTabTips, "UIGuidebookItems", true);
    EXPECT_TRUE(IsShown("tab_0_UIGuidebookItems/RedDot"));
}

TEST_F(UIManagerTest, TheWelfareFrameFollowsItsScript) {
    const Ref<UIBaseWindow> frame = Open("UIWealLevel")->BaseWindow;
    EXPECT_TRUE(ShowsText("每升五級"));
    // Sets the tabs the script offers, then announces the change for one named window.
    const auto offer = [&](std::string_view tabs, const std::string& window) {
        RunScript(Format("WealManager.tabs.UIWeal = {0}", tabs));
        Messenger<std::string>::Broadcast(Event::Key_RefreshWealList, window);
    };
    // The announcement names another window, so this frame keeps its tab although the offer has
    // changed already.
    offer("{UIWealSign = 1}", kJournal);
    EXPECT_EQ(frame->CurOpen(), "UIWealLevel");
    offer("{UIWealSign = 1}", kWeal);
    EXPECT_EQ(frame->CurOpen(), "UIWealSign");
    EXPECT_FALSE(IsShown("等級禮包"));
    // With no tab left to show, the frame closes itself.
    offer("{}", kWeal);
    EXPECT_FALSE(windows.IsOpen(kWeal));
}

// Needs no windows, as the function works on names alone. With true, the first name is put in
// lower case and gets _0. With false, a single name keeps its case, while a second one after the
// semicolon is used in its place, in lower case and without the ending.
TEST(UIBaseWindowTest, NamesTabIcons) {
    EXPECT_EQ(UIBaseWindow::GetTabSpriteName("Bag", true), "bag_0");
    EXPECT_EQ(UIBaseWindow::GetTabSpriteName("Bag", false), "Bag_0");
    EXPECT_EQ(UIBaseWindow::GetTabSpriteName("Bag;Dim", true), "bag_0");
    EXPECT_EQ(UIBaseWindow::GetTabSpriteName("Bag;Dim", false), "dim");
}
