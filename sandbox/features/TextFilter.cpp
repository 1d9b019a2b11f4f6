// Text filtering: the outside moderation service, as a small service on the sandbox's web port, and the keyword list
// that the game's web server publishes. The moderation service rejects a few words of its own and reports numbers of
// eight or more digits as contacts; everything else passes.

#include "sandbox/features/TextFilter.h"

#include <mutex>
#include <regex>

#include "sandbox/Sandbox.h"

namespace sandbox {
namespace {

using Reply = WebService::Reply;
using Request = WebService::Request;

constexpr std::string_view kAccessKey = "SandboxModeration001";
// Stands for a text that was examined, whether rejected or passed; the verdict itself is in
// riskLevel.
constexpr int32_t kSuccess = 1100;
constexpr int32_t kBadKey = 9101;
constexpr int32_t kBadRequest = 1902;
const std::vector<std::string> kRejectedWords = {"詐騙集團"};
const std::vector<std::string> kSampleKeywords = {"低價金幣", "外掛代練"};
const std::vector<std::string> kEndpoints = {"/moderation/a", "/moderation/b", "/moderation/c"};

// The web handler reads this while PublishKeywords may be writing, so both hold the mutex. The
// version is 0 until the first list is published.
struct Keywords {
    std::mutex mutex;
    std::string list;
    int32_t version = 0;
};

// The first rejected word ends the check, so a rejected text reports no contacts.
nlohmann::json Moderate(const std::string& text) {
    for (const std::string& word : kRejectedWords)
        if (text.find(word) != std::string::npos) return {{"code", kSuccess}, {"riskLevel", "REJECT"}, {"auxInfo", {}}};
    nlohmann::json contacts = nlohmann::json::array();
    // Takes a run of digits whole: twelve in a row give one contact, while "1234-5678" gives none,
    // as neither part reaches eight.
    static const std::regex kContact("[0-9]{8,}");
    for (auto match = std::sregex_iterator(text.begin(), text.end(), kContact); match != std::sregex_iterator();
         ++match)
        contacts.push_back({{"contactString", match->str()}});
    return {{"code", kSuccess}, {"riskLevel", "PASS"}, {"auxInfo", {{"contactResult", contacts}}}};
}

Reply Answer(const Request& request) {
    // With exceptions off, a malformed body becomes a discarded value, which is no object. Each
    // field then reads as null, so the reply is kBadKey.
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    const auto field = [](const nlohmann::json& object, const char* key) {
        return object.is_object() && object.contains(key) ? object[key] : nlohmann::json();
    };
    if (field(body, "accessKey") != kAccessKey) return {nlohmann::json{{"code", kBadKey}}.dump()};
    // A missing "data" gives null, and so does looking for "text" in it, which leads to
    // kBadRequest below.
    const nlohmann::json text = field(field(body, "data"), "text");
    if (!text.is_string()) return {nlohmann::json{{"code", kBadRequest}}.dump()};
    return {Moderate(text.get<std::string>()).dump()};
}

const Feature kTextFilter("TextFilter", [](Sandbox& sandbox) {
    nlohmann::json& edition = sandbox.clientConfig["edition"];
    edition["textFilterAccessKey"] = kAccessKey;
    for (const std::string& endpoint : kEndpoints) {
        sandbox.web.On(endpoint + "/text/v4", Answer);
        edition["textFilterUrls"].push_back(sandbox.web.Url() + endpoint + "/text/v4");
    }

    // Runs before the routes are added, so their first request already finds a list with version
    // 1.
    PublishKeywords(sandbox.game, kSampleKeywords);
    Keywords& keywords = sandbox.game.state.Get<Keywords>();
    // Beneath the server list's addresses, as the client looks for it.
    for (const std::string base : {"/main", "/backup"})
        sandbox.web.On(base + "/client/servers/filterwords", [&keywords](const Request&) {
            // Held until the reply is built, so that the list and the version in its header belong
            // together.
            const std::lock_guard lock(keywords.mutex);
            return Reply{.body = keywords.list,
                         .contentType = "text/plain",
                         .headers = {{"version", std::to_string(keywords.version)}}};
        });
});

}  // namespace

// Replaces the whole list, one word to a line: {"a", "b"} becomes "a\nb\n". The version rises even
// if the words are the same, and an empty vector publishes an empty list.
void PublishKeywords(GameServer& game, const std::vector<std::string>& words) {
    Keywords& keywords = game.state.Get<Keywords>();
    const std::lock_guard lock(keywords.mutex);
    keywords.list.clear();
    for (const std::string& word : words) keywords.list.append(word).append("\n");
    ++keywords.version;
}

}  // namespace sandbox
