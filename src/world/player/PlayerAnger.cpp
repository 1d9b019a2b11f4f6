/*
 * Handles the server's anger messages, keeps the level of each form and sends the player's wishes
 * back. ProtocolProcess picks a handler by sub id, and the handler updates the state before
 * scripts or listeners hear of the new values. Requests to the server change nothing here: levels,
 * the fighting form and the transformation flags follow from messages.
 */
#include "world/player/PlayerAnger.h"

#include "actors/PreloadManager.h"
#include "core/Messenger.h"
#include "engine/scene/Time.h"
#include "lua/LuaScriptMgr.h"
#include "net/ProtoFactory.h"
#include "net/RemoteProcedureCall.h"
#include "proto/kprotocol.pb.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

constexpr std::string_view kCommand = "AngerCmd";
constexpr int32_t kEndTransformation = -1;

void CallScript(std::string_view path, const auto&... arguments) {
    LuaScriptMgr::GetLuaMemberInPath<LuaFunction>(path)->Call(arguments...);
}

}  // namespace

void PlayerAnger::ProtocolProcess(ByteView body) {
    using enum ANGER_SYNC_TYPE;
    // The sub id is taken off the front, which leaves the handlers their own message alone. An id
    // without a case is ignored.
    switch (TakeSubId<ANGER_SYNC_TYPE>(body)) {
        case emANGER_SYNC_DATA: return OnAddAngerInfo(body);
        case emANGER_SYNC_ACTIVATION: return OnActiveAnger(body);
        case emANGER_SYNC_FIGHT: return OnGoFight(body);
        case emANGER_SYNC_LEVEL: return OnSyncLevel(body);
        case emANGER_SYNC_START: return OnStartAngerSkill(body);
        case emANGER_SYNC_END: return OnEndAngerSkill();
    }
}

void PlayerAnger::OnAddAngerInfo(ByteView body) {
    // Fresh data ends a transformation that was still noted. The level is then set without the
    // upgrade notice.
    BecomeCalm();
    const auto form = ProtoFactory::Read<Kprotocol::KANGER_PROTOCOL_DATA>(body);
    SetLevel(form->anger_id(), form->anger_level());
}

void PlayerAnger::OnActiveAnger(ByteView body) {
    // Activating a form is treated as an upgrade to level 1, including the notice.
    Upgrade(ProtoFactory::Read<Kprotocol::KANGER_PROTOCOL_ID>(body)->anger_id(), 1);
}

void PlayerAnger::OnGoFight(ByteView body) {
    const auto form = ProtoFactory::Read<Kprotocol::KANGER_PROTOCOL_DATA>(body);
    // Must run while FightNpcId still names the former template, since the next lines overwrite
    // it.
    PreloadManager::Instance().UseLoadedNpcHolder(FightNpcId);
    FightId = form->anger_id();
    FightNpcId = form->anger_level();  // here the field carries the template
    PreloadManager::Instance().PreloadNpcHolder(FightNpcId);
    Messenger<>::Broadcast(MessengerKeyDefine::Key_NewAngerTransformFight);
}

void PlayerAnger::OnSyncLevel(ByteView body) {
    const auto form = ProtoFactory::Read<Kprotocol::KANGER_PROTOCOL_LEVEL>(body);
    const int32_t id = form->anger_id();
    // The script looks the old level up.
    CallScript("AngerTransformMgr.RemoveAngerUpgradeAttrib", id);
    // Completes the swap of bonuses. Going from level 2 to 3, the script removes the bonus of 2,
    // then 3 is stored, then the script adds the bonus of 3.
    Upgrade(id, form->anger_level());
}

void PlayerAnger::OnStartAngerSkill(ByteView body) {
    Player::me()->npc->nAngerChangeSelf = ProtoFactory::Read<Kprotocol::KANGER_PROTOCOL_ID>(body)->anger_id();
    IsAnger = true;
    // Started at 100 s with an `mAngerTime` of 15, it ends at 115 s. Passing that time changes
    // nothing here, as OnEndAngerSkill waits for the server.
    AngerEndTime = Time::Real() + static_cast<float>(Player::me()->mAngerTime);
}

void PlayerAnger::OnEndAngerSkill() {
    Player::me()->npc->nAngerChangeSelf = kEndTransformation;
    BecomeCalm();
}

void PlayerAnger::SetLevel(int32_t form, int32_t level) {
    // Stored before the script runs, because the script is given only the form and has to look the
    // level up.
    mAngerLevelDic.Set(form, level);
    CallScript("AngerTransformMgr.ApplyAngerUpgradeAttrib", form);
}

void PlayerAnger::Upgrade(int32_t form, int32_t level) {
    constexpr int32_t kFormUpgraded = 1;
    SetLevel(form, level);
    // The first argument tells listeners what kind of notice this is, the second which form it
    // concerns.
    Messenger<int32_t, int32_t>::Broadcast(MessengerKeyDefine::Key_AngerTransformUpgradeNotice, kFormUpgraded, form);
}

void PlayerAnger::BecomeCalm() {
    IsAnger = false;
    AngerEndTime = 0;
}

void PlayerAnger::ApplyStartAnger(bool isBreak) {
    const Ref<Npc> npc = Player::me()->npc;
    // Refused while the entity is already changed in either way, or when no form has been chosen
    // to fight.
    if (!npc || npc->isInDomainChangeState || npc->isInAngerChangeState || FightId <= 0) return;
    // Only casts the skill. IsAnger and the end time are set when OnStartAngerSkill hears from the
    // server.
    Player::me()->ClientUseAngerSkill(isBreak);
    PreloadManager::Instance().UseLoadedNpcHolder(FightNpcId);
}

void PlayerAnger::ApplyFight(int32_t id) { RemoteProcedureCall::CallServerScript(kCommand, "ApplyFight", id); }
void PlayerAnger::ApplyActivation(uint32_t id) {
    RemoteProcedureCall::CallServerScript(kCommand, "ApplyActivation", id);
}

void PlayerAnger::ApplyAngerUpgrade(int32_t AngerId) {
    RemoteProcedureCall::CallServerScript(kCommand, "ApplyUpLevel", AngerId);
}

void PlayerAnger::ApplyWealUpgrade(int32_t AngerId) {
    RemoteProcedureCall::CallServerScript(kCommand, "ApplyUpLevelWeal", AngerId);
}

void PlayerAnger::ApplyWeaponUpgrade(int32_t AngerId) {
    RemoteProcedureCall::CallServerScript(kCommand, "ApplyUpLevelWeapon", AngerId);
}

void PlayerAnger::ApplyPower() { CallScript("AngerTransformMgr.ApplyTransformAttrib"); }
void PlayerAnger::ClearPower() { CallScript("AngerTransformMgr.RemoveTransformAttrib"); }
