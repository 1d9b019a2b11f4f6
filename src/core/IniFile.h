#pragma once

#include <string>
#include <string_view>

#include "base/Bytes.h"
#include "base/Dictionary.h"
#include "base/Marks.h"

class TextAsset;

/// Reads "[section]" and "key=value" lines. There are no comments.
class REFLECTED IniFile final : public Object {
public:
    NOT_REFLECTED explicit IniFile(ByteView bytes);
    explicit IniFile(const Ref<TextAsset>& asset);
    /// Stays empty unless `isText` is set.
    IniFile(std::string_view text, bool isText);
    /// From the built-in resources.
    static Ref<IniFile> FromResource(std::string_view path);

    std::string GetString(std::string_view szSec, std::string_view szKey, std::string_view szDefault) const;
    /// In the order in which they were first set.
    List<std::string> GetKeys(std::string_view szSec) const { return m_DicData.GetOr(szSec).Keys(); }

    bool canRead() const { return m_Offset < m_Buffer.size(); }
    static bool Is_NewLine(char ch) { return ch == '\r' || ch == '\n'; }
    static bool Is_T(char ch) { return ch == '\t'; }

private:
    using Section = Dictionary<std::string, std::string>;

    static constexpr std::string_view s_Separator = "=";

    std::string_view ReadLine();
    static void ReadEntry(std::string_view line, Section& section);

    std::string m_Buffer;
    size_t m_Offset = 0;
    Dictionary<std::string, Section> m_DicData;
};
