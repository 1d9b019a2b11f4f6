/*
 * Lends widgets from a pool that grows in batches up to a fixed limit. `GetWidget` makes another
 * batch only when no idle widget is left, and `ReturnWidget` parks the widget off the screen,
 * transparent and with its look reset. `mWidgetCreatedIndex` counts the clones made so far; it
 * also names them, sets their depth and tells when all of them are back.
 */
#include "hud/plates/Atlas.h"

#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"

namespace HeadInfo {

void Atlas::Init(const AtlasInfo& atlasInfo) {
    mInfo = atlasInfo;
    mPanelTransform = mInfo.Panel->GetTransform();
    if (mInfo.IsResident) CreateWidgets();
}

void Atlas::CreateWidgets() {
    const int32_t batch = mWidgetCreatedIndex == 0 ? mInfo.FirstCreateNum : mInfo.DeltaCreateNum;
    // With a limit of 10, a first batch of 4 and later ones of 5, the calls stop at 4, 9 and 10,
    // and then make nothing.
    const int32_t target = std::min(mWidgetCreatedIndex + batch, mInfo.InitNum);
    for (; mWidgetCreatedIndex < target; ++mWidgetCreatedIndex) mIdlePool.Keep(CreateWidget());
}

Ref<Widget> Atlas::CreateWidget() const {
    const Ref<Widget> widget = Instantiate(mInfo.Widget, mPanelTransform);
    widget->GetTransform()->SetLocalPosition(IdlePosition);
    widget->GetTransform()->SetLocalRotation({});
    if (mInfo.AtlasType == eAtlasType::Custom) {
        for (const Ref<Widget>& part : widget->Owner()->GetComponentsInChildren<Widget>(Hidden::Include))
            part->SetDepth(2 * (part->Depth() + mWidgetCreatedIndex));
    } else {
        // Later clones lie lower: with a limit of 10 the first gets depth 10 and the last 1.
        widget->SetDepth(mInfo.InitNum - mWidgetCreatedIndex);
    }
    widget->SetName(std::to_string(mWidgetCreatedIndex));
    widget->Owner()->SetActive(true);
    return widget;
}

Ref<Widget> Atlas::GetWidget() {
    if (mIdlePool.Count() == 0) CreateWidgets();
    const Ref<Widget> widget = mIdlePool.Take();
    if (!widget) return nullptr;
    mAtlasIdleTime = 0;
    widget->SetAlpha(1);
    return widget;
}

void Atlas::ReturnWidget(const Ref<Widget>& widget) {
    mIdlePool.Keep(widget);
    if (widget->GetTransform()->Parent() != mPanelTransform)
        widget->GetTransform()->SetParent(mPanelTransform, Keep::Local);
    widget->GetTransform()->SetLocalPosition(IdlePosition);
    // The returned widget is counted already, so this holds once none is lent.
    if (mIdlePool.Count() >= mWidgetCreatedIndex) mAtlasIdleTime = Time::Now();
    ResetLook(widget);
    widget->SetAlpha(0);
}

void Atlas::ResetLook(const Ref<Widget>& widget) const {
    if (mInfo.AtlasType == eAtlasType::Static) {
        const Ref<WidgetSprite> sprite = widget.Cast<WidgetSprite>();
        sprite->SetColor(Color::White());
        sprite->SetType(SpriteType::Simple);
        sprite->SetFlip(Flip::None);
    } else if (mInfo.AtlasType == eAtlasType::Font) {
        const Ref<WidgetLabel> label = widget.Cast<WidgetLabel>();
        const Ref<WidgetLabel> original = mInfo.Widget.Cast<WidgetLabel>();
        label->SetText("");
        label->SetFontSize(original->FontSize());
        label->SetGradient(original->Gradient());
        label->SetGradientTop(original->GradientTop());
        label->SetGradientBottom(original->GradientBottom());
        label->SetEffect(original->Effect());
        label->SetEffectColor(original->EffectColor());
    }
}

void Atlas::Clear() {
    mIdlePool.Trim();
    mAtlasIdleTime = 0;
    // At 0 again, the next batch has the size of the first one.
    mWidgetCreatedIndex = 0;
}

}  // namespace HeadInfo
