#include "widgets/controls/TextInput.h"

#include "base/Text.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/scene/Time.h"
#include "widgets/touch/TouchRouter.h"

namespace {

constexpr char32_t kMask = U'*';
constexpr float kBlinkSeconds = 1;

int32_t LengthOf(std::u32string_view characters) { return static_cast<int32_t>(characters.size()); }

}  // namespace

void TextInput::OnCreate() {
    TouchRouter::MakeTouchable(Owner());
    mCaret = Text::Length(mValue);
    Show();
}

void TextInput::OnDeactivate() { SetSelected(false); }

void TextInput::SetValue(std::string_view value, bool notify) {
    std::u32string characters;
    const int32_t end = Splice(characters, 0, value);
    Commit(characters, end, notify);
}

void TextInput::Insert(std::string_view text) {
    std::u32string characters = Text::Decode(mValue);
    const int32_t end = Splice(characters, mCaret, text);
    Commit(characters, end, true);
}

void TextInput::Erase(int32_t index) {
    std::u32string characters = Text::Decode(mValue);
    if (index >= 0 && index < LengthOf(characters)) Commit(characters.erase(index, 1), index, true);
}

int32_t TextInput::Splice(std::u32string& characters, int32_t index, std::string_view text) const {
    // The text so far is kept encoded as it grows, since encoding it anew for each character of a long paste would
    // take the square of its length.
    std::string encoded = validator ? Text::Encode(characters) : std::string();
    size_t encodedIndex = validator ? Text::Encode(std::u32string_view(characters).substr(0, index)).size() : 0;
    std::u32string inserted;
    for (char32_t character : Text::Decode(text)) {
        if (characterLimit > 0 && LengthOf(characters) + LengthOf(inserted) >= characterLimit) break;
        if (character < ' ' && !(multiLine && character == '\n')) continue;
        if (validator) character = validator(encoded, index + LengthOf(inserted), character);
        if (character == 0) continue;
        inserted += character;
        if (!validator) continue;
        const std::string bytes = Text::Encode(std::u32string_view(&character, 1));
        encoded.insert(encodedIndex, bytes);
        encodedIndex += bytes.size();
    }
    characters.insert(index, inserted);
    return index + LengthOf(inserted);
}

void TextInput::Commit(const std::u32string& characters, int32_t caretIndex, bool notify) {
    const bool changed = std::exchange(mValue, Text::Encode(characters)) != mValue;
    SetCaretIndex(caretIndex);
    if (changed && notify) Handler::RunAll(onChange);
}

void TextInput::SetPlaceholder(std::string placeholder) {
    mPlaceholder = std::move(placeholder);
    Show();
}

void TextInput::SetCaretIndex(int32_t index) {
    mCaret = Clamp(index, 0, Text::Length(mValue));
    Show();
}

void TextInput::SetSelected(bool selected) {
    if (selected) {
        TouchRouter::Select(Owner());
    } else if (TouchRouter::Selected() == Owner()) {
        TouchRouter::Select(nullptr);
    }
    // A hidden object hears no message.
    OnSelect(selected);
}

void TextInput::OnSelect(bool selected) {
    selected = selected && IsActiveAndEnabled();
    if (std::exchange(mSelected, selected) == selected) return;
    mComposition.clear();
    StopRoutine(mEditing);
    if (selected) {
        mEditing = StartRoutine(Edit());
    } else {
        Input::StopTextEntry();
    }
    if (!IsDying()) SetCaretIndex(Text::Length(mValue));
}

void TextInput::OnPress(bool pressed) {
    const Ref<TouchRecord> touch = TouchRouter::CurrentTouch();
    if (!pressed || !mSelected || !touch || !label) return;
    const int32_t offset = label->OffsetAt(TouchRouter::ScreenToLocal(label->Owner(), touch->position));
    SetCaretIndex(mFirstShown + Text::Length(std::string_view(label->Text()).substr(0, offset)));
}

