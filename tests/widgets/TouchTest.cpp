/*
 * Drives widgets as a player would, by fingers, mouse and keys, and checks what they do in return.
 * Input is injected or sent through fixture helpers such as Tap, Drag and Type, and takes effect
 * as frames run. Handlers made by Note write to one shared list, so a test can check both which
 * events came and in what order. Three fixtures build on each other: plain touches, a scrolling
 * list of rows, and a text field. Screen points are given relative to the middle of the screen
 * through At.
 */
#include "base/Text.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/PictureStamp.h"
#include "widgets/WidgetSprite.h"
#include "widgets/WidgetTest.h"
#include "widgets/controls/TextInput.h"
#include "widgets/controls/Toggle.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/layout/ScrollView.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/touch/EventTrigger.h"
#include "widgets/touch/TouchRouter.h"
#include "widgets/tween/Springs.h"

using testing::ElementsAre;

namespace {

class Touches : public WidgetTest {
protected:
    Handler Note(std::string what) {
        return Handler([this, what] { heard.push_back(what); });
    }

    // Gives an empty name where nothing is hit, so a miss can be compared like a hit.
    std::string NameAt(float x, float y) {
        const Ref<SceneObject> hit = TouchRouter::HitTest(At(x, y)).object;
        return hit ? hit->Name() : "";
    }

    std::vector<std::string> heard;
};

/// Ten rows of 100 in a view 300 high.
class Scrolling : public Touches {
protected:
    void SetUp() override {
        Touches::SetUp();
        view = Make(R"({"name": "View", "Panel": {"clipping": "Hard", "clipRegion": [0, 0, 400, 300]}, "ScrollView": {},
            "children": [{"name": "Grid", "WidgetGrid": {"direction": "Vertical", "cellHeight": 100}}]})")
                   ->GetComponent<ScrollView>();
        // The template is inactive so that it neither shows nor takes touches itself. Its click
        // handler is added before the rows are made from it.
        const Ref<SceneObject> row = Make(R"({"active": false, "Widget": {}, "WidgetButton": {}})");
        row->GetComponent<WidgetButton>()->onClick.Add(Note("click"));
        for (int index = 0; index < 10; ++index)
            Get<WidgetGrid>("Grid")->AddChildFromTemplate(row, std::to_string(index));
        Get<WidgetGrid>("Grid")->ArrangeLater();
        view->ResetPosition();
        view->onStoppedMoving = Note("stopped").callback;
    }

    // At rest the view stands at y = 100: row 0 is 100 high around the grid's origin, so its top
    // at 50 has to rise by 100 to meet the view's top edge at 150. Taking that off makes the start
    // of the list 0.
    float Scrolled() { return PlaceOf("View").y - 100; }

    Ref<ScrollView> view;
};

class Typing : public Touches {
protected:
    void SetUp() override {
        Touches::SetUp();
        input = Make(R"({"template": "builtin/Theme/Input", "name": "Input", "WidgetSprite": {"size": [128, 54]},
            "TextInput": {"placeholder": "名字"}})")
                    ->GetComponent<TextInput>();
    }

    Ref<TextInput> input;
};

}  // namespace

