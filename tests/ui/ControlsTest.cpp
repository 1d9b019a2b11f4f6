/*
 * Drives the controls of one open window through simulated taps, drags and holds, or through
 * direct calls on their components, and checks what they show and report. The fixture opens that
 * window and lets it settle, so paths are looked up from its root. Controls with a place in the
 * window are fetched by path. Others are built hidden beneath the root, given their fields and
 * then activated. Results arrive through callbacks or Messenger broadcasts and are collected in
 * test state, often after simulated time has run.
 */
#include "base/Text.h"
#include "core/Messenger.h"
#include "core/ServerTime.h"
#include "engine/render/Camera.h"
#include "engine/render/renderers/LineRenderer.h"
#include "items/windows/UIMoneySet.h"
#include "lua/LuaScriptMgr.h"
#include "support/game/WindowTest.h"
#include "ui/ScreenInfo.h"
#include "ui/controls/TypeWriterEffectEx.h"
#include "ui/controls/UIButtonPress.h"
#include "ui/controls/UIMobileInfo.h"
#include "ui/controls/UITurntableAnim.h"
#include "ui/layout/ScreenFitters.h"
#include "ui/layout/SetSortOrder.h"
#include "ui/layout/TweenPanelClip.h"
#include "ui/layout/UITableEx.h"
#include "ui/menus/UIMenuController.h"
#include "ui/numbers/UIKeyboardInput.h"
#include "ui/numbers/UINumberSel.h"
#include "ui/progress/UICooldown.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"
#include "world/player/Player.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class ControlsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        root = Open("UIControls")->Owner();
        RunSeconds(0.5);
    }

    template <class T>
    Ref<T> Part(std::string_view path) {
        return root->Find(path)->GetComponent<T>();
    }

    /// On a new hidden object, so that its fields can be set before it is created.
    template <class T>
    Ref<T> Prepare() {
        // The object is deactivated before the component is added, so a caller must call
        // SetActive(true) once the fields are set, or the component never starts.
        const Ref<SceneObject> object = SceneObject::Create("Part", root);
        object->SetActive(false);
        return object->AddComponent<T>();
    }

    /// Gives the menu these entries, and collects the paths that it broadcasts.
    void BuildMenu(std::string_view entries) {
        // The entries are evaluated as Lua and read back through the global Entries, so the text
        // may hold further statements after the table, as the test for cycles does.
        RunScript(Format("Entries = {0}", entries));
        const auto table = LuaScriptMgr::GetLuaMember<LuaTable>("Entries");
        Part<UIMenuController>("Menu")->SetMenuData("Chosen", MenuData::ParseMenuDataArray(table));
        // Only the first call registers the listener. A second one would record each choice twice
        // after a menu is rebuilt. If parsing throws, this line is not reached and the flag stays
        // false.
        if (std::exchange(mHearsMenu, true)) return;
        // A path is a list of zero-based indices, one for each level: the second child of the
        // second entry is {1, 1} and is recorded as "1.1".
        Messenger<List<int32_t>>::AddListener("Chosen",
                                              [this](const List<int32_t>& path) { chosen.Add(Text::Join(path, ".")); });
    }

    void TapAndSettle(std::string_view what) {
        Tap(what);
        RunSeconds(0.5);
    }

    Ref<SceneObject> root;
    List<std::string> chosen;

private:
    bool mHearsMenu = false;
};

}  // namespace

TEST_F(ControlsTest, AMenuUnfoldsAndBroadcastsLeaves) {
    BuildMenu("{{'a'}, {'b', {{'b0'}, {'b1'}}}, {'c'}}");
    // Screen y grows upwards, so an entry further down the menu has the smaller y. The folded
    // height is kept to prove that folding b brings c back exactly.
    const float foldedHeight = ScreenPosition(Get("c")).y;
    TapAndSettle("b");
    EXPECT_LT(ScreenPosition(Get("c")).y, ScreenPosition(Get("b1")).y);
    // The second tap on the entry already chosen broadcasts nothing: "1.0" is collected once.
    // Tapping b, which has children, just folds or unfolds it.
    Tap("b0");
    Tap("b0");
    TapAndSettle("b");
    EXPECT_FALSE(IsShown("b0"));
    EXPECT_EQ(ScreenPosition(Get("c")).y, foldedHeight);

    // {1, 5} and {7} point past the end and choose nothing, and the repeated {0} is not broadcast
    // again. That leaves "1.1" and "0" from five calls.
    for (const List<int32_t>& path : List<List<int32_t>>{{1, 1}, {1, 5}, {7}, {0}, {0}})
        Part<UIMenuController>("Menu")->SelectMenuItem(path);
    EXPECT_THAT(chosen, ElementsAre("1.0", "1.1", "0"));
}