Routine TextInput::Edit() {
    while (mSelected) {
        co_await NextFrame();
        for (const KeyStroke& stroke : Input::KeyStrokes()) {
            if (mSelected) Handle(stroke);
        }
        if (!mSelected) break;
        if (std::exchange(mComposition, Input::Composition()) != mComposition) Show();
        if (caret) caret->SetEnabled(Repeat(Time::UnscaledNow() - mBlinkStart, kBlinkSeconds) < kBlinkSeconds / 2);
    }
}

void TextInput::Handle(const KeyStroke& stroke) {
    if (!stroke.text.empty()) return Insert(stroke.text);
    // While an input method composes, the keys are its own.
    if (!mComposition.empty()) return;
    switch (stroke.key) {
        case Key::Backspace: return Erase(mCaret - 1);
        case Key::Delete: return Erase(mCaret);
        case Key::Left: return SetCaretIndex(mCaret - 1);
        case Key::Right: return SetCaretIndex(mCaret + 1);
        case Key::Home: return SetCaretIndex(0);
        case Key::End: return SetCaretIndex(Text::Length(mValue));
        case Key::Escape: return SetSelected(false);
        case Key::V:
            if (stroke.control) Insert(Application::Clipboard());
            return;
        case Key::Return:
            if (multiLine) return Insert("\n");
            SetSelected(false);
            return Handler::RunAll(onSubmit);
        default: return;
    }
}

void TextInput::Show() {
    if (caret) caret->SetEnabled(mSelected);
    if (!label) return;
    label->SetUsesMarkup(false);
    label->UpdateAnchors();
    if (mValue.empty() && !mSelected) {
        if (!mTextColor) mTextColor = label->GetColor();
        label->SetColor(placeholderColor);
        return label->SetText(mPlaceholder);
    }
    if (mTextColor) label->SetColor(*std::exchange(mTextColor, std::nullopt));

    const Vector2 place = label->CaretPosition(ShowValue());
    if (!mSelected) return;
    mBlinkStart = Time::UnscaledNow();
    if (caret) caret->GetTransform()->SetLocalPosition({place, 0});
    Input::StartTextEntry(TouchRouter::LocalToScreen(label->Owner(), place));
}

int32_t TextInput::ShowValue() {
    std::u32string characters = Text::Decode(mValue);
    const std::u32string composed = Text::Decode(mComposition);
    characters.insert(std::min<size_t>(mCaret, characters.size()), composed);
    if (password) characters.assign(characters.size(), kMask);

    const int32_t caretIndex = mSelected ? mCaret + LengthOf(composed) : 0;
    mFirstShown = std::min(mFirstShown, caretIndex);
    const std::u32string_view shown = multiLine ? FitLines(characters, caretIndex) : FitLine(characters, caretIndex);
    label->SetText(Text::Encode(shown));
    return static_cast<int32_t>(Text::Encode(shown.substr(0, caretIndex - mFirstShown)).size());
}

std::u32string_view TextInput::FitLine(std::u32string_view characters, int32_t caretIndex) {
    if (label->Overflow() == LabelOverflow::Grow) return characters;
    const Ref<WidgetFont> font = label->ShownFont();
    float room = static_cast<float>(label->Width());
    const auto take = [&](int32_t index) {
        const float width = font->Advance(characters[index], label->FontSize()) + label->SpacingX();
        return width <= room && (room -= width, true);
    };
    int32_t first = caretIndex, end = caretIndex;
    while (first > mFirstShown && take(first - 1)) --first;
    while (end < LengthOf(characters) && take(end)) ++end;
    while (first > 0 && take(first - 1)) --first;
    mFirstShown = first;
    return characters.substr(first, end - first);
}

std::u32string_view TextInput::FitLines(std::u32string_view characters, int32_t caretIndex) {
    // The rest is laid out once, since laying it out anew for each line that scrolls away took the square of a long
    // text's length.
    const size_t start = label->StartShowing(Text::Encode(characters.substr(mFirstShown)),
                                             static_cast<size_t>(caretIndex - mFirstShown));
    mFirstShown = std::min(mFirstShown + static_cast<int32_t>(start), caretIndex);
    return characters.substr(mFirstShown);
}
