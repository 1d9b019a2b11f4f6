// The list of servers, at a main and a backup address: one in each state, all behind the same gateway.

#include <mutex>
#include <set>

#include "base/Numbers.h"
#include "core/defines/ServerInfo.h"
#include "sandbox/Sandbox.h"

namespace sandbox {
namespace {

using enum eServerState;

// Ids count from 1 along `kServers`, so 1 is its first row. That row is both the recommended
// server and the one reported for an account that has signed in; reordering the table changes
// which server this is.
constexpr int32_t kHomeServer = 1;
constexpr std::pair<std::string_view, eServerState> kServers[] = {
    {"青山村", Server_State_Good}, {"黑松林", Server_State_Close}, {"桃花渡", Server_State_Busy},
    {"落霞峰", Server_State_Hot},  {"聽雨樓", Server_State_New},
};

std::string ServerList(uint16_t port) {
    nlohmann::json list;
    // The id comes from the row's position: the third row gets id 3 and the internal name
    // "sandbox3".
    for (int32_t id = 1; const auto& [name, state] : kServers) {
        list.push_back({{"server_id", id},
                        {"merge_server_id", 0},
                        {"server_internal_name", Format("sandbox{0}", id)},
                        {"client_name", name},
                        {"client_index", id},
                        {"internet_ip", kAddress},
                        {"internet_port", port},
                        {"is_recommend", id == kHomeServer ? 1 : 0},
                        {"open_status", Underlying(state)},
                        {"version_info", "0.0.0"}});
        ++id;
    }
    return list.dump();
}

/// The accounts that have signed in to the gateway, for the threads of the web service.
struct Visitors {
    std::mutex mutex;
    std::set<std::string> accounts;
};

// Both handlers share ownership of the set through the `shared_ptr`, so it outlives this call. A
// sign-in stores its `Token`, and the web request's "account" must equal that text to match.
void ServeMyServers(Sandbox& sandbox) {
    const auto visitors = std::make_shared<Visitors>();
    sandbox.gateway.On<LoginAccountInfo>([visitors](Visitor&, const LoginAccountInfo& request) {
        const std::lock_guard lock(visitors->mutex);
        visitors->accounts.insert(request.Token);
    });
    sandbox.web.On("/account/client/servers/my_server/get", [visitors](const WebService::Request& request) {
        const std::lock_guard lock(visitors->mutex);
        // An explicit array makes an unknown account's reply "[]"; a default `json` would dump as
        // "null".
        nlohmann::json servers = nlohmann::json::array();
        if (visitors->accounts.contains(request.values.at("account"))) servers.push_back({{"serverId", kHomeServer}});
        return WebService::Reply{servers.dump()};
    });
}

const Feature kServerList("ServerList", [](Sandbox& sandbox) {
    // The port is read once and the finished text copied into both handlers, so a later port
    // change would not reach the list.
    const std::string list = ServerList(sandbox.gateway.port.Number());
    for (const std::string base : {"/main", "/backup"})
        sandbox.web.On(base + "/client/servers/list/", [list](const auto&) { return WebService::Reply{list}; });
    ServeMyServers(sandbox);

    // These bases must keep the prefixes of the routes registered above.
    nlohmann::json& edition = sandbox.clientConfig["edition"];
    edition["Url"] = sandbox.web.Url() + "/main";
    edition["BakUrl"] = sandbox.web.Url() + "/backup";
    edition["Permission"] = sandbox.web.Url() + "/account";
});

}  // namespace
}  // namespace sandbox
