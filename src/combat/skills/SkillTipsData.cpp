/*
 * Keeps at most one pending tip: a push overwrites it and broadcasts, and a pop hands it over and
 * leaves nothing behind.
 */
#include "combat/skills/SkillTipsData.h"

#include "base/Immortal.h"
#include "combat/CombatEvents.h"
#include "core/Messenger.h"

namespace {

std::optional<SkillTipsData>& _lastTipsData() {
    struct Tag;
    return Immortal<std::optional<SkillTipsData>, Tag>();
}

}  // namespace

void SkillTipsData::PushSkillTipsData(int32_t skillId, int32_t skillLevel, const std::string& curDescription,
                                      const std::string& nextDescription) {
    // Stored before the broadcast, so that a listener popping at once finds this record.
    _lastTipsData() = {skillId, skillLevel, curDescription, nextDescription};
    Messenger<>::Broadcast(MessengerKeyDefine::Key_OpenSkillTips);
}

// A second pop without a push between gives nullopt.
std::optional<SkillTipsData> SkillTipsData::PopLastTipsData() { return std::exchange(_lastTipsData(), std::nullopt); }
