#pragma once

#include "base/Bytes.h"
#include "base/Numbers.h"
#include "base/Text.h"

/// "0A FF": how tests spell the bytes of a wire layout.
inline std::string ToHex(ByteView bytes) {
    std::string text;
    for (const uint8_t byte : bytes) text += Format(text.empty() ? "{0:X2}" : " {0:X2}", byte);
    return text;
}

/// `piece` written `count` times over, as the padding of a fixed-size field is spelt, or a long answer of one piece.
inline std::string Times(int32_t count, std::string_view piece) {
    std::string text;
    for (int32_t time = 0; time < count; ++time) text += piece;
    return text;
}

inline Bytes FromHex(std::string_view text) {
    Bytes bytes;
    for (const std::string& digits : Text::Split(text, ' ', Text::Empty::Skip))
        bytes.push_back(Parse<uint8_t>(digits, 16));
    return bytes;
}
