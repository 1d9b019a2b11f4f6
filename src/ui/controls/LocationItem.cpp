/*
 * Fits a plate and its attachments to a label's text, and does nothing when the text is unchanged.
 */
#include "ui/controls/LocationItem.h"

#include "base/Numbers.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"

namespace {

constexpr float kPlateMargin = 36;

void MoveToX(const Ref<Transform>& node, float x) {
    node->SetLocalPosition({x, node->LocalPosition().y, node->LocalPosition().z});
}

}  // namespace

void LocationItem::SetText(const std::string& value) {
    if (value == mText) return;
    mText = value;
    const UIMainGeneralItem& item = *generalItem;
    item.Description->SetText(value);
    // Measured after the text is set, since everything below depends on it. A printed width of 100
    // gives a plate of 136 and puts the middle at 68.
    const float printedWidth = item.Description->PrintedSize().x;
    item.Icon->SetWidth(ToInt(printedWidth + kPlateMargin));
    MoveToX(item.ExtSpr->GetTransform(), item.Description->GetTransform()->LocalPosition().x + printedWidth);
    MoveToX(item.ExtObj->Parent()->GetTransform(), static_cast<float>(item.Icon->Width()) / 2);
}
