/*
 * Finds widgets by their printed text or by the end of their hierarchy path, and turns them into
 * touches aimed at their place on the screen. Lookups by name start from ShownObjects, which walks
 * the panels afresh on each call, so a result holds only until the scene changes. Tap and Hold
 * pass through TouchPosition, which asks OutOfReach and throws the reason before any input is
 * sent. The waits poll the same lookups through RunUntil and add the shown texts to a failure.
 */
#include "support/engine/ScreenTest.h"

#include "base/Text.h"
#include "engine/bundle/BuiltIn.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Instantiate.h"
#include "widgets/Panel.h"
#include "widgets/WidgetRoot.h"
#include "widgets/WidgetSystem.h"
#include "widgets/controls/TextInput.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/text/Markup.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/touch/TouchRouter.h"

namespace {

// Codes are stripped only where the label interprets them; a label without markup prints them
// literally, so they must stay for a comparison to match.
std::string Printed(const WidgetLabel& label) {
    return label.UsesMarkup() ? Markup::Strip(label.Text()) : label.Text();
}

// The touch area wins because that is where a finger should land. Both results are in the object's
// own space, as LocalToScreen expects.
Vector2 LocalMiddle(const Ref<SceneObject>& object) {
    if (const std::optional<Rect> area = TouchRouter::TouchArea(object)) return area->Center();
    return Widget::RelativeBounds(object->GetTransform(), object->GetTransform()).center;
}

/// The box between two corners of a rectangle in the object's space, in screen pixels.
Rect OnTheScreen(const Ref<SceneObject>& object, Vector2 corner, Vector2 opposite) {
    const Vector2 one = TouchRouter::LocalToScreen(object, corner);
    const Vector2 other = TouchRouter::LocalToScreen(object, opposite);
    // The corners can change order on the way to the screen, as when the object is turned, so each
    // axis is sorted by itself: (30, 5) and (10, 25) give a corner of (10, 5) and a size of (20,
    // 20), never a negative one.
    const Vector2 min = glm::min(one, other);
    const Vector2 size = glm::max(one, other) - min;
    return {min.x, min.y, size.x, size.y};
}

// Walks depth first, a parent before its children. `visible` is inherited until an object has a
// panel of its own, which then decides afresh for everything beneath it.
void CollectShown(const Ref<SceneObject>& object, bool visible, List<Ref<SceneObject>>& shown) {
    if (const Ref<Panel> panel = object->GetComponent<Panel>()) {
        const Ref<Camera> camera = panel->GetCamera();
        visible = panel->Enabled() && camera && camera->IsActiveAndEnabled() && panel->FinalAlpha() > 0;
    }
    if (visible) shown.Add(object);
    for (const Ref<SceneObject>& child : object->Children()) {
        if (child->Active()) CollectShown(child, visible, shown);
    }
}

/// Whether it is drawn with some ink and some size; an object that draws nothing of its own, such as a touch area, goes
/// by the widget that holds it.
bool IsSeen(const Ref<SceneObject>& object) {
    const Vector3 scale = object->GetTransform()->WorldScale();
    if (scale.x == 0 || scale.y == 0) return false;
    const Ref<Panel> panel = object->GetComponentInParent<Panel>();
    const Ref<Widget> widget = object->GetComponentInParent<Widget>();
    // Where no widget is found, the panel alone decides.
    return panel && panel->FinalAlpha() > 0 && (!widget || widget->FinalAlpha() > 0);
}

/// Active, under a camera that is on, and not faded out.
List<Ref<SceneObject>> ShownObjects() {
    List<Ref<SceneObject>> shown;
    for (const Ref<Panel>& panel : WidgetSystem::Panels()) {
        // Nested panels are reached through the hierarchy of the outer one; starting at them too
        // would list their objects twice. The `false` is replaced at once, because the owner
        // carries the panel.
        if (!panel->ParentPanel()) CollectShown(panel->Owner(), false, shown);
    }
    return shown;
}

// The empty optional differs from every string, so an object without a visible label cannot match
// by text, not even an empty one.
std::optional<std::string> ShownText(const Ref<SceneObject>& object) {
    const Ref<WidgetLabel> label = object->GetComponent<WidgetLabel>();
    if (!label || !label->Enabled() || label->FinalAlpha() <= 0) return std::nullopt;
    return Printed(*label);
}

// Climbs from the object and uses up the steps from the last to the first, skipping ancestors that
// match none. For "UIBag/Close", a Close in a Frame in a UIBag matches: Frame is passed over and
// UIBag takes the last step.
bool EndsPath(Ref<SceneObject> object, const List<std::string>& path) {
    if (object->Name() != path.Last()) return false;
    List<std::string> steps = path;
    steps.TakeLast();
    while (!steps.IsEmpty() && (object = object->Parent())) {
        if (object->Name() == steps.Last()) steps.TakeLast();
    }
    return steps.IsEmpty();
}

}  // namespace

