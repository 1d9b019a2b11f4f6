#include "net/records/MagicRecords.h"

#include "core/GameUtils.h"
#include "net/records/PacketDecoder.h"

void KEXTRA_SKILL::Decode(PacketDecoder& pd) {
    nSkillID = pd.UnpackUInt();
    nSkillLevel = pd.UnpackByte();
}

bool KITEM_TIMEOUT::isOutTime() const { return GameUtils::GetTime() > dwTimeout; }
