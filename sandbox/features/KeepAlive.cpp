// Pings each player, and answers their pings.

#include "engine/scene/Time.h"
#include "proto/kprotocol.pb.h"
#include "sandbox/Sandbox.h"

namespace sandbox {
namespace {

constexpr double kPingSeconds = 10;

// Pings and replies share one message that holds nothing but the server's clock as a whole number,
// so only the id tells the client which of the two it got.
void SendTime(Session& session, S2CProto id) {
    Kprotocol::PING_COMMAND ping;
    ping.set_time(ToInt<uint32_t>(Time::PreciseReal()));
    session.Send(id, ping);
}

const Feature kKeepAlive("KeepAlive", [](Sandbox& sandbox) {
    sandbox.game.Every(kPingSeconds, [](Session& session) { SendTime(session, S2CProto::s2c_serverping); });
    // The body of the client's ping is not read.
    sandbox.game.On(C2SProto::c2s_clientping,
                    [](Session& session, ByteView) { SendTime(session, S2CProto::s2c_replyclientping); });
});

}  // namespace
}  // namespace sandbox