// Each point singles out one rule. At the middle, the three widgets of depth 20 are passed over
// because they are untouchable, fully transparent or flattened to no height. At y = 220 the point
// is beyond Deep, which ends at 200, but within Shallow, which ends at 250. Box wins at x = 100
// because its panel's order comes before any widget's depth, and Top wins at 120, where Box also
// lies, because its layer belongs to another camera.
TEST_F(Touches, GoByCameraThenPanelThenDepth) {
    Make(R"({"children": [
        {"name": "Deep", "Widget": {"touchable": true, "depth": 9, "size": [400, 400]}},
        {"name": "Shallow", "Widget": {"touchable": true, "size": [500, 500]}},
        {"name": "Picture", "Widget": {"depth": 20}},
        {"name": "Faded", "Widget": {"touchable": true, "depth": 20, "color": "#FFFFFF00"}},
        {"name": "Folded", "scale": [1, 0, 1], "Widget": {"touchable": true, "depth": 20}},
        {"Panel": {"sortingOrder": 5}, "children": [{"name": "Box", "BoxCollider": {"center": [100, 0, 0], "size": [50, 50, 0]}}]},
        {"layer": 18, "Panel": {}, "children": [{"name": "Top", "position": [160, 0, 0], "Widget": {"touchable": true}}]}]})");
    EXPECT_EQ(NameAt(0, 0), "Deep");
    EXPECT_EQ(NameAt(0, 220), "Shallow");
    EXPECT_EQ(NameAt(100, 0), "Box");
    EXPECT_EQ(NameAt(120, 0), "Top");
    EXPECT_EQ(NameAt(0, 300), "");
    root->Owner()->Find("UICamera")->SetActive(false);
    // With its camera off, nothing on that camera can be hit. Top does not reach as far left as
    // 100.
    EXPECT_EQ(NameAt(100, 0), "");
}

// Each case is a small scene with a Target in it, and a dollar sign stands for the usual button.
// OutOfReach must name the reason that stops a player, and Tap must refuse with an error instead
// of clicking by some other way.
TEST_F(Touches, OfATestReachOnlyWhatAPlayerCould) {
    struct Case {
        std::string_view target;
        std::string_view why;  // empty where a player reaches it
    };
    constexpr std::string_view kButton = R"("Widget": {"touchable": true, "size": [100, 60]}, "WidgetButton": {})";
    const Case cases[] = {
        {R"({"name": "Target", $})", ""},
        {R"({"name": "Target", "active": false, $})", "is inactive"},
        {R"({"name": "Target", "Widget": {"touchable": true, "color": "#FFFFFF00"}, "WidgetButton": {}})", "is hidden"},
        {R"({"Widget": {"color": "#FFFFFF00"}, "children": [{"name": "Target", $}]})", "is hidden"},
        {R"({"name": "Button", $, "children": [{"name": "Target", "Widget": {"color": "#FFFFFF00"}}]})", "is hidden"},
        {R"({"name": "Target", "scale": [1, 0, 1], $})", "is hidden"},
        {R"({"layer": 18, "Panel": {"alpha": 0}, "children": [{"name": "Target", $}]})", "is hidden"},
        {R"({"name": "Target", "position": [900, 0, 0], $})", "is off the screen"},
        {R"({"Panel": {"clipping": "Hard", "clipRegion": [0, 0, 200, 200]},
             "children": [{"name": "Target", "position": [0, 250, 0], $}]})",
         "is outside the view that shows it"},
        {R"({"children": [{"name": "Target", $},
             {"name": "Cover", "Widget": {"touchable": true, "depth": 5, "size": [300, 300]}}]})",
         "is covered by"},
        {R"({"name": "Target", "Widget": {"touchable": true, "size": [100, 60]}, "WidgetButton": {"mIsEnabled": false}})",
         "is disabled"},
        {R"({"name": "Button", "Widget": {"touchable": true, "size": [100, 60]}, "WidgetButton": {"mIsEnabled": false},
             "children": [{"name": "Target", "Widget": {"size": [40, 20]}}]})",
         "is disabled"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.target);
        const std::string json = Text::Replace(each.target, "$", kButton);
        const Ref<SceneObject> made = Make(Format(R"({{"name": "Case", "children": [{0}]}})", json));
        const Ref<SceneObject> target = made->FindDescendant("Target");
        // The target is a button or sits within one, so the search starts at the target and goes
        // up. Assigning replaces the handlers instead of adding one.
        target->GetComponentInParent<WidgetButton>()->onClick = {Note("click")};
        heard.clear();
        if (each.why.empty()) {
            EXPECT_EQ(OutOfReach(target), std::nullopt);
            Tap(target);
            EXPECT_THAT(heard, ElementsAre("click"));
        } else {
            // A part of the message is enough, since it may go on, as with the name of what covers
            // the target.
            EXPECT_THAT(OutOfReach(target), testing::Optional(testing::HasSubstr(each.why)));
            EXPECT_THROW(Tap(target), StateError);
            EXPECT_THAT(heard, testing::IsEmpty());
        }
        // The scene must be gone before the next case, or its widgets could cover the next target.
        DestroyNow(made);
        RunFrames();
    }
}