TEST_F(ControlsTest, NewDataRebuildsAMenuAndAChoiceScrollsIntoView) {
    BuildMenu("{{'a', {{'old'}}}}");
    TapAndSettle("a");
    Tap("old");
    // Rebuilding forgets the earlier choice. "new" has the same path as "old", 0.0, and is still
    // broadcast, which a mere repeat would not be.
    BuildMenu("{{'a', {{'new'}}}, {'b'}, {'c'}, {'d'}, {'e'}, {'f'}, {'g'}, {'h', {{'h0'}, {'h1'}}}}");
    TapAndSettle("a");
    Tap("new");
    // The path leads into h, which is still folded and far down the list. The menu has to unfold
    // it and scroll, hence the 1.5 seconds before the entry is checked for touch.
    Part<UIMenuController>("Menu")->SelectMenuItem({7, 1});
    RunSeconds(1.5);
    EXPECT_TRUE(CanTouch(Get("h1")));
    EXPECT_THAT(chosen, ElementsAre("0.0", "0.0", "7.1"));
}

TEST_F(ControlsTest, AMenuRefusesCyclesAndBadPaths) {
    // Lua counts from 1, so Entries[1][2] is the child list of the first entry. Pointing it at
    // Entries makes the table its own descendant, and parsing must throw instead of recursing
    // without end.
    EXPECT_THROW(BuildMenu("{{'a'}}; Entries[1][2] = Entries"), ArgumentError);
    Part<UIMenuController>("Menu")->SelectMenuItem({});
    Part<UIMenuController>("Menu")->SelectMenuItem({1, -1});
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("[] is no path"), HasSubstr("[1, -1] is no path")));
}

TEST_F(ControlsTest, ANumberFieldStepsWithinItsRange) {
    const auto field = Part<UIKeyboardInput>("Quantity");
    List<int32_t> heard;
    field->OnValueChange = [&](const Ref<UIKeyboardInput>& changed) { heard.Add(changed->CurValue()); };
    // The arguments are value, least, most and step. From 5, Less gives 2, and the next one would
    // give -1 but stops at 1. More gives 4 and Most gives INT32_MAX. SetVal itself is not
    // reported.
    field->SetVal(5, 1, INT32_MAX, 3);
    for (const char* button : {"Less", "Less"}) Tap(button);
    // At the least, the button is greyed out: a tap on it changes nothing.
    EXPECT_EQ(OutOfReach(Get("Less")), "is disabled");
    Tap(ScreenPosition(Get("Less")));
    for (const char* button : {"More", "Most"}) Tap(button);
    // A step up from INT32_MAX must neither overflow nor be reported, so the list still ends with
    // the value that Most gave.
    field->OnIncrease();
    EXPECT_THAT(heard, ElementsAre(2, 1, 4, INT32_MAX));

    // The range is upside down, 7 to 2. The value takes the least, 7, both end buttons are
    // disabled, and a tap on the box opens no keypad.
    field->SetVal(3, 7, 2, 0);
    Tap("Quantity/Box");
    EXPECT_EQ(field->CurValue(), 7);
    EXPECT_FALSE(field->MaxBtn->IsEnabled() || field->MinBtn->IsEnabled() || IsShown("Keypad"));
}

