/*
 * Shows the steps of a guide one after another and decides which touches complete them. A
 * broadcast step enters at BeginShowContent, waits in ShowContent, and is laid out by RefreshUI,
 * which closes the previous box, places the circle and the text box, and then enables the mask.
 * Touches on the catcher pass through the press type's handler to PreseEvent, and a right one
 * reaches OnFinger, which acts on the receiver and broadcasts that the step is over. Wrong ones
 * are counted, and too many end the guide. mCurGuideContent is the step that all handlers work on.
 */
#include "tasks/guide/windows/UINewbieGuide.h"

#include "base/Text.h"
#include "data/StringsMgr.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Time.h"
#include "map/audio/AudioManager.h"
#include "tasks/TaskEvents.h"
#include "tasks/cutscene/CutSceneMgr.h"
#include "tasks/guide/windows/UIGuideMask.h"
#include "tasks/guide/windows/UINewbieFigerGuide.h"
#include "ui/ScreenInfo.h"
#include "ui/UIManager.h"
#include "widgets/Panel.h"
#include "widgets/WidgetSprite.h"
#include "widgets/WidgetTexture.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/touch/EventTrigger.h"
#include "widgets/touch/TouchRouter.h"
#include "widgets/tween/WidgetTweens.h"

namespace {

namespace Key = MessengerKeyDefine;
using enum NGPressType;
using AnchorSide = NewbieGuideContent::AnchorSide;

// Tweens under the text box are told apart by their group: one set opens the box, the other closes
// it.
constexpr int32_t kOpeningGroup = 0;
constexpr int32_t kClosingGroup = 1;
/// Delays below this wait one frame.
constexpr float kShortestDelay = 0.1f;
/// Wrong touches closer together than this count once.
constexpr float kClickInterval = 1;
constexpr float kHeadStartX = 75;
constexpr int32_t kNarrowBox = 110;
constexpr float kOneLineShift = 102;
constexpr float kBoxGap = 10;
constexpr float kTopBoxInset = 112;
/// A touched object is known by its name up to the first '_'.
constexpr std::string_view kCircleName = "quan";
constexpr std::string_view kCatcherName = "closeBg";

/// The relative anchors of the sides 0 to 7; any other side is the centre.
constexpr float kSideX[] = {0, 0, 0, 0.5f, 1, 1, 1, 0.5f};
// Read in pairs by side: 3 gives (0.5, 1), the middle of the top edge, and 7 gives (0.5, 0), the
// middle of the bottom edge.
constexpr float kSideY[] = {0, 0.5f, 1, 1, 1, 0.5f, 0, 0};

// "quan_2" gives "quan"; a name with no '_' is returned whole. The view points into the object's
// own name, so it must not outlive the object.
std::string_view NamePrefix(const Ref<SceneObject>& object) {
    const std::string& name = object->Name();
    return std::string_view(name).substr(0, name.find('_'));
}

bool TakesDrags(NGPressType type) { return type == NGPT_DRAG || type == NGPT_PressDrag; }

}  // namespace

// The window stays open but inactive between guides. The subscriptions remain while it is hidden,
// which is how the next step can wake it.
void UINewbieGuide::OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) {
    UIBase::OpenWindow(font, info);
    Init();
    Owner()->SetActive(false);
    mSubscriptions.Add<Ref<NewbieGuideContent>>(Key::Key_RefreshNewbieGuideContent,
                                                {this, &UINewbieGuide::BeginShowContent});
    mSubscriptions.Add<>(Key::Key_FinishNewbieGuide, {this, &UINewbieGuide::OnFinishGuide});
    mSubscriptions.Add<bool>(Key::Key_CutScenePlay, {this, &UINewbieGuide::Hide});
}

void UINewbieGuide::CloseWindow() {
    UIBase::CloseWindow();
    // The mask holds widgets of this window, so it has to give them up when the window closes.
    if (const Ref<UIGuideMask> mask = UIGuideMask::instance.Lock()) mask->Deinit();
    mSubscriptions.RemoveAll();
}