TEST_F(Touches, ClickUnlessDraggedOrDisabled) {
    const auto button = Make(R"({"template": "builtin/Theme/Button", "name": "Go"})")->GetComponent<WidgetButton>();
    button->onClick.Add(Handler([&] { heard.push_back(WidgetButton::Current()->Name()); }));
    // A drift of 8 still counts as a click, while 30 makes it a drag. With the tap on the disabled
    // button this leaves a single click in the list.
    Drag("Go", {8, 0});
    Drag("Go", {30, 0});
    button->SetIsEnabled(false);
    // The tap goes to a screen position, because a tap on the object itself would throw for a
    // disabled button.
    Tap(ScreenPosition(Get("Go")));
    EXPECT_THAT(heard, ElementsAre("Go"));

    // A sprite name set while the button is disabled is remembered but not shown: the grey one
    // stays until the button is enabled again.
    Get<WidgetSprite>("Go")->SetDynamicSpriteName("btn_red");
    EXPECT_EQ(Get<WidgetSprite>("Go")->SpriteName(), "btn_grey");
    button->SetIsEnabled(true);
    EXPECT_EQ(Get<WidgetSprite>("Go")->SpriteName(), "btn_red");

    // The handler destroys the very button being clicked. The router must get through the rest of
    // the release without it and keep no touch behind.
    button->onClick = {Handler([&] { DestroyNow(button->Owner()); })};
    Tap("Go");
    EXPECT_TRUE(TouchRouter::ActiveTouches().IsEmpty());
}

// When input loses a finger without a lift, the widget must still hear a release, or it would stay
// pressed. The release comes with its touch record, so handlers can read the finger's number, but
// it is not a click.
TEST_F(Touches, AFingerThatInputForgetsIsLetGoOfWithoutAClick) {
    const auto pad = Make(R"({"name": "Pad", "Widget": {}, "EventTrigger": {}})")->GetComponent<EventTrigger>();
    pad->onClick.Add(Note("click"));
    pad->onRelease.Add(Handler([this] {
        const Ref<TouchRecord> touch = TouchRouter::CurrentTouch();
        heard.push_back(touch ? "release of " + std::to_string(touch->fingerId) : "release of no touch");
    }));
    Input::Inject(InputEvent::FingerDown{0, ScreenPosition(pad->Owner())});
    RunFrames();
    Input::Reset();
    // In this frame the router finds that the finger it holds is no longer known to input.
    RunFrames();
    EXPECT_TRUE(TouchRouter::ActiveTouches().IsEmpty());
    EXPECT_THAT(heard, ElementsAre("release of 0"));

    heard.clear();
    Tap("Pad");
    EXPECT_THAT(heard, ElementsAre("release of 0", "click"));

    // Pressed again at once, before a frame in which input reports no such finger.
    Input::Inject(InputEvent::FingerDown{0, ScreenPosition(pad->Owner())});
    RunFrames();
    Input::Reset();
    heard.clear();
    pad->onPress.Add(Note("press"));
    // The tap uses finger 0 again while the router still holds the old touch of that number. The
    // old one must be released first and without a click, and only then does the new press begin.
    Tap("Pad");
    EXPECT_THAT(heard, ElementsAre("release of 0", "press", "release of 0", "click"));
}