TEST_F(ControlsTest, TheKeypadTypesOverTheValue) {
    // Every case starts from 35. The first digit replaces the value, while Delete edits it: 35
    // becomes 3, and 9 makes it 39. A leading zero gives way to the next digit, deleting the last
    // digit leaves 0, and a tenth digit is ignored.
    const std::pair<List<std::string>, std::string> cases[] = {
        {{"4", "2"}, "42"},
        {{"0", "7"}, "7"},
        {{"Delete", "9"}, "39"},
        {{"4", "Delete"}, "0"},
        {List<std::string>::Filled(10, "1"), "111111111"},
    };
    const auto field = Part<UIKeyboardInput>("Quantity");
    for (const auto& [keys, typed] : cases) {
        field->SetVal(35, 1, 50);
        Tap("Quantity/Box");
        for (const std::string& key : keys) Tap("Key" + key);
        // A tap elsewhere does not commit. The box keeps the typed text, even 111111111, which is
        // far above the most of 50, while CurValue() stays at 35.
        Tap(Vector2(5, 5));
        EXPECT_EQ(TextOf("Quantity/Box"), typed);
        EXPECT_EQ(field->CurValue(), 35);
    }
}

TEST_F(ControlsTest, TheNumberWheelFollowsADrag) {
    const auto wheel = Part<UINumberSel>("Level");
    wheel->SetLvl(50);
    // The wheel holds seven numbers on either side of the chosen one: 50 - 7 = 43 and 50 + 7 = 57.
    EXPECT_EQ(wheel->GetMinNumInfo().mValue, 43);
    EXPECT_EQ(wheel->GetMaxNumInfo().mValue, 57);
    wheel->OnPress(true);
    // An upward drag raises the number. The drag counts between the press and the release, and the
    // second that follows lets the wheel come to rest with 52 level with the mark, within one
    // unit.
    wheel->OnDrag({0, 90});
    wheel->OnPress(false);
    RunSeconds(1);
    EXPECT_EQ(wheel->CurSelNum(), 52);
    EXPECT_NEAR(ScreenPosition(Get("52")).y, ScreenPosition(Get("Level/Mark")).y, 1);

    Drag("Level", {0, 100});
    EXPECT_GT(wheel->CurSelNum(), 52);
}

TEST_F(ControlsTest, ThePrizeWheelRestsInTheChosenSector) {
    const auto wheel = Part<UITurntableAnim>("Prize");
    int32_t rests = 0;
    Messenger<>::AddListener("Rested", [&] { ++rests; });
    for (int32_t sector = 0; sector < 8; ++sector) {
        wheel->StartAnim("Rested");
        wheel->StopAnim(sector);
        // The rest for sector 0 brings the count to 1, so waiting for a count above the sector
        // number waits for this very turn and not for an earlier one.
        ASSERT_TRUE(RunUntil([&] { return rests > sector; }));
        const float clockwise = -wheel->Indicator->GetTransform()->LocalEulerAngles().z;
        // Eight sectors share the circle, 45 degrees each. A tolerance of 18.1 stays below the
        // half sector of 22.5, so the pointer cannot be in a neighbouring one. DeltaAngle copes
        // with the wrap at 360.
        EXPECT_NEAR(DeltaAngle(45.0f * sector, clockwise), 0, 18.1f) << sector;
    }
    // A sector that does not exist is logged as an error, but the message is still broadcast, and
    // at once: no time runs before the count is 9. Whoever waits for the wheel is not left
    // waiting.
    ExpectError("has no sector 8");
    wheel->StartAnim("Rested");
    wheel->StopAnim(8);
    EXPECT_EQ(rests, 9);
}

TEST_F(ControlsTest, ALongPressFiresOnce) {
    int32_t presses = 0;
    Part<UIButtonPress>("Haggle")->onPress = {Handler([&] { ++presses; })};
    // Released after 0.3 seconds, the press is too short, and the idle second shows that it does
    // not fire late either. Held for two seconds, it fires once and does not repeat.
    Hold("長按", 0.3);
    RunSeconds(1);
    EXPECT_EQ(presses, 0);
    Hold("長按", 2);
    EXPECT_EQ(presses, 1);
}