void UINewbieGuide::Init() {
    mMaxClickCount = NewbieGuideManager::Instance().MaxClickCount();
    const Ref<EventTrigger> catcher = mEventListener->GetOrAddComponent<EventTrigger>();
    catcher->onClick.Add(Handler({this, &UINewbieGuide::OnCatcherClick}));
    catcher->onPress.Add(Handler({this, &UINewbieGuide::OnCatcherPress}));
    catcher->onRelease.Add(Handler({this, &UINewbieGuide::OnCatcherRelease}));
    catcher->onDrag.Add(Handler({this, &UINewbieGuide::OnCatcherDrag}));
    catcher->onLongPress.Add(Handler({this, &UINewbieGuide::OnLongPress}));

    // Hidden tweens are included, since the box may be inactive when the window opens. Position
    // and width tweens are then sorted by group, so that RefreshUI and LayOutBox can set their
    // ends.
    mTweeners = mContentParent->Owner()->GetComponentsInChildren<Tweener>(Hidden::Include);
    for (const Ref<Tweener>& tween : mTweeners) {
        const bool opening = tween->group == kOpeningGroup;
        if (const Ref<TweenPosition> move = tween.As<TweenPosition>()) (opening ? mForwardTP : mBackTP) = move;
        if (const Ref<TweenWidth> widen = tween.As<TweenWidth>()) (opening ? mForwardTW : mBackTW) = widen;
    }
    const ScreenInfo& screen = ScreenInfo::Instance();
    // The size is set before any step enables the mask, because the render texture is measured
    // from this widget.
    mMaskFull->SetSize(screen.GetUIFullScreenWidth() + 2, screen.GetUIFullScreenHeight() + 2);
    if (const Ref<UIGuideMask> mask = UIGuideMask::instance.Lock()) mask->Init(mCircleParent, mCircleSpr, mMaskFull);
}

void UINewbieGuide::OnActivate() {
    UIBase::OnActivate();
    NewbieGuideManager::Instance().SetUINewbieGuideState(true);
}

void UINewbieGuide::OnDeactivate() {
    if (const Ref<UIGuideMask> mask = UIGuideMask::instance.Lock()) mask->SetEnable(false);
    NewbieGuideManager::Instance().SetUINewbieGuideState(false);
    UIBase::OnDeactivate();
}

// A null step ends the guide. Otherwise the window is activated first, as it is left inactive
// between guides.
void UINewbieGuide::BeginShowContent(const Ref<NewbieGuideContent>& content) {
    if (!content) return FinishGuide();
    Owner()->SetActive(true);
    mCurGuideContent = content;
    StartRoutine(ShowContent(content));
}

Routine UINewbieGuide::WaitDelay(float delay) {
    if (delay >= kShortestDelay)
        co_await Seconds(delay);
    else
        co_await NextFrame();
}

// A step without text is carried out for the player: the circle and mask go away, the scripts are
// polled each frame until their check holds, and OnFinger runs. A step with text is reported to
// the server and then drawn by RefreshUI.
Routine UINewbieGuide::ShowContent(Ref<NewbieGuideContent> content) {
    SetClickEventCount(0);
    if (content->ContentText.empty()) {
        mCircleParent->Owner()->SetActive(false);
        if (const Ref<UIGuideMask> mask = UIGuideMask::instance.Lock()) mask->SetEnable(false);
        // No box is on show now, so the next step must not play the closing tween.
        mLastBoxState = false;
        if (content->Delay > 0) co_await WaitDelay(content->Delay);
        while (!NewbieGuideManager::Instance().CheckGuideContent()) co_await NextFrame();
        // The window may have been hidden during the wait, and then the step is not carried out.
        if (Owner()->ActiveInHierarchy()) OnFinger();
        co_return;
    }
    if (content->Delay > 0) co_await WaitDelay(content->Delay);
    mCircleParent->Owner()->SetActive(true);
    // During a cutscene the alpha is left alone, so that a new step does not undo Hide; the
    // cutscene's end restores it.
    if (!IsCutScenePlaying()) mCircleParent->SetAlpha(1);
    // The start flag is true just for the first step shown since the last OnFinishGuide, so the
    // count must rise after this call.
    NewbieGuideManager::Instance().SaveStepData(mContentDisplayCount == 0, content);
    ++mContentDisplayCount;
    StartRoutine(RefreshUI(content));
}

