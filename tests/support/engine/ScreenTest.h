#pragma once

#include "support/engine/EngineTest.h"

class Widget;
class WidgetRoot;

/// Acts on widgets as a player does: by touches at their place on the screen, through the real touch routing.
///
/// A widget is named by `what`: either the text that its label prints, without codes, or the end of its object's path
/// ("Frame/Close", "UIBag/Close"; steps in between may be left out). Only what is shown counts.
class ScreenTest : public EngineTest {
protected:
    using EngineTest::Drag;
    using EngineTest::Tap;

    /// The sample theme's root, for tests that start no game. Its cameras fit the screen.
    Ref<WidgetRoot> CreateRoot();

    /// Of several, one that a touch can reach, if there is one. Empty when there is none.
    Ref<SceneObject> Find(std::string_view what);
    /// The same, but throws with a list of the texts on the screen.
    Ref<SceneObject> Get(std::string_view what);
    template <class T>
    Ref<T> Get(std::string_view what) {
        return Get(what)->GetComponent<T>();
    }
    bool IsShown(std::string_view what) { return static_cast<bool>(Find(what)); }
    /// Whether any label that is shown contains `piece`.
    bool ShowsText(std::string_view piece);
    /// What the first label on or beneath the object prints.
    std::string TextOf(std::string_view what);
    /// What every label that is shown prints.
    std::vector<std::string> ShownTexts();
    /// The whole text of a label that is shown and contains `piece`, as a player finds a line by a word of it; throws,
    /// with what the screen shows, when there is none.
    std::string ShownTextWith(std::string_view piece);
    /// The boxes of every label shown on the screen that prints `text`, in screen pixels, as a player sees two names of
    /// one text.
    std::vector<Rect> ScreenRectsOfText(std::string_view text);

    /// For `ASSERT_TRUE`.
    [[nodiscard]] testing::AssertionResult WaitFor(std::string_view what, double seconds = 20);
    [[nodiscard]] testing::AssertionResult WaitForText(std::string_view piece, double seconds = 20);
    [[nodiscard]] testing::AssertionResult WaitUntilGone(std::string_view what, double seconds = 20);

    /// The middle of its touch area, or of its widgets, in screen pixels.
    static Vector2 ScreenPosition(const Ref<SceneObject>& object);
    /// The box around the widgets drawn on and beneath it, in screen pixels, as a player sees how far it reaches.
    static Rect ScreenRect(const Ref<SceneObject>& object);
    Rect ScreenRect(std::string_view what) { return ScreenRect(Get(what)); }
    /// The rectangle of that widget alone, as a frame's own edges, in screen pixels.
    static Rect OwnScreenRect(const Ref<Widget>& widget);
    /// Screen pixels between two things that the eye takes for apart, as a window's parts stand.
    static constexpr float kSeenApart = 8;
    /// How far apart two boxes stand, in the direction in which they part most: 0 where they touch, below 0 where they
    /// share some area.
    static float Apart(const Rect& one, const Rect& other);
    /// Why a player could not touch the object at its place: it is inactive, hidden, off the screen, out of its view,
    /// covered, or a button that is disabled. Nothing when a touch there lands on it, or on one above or beneath it in
    /// the hierarchy.
    static std::optional<std::string> OutOfReach(const Ref<SceneObject>& object);
    static bool CanTouch(const Ref<SceneObject>& object) { return !OutOfReach(object); }

    /// These throw, saying why, when a player could not touch it there.
    void Tap(std::string_view what) { Tap(Get(what)); }
    void Tap(const Ref<SceneObject>& object);
    void Hold(std::string_view what, double seconds);
    /// Taps an input, and types at the end of its text.
    void TypeInto(std::string_view what, const std::string& text);
    /// Taps an input, erases what it holds by the keyboard, and types `text` in its place.
    void ReplaceText(std::string_view what, const std::string& text);
    /// `distance` is in UI units.
    void Drag(std::string_view what, Vector2 distance, int32_t frames = 10);

    /// Where a touch on it lands; throws, saying why, when a player could not touch it there.
    static Vector2 TouchPosition(const Ref<SceneObject>& object);

private:
    testing::AssertionResult WithTexts(testing::AssertionResult result, std::string_view what);
};
