/*
 * Turns counts, times and colour codes into the text and colours that labels show. Counts and
 * times are split by whole division, so what does not fit is cut off and not rounded. Colour is
 * written as markup, a code in brackets closed by [-], and the button part takes its old markup
 * off before it writes new, so it can run again on the same label.
 */
#include "base/DateTime.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "core/GameUtils.h"
#include "core/Utils.h"
#include "data/StringsMgr.h"
#include "ui/UIHelper.h"
#include "widgets/text/Markup.h"
#include "widgets/text/WidgetLabel.h"

namespace {

constexpr int32_t kTenThousand = 10'000;
constexpr int32_t kEightDigits = 10'000'000;
constexpr int32_t kHundredMillion = 100'000'000;
constexpr size_t kRgbaDigits = 8;
constexpr std::string_view kEndOfColor = "[-]";

/// How a label is printed on a kind of button.
struct ButtonInk {
    std::array<std::string_view, 2> sprites;
    std::string_view code;
    // Eight hex digits for HexColorToColor; empty leaves the label's effect colour as it is.
    std::string_view effectColor;
};
constexpr ButtonInk kButtonInks[] = {
    {{"btn_1", "gonggong_ciyaoanniu"}, "[783615]", ""},
    {{"btn_02", "gonggong_lananniu"}, "[064548]", "18645EFF"},
};
constexpr std::string_view kGrayInk = "[2F2F2F]";

// The rest is dropped: 123,456,789 gives 1 with the hundred-million unit, or 12345 with the
// ten-thousand unit when the larger one is not allowed.
std::string WithUnit(int64_t count, bool allowHundredMillions) {
    if (allowHundredMillions && count >= kHundredMillion)
        return ToText(count / kHundredMillion) + StringsMgr::Get("unit_oneHundredMillion");
    return ToText(count / kTenThousand) + StringsMgr::Get("unit_tenThousand");
}

template <class... Args>
std::string RequiredFormat(std::string_view key, const Args&... args) {
    const std::optional<std::string> format = StringsMgr::GetString(key);
    if (!format) throw ArgumentError(Format("The string table has no format {0}", key));
    return Format(*format, args...);
}

char32_t OneCharacter(std::string_view text) {
    const std::u32string characters = Text::Decode(text);
    if (characters.size() != 1) throw FormatError(Format("\"{0}\" is not one character", text));
    return characters.front();
}

// Checks the two ends only: [783615]OK[-] gives OK, and with either end absent the text comes back
// whole. The result is a view into the argument, which has to outlive it.
std::string_view WithoutOuterColor(std::string_view text) {
    const MarkupCode first = ReadMarkupCode(text, 0);
    if (first.kind != MarkupCode::Kind::Color || !text.ends_with(kEndOfColor)) return text;
    return text.substr(first.length, text.size() - first.length - kEndOfColor.size());
}

}  // namespace

std::string UIHelper::NormalizeCount(int32_t count, int32_t maxDisplayDigit) {
    // For maxDisplayDigit 6 this is 100,000: 99,999 stays whole, and 123,456 becomes 12 with the
    // ten-thousand unit.
    const int32_t threshold = ToInt(std::pow(10.0f, static_cast<float>(maxDisplayDigit - 1)));
    // Without the second test a count of INT32_MAX, not being below the threshold, would still be
    // shortened.
    const bool isShort = count < threshold || threshold == INT32_MAX;
    return isShort ? ToText(count) : WithUnit(count, true);
}

std::string UIHelper::NormalizeCountFor8(int64_t count, bool showYi) {
    return count < kEightDigits ? ToText(count) : WithUnit(count, showYi);
}

std::string UIHelper::BattlePointChange(int32_t point, int32_t type) {
    const bool isLong = point >= kEightDigits;
    const int32_t shown = isLong ? point / kTenThousand : point;
    if (type == 1) return RequiredFormat(isLong ? "battlePoint_type1_more" : "battlePoint_type1", shown);
    if (type == 2) return RequiredFormat(isLong ? "battlePoint_type2_more" : "battlePoint_type2", shown);
    // Any other type has a format for long values only; a short one is the bare number.
    return isLong ? RequiredFormat("battlePoint_type3", shown) : ToText(shown);
}

std::string UIHelper::ChangeTime(float ftime) {
    const int32_t seconds = ToInt(ftime);
    // 3725 seconds give 01:02:05. Hours do not wrap at 24, so 90,000 seconds give 25:00:00.
    return Format("{0:D2}:{1:D2}:{2:D2}", std::max(seconds / kSecondsPerHour, 0),
                  seconds % kSecondsPerHour / kSecondsPerMinute, seconds % kSecondsPerMinute);
}

std::string UIHelper::ChangeTimeSencond(int64_t ftime) {
    // At most two neighbouring units are shown: 93,784 seconds are 1 day and 2 hours, and the
    // remaining 3 minutes and 4 seconds are dropped.
    const int64_t days = ftime / kSecondsPerDay;
    const int64_t hours = ftime % kSecondsPerDay / kSecondsPerHour;
    const int64_t minutes = ftime % kSecondsPerHour / kSecondsPerMinute;
    const int64_t seconds = ftime % kSecondsPerMinute;
    if (days >= 1) return RequiredFormat("C_STR_TIMEDESC_FOUR", days, hours);
    if (hours >= 1) return RequiredFormat("C_STR_TIMEDESC_THREE", hours, minutes);
    if (minutes >= 1) return RequiredFormat("C_STR_TIMEDESC_TWO", minutes, seconds);
    // Zero and negative times end here, as none of their larger parts reaches 1, and the format
    // receives 0.
    return RequiredFormat("C_STR_TIMEDESC_ONE", std::max<int64_t>(seconds, 0));
}

