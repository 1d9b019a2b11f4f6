#pragma once

#include "base/Ref.h"

class Npc;

namespace Kprotocol {
class KNPC_DEFENSE_STATE;
class KNPC_STATE_PROTOCOL;
class KNPC_SYNC;
class KNPC_SYNC_FLYCHAR;
class KNPC_SYNC_SCALE;
class KSYNC_NPC_ATTRIB;
class NPC_ANIM_SYNC;
class NPC_DEATH_SYNC;
class NPC_FEATURE_SYNC;
class NPC_GOLD_CHANGE_SYNC;
class NPC_NET_COMMAND;
class NPC_NORMAL_SYNC;
class NPC_NORMAL_SYNC_MINI;
class NPC_POS_SYNC;
class NPC_REMOVE_SYNC;
class NPC_REQUEST_FAIL;
class NPC_RUN_SYNC;
class NPC_SKILL_SYNC;
class NPC_SYNC_STATEINFO;
class S2C_NPC_CHAT_SYNC;
class STATE_EFFECT_SYNC;
}  // namespace Kprotocol

/// Reads the server's records about entities. The own player moves itself, so most of those that move or command an
/// entity pass it over.
class NpcProtocol {
public:
    // Coming and going
    /// The only record that makes an entity. Of one that is there already it renews only the names and the cart.
    static void OnSyncNpc(const Kprotocol::KNPC_SYNC& sync);
    static void OnSyncNpcNormalMin(const Kprotocol::NPC_NORMAL_SYNC_MINI& sync);
    static void OnSyncNpcNormal(const Kprotocol::NPC_NORMAL_SYNC& sync);
    static void OnRequestNpcFail(const Kprotocol::NPC_REQUEST_FAIL& sync);
    static void OnNpcDeath(const Kprotocol::NPC_DEATH_SYNC& sync);
    static void OnRemoveNpc(const Kprotocol::NPC_REMOVE_SYNC& sync);

    // Moving and acting
    static void OnNpcRun(const Kprotocol::NPC_RUN_SYNC& sync);
    static void OnNpcSkillRun(const Kprotocol::NPC_RUN_SYNC& sync);
    static void OnNpcPos(const Kprotocol::NPC_POS_SYNC& sync);
    static void OnNetCommand(const Kprotocol::NPC_NET_COMMAND& sync);
    static void OnDoAnim(const Kprotocol::NPC_ANIM_SYNC& sync);
    static void OnNpcChat(const Kprotocol::S2C_NPC_CHAT_SYNC& sync);

    // Looks
    static void OnNpcFeatureSync(const Kprotocol::NPC_FEATURE_SYNC& sync);
    static void OnNpcGoldChange(const Kprotocol::NPC_GOLD_CHANGE_SYNC& sync);
    static void OnSyncNpcScale(const Kprotocol::KNPC_SYNC_SCALE& sync);

    // Fighting
    static void OnSkillCast(const Kprotocol::NPC_SKILL_SYNC& sync);
    static void OnDirectCastSkill(const Kprotocol::NPC_SKILL_SYNC& sync);
    /// Listeners may read the message only while they are called.
    static void OnNpcFlyChar(const Kprotocol::KNPC_SYNC_FLYCHAR& sync);
    static void OnRecvSpecialState(const Kprotocol::KNPC_STATE_PROTOCOL& sync);
    static void OnUpdateNpcState(const Kprotocol::NPC_SYNC_STATEINFO& sync);
    static void OnSyncStateEffect(const Kprotocol::STATE_EFFECT_SYNC& sync);
    static void OnSyncNpcAttrib(const Kprotocol::KSYNC_NPC_ATTRIB& sync);
    static void OnDefenseState(const Kprotocol::KNPC_DEFENSE_STATE& sync);

private:
    /// Gives the entity; for one that is not there, it asks the server and gives nothing.
    static Ref<Npc> _SyncNpcNormalMin(const Kprotocol::NPC_NORMAL_SYNC_MINI& info);
};
