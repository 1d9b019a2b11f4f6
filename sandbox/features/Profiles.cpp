// A player's profile, as another player asks for it: his base data and what he wears.

#include "net/records/WorldRecords.h"
#include "proto/PlayerEnums.h"
#include "sandbox/Sandbox.h"
#include "sandbox/features/Bag.h"

namespace sandbox {
namespace {

using enum KPLAYER_PROFILE_PROTOCOL_S2C;

// The viewed session must have a role, which is read without a check.
Kprotocol::KPLAYER_PROFILE_S2C_PROFILE_INFO ProfileOf(Session& viewed) {
    const Role& role = *viewed.role;
    Kprotocol::KPLAYER_PROFILE_S2C_PROFILE_INFO profile;
    profile.set_player_name(role.name);
    profile.set_on_this_server(1);
    Kprotocol::KPLAYER_PROFILE_BASE_DATA& base = *profile.mutable_basedata();
    base.set_level(role.level);
    base.set_faction(role.faction);
    base.set_sex(role.sex);
    base.set_camp_id(role.camp);
    base.set_role_id(role.id);
    // Each record is moved into the message, which leaves the list from WornItems emptied of its
    // contents.
    for (Kprotocol::KVIEWITEMINFO& worn : WornItems(viewed)) *profile.mutable_equip()->add_as_info() = std::move(worn);
    return profile;
}

// Both replies go out under the same protocol, and the number in braces tells the client which
// message follows. A name without a session, such as a traveller's, gets the code for no data.
void AnswerProfile(GameServer& game, Session& asker, const PlayerProfile& request) {
    if (Session* other = game.PlayerNamed(request.szName))
        return asker.Send(S2CProto::s2c_playerprofile, {emKPLAYER_PROFILE_PROTOCOL_S2C_PLAYER_PROFILE_ALL},
                          ProfileOf(*other));
    Kprotocol::KPLAYER_PROFILE_S2C_INFO_CODE answer;
    answer.set_error_code(Underlying(KPLAYER_PROFILE_INFO_CODE::emKPLAYER_PROFILE_INFO_CODE_NO_DATA));
    asker.Send(S2CProto::s2c_playerprofile, {emKPLAYER_PROFILE_PROTOCOL_S2C_INFO_CODE}, answer);
}

const Feature kProfiles("Profiles", [](Sandbox& sandbox) {
    // std::ref binds the server itself instead of a copy; the asker and the request are filled in
    // at each call.
    sandbox.game.On<PlayerProfile>(std::bind_front(AnswerProfile, std::ref(sandbox.game)));
});

}  // namespace
}  // namespace sandbox