std::string UIHelper::Min2Hour24Format(uint32_t minTime) {
    return Format("{0}:{1:D2}", minTime / kMinutesPerHour, minTime % kMinutesPerHour);
}

std::string UIHelper::Sec2Min24Format(uint32_t secTime) {
    // Whole hours are left out: 3725 seconds give 02:05.
    return Format("{0:D2}:{1:D2}", secTime / kSecondsPerMinute % kMinutesPerHour, secTime % kSecondsPerMinute);
}

std::string UIHelper::Sec2Hour24Format(int32_t secTime) {
    return Format("{0}:{1:D2}:{2:D2}", secTime / kSecondsPerHour, secTime / kSecondsPerMinute % kMinutesPerHour,
                  secTime % kSecondsPerMinute);
}

bool UIHelper::IsSameDay(int64_t nTime) {
    return GameUtils::UnixTimeToDateTime(nTime).Date() == GameUtils::UnixTimeToDateTime(GameUtils::GetTime()).Date();
}

std::string UIHelper::GetOwnCostNumShowString(int64_t ownNum, int64_t costNum) {
    // Owning exactly the cost counts as enough. With 3 of 5 just the 3 is coloured, with 5 of 5
    // the whole pair.
    return Format(ownNum < costNum ? "[a91b1c]{0}[-]/{1}" : "[27681d]{0}/{1}[-]", ownNum, costNum);
}

std::string UIHelper::GetOwnCostNumShowDeepString(int64_t ownNum, int64_t costNum) {
    return Format(ownNum < costNum ? "[f64949]{0}[-]/{1}" : "[89e37d]{0}/{1}[-]", ownNum, costNum);
}

std::string UIHelper::NotEnoughWhiteAndRedString(int64_t ownNum, int64_t costNum) {
    // Both cases close the colour before the slash, so the cost keeps the label's own colour.
    return Format(ownNum < costNum ? "[b9440a]{0}[-]/{1}" : "[89e37d]{0}[-]/{1}", ownNum, costNum);
}

Color UIHelper::HexColorToColor(std::string_view strColor) {
    // Shorter text, a six-digit code included, falls back to white. Longer text is read up to its
    // eighth character, and FormatError is thrown if that part is no colour.
    if (strColor.size() < kRgbaDigits) {
        if (!strColor.empty()) Log::Error("Check Your Color:{0}", strColor);
        return Color::White();
    }
    if (const std::optional<Color> color = Color::FromHex(strColor.substr(0, kRgbaDigits))) return *color;
    throw FormatError(Format("\"{0}\" is not a colour", strColor));
}

Color UIHelper::HexToColor(std::string_view hex, bool rgb) {
    return rgb ? Markup::ParseColor24(hex) : Markup::ParseColor32(hex);
}

Color UIHelper::StringToRGBAColor(std::string_view val) { return Utils::String2Color32(val).ToColor(); }
std::string UIHelper::ClearColorSymbol(std::string_view str) { return Markup::Strip(str); }

std::string UIHelper::simpleClearColorSymbol(std::string_view str, std::string_view start, std::string_view end) {
    const char32_t opening = OneCharacter(start), closing = OneCharacter(end);
    std::u32string kept;
    List<size_t> openings;
    for (const char32_t character : Text::Decode(str)) {
        // Closing is tested before opening, so both may be the same character: the second one then
        // ends what the first began. With nothing open, a closing character is kept as text.
        if (character == closing && !openings.IsEmpty()) {
            // Cuts back to where the innermost opening stood, removing it and all kept since:
            // a[b[c]d]e ends as ae. An opening that is never closed stays.
            kept.resize(openings.TakeLast());
            continue;
        }
        if (character == opening) openings.Add(kept.size());
        kept += character;
    }
    return Text::Encode(kept);
}

void UIHelper::SetBtnLabelGray(std::string_view sprName, const Ref<WidgetLabel>& btnLabel, bool isGray) {
    if (sprName.empty()) return;
    // Done before the sprite is looked up, so with an unknown sprite the label still turns white
    // but keeps its text.
    btnLabel->SetColor(Color::White());
    const auto ink = std::ranges::find_if(
        kButtonInks, [&](const ButtonInk& kind) { return std::ranges::count(kind.sprites, sprName) > 0; });
    if (ink == std::end(kButtonInks)) return Log::Error("No Such Btn To Set Label Gray, spriteName: {0}", sprName);

    // Removing the old wrapper first makes a change of state swap the code instead of nesting it:
    // [783615]OK[-] becomes [2F2F2F]OK[-].
    btnLabel->SetText(Format("{0}{1}[-]", isGray ? kGrayInk : ink->code, WithoutOuterColor(btnLabel->Text())));
    btnLabel->SetEffect(LabelEffect::None);
    if (!ink->effectColor.empty()) btnLabel->SetEffectColor(HexColorToColor(ink->effectColor));
}