Routine UINewbieGuide::RefreshUI(Ref<NewbieGuideContent> content) {
    // Numbers this run. If run 4 is waiting for the old box to close and run 5 begins, run 4 finds
    // 5 in mValidation when it wakes and leaves the layout to it.
    const int32_t validation = ++mValidation;
    const Ref<PlayTween> player = mContentParent->GetComponent<PlayTween>();
    if (mLastBoxState && mForwardTP && mBackTP) {
        TweenerSet(false);
        // The closing tween is the opening one reversed. Its ends must be taken now, because
        // LayOutBox will overwrite the opening tween with the new step's values.
        mBackTP->from = mForwardTP->to;
        mBackTP->to = mForwardTP->from;
        if (mForwardTW && mBackTW) {
            mBackTW->from = mForwardTW->to;
            mBackTW->to = mForwardTW->from;
        }
        if (player) {
            player->group = kClosingGroup;
            player->Play(true);
        }
        // Waits twice the closing tween's length before the widgets are moved.
        co_await Seconds(2 * mBackTP->duration);
        if (validation != mValidation) co_return;
    }
    TweenerSet(true);
    if (player) player->group = kOpeningGroup;

    SetSide(mCircleParent, content->CircleAnchor);
    mCircleParent->UpdateAnchors();
    mCirclePanel->Owner()->SetLayerRecursively(content->CircleLayer);
    mCirclePanel->SetSortingOrder(content->CircleOrder);
    mCircleSpr->SetSize(static_cast<int32_t>(content->CircleScale.x), static_cast<int32_t>(content->CircleScale.y));
    ShowCircle(content->CircleType);

    NewbieGuideManager& guide = NewbieGuideManager::Instance();
    // Asked again because time may have passed since the step arrived; on a no, the box and the
    // mask are not brought up for this step.
    if (!guide.CheckGuideContent()) co_return;
    // The circle comes first, since the box is placed from the circle's position and size. A
    // target that can't be found, or a box type with no layout, ends the guide.
    if (!PlaceCircle(*content) || !LayOutBox(*content)) {
        FinishGuide();
        co_return;
    }
    if (const Ref<UIGuideMask> mask = UIGuideMask::instance.Lock()) {
        mask->SetDisplayAreaSize(mCircleSpr->Width(), mCircleSpr->Height());
        mask->SetEnable(true);
    }
    if (content->AudioId > 0) {
        AudioManager::Instance().StopAllTalkType();
        AudioManager::Instance().Play(content->AudioId);
    }
    // Set once the box is really laid out, so the next step knows that it has one to close.
    mLastBoxState = true;
    if (player) player->Play(true);
}

// Circle and Box use the sprite, the two finger types use the finger alone, and None shows
// neither.
void UINewbieGuide::ShowCircle(eNewBieGuideCircleType type) {
    using enum eNewBieGuideCircleType;
    const bool finger = type == Figer || type == FlipFiger;
    const bool sprite = type != None && !finger;
    if (sprite) mCircleSpr->SetSpriteName(type == Box ? kBoxSprite : kCircleSprite);
    // The finger hangs beneath the sprite, so the sprite is switched off rather than hidden.
    mCircleSpr->SetEnabled(sprite);
    if (const Ref<TweenScale> pulse = mCircleSpr->GetComponent<TweenScale>()) {
        pulse->SetEnabled(sprite);
        // The pulse may have stopped in the middle of its scaling, and the finger beneath would
        // inherit that scale.
        if (!sprite) mCircleSpr->GetTransform()->SetLocalScale(Vector3(1));
    }
    if (mFigerObj) mFigerObj->SetState(finger, type == FlipFiger);
}

// With a path, CirclePos is an offset from the target object; without one, it is a place in the
// circle's panel. A target at (200, 50) in the panel with an offset of (10, -5) puts the circle at
// (210, 45). False means that the target was not found.
bool UINewbieGuide::PlaceCircle(const NewbieGuideContent& content) {
    const std::string path = content.CirclePath();
    Vector3 place(content.CirclePos, 0);
    if (!path.empty()) {
        const Ref<Transform> target = NewbieGuideManager::Instance().FindObjByPath(path);
        if (!target) return false;
        place += mCirclePanel->GetTransform()->InverseTransformPoint(target->Position());
    }
    mCircleSpr->GetTransform()->SetLocalPosition(Vector3(place.x, place.y, 0));
    return true;
}

