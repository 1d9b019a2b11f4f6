/*
 * Carries an item's extra skill and tests an item's time limit.
 */
#include "net/records/MagicRecords.h"

#include "core/GameUtils.h"
#include "net/records/PacketDecoder.h"
#include "net/records/Wire.h"

void KEXTRA_SKILL::Decode(PacketDecoder& pd) {
    nSkillID = pd.UnpackUInt();
    nSkillLevel = pd.UnpackByte();
}

void KEXTRA_SKILL::Fields(Wire& wire) { wire(nSkillID, nSkillLevel); }

// Strictly later: with dwTimeout 100, time 100 is still within the limit and 101 is past it.
bool KITEM_TIMEOUT::isOutTime() const { return GameUtils::GetTime() > dwTimeout; }
