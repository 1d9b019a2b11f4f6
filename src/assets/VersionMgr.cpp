/*
 * Reads, edits and writes one JSON version document. LoadVersion fetches the text and SetDocument
 * puts it in place once it has parsed as an object. Single values pass through Get and Change,
 * while the platform versions are a list packed into one text, which is taken apart into a
 * dictionary, altered and joined again.
 */
#include "assets/VersionMgr.h"

#include <nlohmann/json.hpp>

#include "assets/GlobalPath.h"
#include "assets/library/GlobalFun.h"
#include "base/Json.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "core/Utils.h"
#include "engine/web/WebRequest.h"

namespace ZebPack {
namespace {

constexpr const char* kPlatformVersion = "platform_version";

std::string WithEnding(std::string text, std::string_view ending) {
    return text.ends_with(ending) ? text : text.append(ending);
}

// Either kind of slash will do, with or without one at the end: "data\res" and "data/res/" both
// give "data/res/version.json".
std::string DocumentIn(std::string_view folder) {
    return WithEnding(Text::Replace(folder, "\\", "/"), "/") + "version.json";
}

}  // namespace

int32_t VersionMgr::str2IntVersion(std::string_view text) {
    int32_t a = 0, b = 0, c = 0;
    return str2IntVersion(text, a, b, c);
}

int32_t VersionMgr::str2IntVersion(std::string_view text, int32_t& a, int32_t& b, int32_t& c) {
    a = b = c = 0;
    const List<std::string> parts = Text::Split(text, '.');
    if (parts.Count() != 3) {
        Log::Warning("wrong version foramt {0}", text);
        return 0;
    }
    // A part that does not parse counts as 0, so "1.x.3" gives 10003.
    a = TryParse<int32_t>(parts[0]).value_or(0);
    b = TryParse<int32_t>(parts[1]).value_or(0);
    c = TryParse<int32_t>(parts[2]).value_or(0);
    // The numbers sort like the versions while the last two parts stay below 100; "1.0.100" and
    // "1.1.0" both give 10100.
    return a * 10000 + b * 100 + c;
}

void VersionMgr::LoadVersion(std::string_view versionType, std::string_view path, Callback<> completeFun,
                             Callback<> failFun) {
    RoutineProcessor::Instance().StartRoutine(
        GlobalFun::LoadFile(std::string(versionType), DocumentIn(path), [=, this](const Ref<WebRequest>& request) {
            (request->Succeeded() && SetDocument(request->Text()) ? completeFun : failFun)();
        }));
}

bool VersionMgr::SetDocument(std::string_view json) {
    // The ordered kind keeps the keys in the order they were read, so SaveVersion writes them back
    // in that order.
    nlohmann::ordered_json document;
    try {
        document = ReadOrderedJson(json);
    } catch (const FormatError&) {
        return false;
    }
    if (!document.is_object()) return false;
    m_js_version = std::make_shared<nlohmann::ordered_json>(std::move(document));
    return true;
}

void VersionMgr::SaveVersion(std::string_view path) const {
    if (m_js_version) Utils::WriteFile(DocumentIn(path), AsBytes(m_js_version->dump()));
}

std::string VersionMgr::Get(const char* key) const {
    if (!m_js_version || !m_js_version->contains(key)) return {};
    const nlohmann::ordered_json& value = m_js_version->at(key);
    // Asking the library for a string from a value of another type would throw, so such a value
    // reads as empty.
    return value.is_string() ? value.get<std::string>() : std::string();
}

void VersionMgr::Change(const char* key, std::string_view value) {
    // Writing through the brackets would add a missing key, hence the check.
    if (m_js_version && m_js_version->contains(key)) (*m_js_version)[key] = value;
}

bool VersionMgr::GetVersion(std::string_view platform, std::string& version) const {
    const Dictionary<std::string, std::string> versions = GetPlatformVersion();
    version = versions.GetOr(platform, GetVersion());
    return versions.ContainsKey(platform);
}

std::string VersionMgr::GeResUrl(std::string_view, bool bBakup) const {
    if (!m_js_version) return {};
    const std::string& custom = bBakup ? ms_custom_url_backup : ms_custom_url;
    const std::string url = custom.empty() ? Get(ResUrlKey(bBakup)) : custom;
    // An empty address stays empty; given its endings, it would become a slash and the platform's
    // folder.
    return url.empty() ? url : WithEnding(WithEnding(url, "/"), GlobalPath::GetEnvPlatformName() + "/");
}

void VersionMgr::SetPlatform(std::string_view name, bool addEnd) {
    const std::string old = GetPlatform();
    const bool isAppended = addEnd && !old.empty() && !Text::Split(old, ';').Contains(name);
    Change("platform", isAppended ? Format("{0};{1}", old, name) : name);
}

Dictionary<std::string, std::string> VersionMgr::GetPlatformVersion() const {
    Dictionary<std::string, std::string> versions;
    for (const std::string& entry : Text::Split(Get(kPlatformVersion), ';')) {
        const List<std::string> parts = Text::Split(entry, ':');
        // Only entries with both a name and a version count: "a:1;b:;c" yields just a.
        if (parts.Count() == 2 && !parts.Contains("")) versions.Set(parts[0], parts[1]);
    }
    return versions;
}

void VersionMgr::SetPlatformVersion(std::string_view name, std::string_view version, bool addEnd) {
    Dictionary<std::string, std::string> versions;
    // With "a:1;b:2" stored, setting b to 3 keeps a when addEnd is true; otherwise the whole text
    // becomes "b:3".
    if (addEnd) versions = GetPlatformVersion();
    if (const std::string* old = versions.Find(name); old && *old == version) return;
    versions.Set(name, std::string(version));
    List<std::string> entries;
    for (const auto& entry : versions) entries.Add(Format("{0}:{1}", entry.first, entry.second));
    Change(kPlatformVersion, Text::Join(entries, ";"));
}

void VersionMgr::SetPlatformVersion(std::string_view text) {
    if (m_js_version) (*m_js_version)[kPlatformVersion] = text;
}

}  // namespace ZebPack
