/*
 * Removes the plus sign that std::from_chars rejects, but leaves "+-5" invalid.
 */
#include "base/Numbers.h"

#include "base/Text.h"

std::string_view detail::BareNumber(std::string_view text) {
    text = Text::Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    return text;
}
