/*
 * Feeds made-up events to the input system and checks what a program reads in the frame that
 * follows. Events go in through `Inject` or `InjectSystemEvent` and are read after the next
 * `BeginFrame`, so the tests alternate between feeding a frame and reading it. The input state is
 * static and outlives a test, which is why the fixture resets it first. The last test enters
 * through SDL events, the others through the engine's own.
 */
#include "engine/input/Input.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Errors.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInput.h"

namespace {

using namespace InputEvent;

/// Each test begins as a program does, with nothing queued, held or typed.
class FreshInput : public testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
};

/// Declares the test `Input.Name` on `FreshInput`, since a fixture named `Input` would hide the class under test.
#define INPUT_TEST(Name) GTEST_TEST_(Input, Name, FreshInput, testing::internal::GetTypeId<FreshInput>())

// Injects the events in the order given and then begins the frame that shows them. With no events
// it just lets a frame pass, which is how a one-frame state such as "pressed" is seen to end.
void NextFrame(std::initializer_list<InputEvent::Any> events = {}) {
    for (const InputEvent::Any& event : events) Input::Inject(event);
    Input::BeginFrame();
}

INPUT_TEST(AClickWithinOneFrameIsSeenAsAPressAndThenARelease) {
    // The release arrives in the same frame as the press but is held back to the next one, so a
    // quick click is not lost. The move to x = 14 waits with it: this frame reports (10, 20), the
    // next a delta of 4.
    NextFrame({MouseMove{{10, 20}}, MouseChange{MouseButton::Left, true}, MouseMove{{14, 20}},
               MouseChange{MouseButton::Left, false}});
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(Input::Touches()[0].position, Vector2(10, 20));
    EXPECT_TRUE(Input::WasMousePressed());

    NextFrame();
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(Input::Touches()[0].delta, Vector2(4, 0));
    EXPECT_TRUE(Input::WasMouseReleased());

    NextFrame();
    EXPECT_TRUE(Input::Touches().empty());
    EXPECT_FALSE(Input::WasMouseReleased());
}

INPUT_TEST(OnlyTheFirstFingerIsTheMouse) {
    NextFrame({FingerDown{0, {100, 100}}, FingerDown{1, {300, 100}}});
    NextFrame({FingerMove{1, {350, 100}}});
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::Touches()[1].phase, TouchPhase::Moved);
    EXPECT_EQ(Input::MousePosition(), Vector2(100, 100));

    // Lifting the second finger must not let go of the mouse, which still follows finger 0.
    NextFrame({FingerUp{1, {350, 100}}, FingerMove{0, {90, 100}}});
    EXPECT_TRUE(Input::IsMouseHeld());
    EXPECT_EQ(Input::MousePosition(), Vector2(90, 100));
}

INPUT_TEST(LosingTheFocusLetsGoOfEverything) {
    // The press and the loss come in one frame, so W still counts for that frame and is let go in
    // the next.
    NextFrame({KeyChange{Key::W, true}, FingerDown{0, {1, 1}}, ReleaseAll{}});
    EXPECT_EQ(Input::Axis("Vertical"), 1);
    NextFrame();
    EXPECT_EQ(Input::Axis("Vertical"), 0);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Cancelled);
    EXPECT_FALSE(Input::IsMouseHeld());
}

INPUT_TEST(NamedAxesAndButtons) {
    // Mouse and wheel axes are scaled by a tenth: 30 becomes 3, -10 becomes -1 and a wheel step of
    // 2 becomes 0.2.
    NextFrame({KeyChange{Key::A, true}, KeyChange{Key::Space, true}, MouseChange{MouseButton::Right, true},
               MouseMove{{30, -10}}, Wheel{2}});
    EXPECT_EQ(Input::Axis("Horizontal"), -1);
    EXPECT_FLOAT_EQ(Input::Axis("Mouse X"), 3);
    EXPECT_FLOAT_EQ(Input::Axis("Mouse Y"), -1);
    EXPECT_FLOAT_EQ(Input::Axis("Mouse ScrollWheel"), 0.2f);
    EXPECT_TRUE(Input::WasButtonPressed("Jump"));
    EXPECT_TRUE(Input::IsButtonHeld("Fire3"));
    EXPECT_FALSE(Input::IsButtonHeld("Fire1"));
    EXPECT_THROW(Input::Axis("Sideways"), ArgumentError);

    NextFrame({KeyChange{Key::Space, true}});
    EXPECT_FALSE(Input::WasButtonPressed("Jump")) << "an auto-repeat is no new press";
    EXPECT_EQ(Input::Axis("Mouse X"), 0);
}

INPUT_TEST(TypingKeepsItsOrderAndDoesNotSteer) {
    Input::StartTextEntry({});
    NextFrame({KeyChange{Key::D, true}, Composition{"ㄌㄩ"}});
    EXPECT_EQ(Input::Axis("Horizontal"), 0);
    EXPECT_EQ(Input::Composition(), "ㄌㄩ");

    // The control key is a stroke of its own, so V is the third, and it carries the modifier
    // pressed just before it. The committed text ends the composition.
    NextFrame({InputEvent::Text{"旅"}, KeyChange{Key::LeftControl, true}, KeyChange{Key::V, true}});
    const std::span<const KeyStroke> strokes = Input::KeyStrokes();
    ASSERT_EQ(strokes.size(), 3u);
    EXPECT_EQ(strokes[0].text, "旅");
    EXPECT_TRUE(strokes[2].key == Key::V && strokes[2].control);
    EXPECT_EQ(Input::Composition(), "");
}

INPUT_TEST(SystemEventsBecomeOurs) {
    // SDL puts the scancode of 0 after that of 9, so both ends of the digit row are checked.
    const std::pair<SDL_Scancode, Key> keys[] = {{SDL_SCANCODE_Z, Key::Z},         {SDL_SCANCODE_9, Key::Digit9},
                                                 {SDL_SCANCODE_0, Key::Digit0},    {SDL_SCANCODE_F12, Key::F12},
                                                 {SDL_SCANCODE_SPACE, Key::Space}, {SDL_SCANCODE_AC_BACK, Key::Escape}};
    for (const auto& [code, key] : keys) {
        InjectSystemEvent({.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {code}}});
        NextFrame();
        EXPECT_TRUE(Input::WasKeyPressed(key)) << code;
    }

    Screen::SetResolution(200, 100);
    InjectSystemEvent(
        {.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT, .state = SDL_PRESSED, .x = 5, .y = 0}});
    NextFrame();
    EXPECT_TRUE(Input::WasMousePressed(MouseButton::Right));
    // SDL counts y down from the top, the engine up from the bottom: on a screen 100 high, row 0
    // becomes 100 - 1 - 0 = 99.
    EXPECT_EQ(Input::MousePosition(), Vector2(5, 99));
}

}  // namespace
