/*
 * Each due frame advances a character offset and sets the label to the text up to it. TypeNext
 * moves the offset and returns the extra pause, from which OnFrame sets the time of the next step.
 * Activation only raises mReset, which the next frame turns into a fresh start.
 */
#include "ui/controls/TypeWriterEffectEx.h"

#include "base/Text.h"
#include "engine/scene/Time.h"
#include "widgets/layout/ScrollView.h"
#include "widgets/text/Markup.h"
#include "widgets/text/WidgetLabel.h"

void TypeWriterEffectEx::OnCreate() { mLabel = GetComponent<WidgetLabel>(); }

void TypeWriterEffectEx::FinishTypewriter() {
    // The label is fetched anew, so this does not rely on OnCreate having set mLabel.
    GetComponent<WidgetLabel>()->SetText(mText);
    SetEnabled(false);
    DestroyLater(this);
}

void TypeWriterEffectEx::OnFrame() {
    if (std::exchange(mReset, false)) {
        mOffset = 0;
        mLabel->SetText("");
    }
    // Codes at the very end still count one character after them, so the offset can pass the
    // length.
    if (mOffset >= Text::Length(mText)) return DestroyLater(this);
    if (Time::UnscaledNow() < mNextChar) return;

    charsPerSecond = std::max(charsPerSecond, 1);
    // TypeNext moves mOffset, so it must run before the text is cut below. At 20 characters a
    // second the base wait is 0.05 s.
    mNextChar = Time::UnscaledNow() + 1 / static_cast<float>(charsPerSecond) + TypeNext();
    mLabel->SetText(Text::Left(mText, mOffset));
    if (scrollView) scrollView->ResetPosition();
}

float TypeWriterEffectEx::TypeNext() {
    constexpr std::string_view kEllipsis = "...";
    const std::string rest = Text::Substring(mText, mOffset);
    if (rest.starts_with(kEllipsis)) {
        mOffset += static_cast<int32_t>(kEllipsis.size());
        // The three dots appear in one step but wait as three would: a delay of 0.2 gives 0.6 s.
        return kEllipsis.size() * delayOnPeriod;
    }
    int32_t codeBytes = 0;
    while (const int32_t length = Markup::CodeLength(rest, codeBytes)) codeBytes += length;
    mOffset += Text::Length(rest.substr(0, codeBytes)) + 1;
    if (rest.front() == '\n') return delayOnNewLine;
    return Text::Contains(".!?", rest.substr(0, 1)) ? delayOnPeriod : 0;
}