// Takes the first layout for the box type and returns false if there is none. The circle must
// already be placed and sized.
bool UINewbieGuide::LayOutBox(const NewbieGuideContent& content) {
    const UINewbieGuideBoxInfo* layout = nullptr;
    for (const UINewbieGuideBoxInfo& info : mBoxInfo) {
        if (info.mBoxType == content.BoxType) {
            layout = &info;
            break;
        }
    }
    if (!layout) return false;

    mContentLabel->SetText(content.ContentText);
    // True when the step's flip matches the way the layout was drawn; otherwise head, box and
    // offsets are mirrored in x.
    const bool same = content.IsFlipBox == layout->mFilpBox;
    const Vector3 head = layout->mHeadSprLocPos;
    if (mForwardTP) {
        mForwardTP->from = Vector3(same ? -kHeadStartX : kHeadStartX, head.y, head.z);
        mForwardTP->to = Vector3(same ? head.x : -head.x, head.y, head.z);
    }
    mContentBg->SetSpriteName(layout->mBoxSpriteName);
    // The box starts narrow, and the width tween below carries it to the layout's full width.
    mContentBg->SetSize(kNarrowBox, static_cast<int32_t>(layout->mBoxSize.y));
    const int32_t boxWidth = static_cast<int32_t>(layout->mBoxSize.x);
    if (mForwardTW) {
        mForwardTW->from = kNarrowBox;
        mForwardTW->to = boxWidth;
    }
    const Vector3 mirror = same ? Vector3(1) : Vector3(-1, 1, 1);
    mContentBg->GetTransform()->SetLocalScale(mirror);
    mHeadSpr->GetTransform()->SetLocalScale(mirror);
    const auto align = [&](Pivot pivot, TextAlignment alignment, Vector3 place) {
        mContentLabel->SetPivot(pivot);
        mContentLabel->SetAlignment(alignment);
        mContentLabel->GetTransform()->SetLocalPosition(place);
    };
    if (!same) {
        // Printed text higher than one font size has more than one line and is aligned left. A
        // single line is centred, and its place moves right because the pivot is now the middle of
        // the label. This relies on the new text having been set above.
        align(Pivot::Left, TextAlignment::Left, layout->mContentFlipLocPos);
    } else if (mContentLabel->PrintedSize().y > static_cast<float>(mContentLabel->FontSize())) {
        align(Pivot::Left, TextAlignment::Left, layout->mContentLocPos);
    } else {
        align(Pivot::Center, TextAlignment::Center, layout->mContentLocPos + Vector3(kOneLineShift, 0, 0));
    }

    const float side = same ? -1.0f : 1.0f;
    const Vector3 circle = mCircleSpr->GetTransform()->LocalPosition();
    const int32_t width = mCircleSpr->Width(), height = mCircleSpr->Height();
    Vector3 place;
    switch (content.BoxType) {
        case eNewbieGuideBoxType::Left:
        case eNewbieGuideBoxType::Right:
            // Left and Right share this formula, and the flip picks the side. For a circle at x
            // 300 with a width of 120 and no mirroring, x is 300 - (60 + 10) = 230.
            place = Vector3(circle.x + side * static_cast<float>(width / 2 + kBoxGap), circle.y, 0);
            break;
        case eNewbieGuideBoxType::Top:
        case eNewbieGuideBoxType::Bottom: {
            const float up = content.BoxType == eNewbieGuideBoxType::Top ? -1.0f : 1.0f;
            const int32_t boxHeight = static_cast<int32_t>(layout->mBoxSize.y);
            // For a box 400 wide, the inner value is 112 - 200 = -88, so the box centre lies 88 to
            // the right of the circle when not mirrored and 88 to the left when mirrored.
            place.x = circle.x + side * (kTopBoxInset - static_cast<float>(boxWidth / 2));
            // The distance is half of each height plus the gap: a circle 120 high and a box 100
            // high give 60 + 50 + 10 = 120. Top subtracts it from y and Bottom adds it, and the
            // inner cast drops the fraction.
            place.y = static_cast<float>(
                static_cast<int32_t>(circle.y + up * static_cast<float>(height / 2 + boxHeight / 2 + kBoxGap)));
            break;
        }
        default: break;
    }
    mContentParent->GetTransform()->SetLocalPosition(place);
    return true;
}

// Switches off the group opposite to the one about to play, so that two tweens don't drive the
// same widget.
void UINewbieGuide::TweenerSet(bool forward) {
    const int32_t group = forward ? kClosingGroup : kOpeningGroup;
    for (const Ref<Tweener>& tween : mTweeners)
        if (tween->group == group) tween->SetEnabled(false);
}

void UINewbieGuide::SetSide(const Ref<Widget>& anchor, AnchorSide side) {
    // A negative side turns into a huge index here and so ends at the centre, like any side past
    // 7.
    const size_t index = static_cast<size_t>(side);
    if (index < std::size(kSideX)) return SetSide(anchor, kSideX[index], kSideX[index], kSideY[index], kSideY[index]);
    SetSide(anchor, 0.5f, 0.5f, 0.5f, 0.5f);
}