TEST_F(ControlsTest, ACooldownCountsWholeSecondsDown) {
    const auto cooldown = Part<UICooldown>("Haggle/Cooldown");
    cooldown->SetCDTime(10);
    // A shorter time does not cut down a longer one, so 10 seconds remain, and DecCDTime(3) makes
    // them 7. After 4.8 seconds 2.2 are left: the label rounds up to 3, and the mask is filled to
    // 2.2 / 7 of the reduced total.
    cooldown->SetCDTime(4);
    cooldown->DecCDTime(3);
    RunSeconds(4.8);
    EXPECT_EQ(cooldown->mCDLabel->Text(), "3");
    EXPECT_NEAR(cooldown->mMaskSprite->FillAmount(), 2.2f / 7, 0.01f);
    RunSeconds(2.3);
    EXPECT_EQ(cooldown->mCDLabel->Text(), "");
    // By now 7.1 of the 7 seconds have passed, so true here means that the cooldown is over, not
    // that it is running.
    EXPECT_TRUE(cooldown->isCooldown());
}

TEST_F(ControlsTest, TheTypewriterPausesAndPrintsNoHalfCode) {
    const auto label = Prepare<WidgetLabel>();
    const auto writer = label->Owner()->AddComponent<TypeWriterEffectEx>();
    writer->delayOnPeriod = 0.5f;
    writer->SetText("啊...[FF0000][b]好!了");
    label->Owner()->SetActive(true);
    // The seconds add up from step to step. Each of the three periods costs 0.5 seconds, so the
    // text stands still for about 1.5 after "啊..." appears. Both codes then arrive whole, together
    // with the letter behind them.
    const std::pair<double, std::string> steps[] = {
        {0.02, "啊"}, {0.1, "啊..."}, {1.4, "啊..."}, {0.14, "啊...[FF0000][b]好"}, {0.4, "啊...[FF0000][b]好!"}};
    for (const auto& [seconds, shown] : steps) {
        RunSeconds(seconds);
        EXPECT_EQ(label->Text(), shown);
    }
    RunSeconds(0.5);
    // The writer destroys itself when it has finished, and a Ref to a destroyed component tests
    // false.
    EXPECT_FALSE(writer);
}

TEST_F(ControlsTest, BoundIngotsCountIngotsToo) {
    const auto bar = Part<UIMoneySet>("Money");
    bar->Init({eCurrencyType::EC_TYPE_YUANBAO, eCurrencyType::EC_TYPE_BANGYUAN});
    Player::me()->OnChangeGoldMoney(0, 12'345'678);
    // Amounts are cut to whole units of ten thousand, not rounded: 12,345,678 / 10,000 = 1234.57
    // is shown as 1234. The second currency includes the first, so both show the same.
    EXPECT_EQ(TextOf("currency_1"), "1234萬");
    EXPECT_EQ(TextOf("currency_2"), "1234萬");
    EXPECT_FALSE(bar->GetECIconPos(4));

    Tap("currency_1");
    EXPECT_FALSE(IsShown("Breakdown"));
    // The second currency, being a sum, opens a breakdown with the exact amount. A tap elsewhere
    // closes it.
    Tap("currency_2");
    EXPECT_TRUE(IsShown("12345678"));
    Tap(Vector2(5, 5));
    EXPECT_FALSE(IsShown("Breakdown"));
}

TEST_F(ControlsTest, TheStatusShowsTheServersClock) {
    const auto status = Part<UIMobileInfo>("Status");
    // 3900 seconds are 01:05 in UTC. The label shows the clock eight hours ahead, with the hour
    // padded to two digits.
    ServerTime::Init(3900);
    status->SetCurTime();
    EXPECT_EQ(status->mTimeLabel->Text(), "09:05");
}

TEST_F(ControlsTest, TheTableSnapsUpwards) {
    const auto table = Prepare<UITableEx>();
    table->columns = 2;
    for (const WidgetSize size : {WidgetSize{100, 40}, WidgetSize{60, 20}, WidgetSize{80, 30}})
        SceneObject::Create("Cell", table->Owner())->AddComponent<Widget>()->SetSize(size.width, size.height);
    table->Owner()->SetActive(true);
    table->Arrange();
    List<Vector2> places;
    for (const Ref<Transform>& cell : table->ArrangedChildren()) places.Add(cell->LocalPosition());
    // Positions are cell centres, each one unit right of and above the plain result. The first row
    // is 40 high, so the third cell would be centred at (40, -(40 + 15)) = (40, -55) and lands on
    // (41, -54).
    EXPECT_THAT(places, ElementsAre(Vector2(51, -19), Vector2(131, -9), Vector2(41, -54)));
}

