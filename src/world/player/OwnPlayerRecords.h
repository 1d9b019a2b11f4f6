#pragma once

#include "base/Bytes.h"

namespace Kprotocol {
class KITEM_JBCOIN_SYC;
class KITEM_ROOM_RESIZE;
class KQueryInteractionInfoResult;
class PLAYER_ALL_TASKVALUE_SYNC;
class PLAYER_TASKVALUE_SYNC;
}  // namespace Kprotocol

/// Reads the server's messages about the own player's map and belongings, and its answers about other players.
namespace OwnPlayerRecords {

void OnSyncTaskValue(const Kprotocol::PLAYER_TASKVALUE_SYNC& message);
void OnSyncAllTaskValue(const Kprotocol::PLAYER_ALL_TASKVALUE_SYNC& message);
void OnS2CSendCoin(const Kprotocol::KITEM_JBCOIN_SYC& message);
void RoomSizeBag(const Kprotocol::KITEM_ROOM_RESIZE& message);

/// These hand a table to the scripts, whose windows show it.
void OnPlayerProfile(ByteView body);
void OnQueryPlayerInteractInfo(const Kprotocol::KQueryInteractionInfoResult& message);

}  // namespace OwnPlayerRecords