void UINewbieGuide::SetSide(const Ref<Widget>& anchor, float l, float r, float t, float b) {
    // Left and right get the same relative value, as do top and bottom, so the anchor shrinks to a
    // point. The targets are kept.
    anchor->left = {l, 0, anchor->left.target};
    anchor->right = {r, 0, anchor->right.target};
    anchor->top = {t, 0, anchor->top.target};
    anchor->bottom = {b, 0, anchor->bottom.target};
}

void UINewbieGuide::OnClickEvent(const Ref<SceneObject>& obj) {
    if (!mCurGuideContent) return FinishGuide();
    if (mCurGuideContent->PressType == NGPT_CLICK) PreseEvent(obj);
}

void UINewbieGuide::OnLongPress() {
    if (!mCurGuideContent) return FinishGuide();
    if (mCurGuideContent->PressType == NGPT_LONGPRESS) PreseEvent(mEventListener);
}

// For drag types, a press on the circle is passed to the receiver and remembered in mIsPress; the
// release then passes on the end and completes the step. A release without such a press does
// nothing.
void UINewbieGuide::OnPress(bool pressed) {
    if (!mCurGuideContent) return FinishGuide();
    const NGPressType type = mCurGuideContent->PressType;
    if (type == NGPT_CLICK) return;
    if (pressed) {
        if (mIsPress) return;
        if (IsTouchOnCircle() && TakesDrags(type)) {
            mIsPress = true;
            Send("OnPress", Any::Of(true));
        } else {
            SetClickEventCount(mClickCount + 1);
        }
    } else if (mIsPress) {
        // Cleared before the step is completed, so one press can't complete it twice.
        mIsPress = false;
        Send("OnPress", Any::Of(false));
        PreseEvent(mCircleSpr->Owner());
    }
}

void UINewbieGuide::OnCatcherDrag() {
    const Ref<TouchRecord> touch = TouchRouter::CurrentTouch();
    OnDrag(touch ? touch->delta : Vector2());
}

void UINewbieGuide::OnDrag(Vector2 delta) {
    if (!mCurGuideContent) return FinishGuide();
    if (!mIsPress || !TakesDrags(mCurGuideContent->PressType)) return;
    Send("OnDrag", Any::Of(delta));
    // The first drag completes the step. With mIsPress cleared, later drags and the release of the
    // same touch are ignored.
    mIsPress = false;
    PreseEvent(mCircleSpr->Owner());
}

// Sorts a touch by the object's name. The circle completes the step while it is shown. The catcher
// counts as the circle if the touch lies on it, in which case the method runs once more with the
// circle's own object; otherwise the touch is a wrong one. Other names are ignored, and so is
// everything during a cutscene.
void UINewbieGuide::PreseEvent(const Ref<SceneObject>& obj) {
    if (IsCutScenePlaying() || !obj) return;
    const std::string_view name = NamePrefix(obj);
    const bool circleShown = mCircleParent->Owner()->Active();
    if (name == kCircleName) {
        if (circleShown) OnFinger();
    } else if (name == kCatcherName) {
        if (circleShown && IsTouchOnCircle())
            PreseEvent(mCircleSpr->Owner());
        else
            SetClickEventCount(mClickCount + 1);
    }
}

// Carries out the step on its receiver. A step that isn't a drag calls the trigger function, or
// "OnClick" when none is named, and a missing receiver ends the guide. An empty receiver path
// skips all this and just reports the step as over.
void UINewbieGuide::OnFinger() {
    if (!mCurGuideContent) return;
    const std::string& path = mCurGuideContent->Receiver();
    if (!path.empty()) {
        const Ref<Transform> receiver = NewbieGuideManager::Instance().FindObjByPath(path);
        if (mCurGuideContent->PressType != NGPT_DRAG) {
            if (!receiver) return FinishGuide();
            const std::string& trigger = mCurGuideContent->TriggerFunction;
            if (trigger.empty()) WidgetButton::SetCurrent(nullptr);
            Tell(receiver->Owner(), trigger.empty() ? std::string_view("OnClick") : std::string_view(trigger));
        } else if (receiver) {
            if (const Ref<TouchRecord> touch = TouchRouter::CurrentTouch()) {
                // The touch in progress is handed to the receiver, so the player's drag goes on
                // there without a new press.
                touch->lastHovered = nullptr;
                touch->current = touch->pressed = touch->dragged = receiver->Owner();
            }
        }
    }
    Messenger<>::Broadcast(Key::Key_NewbieGuideStepOver);
}

