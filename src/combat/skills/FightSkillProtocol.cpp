/*
 * Applies the server's skill records to the own player and sends that player's skill requests.
 * `OnFightSkillExtend` takes the sub-id off an incoming record and picks a handler by it, and
 * `Process` parses the remaining bytes as that handler's message and passes it the player's skill
 * list. Handlers update the state first and then broadcast events, if they have any. The request
 * functions change nothing locally.
 */
#include "combat/skills/FightSkillProtocol.h"

#include "base/Log.h"
#include "combat/CombatEvents.h"
#include "combat/skills/FightSkillManager.h"
#include "combat/skills/casting/NpcSkill.h"
#include "core/Messenger.h"
#include "net/DovNetAgent.h"
#include "net/ProtoFactory.h"
#include "net/records/FightSkillRecords.h"
#include "proto/kprotocol.pb.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

namespace K = Kprotocol;
namespace Event = MessengerKeyDefine;
using enum KE_FIGHTSKILL_PROTOCOL;

// A skill of another type is still added to the player's skills, but its arrival raises no event.
bool IsShownInWindows(KE_SKILL_TYPE type) {
    using enum KE_SKILL_TYPE;
    constexpr std::array kShown{emKSKILL_TYPE_MELEE, emKSKILL_TYPE_PASSIVITYSTATE, emKSKILL_TYPE_INSTANTMISSILE,
                                emKSKILL_TYPE_MISSILE, emKSKILL_TYPE_RELATION};
    return std::ranges::count(kShown, type) > 0;
}

void ProcessS2CAddSkill(NpcSkill& skills, const K::KFIGHTSKILL_ADDSKILL& added) {
    // Done before the broadcasts, so that listeners already find the skill at its new level.
    skills.AddSkill(added.skill_id(), added.skill_level(), added.skill_exp(),
                    ENPCFIGHTSKILL_SLOTINDEX::emKNPCFIGHTSKILL_TYPE_NONE, false, added.next_cast_time());
    // The original row is enough, as the type does not vary by level: `FightSkillSetting::Refine`
    // has no entry for it.
    const Ref<FightSkillTemplate> row = FightSkillManager::Instance().GetOriginalTemplate(added.skill_id());
    if (!row || !IsShownInWindows(row->eSkillType)) return;
    Messenger<>::Broadcast(Event::Key_OnSkillChange);
    Messenger<int32_t, int32_t>::Broadcast(Event::Key_ChangeSkillLv, added.skill_id(), added.skill_level());
    // Sent last, for listeners that need the other two events to have gone out first.
    Messenger<>::Broadcast(Event::Key_LateSkillChange);
}

void ProcessS2CDelSkill(NpcSkill& skills, const K::KFIGHTSKILL_DELSKILL& removed) {
    skills.RemoveSkill(removed.skill_id());
    // Broadcast whatever the skill's type, unlike an addition.
    Messenger<>::Broadcast(Event::Key_OnSkillChange);
}

void ProcessS2CSetSkillLevel(NpcSkill& skills, const K::KFIGHTSKILL_SETSKILLLEVEL& change) {
    skills.SetSkillLevel(change.skill_id(), change.skill_level());
}

void ProcessS2CSetSkillPoint(NpcSkill&, const K::KFIGHTSKILL_SKILLPOINT& points) {
    // The points belong to the player and not to the entity's skills, so the skill list goes
    // unused.
    Player::me()->SetRemainSkillPoint(points.skill_point());
}

void Process_S2CSyncSkillCD(NpcSkill& skills, const K::KFIGHTSKILL_SETSKILLCD& change) {
    skills.DecreaseSkillCD(change.skill_id(), change.decrease_cd());
}

/// What a reset changed comes in records of its own.
void ProcessS2CResult(NpcSkill&, const K::KFIGHTSKILL_RESULT&) {}

// Deduces the message type from the handler, so the bytes are parsed as what the handler takes. It
// dereferences the own player's entity, which the caller must have checked.
template <class Message>
void Process(void (*handler)(NpcSkill&, const Message&), ByteView body) {
    handler(*Player::me()->npc->skillList, *ProtoFactory::Read<Message>(body));
}

void Send(KfightskillDovProtocolBase&& request) {
    Guarded("FightSkillProtocol", [&] { DovNetAgent::Instance()->Send(request); });
}

}  // namespace

void FightSkillProtocol::OnFightSkillExtend(ByteView body) {
    // Has to come before the parsing, which expects the message without its sub-id.
    const auto command = TakeSubId<KE_FIGHTSKILL_PROTOCOL>(body);
    // The handlers use the entity and its skill list without a test of their own.
    if (!Player::me()->npc) return;
    switch (command) {
        case S2C_ADDSKILL: return Process(ProcessS2CAddSkill, body);
        case S2C_DELSKILL: return Process(ProcessS2CDelSkill, body);
        case S2C_SETSKILLLEVEL: return Process(ProcessS2CSetSkillLevel, body);
        case S2C_SKILLPOINT: return Process(ProcessS2CSetSkillPoint, body);
        case S2C_SYNCSKILLCD: return Process(Process_S2CSyncSkillCD, body);
        case S2C_END: return Process(ProcessS2CResult, body);
        // A sub-id without a handler is ignored.
        default: return;
    }
}

void FightSkillProtocol::ApplyC2SAddSkillPoint(int32_t skillId, int32_t routeId) {
    // Nothing is sent for an id of 0 or below, and the caller is not told.
    if (skillId <= 0) return;
    KfightskillDovAddSkillPoint request;
    request.routeId = routeId;
    request.skillId = skillId;
    Send(std::move(request));
}

void FightSkillProtocol::ApplyC2SResetSkillPoint() { Send(KfightskillDovProtocolBase(C2S_RESETSKILLPOINT)); }

// Servers know this request by the number of the route choice.
void FightSkillProtocol::ApplyC2SResetPotentialPoint() { Send(KfightskillDovProtocolBase(C2S_SELECTROUTE)); }
