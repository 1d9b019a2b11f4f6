#pragma once

#include "core/managers/ManagerBasic.h"
#include "data/TableHandler.h"

/// The named colours of "adjustcolor", each in a light variant for dark backgrounds and a dark one for light
/// backgrounds. Codes are kept in the form "[RRGGBBAA]", in upper case.
class REFLECTED ColorManager final : public Manager<ColorManager> {
public:
    using CodeMap = Dictionary<std::string, std::string>;

    static constexpr int32_t kLightSet = 1;
    static constexpr int32_t kDarkSet = 2;
    /// The code of a colour that the table does not hold.
    static constexpr std::string_view kUnknownCode = "[00000000]";

    NOT_REFLECTED void OnLoadConfig(std::string_view config, ByteView data);

    /// 0xRRGGBBAA.
    uint32_t GetColorValue(std::string_view colorkey, int32_t index, uint32_t defaultValue = 0) const;
    /// "[00000000]" for an unknown colour.
    std::string GetColorStr(std::string_view colorkey, int32_t index) const;
    /// `content` in that colour: the code, the content and the end of the colour, "[-]".
    std::string ColorText(std::string_view colorkey, int32_t index, std::string_view content) const;
    /// The same with the colour's code.
    NOT_REFLECTED static std::string ColorText(std::string_view code, std::string_view content);

    /// Turns the colour codes of a text into their other variant. Codes that are not in the table stay as they are.
    std::string ReplaceColor(std::string content, bool toLightColor) const;
    static std::string ReplaceColor(std::string content, const CodeMap& colorMapDic);
    /// The same, written at the end of `out`.
    void AppendReplacedColor(std::string_view content, bool toLightColor, std::string& out) const;
    /// Adds a pair that the table does not hold.
    void ExpandReplaceColor(const std::string& lightColor, const std::string& darkColor);

private:
    /// A colour as a number and as the code that texts carry, written once: names are coloured by the hundred.
    struct NamedColor {
        uint32_t value = 0;
        std::string code;
    };

    const NamedColor* FindColor(std::string_view colorkey, int32_t index) const;
    std::string_view ColorCode(std::string_view colorkey, int32_t index) const;

    Dictionary<int32_t, Dictionary<std::string, NamedColor>> mColorTable;
    CodeMap mDark2LightDic;
    CodeMap mLight2DarkDic;
};
