/*
 * Switches a button's collider, icon tint and text together, and passes over a part that is not
 * there.
 */
#include "ui/controls/UIMainGeneralItem.h"

#include "engine/physics/Collider.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"

void UIMainGeneralItem::SetBtnEnable(bool canPress, const std::optional<std::string>& desc) {
    if (const Ref<BoxCollider> collider = GetComponent<BoxCollider>()) collider->SetEnabled(canPress);
    if (Icon) Icon->SetColor(canPress ? Color::White() : Color::Black());
    // No `desc` and a pressable button still counts as a change, which value_or then turns into an
    // empty text.
    const bool changesText = desc ? !desc->empty() : canPress;
    if (Description && changesText) Description->SetText(desc.value_or(""));
}
