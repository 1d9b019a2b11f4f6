/*
 * Reads a table of named colours into a light and a dark set, and swaps bracketed colour codes in
 * text from one set to the other. Loading stores a colour's number and written code in
 * `mColorTable`, then enters the pair of codes in two maps, one for either direction. Lookups by
 * name read the table, while replacement reads just the maps, so a pair added through
 * `ExpandReplaceColor` needs no table row.
 */
#include "ui/ColorManager.h"

#include "base/Math.h"
#include "base/Text.h"
#include "data/TabFileEx.h"

namespace {

constexpr size_t kOpaqueDigits = 6;

/// The red, green, blue and alpha columns of one set of colours.
using ChannelColumns = std::array<TabColumn, 4>;

// The set's number ends the column name, as in "Red1". `ReadColor` relies on the order red, green,
// blue, alpha to build 0xRRGGBBAA.
ChannelColumns FindChannels(const TabFileEx& table, int32_t set) {
    ChannelColumns columns;
    size_t index = 0;
    for (const std::string_view channel : {"Red", "Green", "Blue", "Alpha"})
        columns[index++] = table.Column(Format("{0}{1}", channel, set));
    return columns;
}

/// A channel above 255 spills into its neighbour.
uint32_t ReadColor(const TabRow& row, const ChannelColumns& channels) {
    uint32_t color = 0;
    // Channels 255, 128, 0 and 255 give 0xFF8000FF.
    for (const TabColumn channel : channels) color = color << 8 | static_cast<uint32_t>(row.Int(channel));
    return color;
}

/// What the map has for the text between a pair of brackets, if that is a colour.
const std::string* FindReplacement(std::string_view digits, const ColorManager::CodeMap& map) {
    if (!Color::FromHex(digits)) return nullptr;
    // The maps' keys are in upper case and carry the alpha, so "ff8000" is looked up as
    // "[FF8000FF]".
    return map.Find(Format("[{0}{1}]", Text::ToUpper(digits), digits.size() == kOpaqueDigits ? "FF" : ""));
}

/// Writes the text with its codes replaced at the end of `out`; writes nothing, and is false, when none is.
bool AppendReplaced(std::string_view content, const ColorManager::CodeMap& map, std::string& out) {
    // `copied` is the end of the last replaced code in `content`, and `open` is the bracket still
    // waiting for its partner.
    size_t copied = 0;
    size_t open = content.npos;
    for (size_t at = 0; at < content.size(); ++at) {
        // A second '[' takes over from the first, so in "[[FF8000FF]" the inner bracket starts the
        // code.
        if (content[at] == '[') open = at;
        if (content[at] != ']' || open == content.npos) continue;
        if (const std::string* code = FindReplacement(content.substr(open + 1, at - open - 1), map)) {
            // In "a[FF8000FF]b" this writes "a" and the new code, then `copied` moves to 11, the
            // position of "b".
            out.append(content, copied, open - copied).append(*code);
            copied = at + 1;
        }
        open = content.npos;
    }
    // A replaced code ends past position 0, so 0 here means that none was replaced and `out` is
    // untouched.
    if (copied == 0) return false;
    out.append(content, copied);
    return true;
}

}  // namespace

void ColorManager::OnLoadConfig(std::string_view, ByteView data) {
    const TabFileEx table(data);
    const TabColumn nameColumn = table.Column("Name");
    const std::pair<int32_t, ChannelColumns> sets[] = {{kLightSet, FindChannels(table, kLightSet)},
                                                       {kDarkSet, FindChannels(table, kDarkSet)}};
    for (const TabRow& row : table.Rows()) {
        const std::string name = row.String(nameColumn);
        if (name.empty()) continue;
        for (const auto& [set, channels] : sets) {
            const uint32_t color = ReadColor(row, channels);
            mColorTable.GetOrAdd(set).Add(name, {color, Format("[{0:X8}]", color)});
        }
        // Both codes must be in `mColorTable` by now, or the pair would be made of `kUnknownCode`.
        ExpandReplaceColor(GetColorStr(name, kLightSet), GetColorStr(name, kDarkSet));
    }
}

uint32_t ColorManager::GetColorValue(std::string_view colorkey, int32_t index, uint32_t defaultValue) const {
    const NamedColor* color = FindColor(colorkey, index);
    return color ? color->value : defaultValue;
}

std::string ColorManager::GetColorStr(std::string_view colorkey, int32_t index) const {
    return std::string(ColorCode(colorkey, index));
}

std::string ColorManager::ColorText(std::string_view colorkey, int32_t index, std::string_view content) const {
    return ColorText(ColorCode(colorkey, index), content);
}

std::string ColorManager::ColorText(std::string_view code, std::string_view content) {
    static constexpr std::string_view kColorEnd = "[-]";
    std::string text;
    text.reserve(code.size() + content.size() + kColorEnd.size());
    // Returned by name: what `append` returns is a reference, which would be copied.
    text.append(code).append(content).append(kColorEnd);
    return text;
}

// The view points into `mColorTable` or at the constant, so it must not be kept across a change to
// the table.
std::string_view ColorManager::ColorCode(std::string_view colorkey, int32_t index) const {
    const NamedColor* color = FindColor(colorkey, index);
    return color ? std::string_view(color->code) : kUnknownCode;
}

const ColorManager::NamedColor* ColorManager::FindColor(std::string_view colorkey, int32_t index) const {
    const auto* colors = mColorTable.Find(index);
    return colors ? colors->Find(colorkey) : nullptr;
}

std::string ColorManager::ReplaceColor(std::string content, bool toLightColor) const {
    return ReplaceColor(std::move(content), toLightColor ? mDark2LightDic : mLight2DarkDic);
}

std::string ColorManager::ReplaceColor(std::string content, const CodeMap& colorMapDic) {
    std::string replaced;
    if (!AppendReplaced(content, colorMapDic, replaced)) return content;
    return replaced;
}

void ColorManager::AppendReplacedColor(std::string_view content, bool toLightColor, std::string& out) const {
    // `AppendReplaced` leaves `out` alone when it returns false, so the plain text is appended
    // just once.
    if (!AppendReplaced(content, toLightColor ? mDark2LightDic : mLight2DarkDic, out)) out.append(content);
}

void ColorManager::ExpandReplaceColor(const std::string& lightColor, const std::string& darkColor) {
    // Keys must have the form that `FindReplacement` builds, brackets included; one in lower case
    // is never matched.
    mDark2LightDic.Set(darkColor, lightColor);
    mLight2DarkDic.Set(lightColor, darkColor);
}
