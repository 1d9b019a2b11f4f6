/*
 * Builds texts for attributes. The description of a single attribute comes from LuaInstance(), and
 * the name and value are cut out of it at its last space. GetDesc stands apart: it fills the
 * placeholders of a template with the values for one level.
 */
#include "base/Text.h"
#include "core/Utils.h"
#include "data/TabFileEx.h"
#include "ui/IUIHelper.h"
#include "ui/UIHelper.h"

namespace {

/// "name value", without codes.
std::string PlainDescription(const MagicAttrib& magic) {
    return UIHelper::ClearColorSymbol(Text::Trim(UIHelper::GetMagicDesc(magic)));
}

}  // namespace

std::string UIHelper::GetMagicDesc(const MagicAttrib& attr, bool ignoreZeroAttrib) {
    if (ignoreZeroAttrib && attr.value == decltype(attr.value){}) return "";
    return LuaInstance()->GetMagicDesc(attr);
}

std::string UIHelper::GetMagicDesc(const List<MagicAttrib>& attrLst, std::string_view spl, bool ignoreZeroAttrib) {
    std::string texts;
    for (const MagicAttrib& attribute : attrLst) {
        std::string text = GetMagicDesc(attribute, ignoreZeroAttrib);
        // Each text goes in front, with the separator after it: A and B with "," give "B,A,".
        if (!text.empty()) texts.insert(0, text.append(spl));
    }
    return texts;
}

std::string UIHelper::GetMagicName(const MagicAttrib& magic) {
    const std::string text = PlainDescription(magic);
    // The last space is the one that counts, so "Attack Speed +5" gives "Attack Speed". Without a
    // space the whole text is returned.
    return text.substr(0, text.rfind(' '));
}

std::string UIHelper::GetMagicValue(const MagicAttrib& magic) {
    std::string text = PlainDescription(magic);
    // Without a space, rfind gives npos, and adding 1 wraps to 0, so nothing is erased.
    text.erase(0, text.rfind(' ') + 1);
    // The sign is dropped: "+5" and "-5" both become "5".
    std::erase(text, Text::Contains(text, "-") ? '-' : '+');
    return text;
}

std::string UIHelper::GetDesc(std::string srcData, const LevelValues& dictData, int32_t nLevel) {
    constexpr int32_t kDecimals = 2;
    for (const auto& [placeholder, byLevel] : dictData) {
        const float* value = byLevel.Find(nLevel);
        // One placeholder without a value for this level empties the whole result, not just its
        // own place.
        if (!value) return "";
        // Doubled braces stand for literal ones, so the name dmg is sought as "{dmg}". A value of
        // 0.126 is rounded to 0.13.
        srcData = Text::Replace(srcData, Format("{{{0}}}", placeholder), ToText(Utils::Round(*value, kDecimals)));
    }
    return srcData;
}
