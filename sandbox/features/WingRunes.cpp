// The wing runes that a role holds. Each role is given an azure dragon rune on its first entry; the scripts hear the
// runes held, each its id and its kind, as the call "WingRunes" whenever they change.

#include "sandbox/features/WingRunes.h"

#include <map>

#include <nlohmann/json.hpp>

#include "proto/kprotocol.pb.h"
#include "sandbox/Sandbox.h"

namespace sandbox {

namespace {

/// Attack and life, on the rune's first two positions.
const std::vector<std::array<int32_t, 5>> kFirstRuneMagics = {{{85, 30, 0, 0, 1}, {89, 200, 0, 0, 2}}};

struct Runes {
    std::map<int32_t, RuneGoods> held;
    int32_t lastId = 0;
    bool given = false;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Runes, held, lastId, given)

Runes& RunesOf(Session& session) { return session.role->state.Get<Runes>(); }

/// What an earlier run kept, but the runes of no kind of the sample's, or of an id that is still to be given.
Runes Sound(Runes kept) {
    std::erase_if(kept.held, [&](const auto& entry) {
        const int32_t kind = entry.second.runeId;
        return entry.first < 1 || entry.first > kept.lastId || (kind != kAzureDragonRune && kind != kVermilionBirdRune);
    });
    return kept;
}

void SendRunes(Session& session) {
    nlohmann::json runes = nlohmann::json::array();
    for (const auto& [id, rune] : RunesOf(session).held) runes.push_back({id, rune.runeId});
    session.CallClient({"WingRunes", runes});
}

const Feature kWingRunes("WingRunes", [](Sandbox& sandbox) {
    sandbox.roles.Keep("wing runes", {[](Role& role) { return nlohmann::json(role.state.Get<Runes>()); },
                                      [](Role& role, const nlohmann::json& kept) {
                                          role.state.Get<Runes>() = Sound(kept.get<Runes>());
                                      }});
    sandbox.game.When(GameServer::Moment::CharacterSent, [](Session& session) {
        Runes& runes = RunesOf(session);
        if (!runes.given) {
            runes.given = true;
            runes.held[++runes.lastId] = {kAzureDragonRune, kFirstRuneMagics};
        }
        SendRunes(session);
    });
});

}  // namespace

std::optional<RuneGoods> RuneOf(Session& session, int32_t id) {
    const Runes& runes = RunesOf(session);
    const auto found = runes.held.find(id);
    return found == runes.held.end() ? std::nullopt : std::optional(found->second);
}

std::optional<RuneGoods> TakeRune(Session& session, int32_t id) {
    std::optional<RuneGoods> rune = RuneOf(session, id);
    if (rune) {
        RunesOf(session).held.erase(id);
        SendRunes(session);
    }
    return rune;
}

int32_t GiveRune(Session& session, const RuneGoods& rune) {
    Runes& runes = RunesOf(session);
    runes.held[++runes.lastId] = rune;
    SendRunes(session);
    return runes.lastId;
}

Kprotocol::KWingRune_DATA DataOf(const RuneGoods& rune) {
    Kprotocol::KWingRune_DATA data;
    data.set_id(rune.runeId);
    data.set_rune_id(rune.runeId);
    for (const auto& [attribute, value1, value2, value3, position] : rune.magics) {
        Kprotocol::KWingRune_Magic& magic = *data.add_addition_magic();
        magic.set_attr_id(attribute);
        magic.set_value1(value1);
        magic.set_value2(value2);
        magic.set_value3(value3);
        magic.set_position_id(position);
    }
    return data;
}

}  // namespace sandbox