void UINewbieGuide::FinishGuide() { NewbieGuideManager::Instance().FinishGuide(); }

void UINewbieGuide::FinishZeroGuide() {
    if (!UIManager::Instance().IsOpen(ClassName()) || !mCurGuideContent) return;
    if (mCurGuideContent->PressType == NGPT_DRAG) {
        // Pretends that a press is under way, so that the release branch of OnPress completes the
        // drag.
        mIsPress = true;
        OnPress(false);
    } else {
        PreseEvent(mCircleSpr->Owner());
    }
}

void UINewbieGuide::SetClickEventCount(int32_t count) {
    const float now = Time::Now();
    // Calls within the interval are dropped whatever their count. The reset at the start of a step
    // also stamps the time, so a wrong touch in the second after it is not counted.
    if (now - mLastInvalidClickTime <= kClickInterval) return;
    mLastInvalidClickTime = now;
    mClickCount = count;
    const bool shown = Owner()->ActiveInHierarchy() && mCircleParent->Owner()->Active();
    // With a maximum of 3, the first wrong touch replays the hole's animation, the second does so
    // and also shows the closing tip, and the third ends the guide.
    if (count >= 1 && count <= mMaxClickCount - 1 && shown) {
        if (const Ref<UIGuideMask> mask = UIGuideMask::instance.Lock()) mask->BeginAnim();
    }
    if (count == mMaxClickCount - 1) UIManager::PushScreenTip(StringsMgr::Get(kCloseTips));
    if (count >= mMaxClickCount) FinishGuide();
}

void UINewbieGuide::OnFrame() {
    if (!mCurGuideContent || mCurGuideContent->WaitAutoDoTime <= 0) return;
    // Counts down in the step itself. A step that starts at 0 or less never gets here and waits
    // for the player.
    mCurGuideContent->WaitAutoDoTime -= Time::Delta();
    if (mCurGuideContent->WaitAutoDoTime > 0) return;
    // Stops a ShowContent or RefreshUI that is still waiting, which would otherwise go on drawing
    // a step already carried out.
    StopRoutines();
    OnFinger();
}

// Returns to the state between guides. Clearing the content makes OnFrame and OnFinger do nothing,
// and zeroing the display count makes the next step count as a start.
void UINewbieGuide::OnFinishGuide() {
    mCurGuideContent = nullptr;
    mContentDisplayCount = 0;
    mIsPress = false;
    mLastBoxState = false;
    mCircleParent->Owner()->SetActive(false);
    SetSide(mCircleParent, 0.5f, 0.5f, 0.5f, 0.5f);
    StopRoutines();
    Owner()->SetActive(false);
}

void UINewbieGuide::Hide(bool hide) {
    if (!Owner()->ActiveInHierarchy()) return;
    // Alpha is used rather than deactivation, so the step keeps its state and its routines through
    // the cutscene.
    const float alpha = hide ? 0.0f : 1.0f;
    mCircleParent->SetAlpha(alpha);
    mMaskFull->SetAlpha(alpha);
}

// Compares in the panel's space and accepts a distance up to the circle's full width and height on
// each side: a circle 100 wide at x 300 takes touches from 200 to 400.
bool UINewbieGuide::IsTouchOnCircle() const {
    const Vector3 touch = mCirclePanel->GetTransform()->InverseTransformPoint(TouchRouter::LastWorldPosition());
    const Vector3 circle = mCircleSpr->GetTransform()->LocalPosition();
    return std::abs(touch.x - circle.x) <= static_cast<float>(mCircleSpr->Width()) &&
           std::abs(touch.y - circle.y) <= static_cast<float>(mCircleSpr->Height());
}

bool UINewbieGuide::IsCutScenePlaying() const {
    return CutSceneMgr::Exists() && CutSceneMgr::Instance().GetCurrCutScene();
}

// Needs a current step, which the callers check first. If the receiver can't be found, the message
// is dropped and the step goes on.
void UINewbieGuide::Send(std::string_view method, const Any& argument) const {
    const Ref<Transform> receiver = NewbieGuideManager::Instance().FindObjByPath(mCurGuideContent->Receiver());
    if (receiver) Deliver(receiver->Owner(), Audience::Object, method, std::span<const Any>(&argument, 1));
}