TEST_F(Touches, ADisabledButtonPrintsItsLabelsInItsOwnInkWithoutTheirOutline) {
    const auto button = Make(R"({"template": "builtin/Theme/JadeButton", "name": "Go",
        "overrides": {"Label": {"WidgetLabel": {"text": "[FF0000]強[-]化"}}},
        "children": [{"name": "Later", "active": false, "WidgetLabel": {}}]})")
                            ->GetComponent<WidgetButton>();
    const Ref<WidgetLabel> label = Get<WidgetLabel>("Go/Label");
    // Read anew at each call, since the mesh is rebuilt when the button's state changes. Mesh 0 is
    // the button's picture and mesh 1 its text.
    const auto textColours = [&] { return DrawnMeshes().at(1)->colors; };
    // Two glyphs, each with its outline.
    EXPECT_EQ(textColours().size(), 16u);

    button->SetIsEnabled(false);
    ASSERT_TRUE(button->disabledLabelColor);
    EXPECT_EQ(label->Ink(), button->disabledLabelColor);
    // The ink reaches labels that are inactive too, so one that is shown later already looks
    // disabled.
    EXPECT_EQ(button->Owner()->FindDescendant("Later")->GetComponent<WidgetLabel>()->Ink(), button->disabledLabelColor);
    const std::vector<Pixel> disabled = textColours();
    // Each quad has four corners: two glyphs with outlines made 2 x 2 x 4 = 16 colours, and
    // without the outlines 8 are left.
    ASSERT_EQ(disabled.size(), 8u);
    const Pixel ink = Pixel::From(*button->disabledLabelColor);
    // The ink replaces even the red that markup gives the first glyph. Alpha is left out of the
    // comparison.
    for (const Pixel& colour : disabled)
        EXPECT_EQ(std::tuple(colour.r, colour.g, colour.b), std::tuple(ink.r, ink.g, ink.b));

    button->SetIsEnabled(true);
    EXPECT_EQ(label->Ink(), std::nullopt);
    EXPECT_EQ(textColours().size(), 16u);

    // Without an ink of its own, a button leaves its labels' look to its disabled colour.
    const auto plain = Make(R"({"name": "Plain", "position": [0, 200, 0], "WidgetSprite": {"spriteName": "btn_1"},
        "WidgetButton": {}, "children": [{"name": "Label", "WidgetLabel": {"text": "強"}}]})")
                           ->GetComponent<WidgetButton>();
    plain->SetIsEnabled(false);
    EXPECT_EQ(Get<WidgetLabel>("Plain/Label")->Ink(), std::nullopt);
}

// The path ".." names the parent, so a press on Key is heard by Pad from the press to the release,
// with one drag for each of the two steps.
TEST_F(Touches, AreHandedOverToAButtonsDragTarget) {
    Make(R"({"name": "Pad", "Widget": {}, "EventTrigger": {},
        "children": [{"name": "Key", "Widget": {}, "WidgetButton": {"dragTarget": ".."}}]})");
    const Ref<EventTrigger> pad = Get<EventTrigger>("Pad");
    pad->onPress.Add(Note("press"));
    pad->onDrag.Add(Note("drag"));
    pad->onRelease.Add(Note("release"));
    Drag("Key", {40, 0}, 2);
    EXPECT_THAT(heard, ElementsAre("press", "drag", "drag", "release"));

    Get<WidgetButton>("Key")->dragTarget = Get("Key");
    // Handing touches to oneself would never end, so it is refused with an error. The error has to
    // be announced before the drag that causes it.
    ExpectError("button dragTarget can't be yourself");
    Drag("Key", {40, 0}, 1);
}

// A long press needs someone listening: without a handler, a second's hold is still a click. Once
// there is one, 0.3 seconds clicks and 2 seconds gives the long press in place of the click.
TEST_F(Touches, HeldLongEnoughMakeALongPressAndNoClick) {
    const auto trigger = Make(R"({"name": "Pad", "Widget": {}, "EventTrigger": {}})")->GetComponent<EventTrigger>();
    trigger->onClick.Add(Note("click"));
    Hold("Pad", 1);
    trigger->onLongPress.Add(Note("long"));
    Hold("Pad", 0.3);
    Hold("Pad", 2);
    EXPECT_THAT(heard, ElementsAre("click", "click", "long"));
}

TEST_F(Touches, CarryADragItem) {
    Make(R"({"name": "Piece", "scale": 2, "Widget": {}, "DragDropItem": {}})");
    // The item moves by as much as the finger does, 200 right and 100 down, whatever its own
    // scale, and keeps the spot where it was gripped. Afterwards it can be touched again.
    Drag(At(20, 20), At(220, -80));
    EXPECT_THAT(PlaceOf("Piece"), IsNear(Vector2(200, -100), 0.1));
    EXPECT_TRUE(CanTouch(Get("Piece")));
}

