// The list of servers, at a main and a backup address: one that is open, and one that is closed.

#include "sandbox/Sandbox.h"

namespace sandbox {
namespace {

constexpr int32_t kClosed = 0;
constexpr int32_t kOpen = 1;

nlohmann::json ServerEntry(int32_t id, std::string_view name, int32_t state, uint16_t port) {
    return {{"server_id", id},
            {"merge_server_id", 0},
            {"server_internal_name", Format("sandbox{0}", id)},
            {"client_name", name},
            {"client_index", id},
            {"internet_ip", kAddress},
            {"internet_port", port},
            {"is_recommend", state == kOpen ? 1 : 0},
            {"open_status", state},
            {"version_info", "0.0.0"}};
}

const Feature kServerList("ServerList", [](Sandbox& sandbox) {
    const uint16_t port = sandbox.gateway.port.Number();
    const std::string list =
        nlohmann::json{ServerEntry(1, "青山村", kOpen, port), ServerEntry(2, "霧隱林", kClosed, port)}.dump();
    for (const std::string base : {"/main", "/backup"})
        sandbox.web.On(base + "/client/servers/list/", [list](const auto&) { return WebService::Reply{list}; });
    sandbox.web.On("/account/client/servers/my_server/get", [](const auto&) { return WebService::Reply{"[]"}; });

    nlohmann::json& edition = sandbox.clientConfig["edition"];
    edition["Url"] = sandbox.web.Url() + "/main";
    edition["BakUrl"] = sandbox.web.Url() + "/backup";
    edition["Permission"] = sandbox.web.Url() + "/account";
});

}  // namespace
}  // namespace sandbox
