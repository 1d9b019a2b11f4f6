/*
 * Edits UTF-8 text at a caret and shows it, or the part that fits, on a label. Typed, pasted and
 * assigned text goes through `Splice`, which filters, limits and validates it; `Show` then brings
 * the label, the caret widget and the input method's place up to date. The value, its length, the
 * caret and the caret's byte must change together, since `ByteOf` counts from them. While the
 * input is selected, a routine takes the key strokes of each frame.
 */
#include "widgets/controls/TextInput.h"

#include "base/Text.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/scene/Time.h"
#include "widgets/touch/TouchRouter.h"

namespace {

constexpr char32_t kMask = U'*';
constexpr float kBlinkSeconds = 1;
/// Text put in is decoded this much at a time, so that a long paste into a short field costs what it keeps.
constexpr size_t kDecodedPiece = 4096;
constexpr size_t kLongestCharacter = 4;

int32_t LengthOf(std::u32string_view characters) { return static_cast<int32_t>(characters.size()); }

// Such bytes have 10 as their top bits: of C3 A9, which is one character, C3 begins it and A9
// continues it.
bool IsContinuation(char byte) { return (static_cast<uint8_t>(byte) & 0xC0) == 0x80; }

/// The value is always valid UTF-8, since it is made of decoded characters.
size_t NextByte(std::string_view text, size_t at) {
    // Moves at least one byte, so `at` must lie before the end.
    do ++at;
    while (at < text.size() && IsContinuation(text[at]));
    return at;
}

size_t PriorByte(std::string_view text, size_t at) {
    // Needs `at` above 0, as the unsigned place would wrap.
    do --at;
    while (at > 0 && IsContinuation(text[at]));
    return at;
}

char32_t CharacterAt(std::string_view text, size_t at) {
    return Text::Decode(text.substr(at, NextByte(text, at) - at)).front();
}

/// Characters one at a time from pieces of valid text, each read forwards or backwards; 0 after the last.
class Walk {
public:
    void Add(std::string_view text, bool isBackwards) {
        // A piece read backwards starts at its end, and its place then marks the character given
        // last.
        mPieces.push_back({text, isBackwards, isBackwards ? text.size() : 0});
    }

    char32_t Next() {
        for (; mAt < mPieces.size(); ++mAt) {
            Piece& piece = mPieces[mAt];
            if (!piece.isBackwards && piece.at < piece.text.size()) {
                const char32_t character = CharacterAt(piece.text, piece.at);
                piece.at = NextByte(piece.text, piece.at);
                return character;
            }
            if (piece.isBackwards && piece.at > 0) {
                piece.at = PriorByte(piece.text, piece.at);
                return CharacterAt(piece.text, piece.at);
            }
        }
        return 0;
    }

private:
    struct Piece {
        std::string_view text;
        bool isBackwards;
        size_t at;
    };
    std::vector<Piece> mPieces;
    size_t mAt = 0;
};

}  // namespace

void TextInput::OnCreate() {
    TouchRouter::MakeTouchable(Owner());
    // Only the text itself is stored, so the counts that go with it are made here, before any
    // edit.
    mLength = mCaret = Text::Length(mValue);
    mCaretByte = mValue.size();
    Show();
}

void TextInput::OnDeactivate() { SetSelected(false); }

void TextInput::SetValue(std::string_view value, bool notify) {
    // Emptied first, so that the limit and the validator see only the new text. The old one is
    // kept to notify only when the outcome differs, whatever was refused on the way.
    const std::string old = std::exchange(mValue, {});
    mLength = mCaret = 0;
    mCaretByte = 0;
    Splice(value);
    SetCaretIndex(mLength);
    if (mValue != old && notify) Handler::RunAll(onChange);
}

void TextInput::Insert(std::string_view text) {
    const bool changed = Splice(text);
    Show();
    if (changed) Handler::RunAll(onChange);
}

void TextInput::Erase(int32_t index) {
    // This also makes backspace at the start, which asks for -1, and delete at the end do nothing.
    if (index < 0 || index >= mLength) return;
    const size_t start = ByteOf(index);
    mValue.erase(start, NextByte(mValue, start) - start);
    --mLength;
    mCaret = index;
    mCaretByte = start;
    Show();
    Handler::RunAll(onChange);
}

