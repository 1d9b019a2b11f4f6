#pragma once

#include "base/Bytes.h"

namespace Kprotocol {
class CURPLAYER_NORMAL_SYNC;
class CURPLAYER_SYNC;
class KPLAYER_EXP_SYNC;
class KPLAYER_LOCKCODE;
class KPLAYER_POTENTIAL_ASSIGN;
class KSYNC_PLAYER_VALUE;
class NOTIFY_CLIENT;
class NPC_PLAYER_TYPE_NORMAL_SYNC;
class NPC_REVIVE_SYNC;
class PK_VALUE_SYNC;
class PLAYER_FEATURE_SYNC;
class PLAYER_LEVELUP_SYNC;
class PLAYER_LOGINEND;
class PLAYER_NORMAL_SYNC_FIGHT;
class PLAYER_NORMAL_SYNC_MINI;
class PLAYER_SNYC_SIMPLE_INFO;
class PLAYER_SYNC;
class S2C_ITEM_RIDE;
}  // namespace Kprotocol

/// Reads the server's messages about players. One about an unknown entity is dropped.
class PlayerProtocol {
public:
    // ---- Any player in view

    static void OnSyncPlayer(const Kprotocol::PLAYER_SYNC& message);
    static void OnSyncPlayerMin(const Kprotocol::PLAYER_NORMAL_SYNC_MINI& message);
    static void OnSyncPlayerFight(const Kprotocol::PLAYER_NORMAL_SYNC_FIGHT& message);
    static void OnSyncPlayerFeature(const Kprotocol::PLAYER_FEATURE_SYNC& message);
    static void OnSyncItemRide(const Kprotocol::S2C_ITEM_RIDE& message);
    static void OnPlayerRevive(const Kprotocol::NPC_REVIVE_SYNC& message);

    // ---- The own player

    /// Makes an entity the own player, and gives its character sheet.
    static void OnSyncCurPlayer(const Kprotocol::CURPLAYER_SYNC& message);
    /// Ends a reconnection, a login or a server switch.
    static void OnPlayerLoginEnd(const Kprotocol::PLAYER_LOGINEND& message);
    /// Where the server has the own player.
    static void OnSyncNpcMinPlayer(const Kprotocol::NPC_PLAYER_TYPE_NORMAL_SYNC& message);
    static void OnSyncCurPlayerNormal(const Kprotocol::CURPLAYER_NORMAL_SYNC& message);
    static void OnLockCode(const Kprotocol::KPLAYER_LOCKCODE& message);
    static void OnSyncPlayerExp(const Kprotocol::KPLAYER_EXP_SYNC& message);
    static void OnPlayerAssignPotential(const Kprotocol::KPLAYER_POTENTIAL_ASSIGN& message);
    static void OnSyncLevelUp(const Kprotocol::PLAYER_LEVELUP_SYNC& message);
    static void OnSyncPlayerPKValue(const Kprotocol::PK_VALUE_SYNC& message);
    static void OnSyncNotify(const Kprotocol::NOTIFY_CLIENT& message);
    static void s2cSyncPlayerMakePoint(const Kprotocol::PLAYER_SNYC_SIMPLE_INFO& message);
    static void s2cSyncPlayerMakePointEx(const Kprotocol::PLAYER_SNYC_SIMPLE_INFO& message);
    static void OnSyncPlayerValue(const Kprotocol::KSYNC_PLAYER_VALUE& message);
    static void OnPlayerTitleExtend(ByteView body);
    static void OnSyncPlayerData(ByteView body);
};
