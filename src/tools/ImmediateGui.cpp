/*
 * Offers buttons, labels and a scroll view that are called for anew each frame, on top of retained
 * widgets. `Begin` resets the use counts, each call takes the next widget of its kind from a pool,
 * and `End` hides those left over. A widget is therefore known only by its place in the order of
 * calls, and calls belong between `Begin` and `End`.
 */
#include "tools/ImmediateGui.h"

#include "engine/bundle/BuiltIn.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Instantiate.h"
#include "ui/ScreenInfo.h"
#include "ui/UIManager.h"
#include "widgets/Panel.h"
#include "widgets/WidgetSprite.h"
#include "widgets/layout/ScrollView.h"
#include "widgets/text/WidgetLabel.h"

namespace {

constexpr const char* kButton = "Theme/Button";
constexpr const char* kLabel = "Theme/HudText";
constexpr int32_t kFontSize = 22;
constexpr int32_t kViewSortingOffset = 1;
constexpr Color kBackdrop{0.055f, 0.047f, 0.078f, 0.7f};

int32_t Pixels(float value) { return static_cast<int32_t>(std::lround(value)); }

}  // namespace

ImmediateGui::~ImmediateGui() {
    if (mRoot) DestroyLater(mRoot);
}

void ImmediateGui::MakeRoot() {
    mRoot = SceneObject::Create("ImmediateGui", UIManager::Instance().Root->Owner());
    mRoot->AddComponent<Panel>()->SetSortingOrder(kSortingOrder);
}

void ImmediateGui::Begin() {
    mButtons.used = 0;
    mLabels.used = 0;
    mViewUsed = false;
    // Has the first control of the frame place the root again, which picks up a changed screen
    // size or zoom.
    mIsPlaced = false;
}

void ImmediateGui::PlaceRoot() {
    if (!mRoot) MakeRoot();
    // Children are placed in screen pixels from the top left corner, with y up as widgets have it.
    const float zoom = ScreenInfo::Instance().mZoom;
    const Vector2 screen = Screen::Size();
    mRoot->GetTransform()->SetLocalScale({zoom, zoom, 1});
    // On a 1920 by 1080 screen with zoom 1 the root lands at (-960, 540), the top left corner when
    // the origin is the centre.
    mRoot->GetTransform()->SetLocalPosition({-screen.x * 0.5f * zoom, screen.y * 0.5f * zoom, 0});
    mIsPlaced = true;
}

// Only valid once `PlaceRoot` has run, since both objects may be null before the first frame that
// draws.
const Ref<SceneObject>& ImmediateGui::Parent() const { return mInView ? mContent : mRoot; }

ImmediateGui::Control& ImmediateGui::Next(Kind& kind, const char* templatePath) {
    if (!mIsPlaced) PlaceRoot();
    // The pool grows only when all its widgets are in use this frame; they are never removed
    // singly.
    if (kind.used == kind.controls.Count()) {
        const Ref<SceneObject> object = Instantiate(BuiltIn::Load<SceneObject>(templatePath), Parent());
        Ref<WidgetLabel> label = object->GetComponent<WidgetLabel>();
        // The label sits either on the template's own object or on its child named "Label", as a
        // button's text may.
        if (!label) label = object->Find("Label")->GetComponent<WidgetLabel>();
        kind.controls.Add({object, label});
    }
    Control& control = kind.controls[kind.used++];
    // The same slot may have served inside the scroll view last frame and outside it now.
    if (control.object->GetTransform()->Parent() != Parent()->GetTransform())
        control.object->GetTransform()->SetParent(Parent()->GetTransform(), Keep::Local);
    control.object->SetActive(true);
    return control;
}

void ImmediateGui::Place(const Ref<SceneObject>& object, PixelRect rect) const {
    // Positions are centres: a rectangle at (10, 20) of 100 by 40 goes to (60, -40).
    object->GetTransform()->SetLocalPosition({rect.x + rect.width * 0.5f, -(rect.y + rect.height * 0.5f), 0});
    object->GetTransform()->SetLocalScale({1, 1, 1});
}

bool ImmediateGui::Button(PixelRect rect, std::string_view text) {
    Control& control = Next(mButtons, kButton);
    Place(control.object, rect);
    control.object->GetComponent<WidgetSprite>()->SetSize(Pixels(rect.width), Pixels(rect.height));
    control.label->SetText(text);
    const Ref<ImmediateGuiClick> click = control.object->GetOrAddComponent<ImmediateGuiClick>();
    // Reads and clears the flag together, so one click is reported once. It goes to whichever call
    // takes this slot, so buttons should keep their order from frame to frame.
    return std::exchange(click->clicked, false);
}

