/*
 * Fills a line with an attribute's name, its current value and its next value. SetMagicItem
 * derives the three texts from attributes and passes them to the virtual SetText, so the extended
 * line applies its own marks to the same input. Both versions of SetText go through ShowLine,
 * which sets the name, the value, the arrow and the value's position.
 */
#include "combat/windows/UIMagicAttribItem.h"

#include "base/Text.h"
#include "ui/UIHelper.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"

namespace {

/// Leaves both as they are unless the attribute's description reads "name + value".
void Describe(const MagicAttrib& attribute, std::string& name, std::string& value) {
    // An invalid attribute, or a description without exactly one plus sign, changes nothing.
    // "Attack + 12" gives "Attack" and "12".
    if (attribute.attribType <= MAGIC_ATTRIB::magic_invalid) return;
    const List<std::string> parts = Text::Split(UIHelper::GetMagicDesc(attribute, false), '+');
    if (parts.Count() != 2) return;
    name = Text::Trim(parts[0]);
    value = Text::Trim(parts[1]);
}

}  // namespace

void UIMagicAttribItem::Init() {
    // ShowLine moves the label later, so the position must be noted before the first move; noting
    // it again could store the moved one.
    if (!std::exchange(mInit, true)) mOrgLabelPos = CurrentValueLabel->GetTransform()->LocalPosition();
}

void UIMagicAttribItem::SetText(const std::string& propertyName, const std::string& currentValue,
                                const std::string& nextValue) {
    const bool hasNext = !nextValue.empty();
    // A named attribute without a value reads "0", while a line with no name either stays blank.
    ShowLine(propertyName, currentValue.empty() && !propertyName.empty() ? "0" : currentValue, hasNext);
    if (!NextValueLabel) return;
    NextValueLabel->Owner()->SetActive(hasNext);
    if (hasNext) NextValueLabel->SetText(nextValue);
}

void UIMagicAttribItem::SetMagicItem(bool isEndAttrib, const List<MagicAttrib>& magicAttribs) {
    std::string name, current, next;
    // Any count other than 1 or 2 leaves all three texts empty, which blanks the line.
    if (magicAttribs.Count() == 1) Describe(magicAttribs[0], name, isEndAttrib ? next : current);
    if (magicAttribs.Count() == 2) {
        Describe(magicAttribs[0], name, current);
        // The second name replaces the first. If this description cannot be split, the first name
        // stays and there is no next value.
        Describe(magicAttribs[1], name, next);
    }
    SetText(name, current, next);
}

void UIMagicAttribItem::ShowLine(const std::string& name, const std::string& value, bool withArrow) {
    Init();
    PropertyNameLabel->SetText(name);
    CurrentValueLabel->SetText(value);
    CurrentValueLabel->GetTransform()->SetLocalPosition(withArrow ? mOrgLabelPos : OnlyShowCurValuePos);
    if (ArrowSpr) ArrowSpr->Owner()->SetActive(withArrow);
}

void UIMagicAttribItemEx::SetText(const std::string& propertyName, const std::string& currentValue,
                                  const std::string& nextValue) {
    const bool isMissing = currentValue.empty() && !propertyName.empty();
    // The maximum mark stands in for the next value, so the arrow stays on: "Attack", "12" and no
    // next value show the arrow and the mark.
    const bool showsMaximum = MaxLevelObj && nextValue.empty() && !propertyName.empty();
    // The "0" is a substitute for lines that have no missing mark.
    ShowLine(propertyName, isMissing && !NoAttribObj ? "0" : currentValue, showsMaximum || !nextValue.empty());
    if (NoAttribObj) NoAttribObj->SetActive(isMissing);
    if (MaxLevelObj) MaxLevelObj->SetActive(showsMaximum);
    if (NextValueLabel) NextValueLabel->SetText(nextValue);
}