// Tapping A, which is on, changes nothing, since a group keeps one toggle on. C's validator
// refuses. B then turns A off before it reports itself on. Apart has a panel of its own, which
// puts it outside the group, so it stays on and is never heard from.
TEST_F(Touches, PickOneToggleOfAGroup) {
    Make(R"({"WidgetGrid": {}, "children": [{"name": "A", "template": "builtin/Theme/Tab", "Toggle": {"value": true}},
        {"name": "B", "template": "builtin/Theme/Tab"}, {"name": "C", "template": "builtin/Theme/Tab"},
        {"name": "Apart", "template": "builtin/Theme/Tab", "Panel": {}, "Toggle": {"value": true}}]})");
    for (const char* name : {"A", "B", "C", "Apart"}) {
        Get<Toggle>(name)->onChange.Add(
            Handler([this] { heard.push_back(Toggle::Current()->Name() + (Toggle::Current()->Value() ? "+" : "-")); }));
    }
    Get<Toggle>("C")->validator = [](bool) { return false; };
    for (const char* name : {"A", "C", "B"}) Tap(name);
    EXPECT_THAT(heard, ElementsAre("A-", "B+"));
    EXPECT_FALSE(IsShown("A/Mark"));
    EXPECT_TRUE(IsShown("B/Mark"));
}

TEST_F(Scrolling, FollowsADragAndGlidesOn) {
    // The finger moves up by 120 and the list follows exactly. The 30 sideways are ignored, as the
    // view's x shows. After the lift it glides on by more than 100, and the row under the finger
    // reports no click.
    EXPECT_EQ(Scrolled(), 0);
    Drag(At(0, -100), At(30, 20));
    EXPECT_NEAR(Scrolled(), 120, 0.1);
    RunSeconds(3);
    EXPECT_GT(Scrolled(), 220);
    EXPECT_EQ(PlaceOf("View").x, 0);
    EXPECT_THAT(heard, ElementsAre("stopped"));
}

// The drags start at x = 150, to the side of the rows but within the view, which ends at 200.
TEST_F(Scrolling, SpringsBackFromBothEndsEvenFromBesideTheRows) {
    Drag(At(150, 100), At(150, -100));
    EXPECT_LT(Scrolled(), -20);
    RunSeconds(2);
    EXPECT_EQ(Scrolled(), 0);
    Drag(At(150, -140), At(150, 390), 4);
    RunSeconds(4);
    // Ten rows of 100 less the 300 in view leave 700 as the furthest the list can go.
    EXPECT_EQ(Scrolled(), 700);
}

TEST_F(Scrolling, GoesOnWhenThePressedRowIsHidden) {
    // Row 1 lies at the middle of the view, since row 0 is centred 100 above it. Hiding it takes
    // away the object that was pressed, but the drag must live on: the full 90 are followed, not
    // just the first 20.
    Input::Inject(InputEvent::FingerDown{0, At(0, 0)});
    RunFrames();
    Input::Inject(InputEvent::FingerMove{0, At(0, 20)});
    RunFrames();
    Get("Grid/1")->SetActive(false);
    Input::Inject(InputEvent::FingerMove{0, At(0, 90)});
    RunFrames();
    EXPECT_NEAR(Scrolled(), 90, 0.1);
}

TEST_F(Scrolling, TakesTheWheelAndASpring) {
    // The wheel goes to whatever lies under the pointer, so the mouse is first put over the view.
    Input::Inject(InputEvent::MouseMove{At(0, 0)});
    Input::Inject(InputEvent::Wheel{-2});
    RunSeconds(2);
    EXPECT_NEAR(Scrolled(), 160, 12);

    PanelSpring::Begin(view->Owner(), {0, 500, 0}, 13);
    RunSeconds(2);
    // With the view at y = 500, row 4 is centred at 100 and covers 50 to 150. Row 3 would be hit
    // at 160, but the clipping ends at 150, and clipped parts take no touches.
    EXPECT_EQ(NameAt(0, 140), "4");
    EXPECT_EQ(NameAt(0, 160), "");
    EXPECT_THAT(heard, ElementsAre("stopped", "stopped"));
}