TEST_F(ControlsTest, FittersFollowTheScreen) {
    const int32_t width = ScreenInfo::Instance().GetUIFullScreenWidth();
    const auto widget = Prepare<Widget>();
    widget->SetSize(10, 10);
    const auto fitter = widget->Owner()->AddComponent<SetWidgetSizeToFullScreen>();
    fitter->Targets = {nullptr, widget};
    // With the axes exchanged, the height takes the screen's width plus 2, while the widget's
    // width stays 10. The null target in the list is passed over.
    fitter->mSetHeight = fitter->exchangeXY = true;
    const auto mover = widget->Owner()->AddComponent<AdjustPositionByResolution>();
    // Each entry moves the widget to an x equal to its own ratio, so the final position tells
    // which entry was applied.
    for (const float ratio : {1.0f, 3.0f, 1.2f})
        mover->adjustList.Add({ratio, {ratio, 0, 0}, {widget->GetTransform()}});
    widget->Owner()->SetActive(true);
    EXPECT_EQ(widget->Size(), (WidgetSize{10, width + 2}));
    EXPECT_EQ(widget->GetTransform()->LocalPosition().x, 1.2f);

    widget->SetHeight(10);
    Messenger<>::Broadcast(kResolutionChangeEvent);
    EXPECT_EQ(widget->Height(), width + 2);
}

TEST_F(ControlsTest, ABackdropCoversTheScreenWithOneUnitToSpare) {
    const auto backdrop = Prepare<Widget>();
    // The size keeps the ratio 1520 : 800 = 1.9, covers the screen in interface units and adds 2
    // to each side. For 2400 x 1080 the width is 1777 + 2, and the height is 1777 / 1.9 = 935.3,
    // rounded up to 936, plus 2. On the squarer 1024 x 768 the height leads: 1140 x 1.9 = 2166,
    // plus 2.
    for (const auto& [screen, expected] : {std::pair<WidgetSize, WidgetSize>{{2400, 1080}, {1779, 938}},
                                           {{1522, 800}, {1524, 804}},
                                           {{1024, 768}, {2168, 1142}}}) {
        Screen::SetResolution(screen.width, screen.height);
        // Init() works out the camera size for the current resolution, so it must follow
        // SetResolution and come before the widget is measured.
        windows.UICamera->orthographicSize = ScreenInfo::Instance().Init();
        SetWidgetSizeByScreenScale::CoverScreen(*backdrop);
        EXPECT_EQ(backdrop->Size(), expected) << screen.width;
    }
}

TEST_F(ControlsTest, RenderersTakeTheirOrdersFromThePanel) {
    const int32_t panel = root->GetComponent<Panel>()->SortingOrder();
    const Ref<SceneObject> effect = Prepare<SetSortOrderEx>()->Owner();
    List<Ref<Renderer>> lines;
    // The order set beforehand serves as a mark: -1 means just below the panel and 1 just above
    // it, while 5 is left as an absolute order.
    for (const int32_t mark : {-1, 1, 5}) lines.Add(effect->AddComponent<LineRenderer>())->sortingOrder = mark;
    const auto orders = [&] { return List{lines[0]->sortingOrder, lines[1]->sortingOrder, lines[2]->sortingOrder}; };
    effect->SetActive(true);
    EXPECT_THAT(orders(), ElementsAre(panel - 1, panel + 1, 5));

    effect->AddComponent<SetSortOrder>()->autoFindPanel = true;
    // SetSortOrder does its work in a later frame and ignores the marks, giving all three lines
    // the same order.
    RunFrames();
    EXPECT_THAT(orders(), testing::Each(panel + 1));
}

TEST_F(ControlsTest, AClipRegionIsTweened) {
    const auto panel = Prepare<Panel>();
    panel->Owner()->SetActive(true);
    // A duration of 0 applies the region at once and so fixes the start of the next tween. Halfway
    // from 100 to 200 the width is 150, and the tolerance of 3 allows for frame steps.
    TweenPanelClip::Begin(panel->Owner(), 0, {0, 0, 100, 100});
    TweenPanelClip::Begin(panel->Owner(), 1, {0, 0, 200, 100});
    RunSeconds(0.5);
    EXPECT_NEAR(panel->clipRegion.z, 150, 3);
}
