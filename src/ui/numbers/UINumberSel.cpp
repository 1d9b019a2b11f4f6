/*
 * Keeps a pool of number labels on a strip whose height stands for the picked number. Labels lie
 * below the strip's origin by their height, so raising the strip by the same amount brings the
 * picked one to the parent's origin. A drag moves the strip freely and relabels it whenever
 * another number comes nearest; letting go hands the strip to the spring, which glides to the
 * exact height.
 */
#include "ui/numbers/UINumberSel.h"

#include "base/Numbers.h"
#include "ui/UIHelper.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/tween/Springs.h"

void UINumberSel::OnCreate() {
    UIHelper::InitItem(NumLabelParentSpring->GetTransform(), NumLabel, 2 * DisplayLabelCount + 1,
                       [this](const Ref<WidgetLabel>& label, int32_t) { mNumInfo.Add({label}); });
    InitSelValue(mCulSelNum);
    // Set last: `SetLvl` before this point merely stores the number, because `SetSelValue` needs
    // the labels in `mNumInfo`. The stored number is applied above.
    mInit = true;
}

void UINumberSel::SetLvl(int32_t selLvl) {
    mCulSelNum = selLvl;
    if (mInit) InitSelValue(selLvl);
}

void UINumberSel::InitSelValue(int32_t selNum) {
    SetSelValue(selNum);
    // Takes the height from `mCulSelNum`, not `selNum`, which may have been clamped.
    PutStripAt(HeightOf(mCulSelNum));
}

void UINumberSel::SetSelValue(int32_t selNum) {
    mCulSelNum = Clamp(selNum, MinNum, MaxNum);
    const int32_t first = std::max(MinNum, mCulSelNum - DisplayLabelCount);
    const int32_t last = std::min(MaxNum, mCulSelNum + DisplayLabelCount);
    for (int32_t number = first; number <= last; ++number) {
        // Near either end fewer labels are used. With a range of 1 to 100, 7 labels a side and 3
        // picked, the numbers 1 to 10 go into entries 0 to 9.
        NumInfo& entry = mNumInfo[number - first];
        entry.mValue = number;
        entry.mLabel->SetText(ToText(number));
        entry.mLabel->GetTransform()->SetLocalPosition({0, -HeightOf(number), 0});
    }
}

UINumberSel::NumInfo UINumberSel::GetMaxNumInfo() const {
    int32_t index = 0;
    while (index + 1 < mNumInfo.Count() && mNumInfo[index + 1].mValue >= mNumInfo[index].mValue) ++index;
    return mNumInfo[index];
}

UINumberSel::NumInfo UINumberSel::GetMinNumInfo() const {
    int32_t index = mNumInfo.Count() - 1;
    while (index > 0 && mNumInfo[index - 1].mValue <= mNumInfo[index].mValue) --index;
    return mNumInfo[index];
}

void UINumberSel::OnPress(bool pressed) {
    mIsPressed = pressed;
    if (pressed) return;
    // Copies x and z from the strip, so that the glide is purely vertical.
    NumLabelParentSpring->target = NumLabelParentSpring->GetTransform()->LocalPosition();
    NumLabelParentSpring->target.y = HeightOf(mCulSelNum);
    NumLabelParentSpring->SetEnabled(true);
}

void UINumberSel::OnDrag(Vector2 delta) {
    if (!mIsPressed) return;
    const float height = Clamp(NumLabelParentSpring->GetTransform()->LocalPosition().y + delta.y, 0, HeightOf(MaxNum));
    PutStripAt(height);
    // Counts from the picked number and rounds to the nearest. With a label height of 40, a
    // minimum of 1 and 5 picked, the strip rests at 160; at 185 it is 0.625 of a label further,
    // which picks 6.
    const int32_t steps = RoundToInt((height - HeightOf(mCulSelNum)) / static_cast<float>(LabelHeight));
    if (steps != 0) SetSelValue(mCulSelNum + steps);
}

void UINumberSel::PutStripAt(float height) {
    // A glide that is still going on would pull the strip away again.
    NumLabelParentSpring->SetEnabled(false);
    const Ref<Transform> strip = NumLabelParentSpring->GetTransform();
    strip->SetLocalPosition({strip->LocalPosition().x, height, strip->LocalPosition().z});
}
