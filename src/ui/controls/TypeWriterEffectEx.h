#pragma once

#include "engine/scene/Component.h"

class ScrollView;
class WidgetLabel;

/// Types a text into the label on its object, by real time, and then removes itself. Showing it starts it afresh.
class TypeWriterEffectEx final : public Component {
public:
    int32_t charsPerSecond = 20;
    /// Further seconds after ".", "!" or "?", and after a line break.
    float delayOnPeriod = 0;
    float delayOnNewLine = 0;
    /// Kept at the pivot of its content as the text grows, when set.
    Ref<ScrollView> scrollView;

    const std::string& text() const { return mText; }
    /// Typing goes on from where it is.
    void SetText(std::string value) { mText = std::move(value); }
    void FinishTypewriter();

private:
    void OnCreate() override;
    void OnActivate() override { mReset = true; }
    void OnFrame() override;
    /// Takes in the next character, with an ellipsis or the codes before it, and gives the further pause after it.
    float TypeNext();

    Ref<WidgetLabel> mLabel;
    REFLECTED std::string mText;
    /// In characters.
    int32_t mOffset = 0;
    float mNextChar = 0;
    bool mReset = true;
};