Ref<WidgetRoot> ScreenTest::CreateRoot() {
    const Ref<WidgetRoot> root = Instantiate(BuiltIn::Load<SceneObject>("Theme/Root"))->GetComponent<WidgetRoot>();
    root->FitCameras();
    return root;
}

Ref<SceneObject> ScreenTest::Find(std::string_view what) {
    const List<std::string> steps = Text::Split(what, '/');
    Ref<SceneObject> first;
    for (const Ref<SceneObject>& object : ShownObjects()) {
        // The text is compared whole, so a label that prints "3/5" is found although the slash
        // also splits it into steps.
        if (ShownText(object) != what && !EndsPath(object, steps)) continue;
        if (CanTouch(object)) return object;
        // A match out of reach is kept as a fallback, so that a later touch can report why it
        // fails instead of calling the widget missing.
        if (!first) first = object;
    }
    return first;
}

Ref<SceneObject> ScreenTest::Get(std::string_view what) {
    if (const Ref<SceneObject> object = Find(what)) return object;
    throw StateError(Format("\"{0}\" is not on the screen, which shows: {1}", what, Text::Join(ShownTexts(), " | ")));
}

std::vector<std::string> ScreenTest::ShownTexts() {
    std::vector<std::string> texts;
    for (const Ref<SceneObject>& object : ShownObjects()) {
        if (const std::optional<std::string> text = ShownText(object); text && !text->empty()) texts.push_back(*text);
    }
    return texts;
}

std::string ScreenTest::ShownTextWith(std::string_view piece) {
    for (const std::string& text : ShownTexts())
        if (Text::Contains(text, piece)) return text;
    throw StateError(
        Format("No text on the screen contains \"{0}\"; it shows: {1}", piece, Text::Join(ShownTexts(), " | ")));
}

std::vector<Rect> ScreenTest::ScreenRectsOfText(std::string_view text) {
    const Rect screen{0, 0, Screen::Size().x, Screen::Size().y};
    std::vector<Rect> rects;
    for (const Ref<SceneObject>& object : ShownObjects()) {
        if (ShownText(object) != text) continue;
        // Below 0 means that some area is shared with the screen; a label that starts exactly at
        // the screen's edge gives 0 and is left out.
        if (const Rect rect = ScreenRect(object); Apart(rect, screen) < 0) rects.push_back(rect);
    }
    return rects;
}

bool ScreenTest::ShowsText(std::string_view piece) {
    return std::ranges::any_of(ShownTexts(), [piece](const std::string& text) { return Text::Contains(text, piece); });
}

std::string ScreenTest::TextOf(std::string_view what) {
    return Printed(*Get(what)->GetComponentInChildren<WidgetLabel>());
}

testing::AssertionResult ScreenTest::WithTexts(testing::AssertionResult result, std::string_view what) {
    // The texts are gathered after the wait has ended, so they show the screen as it was when the
    // wait gave up.
    if (!result) result << ", waiting on \"" << what << "\"; the screen shows: " << Text::Join(ShownTexts(), " | ");
    return result;
}

testing::AssertionResult ScreenTest::WaitFor(std::string_view what, double seconds) {
    return WithTexts(RunUntil([&] { return IsShown(what); }, seconds), what);
}

testing::AssertionResult ScreenTest::WaitForText(std::string_view piece, double seconds) {
    return WithTexts(RunUntil([&] { return ShowsText(piece); }, seconds), piece);
}

// Something that was never shown counts as gone.
testing::AssertionResult ScreenTest::WaitUntilGone(std::string_view what, double seconds) {
    return WithTexts(RunUntil([&] { return !IsShown(what); }, seconds), what);
}

Vector2 ScreenTest::ScreenPosition(const Ref<SceneObject>& object) {
    return TouchRouter::LocalToScreen(object, LocalMiddle(object));
}

