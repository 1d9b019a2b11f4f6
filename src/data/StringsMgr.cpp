/*
 * Loads key and value rows into one shared dictionary that the lookups read, so a key asked for
 * before its table loads counts as missing.
 */
#include "data/StringsMgr.h"

#include "base/Dictionary.h"
#include "base/Immortal.h"
#include "base/Log.h"
#include "base/Text.h"
#include "data/TabFileEx.h"

namespace {

Dictionary<std::string, std::string>& mDicStrings() {
    return Immortal<Dictionary<std::string, std::string>, StringsMgr>();
}

}  // namespace

void StringsMgr::OnLoadConfig(std::string_view, ByteView data) {
    const TabFileEx table(data);
    const TabColumn key = table.Column("key"), value = table.Column("value");
    // A real line end would end the row, so cells spell it as a backslash and an n: the four
    // characters `a\nb` become three.
    for (const TabRow& row : table.Rows())
        mDicStrings().Set(row.String(key), Text::Replace(row.String(value), "\\n", "\n"));
}

std::optional<std::string> StringsMgr::GetString(std::string_view key) { return mDicStrings().TryGet(key); }

std::string StringsMgr::TextOrWarning(std::string_view key) {
    if (!mDicStrings().ContainsKey(key)) Log::Warning("The string table has no \"{0}\"", key);
    return mDicStrings().GetOr(key);
}