bool TextInput::Splice(std::string_view text) {
    int32_t added = 0;
    // The caret fields stay as they are until the end; meanwhile `at` and `added` tell how far the
    // insertion has come.
    size_t at = mCaretByte;
    // Without a validator, what goes in is put in at once.
    std::string kept;
    const auto room = [&] { return characterLimit <= 0 || mLength + added < characterLimit; };
    for (size_t start = 0; start < text.size() && room();) {
        size_t end = std::min(start + kDecodedPiece, text.size());
        // A piece ends where a character does; a run of continuations longer than any character is invalid anyway.
        for (size_t back = 1; end < text.size() && back < kLongestCharacter && IsContinuation(text[end]); ++back) --end;
        std::u32string accepted;
        for (char32_t character : Text::Decode(text.substr(start, end - start))) {
            if (!room()) break;
            // Dropped before the validator sees them: a pasted "a\r\nb" becomes "a\nb" with many
            // lines, and "ab" with one.
            if (character < ' ' && !(multiLine && character == '\n')) continue;
            if (!validator) {
                accepted += character;
                ++added;
                continue;
            }
            // The validator sees the text with what went in before, as it grows.
            character = validator(mValue, mCaret + added, character);
            // A refused character does not count towards the limit.
            if (character == 0) continue;
            const std::string bytes = Text::Encode(std::u32string_view(&character, 1));
            mValue.insert(at, bytes);
            at += bytes.size();
            ++added;
        }
        kept += Text::Encode(accepted);
        start = end;
    }
    // With a validator `kept` is empty, as its characters are in the value already.
    mValue.insert(at, kept);
    at += kept.size();
    mLength += added;
    mCaret += added;
    mCaretByte = at;
    return added > 0;
}

size_t TextInput::ByteOf(int32_t index) const {
    // With a length of 1000 and the caret at 990, index 995 is reached in 5 steps from the caret
    // instead of 995 from the start.
    int32_t from = 0;
    size_t byte = 0;
    if (std::abs(index - mCaret) < index) from = mCaret, byte = mCaretByte;
    if (mLength - index < std::abs(index - from)) from = mLength, byte = mValue.size();
    for (; from < index; ++from) byte = NextByte(mValue, byte);
    for (; from > index; --from) byte = PriorByte(mValue, byte);
    return byte;
}

void TextInput::MoveCaret(int32_t index) {
    const int32_t clamped = Clamp(index, 0, mLength);
    // The byte comes first, since `ByteOf` still needs the old caret index and byte as a matching
    // pair.
    mCaretByte = ByteOf(clamped);
    mCaret = clamped;
}

void TextInput::SetPlaceholder(std::string placeholder) {
    mPlaceholder = std::move(placeholder);
    Show();
}

void TextInput::SetCaretIndex(int32_t index) {
    MoveCaret(index);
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
    // `SetSelected` calls this itself after telling the router, so a second call for the same
    // state must do nothing.
    if (std::exchange(mSelected, selected) == selected) return;
    mComposition.clear();
    StopRoutine(mEditing);
    if (selected) {
        mEditing = StartRoutine(Edit());
    } else {
        Input::StopTextEntry();
    }
    if (!IsDying()) SetCaretIndex(mLength);
}

void TextInput::OnPress(bool pressed) {
    const Ref<TouchRecord> touch = TouchRouter::CurrentTouch();
    if (!pressed || !mSelected || !touch || !label) return;
    const int32_t offset = label->OffsetAt(TouchRouter::ScreenToLocal(label->Owner(), touch->position));
    // The label counts in bytes and the caret in characters. With 10 characters scrolled away, a
    // press after two characters of two bytes each gives offset 4 and caret 12.
    SetCaretIndex(mFirstShown + Text::Length(std::string_view(label->Text()).substr(0, offset)));
}

