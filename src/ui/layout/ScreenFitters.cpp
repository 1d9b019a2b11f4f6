/*
 * Fits widgets and window parts to the shape and size of the screen. ScreenFitter subclasses fit
 * their targets on creation and again on the resolution event, each supplying only the rule for
 * one widget. The other components work once on creation or, in BgSimpleAutoSize, copy a size
 * frame by frame.
 */
#include "ui/layout/ScreenFitters.h"

#include "base/Numbers.h"
#include "engine/platform/Screen.h"
#include "ui/ScreenInfo.h"
#include "widgets/WidgetSprite.h"

namespace {

constexpr float kShapeTolerance = 0.01f;
/// One unit to spare on each side.
constexpr int32_t kOverlap = 2;
/// A product such as W / 1520 * 1520 is whole but for rounding, and must not gain a unit.
constexpr float kRoundingSlack = 0.0003f;

}  // namespace

void AdjustPositionByResolution::OnCreate() {
    // With the widest shapes first, the first entry that passes is the widest one the screen
    // reaches. For ratios 2.16, 1.78 and 1.33, a 1920 by 1080 screen (1.7778) fails the first and
    // takes 1.78, thanks to the tolerance. A screen narrower than all of them moves nothing.
    adjustList.Sort([](const AdjustArray& left, const AdjustArray& right) { return left.Ratio > right.Ratio; });
    const float shape = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
    const AdjustArray* entry =
        adjustList.Find([shape](const AdjustArray& candidate) { return shape - candidate.Ratio > -kShapeTolerance; });
    if (!entry) return;
    for (const Ref<Transform>& node : entry->AdjustTransList)
        node->SetLocalPosition(node->LocalPosition() + entry->Offset);
}

void ScreenFitter::OnCreate() {
    mSubscriptions.Add<>(kResolutionChangeEvent, {this, &ScreenFitter::FitAll});
    FitAll();
}

void ScreenFitter::FitAll() {
    for (const Ref<Widget>& target : Targets)
        if (target) Fit(*target);
}

void SetWidgetSizeByScreenScale::CoverScreen(Widget& target) {
    const float scale = ScreenInfo::Instance().CoverScale();
    // A scale of 1.25 and a designed 1000 give 1250, then 1252 with the overlap. Without the
    // slack, a product of 1250.0001 would round up to 1251 first.
    const auto side = [scale](float designed) { return CeilToInt(scale * designed - kRoundingSlack) + kOverlap; };
    target.SetSize(side(ScreenInfo::mDevelopWidth), side(ScreenInfo::mDevelopHeight));
}

void SetWidgetSizeToFullScreen::Fit(Widget& target) const {
    int32_t width = ScreenInfo::Instance().GetUIFullScreenWidth();
    int32_t height = ScreenInfo::Instance().GetUIFullScreenHeight();
    // Swapped before the flags are read, so the flags mean the widget's own axes: on a 2000 by
    // 1000 screen a turned widget gets width 1002 and height 2002.
    if (exchangeXY) std::swap(width, height);
    if (mSetWidth) target.SetWidth(width + kOverlap);
    if (mSetHeight) target.SetHeight(height + kOverlap);
}

void SetHeightToHalfScreen::OnCreate() {
    // The extra unit makes up for the integer division: 1001 gives 501, not 500.
    for (const Ref<Widget>& target : widget) target->SetHeight(ScreenInfo::Instance().GetUIFullScreenHeight() / 2 + 1);
}

void BgSimpleAutoSize::Restart() {
    mSprite = Owner()->GetComponentInChildren<WidgetSprite>(Hidden::Include);
    // OnFrame uses both sprites unchecked, so the component must stay disabled until both exist.
    SetEnabled(mSprite && mTargetBgSp);
}

void BgSimpleAutoSize::OnFrame() {
    if (fixeWidth) mSprite->SetWidth(mTargetBgSp->Width());
    if (fixeHeight) mSprite->SetHeight(mTargetBgSp->Height());
}
