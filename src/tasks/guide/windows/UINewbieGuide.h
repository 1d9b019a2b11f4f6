#pragma once

#include <string>

#include "core/Messenger.h"
#include "tasks/guide/NewbieGuideManager.h"
#include "ui/UIBase.h"

class Panel;
class PlayTween;
class Tweener;
class TweenPosition;
class TweenWidth;
class UINewbieFigerGuide;
class Widget;
class WidgetLabel;
class WidgetSprite;
class WidgetTexture;

/// One layout of the guide's text box, for one side of the hole.
struct UINewbieGuideBoxInfo {
    eNewbieGuideBoxType mBoxType = eNewbieGuideBoxType::None;
    /// Width and height.
    Vector2 mBoxSize;
    Vector3 mHeadSprLocPos;
    Vector3 mContentLocPos;
    /// Where the text stands in a mirrored box.
    Vector3 mContentFlipLocPos;
    /// The layout is drawn mirrored already.
    bool mFilpBox = false;
    std::string mBoxSpriteName;
};

/// The overlay of the newbie guide. It darkens the screen but for a hole over the control to use, marks that control,
/// shows the guide's words beside it, and catches every touch: the right one is passed on to the control, and too many
/// wrong ones end the guide. Each step it shows is reported to the server. The guide scripts decide the steps.
class UINewbieGuide final : public UIBase {
public:
    static constexpr const char* kCircleSprite = "zjm_156";
    static constexpr const char* kBoxSprite = "zjm_176";
    static constexpr const char* kCloseTips = "NewbieGuideCloseTips";

    // The template's parts
    List<UINewbieGuideBoxInfo> mBoxInfo;
    Ref<Widget> mCircleParent;
    Ref<Widget> mContentParent;
    Ref<WidgetLabel> mContentLabel;
    Ref<WidgetSprite> mContentBg;
    Ref<WidgetSprite> mHeadSpr;
    Ref<Panel> mCirclePanel;
    Ref<WidgetSprite> mCircleSpr;
    Ref<UINewbieFigerGuide> mFigerObj;
    /// The dark layer over the whole screen.
    Ref<WidgetTexture> mMaskFull;
    /// Takes every touch on the screen.
    Ref<SceneObject> mEventListener;

    void OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) override;
    void CloseWindow() override;

    void BeginShowContent(const Ref<NewbieGuideContent>& content);
    /// Ends the guide on the scripts' side.
    void FinishGuide();
    /// Performs the step as if the player had touched the hole.
    void FinishZeroGuide();
    void OnFinishGuide();
    /// Makes the overlay transparent while a cut scene plays.
    void Hide(bool hide);

    /// Wrong touches. A change comes into force only a second after the last one that did.
    int32_t ClickEventCount() const { return mClickCount; }
    void SetClickEventCount(int32_t count);

    const Ref<NewbieGuideContent>& CurrentContent() const { return mCurGuideContent; }

    /// Ties every edge of `anchor` to one side of the screen.
    static void SetSide(const Ref<Widget>& anchor, NewbieGuideContent::AnchorSide side);
    static void SetSide(const Ref<Widget>& anchor, float l, float r, float t, float b);

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;

    void Init();
    Routine ShowContent(Ref<NewbieGuideContent> content);
    Routine RefreshUI(Ref<NewbieGuideContent> content);
    /// Waits `Delay`: seconds from 0.1 on, one frame below that.
    static Routine WaitDelay(float delay);
    void ShowCircle(eNewBieGuideCircleType type);
    /// False when the control to follow is gone, which ends the guide.
    bool PlaceCircle(const NewbieGuideContent& content);
    /// False when no layout suits the step, which ends the guide.
    bool LayOutBox(const NewbieGuideContent& content);
    void TweenerSet(bool forward);

    REFLECTED void OnClickEvent(const Ref<SceneObject>& obj) override;
    REFLECTED void OnLongPress();
    REFLECTED void OnPress(bool pressed);
    REFLECTED void OnDrag(Vector2 delta);
    void OnCatcherClick() { OnClickEvent(mEventListener); }
    void OnCatcherPress() { OnPress(true); }
    void OnCatcherRelease() { OnPress(false); }
    void OnCatcherDrag();
    void PreseEvent(const Ref<SceneObject>& obj);
    void OnFinger();
    /// Whether the last touch lies on the circle sprite.
    bool IsTouchOnCircle() const;
    bool IsCutScenePlaying() const;
    void Send(std::string_view method, const Any& argument = {}) const;

    Ref<NewbieGuideContent> mCurGuideContent;
    int32_t mContentDisplayCount = 0;
    int32_t mMaxClickCount = NewbieGuideManager::kDefaultMaxClickCount;
    int32_t mClickCount = 0;
    float mLastInvalidClickTime = -1e9f;
    bool mIsPress = false;
    bool mLastBoxState = false;
    int32_t mValidation = 0;
    Ref<TweenPosition> mForwardTP;
    Ref<TweenPosition> mBackTP;
    Ref<TweenWidth> mForwardTW;
    Ref<TweenWidth> mBackTW;
    List<Ref<Tweener>> mTweeners;
    Subscriptions mSubscriptions;
};