TEST_F(Typing, TheValidatorSeesTheWholeTextAsEachCharacterGoesIn) {
    std::vector<std::pair<std::string, int32_t>> seen;
    input->validator = [&](const std::string& text, int32_t index, char32_t character) {
        seen.emplace_back(text, index);
        return character == 'x' ? 0 : character;
    };
    input->SetValue("ab");
    seen.clear();
    input->SetCaretIndex(1);
    input->Insert("青x鋒");
    EXPECT_EQ(input->Value(), "a青鋒b");
    // Each call sees the text with the characters accepted so far already in it. The refused x
    // leaves text and index as they were, so the last two calls look alike. The index counts
    // characters, not bytes.
    EXPECT_THAT(seen, ElementsAre(std::pair("ab", 1), std::pair("a青b", 2), std::pair("a青b", 2)));
}

TEST_F(Typing, EditsAtTheCaretWithinTheLimitAndTheValidator) {
    input->characterLimit = 5;
    input->validator = [](const std::string&, int32_t, char32_t character) { return character == 'x' ? 0 : character; };
    input->onSubmit.Add(Note("submit"));
    // Nothing is selected yet, so these keystrokes must go nowhere.
    Type("不算");
    TypeInto("名字", "青x鋒劍");
    PressKey(Key::Left);
    PressKey(Key::Backspace);
    Application::SetClipboard("龍\n泉寶刀");
    Input::Inject(InputEvent::KeyChange{Key::LeftControl, true});
    PressKey(Key::V);
    // Typing leaves 青鋒劍. Left and Backspace take out 鋒 and put the caret before 劍. The paste drops
    // its line break and stops at five characters, so 刀 no longer fits.
    EXPECT_EQ(input->Value(), "青龍泉寶劍");

    PressKey(Key::Return);
    EXPECT_THAT(heard, ElementsAre("submit"));
    EXPECT_FALSE(Input::IsEnteringText());
    // A value set by code goes through the validator as well. Nothing is left of it, so the
    // placeholder shows.
    input->SetValue("x");
    EXPECT_EQ(TextOf("Input"), "名字");
}

// Each change is compared with the stamp just before it, so their order counts: the field must be
// selected before its caret can blink, and Tip must exist before its text changes.
TEST_F(Typing, WhatATypistSeesChangesThePicturesStampAndAStillScreenKeepsIt) {
    const auto stampAfter = [&](const std::function<void()>& act) {
        act();
        RunFrames();
        return PictureStamp::OfScreen();
    };
    std::optional<uint64_t> before = stampAfter([] {});
    ASSERT_TRUE(before);
    // The field is not selected yet, so no blinking caret disturbs the stillness.
    EXPECT_EQ(stampAfter([&] { RunFrames(50); }), before) << "a second of nothing";
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"the caret", [&] { Tap("Input"); }},
        {"a character", [&] { Type("青"); }},
        {"the caret's blink", [&] { RunSeconds(0.5); }},
        {"a window opening", [&] { Make(R"({"WidgetSprite": {"spriteName": "frame", "size": [200, 50]}})"); }},
        {"a tip appearing", [&] { Make(R"({"name": "Tip", "WidgetLabel": {"text": "提示"}})"); }},
        {"its text", [&] { Get<WidgetLabel>("Tip")->SetText("另一個提示"); }},
        {"the screen's size", [&] { Screen::SetResolution(1280, 720); }},
    };
    for (const auto& [change, make] : changes) {
        const std::optional<uint64_t> after = stampAfter(make);
        EXPECT_NE(after, before) << change;
        before = after;
    }
}

