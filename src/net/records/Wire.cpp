/*
 * Carries size words, counted blocks and text between a record and its bytes, in whichever
 * direction the wire was built for. A size word is noted with its offset when it is met, and
 * `Finish` has to come after the last field, since only then is a written length known.
 */
#include "net/records/Wire.h"

void Wire::Size(uint16_t& size) {
    At(mSizes, mSizeCount++) = {&size, IsReading() ? 0 : mEncoder->Offset()};
    Carry(size);
    // The size includes its own two bytes, which are already read: 10 leaves 8. The `max` turns a
    // size of 0 or 1 into 0 left, where the subtraction would wrap.
    if (IsReading()) mDecoder->Limit(std::max<size_t>(size, sizeof size) - sizeof size);
}

void Wire::Counted(size_t count, Bytes& bytes) {
    if (IsReading())
        bytes = count > 0 ? mDecoder->UnpackByteArray(count) : Bytes();
    else if (!bytes.empty())
        mEncoder->Pack(bytes);
}

void Wire::Counted(size_t count, std::string& text) {
    if (IsReading())
        text = count > 0 ? mDecoder->UnpackString(count, false) : "";
    else
        mEncoder->PackCStyleString(text, false);
}

void Wire::Finish() {
    for (const SizeWord& word : std::span(mSizes).first(mSizeCount)) {
        if (IsReading()) {
            mDecoder->SkipRest();
        } else if (*word.size == 0) {
            *word.size = CheckedCast<uint16_t>(mEncoder->Offset() - word.offset);
            // The offset was noted before the word was packed, so the length includes it: a word
            // at 4 in a record ending at 20 becomes 16.
            mEncoder->Patch(word.offset, *word.size);
        }
    }
}

void Wire::Carry(bool& flag) {
    uint8_t number = flag;
    Carry(number);
    flag = number != 0;
}

void Wire::Carry(const WideFlag& field) {
    int32_t number = field.flag;
    Carry(number);
    field.flag = number != 0;
}

void Wire::Carry(const FixedText& field) {
    if (IsReading())
        field.text = mDecoder->UnpackString(field.size);
    else
        mEncoder->PackFixedSizeString(field.text, field.size);
}

void Wire::Carry(const CText& field) {
    if (IsReading())
        field.text = mDecoder->UnpackCStyleString(field.maxLength);
    else
        mEncoder->PackCStyleString(field.text);
}
