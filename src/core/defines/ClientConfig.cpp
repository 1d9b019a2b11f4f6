#include "core/defines/ClientConfig.h"

#include <nlohmann/json.hpp>

#include "base/Errors.h"
#include "base/Files.h"
#include "base/Format.h"
#include "base/Immortal.h"
#include "base/Json.h"

namespace {

nlohmann::json& Document() { return Immortal<nlohmann::json, ClientConfig>(); }

}  // namespace

void ClientConfig::Load(const std::filesystem::path& file) {
    nlohmann::json document = TryReadJson(Files::ReadText(file)).value_or(nlohmann::json());
    if (!document.is_object()) throw FormatError(Format("{0} does not hold a JSON object", file.string()));
    Set(std::move(document));
}

void ClientConfig::Set(nlohmann::json document) { Document() = std::move(document); }

const nlohmann::json& ClientConfig::Section(std::string_view name) {
    static const nlohmann::json kNothing = nlohmann::json::object();
    const auto section = Document().find(name);
    return section == Document().end() ? kNothing : *section;
}
