/*
 * Prepares and plays a floating tip item: `BindRelease` hooks up the end of its play, `Fill` sets
 * text and plate, and `Launch` starts it. The item must carry a `PlayTween`, which is used
 * unchecked.
 */
#include "ui/notices/TipItem.h"

#include "engine/scene/Time.h"
#include "ui/ColorManager.h"
#include "ui/UIHelper.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/tween/Tweener.h"

void TipItem::BindRelease(const Ref<UIMainGeneralItem>& item, const Ref<Component>& owner) {
    UIHelper::AddEventDelegate(item->GetComponent<PlayTween>()->onFinished, owner, "ScreenTipsRelease", {item});
}

void TipItem::Fill(const Ref<UIMainGeneralItem>& item, const std::string& text, int32_t margin) {
    item->SetName(ToText(Time::Now()));
    item->Description->SetText(ColorManager::Instance().ReplaceColor(text, true));
    item->Icon->SetAlpha(1);
    // Has to follow the setting of the text, whose width it reads: a label 200 wide with a margin
    // of 40 gives a plate of 240.
    item->Icon->SetWidth(item->Description->Width() + margin);
}

void TipItem::Launch(const Ref<UIMainGeneralItem>& item) {
    item->Owner()->SetActive(true);
    item->GetComponent<PlayTween>()->Play();
}