Rect ScreenTest::ScreenRect(const Ref<SceneObject>& object) {
    const Bounds local = Widget::RelativeBounds(object->GetTransform(), object->GetTransform());
    return OnTheScreen(object, Vector2(local.Min()), Vector2(local.Max()));
}

Rect ScreenTest::OwnScreenRect(const Ref<Widget>& widget) {
    const Rect local = widget->LocalRect();
    return OnTheScreen(widget->Owner(), local.Min(), local.Max());
}

float ScreenTest::Apart(const Rect& one, const Rect& other) {
    // On each axis at most one of the two differences is positive. Boxes over x 0 to 10 and 25 to
    // 35, and y 0 to 10 and 5 to 15, give gaps of 15 and -5, so they stand 15 apart.
    const Vector2 gaps = glm::max(other.Min() - one.Max(), one.Min() - other.Max());
    return std::max(gaps.x, gaps.y);
}

// The first reason that applies is returned, and the order matters: later steps use what the
// earlier ones have established.
std::optional<std::string> ScreenTest::OutOfReach(const Ref<SceneObject>& object) {
    if (!object || !object->ActiveInHierarchy()) return "is inactive";
    const Ref<Panel> panel = object->GetComponentInParent<Panel>();
    const Ref<Camera> camera = panel ? panel->GetCamera() : nullptr;
    // The camera is null whenever the panel is, so the panel can be used without a test from here
    // on.
    if (!camera || !camera->IsActiveAndEnabled() || !IsSeen(object)) return "is hidden";
    const Vector2 position = ScreenPosition(object);
    if (!Rect{0, 0, Screen::Size().x, Screen::Size().y}.Contains(position)) return "is off the screen";
    if (const std::optional<Rect> view = panel->VisibleRect();
        view && !view->Contains(TouchRouter::ScreenToLocal(panel->Owner(), position)))
        return "is outside the view that shows it";
    const Ref<SceneObject> hit = TouchRouter::HitTest(position).object;
    // An object with a touch area of its own is not reached by a touch that falls through to one of its ancestors.
    if (hit && (hit->IsWithin(object) || (object->IsWithin(hit) && !TouchRouter::TouchArea(object)))) {
        // The button is looked up on what was hit, not on the object asked for, so a label on a
        // disabled button is reported as disabled too.
        const Ref<WidgetButton> button = hit->GetComponent<WidgetButton>();
        return button && !button->IsEnabled() ? std::optional<std::string>("is disabled") : std::nullopt;
    }
    return hit ? Format("is covered by {0}", hit->Path()) : "takes no touch";
}

Vector2 ScreenTest::TouchPosition(const Ref<SceneObject>& object) {
    if (const std::optional<std::string> why = OutOfReach(object))
        throw StateError(Format("A touch cannot reach {0}: it {1}", object ? object->Path() : "nothing", *why));
    return ScreenPosition(object);
}

void ScreenTest::Tap(const Ref<SceneObject>& object) { Tap(TouchPosition(object)); }

void ScreenTest::Hold(std::string_view what, double seconds) {
    // The place is taken once, so the finger is lifted where it went down even if the widget moves
    // meanwhile.
    const Vector2 position = TouchPosition(Get(what));
    Input::Inject(InputEvent::FingerDown{0, position});
    RunSeconds(seconds);
    Input::Inject(InputEvent::FingerUp{0, position});
    RunFrames();
}

void ScreenTest::TypeInto(std::string_view what, const std::string& text) {
    Tap(what);
    // Puts the caret behind the existing text, wherever the tap left it.
    PressKey(Key::End);
    Type(text);
}

void ScreenTest::ReplaceText(std::string_view what, const std::string& text) {
    Tap(what);
    PressKey(Key::End);
    // The length is read once, before the first erasure. The caret must be at the end, since
    // Backspace removes what stands before it.
    for (int32_t held = Text::Length(Get<TextInput>(what)->Value()); held > 0; --held) PressKey(Key::Backspace);
    Type(text);
}

void ScreenTest::Drag(std::string_view what, Vector2 distance, int32_t frames) {
    const Ref<SceneObject> object = Get(what);
    const Ref<Widget> widget = object->GetComponent<Widget>();
    const Vector2 start = widget ? widget->LocalRect().Center() : LocalMiddle(object);
    // The distance is added in the object's space before the conversion, so it is scaled and
    // turned as the widget is.
    Drag(TouchRouter::LocalToScreen(object, start), TouchRouter::LocalToScreen(object, start + distance), frames);
}
