#pragma once

#include <string>
#include <vector>

#include "sandbox/Session.h"

namespace sandbox {

// What a server tells the main screen through the client's scripts rather than a record of its own.

/// A line that crosses the screen.
void SendBarrage(Session& session, const std::string& text);
/// The mount's experience gained, with the bonus in percent that came with it.
void GrantRideExperience(Session& session, int64_t gain, int32_t bonus);
/// Points gained for the ability title.
void GrantTitlePoints(Session& session, int32_t gain);
/// An offer to carry the player to `place`: the map's id, then x and y (y may be missing, as a careless script
/// leaves it).
void OfferTransmit(Session& session, const std::string& kind, const std::vector<int32_t>& place);
/// The mark of something new on the button and the tab of the window of class `name`.
void MarkSystem(Session& session, const std::string& name, bool state);
/// The scripts' own mark on a button of the function menu.
void MarkCustomSystem(Session& session, const std::string& name, bool state);

}  // namespace sandbox
