// Notices that reach the main screen by the server's script commands.

#include "sandbox/features/Notices.h"

#include <nlohmann/json.hpp>

namespace sandbox {

// As in the functions below, the list starts with the name of the script's function, and its
// arguments follow in order.
void SendBarrage(Session& session, const std::string& text) { session.CallClient({"Barrage", text}); }

void GrantRideExperience(Session& session, int64_t gain, int32_t bonus) {
    session.CallClient({"RideExperience", gain, bonus});
}

void GrantTitlePoints(Session& session, int32_t gain) { session.CallClient({"AbilityTitleGain", gain}); }

void OfferTransmit(Session& session, const std::string& kind, const std::vector<int32_t>& place) {
    // Kind and place travel as one nested argument: a place of map 3 at 10, 20 is sent as [kind,
    // [3, 10, 20]] after the name.
    session.CallClient({"TransmitOffer", nlohmann::json::array({kind, place})});
}

void MarkSystem(Session& session, const std::string& name, bool state) {
    session.CallClient({"SystemTip", name, state});
}

void MarkCustomSystem(Session& session, const std::string& name, bool state) {
    session.CallClient({"CustomSystemTip", name, state});
}

}  // namespace sandbox
