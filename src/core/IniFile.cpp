/*
 * Parses the whole text while constructing, into a dictionary of sections that the lookups then
 * read. The other constructors and FromResource all end in the one that takes bytes. It copies
 * them into a buffer and moves an offset through it line by line.
 */
#include "core/IniFile.h"

#include "base/Text.h"
#include "engine/bundle/BuiltIn.h"
#include "engine/bundle/TextAsset.h"

IniFile::IniFile(ByteView bytes) : m_Buffer(AsText(bytes)) {
    // Null until the first header, so entries above it are skipped.
    Section* section = nullptr;
    while (canRead()) {
        const std::string_view line = ReadLine();
        if (line.starts_with('['))
            section = &m_DicData.Set(line.substr(1, line.size() - 2), {});
        else if (section)
            ReadEntry(line, *section);
    }
}

IniFile::IniFile(const Ref<TextAsset>& asset) : IniFile(asset->View()) {}

IniFile::IniFile(std::string_view text, bool isText) : IniFile(isText ? AsBytes(text) : ByteView()) {}

Ref<IniFile> IniFile::FromResource(std::string_view path) {
    const Ref<IniFile> file = New<IniFile>(BuiltIn::Load<TextAsset>(path));
    // The parsed file has its own copy of the text, and the temporary reference to the asset is
    // gone by now.
    Bundle::SweepUnusedAssets();
    return file;
}

std::string IniFile::GetString(std::string_view szSec, std::string_view szKey, std::string_view szDefault) const {
    const Section* section = m_DicData.Find(szSec);
    return section ? section->GetOr(szKey, std::string(szDefault)) : std::string(szDefault);
}

std::string_view IniFile::ReadLine() {
    const std::string_view rest = std::string_view(m_Buffer).substr(m_Offset);
    const std::string_view line(rest.begin(), std::ranges::find_if(rest, Is_NewLine));
    // Steps over one line end, so "\r\n" yields an extra empty line, which ReadEntry ignores.
    // After a last line without one the offset is size + 1, and canRead stops the loop before
    // substr could throw.
    m_Offset += line.size() + 1;
    return line;
}

void IniFile::ReadEntry(std::string_view line, Section& section) {
    line = Text::TrimStart(line, s_Separator);
    // Splits at the first separator: "a = b=c" stores "b=c" under "a". Without a separator the key
    // takes the whole line, the value is empty and nothing is stored; "a=" is dropped likewise, so
    // GetString gives its default.
    const std::string_view key = line.substr(0, line.find(s_Separator));
    const std::string_view value = Text::TrimStart(line.substr(key.size()), s_Separator);
    if (!value.empty()) section.Set(Text::Trim(key), std::string(Text::Trim(value)));
}
