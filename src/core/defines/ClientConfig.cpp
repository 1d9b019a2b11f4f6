/*
 * Loads the client's JSON configuration, checks its "edition" section and serves its sections by
 * name. `Load` reads and parses the file and passes the result to `Set`, which drops edition
 * settings of the wrong kind before it replaces the one shared document. `Section` then reads from
 * that document. The table of edition settings drives both the check and `KindOfEditionSetting`,
 * so a new setting needs its row there to be checked.
 */
#include "core/defines/ClientConfig.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

#include "base/Errors.h"
#include "base/Files.h"
#include "base/Format.h"
#include "base/Immortal.h"
#include "base/Json.h"
#include "base/Log.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kText = "text";
constexpr std::string_view kTruthValue = "truth value";
constexpr std::string_view kWholeNumber = "whole number";
constexpr std::string_view kTexts = "list of texts";

/// What each setting of the "edition" section must be, in the words of the settings' document.
constexpr std::pair<std::string_view, std::string_view> kEditionSettings[] = {
    {"Url", kText},
    {"BakUrl", kText},
    {"Permission", kText},
    {"HeadPortraitUrl", kText},
    {"updateurl", kText},
    {"allowHttpUpdate", kTruthValue},
    {"IMServer", kText},
    {"AppKey", kText},
    {"AppSecrect", kText},
    {"IMPassword", kText},
    {"musicServiceUrl", kText},
    {"textFilterUrls", kTexts},
    {"textFilterAccessKey", kText},
    {"GMWJXUrl", kText},
    {"AnchorUrl", kText},
    {"sdkType", kText},
    {"editionType", kText},
    {"channelCode", kText},
    {"tiShenChannelCode", kText},
    {"mVersion", kText},
    {"ProtocolVersion", kWholeNumber},
    {"mEnableDebugLog", kTruthValue},
    {"DebugLogType", kText},
    {"debugConsole", kTruthValue},
    {"UseLocalResource", kTruthValue},
    {"UseSubPackage", kTruthValue},
    {"SubPackageSmallVer", kTruthValue},
    {"UseGoogleAab", kTruthValue},
    {"UseObfuscation", kTruthValue},
    {"customLogo", kTruthValue},
    {"lowersResolution", kTruthValue},
};

nlohmann::json& Document() { return Immortal<nlohmann::json, ClientConfig>(); }

bool IsOfKind(const nlohmann::json& value, std::string_view kind) {
    if (kind == kText) return value.is_string();
    if (kind == kTruthValue) return value.is_boolean();
    // Unsigned values are tested as unsigned first. Read as `int64_t`, 18446744073709551615 would
    // turn into -1 and pass the range test.
    if (kind == kWholeNumber && value.is_number_unsigned()) return std::in_range<int32_t>(value.get<uint64_t>());
    if (kind == kWholeNumber) return value.is_number_integer() && std::in_range<int32_t>(value.get<int64_t>());
    // An empty list passes, as no element of it fails.
    return value.is_array() && std::ranges::all_of(value, &nlohmann::json::is_string);
}

/// What a value is, in the same words; never the value itself, which may be a secret.
std::string_view KindOf(const nlohmann::json& value) {
    if (value.is_string()) return kText;
    if (value.is_boolean()) return kTruthValue;
    // Says only "number", so a fraction or a value beyond 32 bits is logged as a number where a
    // whole number must be.
    if (value.is_number()) return "number";
    if (value.is_array()) return "list";
    if (value.is_object()) return "object";
    return "null";
}

/// Leaves out, as if it were not there, each setting that is not of its kind, so that every feature finds its
/// defaults rather than a number where it reads an address.
void LeaveOutWrongKinds(nlohmann::json& document) {
    const auto edition = document.find("edition");
    if (edition == document.end()) return;
    if (!edition->is_object()) {
        Log::Error("The configuration's \"edition\" must be an object of settings, not a {0}; it is left out",
                   KindOf(*edition));
        document.erase(edition);
        return;
    }
    for (const auto& [name, kind] : kEditionSettings) {
        const auto setting = edition->find(name);
        // Both an absent setting and a fitting one need nothing. Names that are not in the table
        // are never looked at and stay in the document.
        if (setting == edition->end() || IsOfKind(*setting, kind)) continue;
        Log::Error("The edition setting {0} must be {1}, not {2}; it is left out", name, kind, KindOf(*setting));
        edition->erase(setting);
    }
}

std::string TooLarge(const fs::path& file) {
    return Format("{0} is larger than {1} bytes, more than the settings of any edition need; it is not read",
                  file.string(), ClientConfig::kMostBytes);
}

}  // namespace

void ClientConfig::Load(const fs::path& file) {
    std::error_code error;
    // On an error `file_size` returns the largest value, which would look too large, so `error` is
    // tested first. The read below then reports the file that cannot be read.
    if (const uintmax_t size = fs::file_size(file, error); !error && size > kMostBytes) throw FileError(TooLarge(file));
    std::string text;
    // A file that grows as it is read is stopped at the limit too.
    const bool isRead = Files::ReadInPieces(file, [&](ByteView piece) {
                            // Tested before the append, so `text` never grows past the limit; a
                            // file of exactly 1048576 bytes still loads.
                            if (text.size() + piece.size() > kMostBytes) throw FileError(TooLarge(file));
                            text.append(AsText(piece));
                        }).has_value();
    if (!isRead) throw FileError(Format("Cannot read {0}", file.string()));
    // Text that does not parse becomes null, so it fails the same test as a valid array or number.
    nlohmann::json document = TryReadJson(text).value_or(nlohmann::json());
    if (!document.is_object()) throw FormatError(Format("{0} does not hold a JSON object", file.string()));
    // Comes after every check, so a failed load leaves the earlier configuration in place.
    Set(std::move(document));
}

void ClientConfig::Set(nlohmann::json document) {
    if (document.is_object()) LeaveOutWrongKinds(document);
    Document() = std::move(document);
}

const nlohmann::json& ClientConfig::Section(std::string_view name) {
    // Static, because the function returns a reference that must outlive the call.
    static const nlohmann::json kNothing = nlohmann::json::object();
    const auto section = Document().find(name);
    // The reference points into the shared document, so it must not be kept across a later `Set`,
    // which replaces that document. `find` on a document that is no object gives `end()`, and so
    // the empty object.
    return section == Document().end() ? kNothing : *section;
}

std::string_view ClientConfig::KindOfEditionSetting(std::string_view name) {
    // The comparison is exact, case included: "Url" is found and "url" is not.
    for (const auto& [setting, kind] : kEditionSettings)
        if (setting == name) return kind;
    return {};
}
