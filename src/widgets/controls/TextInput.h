#pragma once

#include "engine/scene/Handler.h"
#include "widgets/text/WidgetLabel.h"

struct KeyStroke;

/// Lets the player edit the text of a label. A press selects it, which starts the keyboard or input method.
class TextInput : public Component {
public:
    List<Handler> onChange;
    /// Run by the return key, unless the input has many lines.
    List<Handler> onSubmit;
    /// Gets the text so far, the place and a new character, from the player or from code.
    /// Gives the character to put in, or 0 to refuse it.
    Delegate<char32_t(const std::string&, int32_t, char32_t)> validator;
    /// Has the size of the text area. A longer text scrolls so that the caret stays in it.
    Ref<WidgetLabel> label;
    /// A widget under the label's object, which is moved and blinked.
    Ref<Widget> caret;
    Color placeholderColor{0.5f, 0.5f, 0.5f, 1};
    /// In characters; 0 for no limit.
    int32_t characterLimit = 0;
    bool password = false;
    bool multiLine = false;

    const std::string& Value() const { return mValue; }
    /// Passes the validator and the limit, and puts the caret at the end.
    void SetValue(std::string_view value, bool notify = true);
    /// Shown while it is empty and not selected.
    const std::string& Placeholder() const { return mPlaceholder; }
    void SetPlaceholder(std::string placeholder);
    /// In characters.
    int32_t CaretIndex() const { return mCaret; }
    void SetCaretIndex(int32_t index);
    /// Types at the caret.
    void Insert(std::string_view text);

    bool IsSelected() const { return mSelected; }
    void SetSelected(bool selected);

    void OnSelect(bool selected);
    void OnPress(bool pressed);

protected:
    void OnCreate() override;
    void OnDeactivate() override;

private:
    Routine Edit();
    void Handle(const KeyStroke& stroke);
    void Erase(int32_t index);
    /// Puts what is allowed of `text` into the value at the caret, and puts the caret after it. Gives whether the
    /// value changed.
    bool Splice(std::string_view text);
    /// The byte at which the character of `index` begins, found from the nearest of the start, the caret and the end.
    size_t ByteOf(int32_t index) const;
    void MoveCaret(int32_t index);
    void Show();
    /// Gives the caret's byte in the label's text.
    int32_t ShowValue();
    /// A single line reads only the characters around the caret that fit the label; these also set `mFirstShown`.
    std::string FitLine(std::string_view composed, int32_t caretIndex, size_t& caretByte);
    std::u32string_view FitLines(std::u32string_view characters, int32_t caretIndex);

    REFLECTED std::string mValue;
    REFLECTED std::string mPlaceholder;
    /// The label's own colour, while the placeholder's is on it.
    REFLECTED std::optional<Color> mTextColor;
    std::string mComposition;
    Ref<RunningRoutine> mEditing;
    /// Edits cost what they change: the caret is kept as a character and as a byte, and the value's length in
    /// characters.
    int32_t mCaret = 0;
    size_t mCaretByte = 0;
    int32_t mLength = 0;
    int32_t mFirstShown = 0;
    float mBlinkStart = 0;
    bool mSelected = false;
};