void ImmediateGui::Label(PixelRect rect, std::string_view text, Pivot pivot) {
    Control& control = Next(mLabels, kLabel);
    // Shares of the rectangle from its bottom left corner, with y up.
    const Vector2 share = PivotShares(pivot);
    // The widget stands at its pivot: a top left pivot has shares (0, 1) and gives (x, -y), while
    // a centred one gives the middle of the rectangle.
    control.object->GetTransform()->SetLocalPosition(
        {rect.x + rect.width * share.x, -(rect.y + rect.height * (1 - share.y)), 0});
    control.label->SetPivot(pivot);
    control.label->SetFontSize(kFontSize);
    control.label->SetOverflow(LabelOverflow::GrowHeight);
    control.label->SetSize(Pixels(rect.width), Pixels(rect.height));
    control.label->SetText(text);
}

void ImmediateGui::BeginScrollView(PixelRect view, Vector2& scroll, PixelRect content) {
    if (!mIsPlaced) PlaceRoot();
    // The view is built on first use and kept; later frames only move and resize it.
    if (!mView) {
        mView = SceneObject::Create("ScrollView", mRoot);
        const Ref<Panel> panel = mView->AddComponent<Panel>();
        panel->clipping = Clipping::Soft;
        panel->SetSortingOrder(kSortingOrder + kViewSortingOffset);
        mView->AddComponent<ScrollView>()->contentPivot = Pivot::TopLeft;
        // Keeps the text legible over the world, and takes the drags that scroll it.
        const Ref<WidgetSprite> backdrop = SceneObject::Create("Backdrop", mView)->AddComponent<WidgetSprite>();
        backdrop->SetSpriteName("white");
        backdrop->SetColor(kBackdrop);
        backdrop->SetPivot(Pivot::TopLeft);
        backdrop->touchable = true;
        mContent = SceneObject::Create("Content", mView);
    }
    mView->SetActive(true);
    const Ref<Panel> panel = mView->GetComponent<Panel>();
    // The view's object stands at the view's top left corner, and the content's top left corner at its own.
    mView->GetTransform()->SetLocalPosition({view.x, -view.y, 0});
    // Centre first, then size: a 400 by 300 view is clipped around (200, -150), measured from its
    // top left corner.
    panel->clipRegion = {view.width * 0.5f, -view.height * 0.5f, view.width, view.height};
    mView->Find("Backdrop")->GetComponent<WidgetSprite>()->SetSize(Pixels(view.width), Pixels(view.height));
    mContent->GetTransform()->SetLocalPosition({content.x, -content.y, 0});
    // A caller asks to return to the start by zeroing `scroll`. It counts as a request only if the
    // last value handed out was not zero, so an unscrolled view is not reset each frame.
    if (scroll == Vector2() && mScrollShown != Vector2()) {
        mView->GetComponent<ScrollView>()->ResetPosition();
        // The offset after the reset becomes the new zero from which scrolling is measured.
        mScrollStart = panel->clipOffset;
    }
    // Scrolling down moves the clip area down the content: y grows downward here.
    const Vector2 scrolled = panel->clipOffset - mScrollStart;
    // A clip offset 50 below the start, -50 in y, is reported as 50.
    mScrollShown = {scrolled.x, -scrolled.y};
    scroll = mScrollShown;
    // From here until `EndScrollView`, controls are parented to the content.
    mInView = true;
    mViewUsed = true;
}

void ImmediateGui::EndScrollView() { mInView = false; }

void ImmediateGui::End() {
    // Also covers a frame that left its scroll view open.
    mInView = false;
    for (Kind* kind : {&mButtons, &mLabels})
        for (int32_t at = kind->used; at < kind->controls.Count(); ++at) kind->controls[at].object->SetActive(false);
    if (mView && !mViewUsed) mView->SetActive(false);
}

// Lists all buttons before all labels, not in the order of the calls. It is empty between `Begin`
// and the first control.
List<std::string> ImmediateGui::ShownTexts() const {
    List<std::string> texts;
    for (const Kind* kind : {&mButtons, &mLabels})
        for (int32_t at = 0; at < kind->used; ++at) texts.Add(kind->controls[at].label->Text());
    return texts;
}