// The characters take one, three and four bytes, so an edit that mixed up bytes and characters
// would land in the wrong place or split one. The value starts with 300,001 characters. Backspace
// takes off the last; after Left, another removes the 青 before the final clef, and 劍 takes its
// place, which makes 300,000 again.
TEST_F(Typing, EditsInALongValueOfWideCharactersChangeOnlyTheirPlace) {
    std::string value;
    for (int32_t i = 0; i < 100'000; ++i) value += "a青𝄞";
    input->SetValue(value + "末");
    const auto ends = [&](std::string_view end) { return std::string_view(input->Value()).ends_with(end); };
    const auto starts = [&](std::string_view start) { return std::string_view(input->Value()).starts_with(start); };
    Tap("Input");
    PressKey(Key::End);
    EXPECT_THAT(TextOf("Input"), testing::EndsWith("𝄞末"));
    PressKey(Key::Backspace);
    PressKey(Key::Left);
    PressKey(Key::Backspace);
    Type("劍");
    EXPECT_TRUE(ends("a青𝄞a劍𝄞"));
    EXPECT_EQ(Text::Length(input->Value()), 300'000);
    EXPECT_THAT(TextOf("Input"), testing::HasSubstr("a劍"));
    PressKey(Key::Home);
    PressKey(Key::Delete);
    EXPECT_THAT(TextOf("Input"), testing::StartsWith("青𝄞a"));
    EXPECT_TRUE(starts("青𝄞a青"));

    // Text goes in by pieces, which never part a character, and stops at the limit however long it is.
    input->SetValue(std::string(4095, 'a') + "青\xFF");
    EXPECT_TRUE(ends("a青\uFFFD"));
    EXPECT_EQ(input->Value().size(), 4095u + 6);
    input->characterLimit = 3;
    input->SetValue("青" + std::string(1 << 24, 'x'));
    EXPECT_EQ(input->Value(), "青xx");
}

TEST_F(Typing, ShowsACompositionAndScrollsToTheCaret) {
    TypeInto("Input", "一二三四五");
    // The field has room for four wide characters and keeps the caret at the end in view, so the
    // first is scrolled out.
    EXPECT_EQ(TextOf("Input"), "二三四五");
    Input::Inject(InputEvent::Composition{"ㄌ"});
    RunFrames();
    // An unfinished composition is shown at the caret and pushes the text along, but is not part
    // of the value until it is typed.
    EXPECT_EQ(TextOf("Input"), "三四五ㄌ");
    EXPECT_EQ(input->Value(), "一二三四五");
    Input::Inject(InputEvent::Composition{""});
    Type("六");

    // The field now shows 三四五六, and this point falls between 三 and 四. The caret must be reckoned
    // from the scrolled text, not from the start of the value. The typed brackets stay plain
    // characters.
    Tap(At(-24, 0));
    Type("[b]");
    EXPECT_EQ(input->Value(), "一二三[b]四五六");
    Tap(At(300, 300));
    EXPECT_FALSE(input->IsSelected());
    // Once deselected, the field shows its text from the start again.
    EXPECT_THAT(TextOf("Input"), testing::StartsWith("一二三[b"));
}

// With several lines allowed, Return breaks the line. The field is only high enough for one, so
// the caret's line pushes the first out of view.
TEST_F(Typing, ScrollsManyLines) {
    input->multiLine = true;
    TypeInto("Input", "一");
    PressKey(Key::Return);
    Type("二");
    EXPECT_EQ(input->Value(), "一\n二");
    EXPECT_EQ(TextOf("Input"), "二");
}

TEST_F(Typing, ScrollsALongTextToItsEndAtOnce) {
    // Laid out anew for each line that scrolls away, these lines took hours.
    constexpr int32_t kLines = 100'000;
    input->multiLine = true;
    std::string text;
    for (int32_t line = 0; line < kLines; ++line) text += "一二\n";
    input->SetValue(text + "末");
    Tap("Input");
    EXPECT_EQ(TextOf("Input"), "末");
    PressKey(Key::Home);
    // From the top nothing has been scrolled away, so the label is given the whole text, even the
    // lines that don't fit.
    EXPECT_EQ(TextOf("Input"), text + "末");
    PressKey(Key::End);
    EXPECT_EQ(TextOf("Input"), "末");
}
