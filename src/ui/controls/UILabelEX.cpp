/*
 * Hooks itself into the label's BeforeSetValue, so that the replacements run on a text before the
 * label takes it.
 */
#include "ui/controls/UILabelEX.h"

#include "base/Text.h"
#include "widgets/text/WidgetLabel.h"

void UILabelEX::OnCreate() {
    const Ref<WidgetLabel> label = GetComponent<WidgetLabel>();
    if (!label) return;
    label->BeforeSetValue = {this, &UILabelEX::BeforeSetValue};
    // Sets the present text again to send it through the new hook.
    if (!label->Text().empty()) label->SetText(label->Text());
}

std::string UILabelEX::BeforeSetValue(std::string value) const {
    if (!bReplaceStr) return value;
    for (const auto& [original, replacement] : arrReplaceStr) {
        if (original.empty() || !Text::Contains(value, original)) continue;
        const std::string sought = bMatchCase ? original : Text::ToLower(original);
        // Without case matching, "Foo foo" with the word "Foo" first becomes "foo foo", and then
        // both are replaced.
        value = Text::Replace(Text::Replace(value, original, sought), sought, replacement);
    }
    return value;
}