Routine TextInput::Edit() {
    while (mSelected) {
        co_await NextFrame();
        for (const KeyStroke& stroke : Input::KeyStrokes()) {
            // A stroke may end the selection, as escape does; those after it in the same frame are
            // then ignored.
            if (mSelected) Handle(stroke);
        }
        if (!mSelected) break;
        if (std::exchange(mComposition, Input::Composition()) != mComposition) Show();
        // Shown for the first half of each second since the last `Show`, so the caret is visible
        // right after an edit.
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
        case Key::End: return SetCaretIndex(mLength);
        case Key::Escape: return SetSelected(false);
        case Key::V:
            if (stroke.control) Insert(Application::Clipboard());
            return;
        case Key::Return:
            if (multiLine) return Insert("\n");
            // Deselected before the handlers run, so that one of them may select the input again.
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
        // Saved only once, since on later calls the label already has the placeholder's colour.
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
    // The composition is decoded and encoded again, since an input method's text is not bound to be valid.
    const std::u32string composedCharacters = Text::Decode(mComposition);
    const std::string composed = Text::Encode(composedCharacters);
    // The caret stands behind the composition: at 4 with 3 composed characters it is 7. An input
    // that is not selected shows its text from the start.
    const int32_t caretIndex = mSelected ? mCaret + LengthOf(composedCharacters) : 0;
    // Scrolls back to a caret that lies before the shown part, and keeps the difference of the two
    // from going below 0.
    mFirstShown = std::min(mFirstShown, caretIndex);
    if (!multiLine && label->Overflow() != LabelOverflow::Grow) {
        size_t caretByte = 0;
        label->SetText(FitLine(composed, caretIndex, caretByte));
        return static_cast<int32_t>(caretByte);
    }
    std::u32string characters = Text::Decode(mValue);
    characters.insert(std::min<size_t>(mCaret, characters.size()), composedCharacters);
    if (password) characters.assign(characters.size(), kMask);
    const std::u32string_view shown = multiLine ? FitLines(characters, caretIndex) : std::u32string_view(characters);
    label->SetText(Text::Encode(shown));
    return static_cast<int32_t>(Text::Encode(shown.substr(0, caretIndex - mFirstShown)).size());
}

std::string TextInput::FitLine(std::string_view composed, int32_t caretIndex, size_t& caretByte) {
    // What lies before the caret is read backwards from it, and what follows forwards; unless the input is selected,
    // the caret stands before all of it.
    const std::string_view value = mValue;
    Walk before, after;
    if (caretIndex > 0) {
        // The composition goes in first because, read backwards, it is nearest to the caret.
        before.Add(composed, true);
        before.Add(value.substr(0, mCaretByte), true);
    } else {
        after.Add(value.substr(0, mCaretByte), false);
        after.Add(composed, false);
    }
    after.Add(value.substr(mCaretByte), false);

    const Ref<WidgetFont> font = label->ShownFont();
    float room = static_cast<float>(label->Width());
    const auto fits = [&](char32_t character) {
        const float width = font->Advance(password ? kMask : character, label->FontSize()) + label->SpacingX();
        // Room is used up only by a character that fits.
        return width <= room && (room -= width, true);
    };
    std::u32string left, right;
    int32_t first = caretIndex;
    // Room goes first to what was shown before the caret, then to what follows it, and last to
    // earlier text, so the view moves only when it must. With room for 5 equal characters,
    // "abcdefgh" and the caret at 8, it takes h, g, f, e and d, and `first` ends at 3.
    char32_t previous = first > 0 ? before.Next() : 0;
    const auto takeBefore = [&] {
        left += previous;
        previous = --first > 0 ? before.Next() : 0;
    };
    while (first > mFirstShown && previous != 0 && fits(previous)) takeBefore();
    for (char32_t next = after.Next(); next != 0 && fits(next); next = after.Next()) right += next;
    while (previous != 0 && fits(previous)) takeBefore();
    mFirstShown = first;

    // It was gathered from the caret outwards.
    std::ranges::reverse(left);
    if (password) left.assign(left.size(), kMask), right.assign(right.size(), kMask);
    std::string shown = Text::Encode(left);
    caretByte = shown.size();
    return shown + Text::Encode(right);
}

std::u32string_view TextInput::FitLines(std::u32string_view characters, int32_t caretIndex) {
    // The rest is laid out once, since laying it out anew for each line that scrolls away took the square of a long
    // text's length.
    const size_t start = label->StartShowing(Text::Encode(characters.substr(mFirstShown)),
                                             static_cast<size_t>(caretIndex - mFirstShown));
    // `start` counts from the part passed in, so it is added to what was scrolled away before. The
    // caret bounds it, as `ShowValue` subtracts this from the caret index.
    mFirstShown = std::min(mFirstShown + static_cast<int32_t>(start), caretIndex);
    // A view into the caller's characters, which must outlive it.
    return characters.substr(mFirstShown);
}
