/*
 * Answers questions about achievements from the player's task values, so states are never stored
 * here; only the claimable count is cached. That count is taken at the end of login, retaken when
 * a state changes, and zeroed at logout. The static readers need Player::me() to exist.
 */
#include "activities/achievements/AchieveManager.h"

#include "activities/achievements/AchieveSetting.h"
#include "core/defines/ClientHooks.h"
#include "net/RemoteProcedureCall.h"
#include "tasks/TaskValueMessenger.h"
#include "world/player/Player.h"

namespace {

constexpr std::string_view kCommand = "AchievementCmd";

bool IsShown(const Achievement& achievement) { return !achievement.hide; }

}  // namespace

AchieveSate AchieveManager::GetAchievementState(int32_t id) {
    return static_cast<AchieveSate>(Player::me()->GetTaskValue(StateTaskGroup, id));
}

int32_t AchieveManager::GetAchievementCount(int32_t id) { return Player::me()->GetTaskValue(CountTaskGroup, id); }

int32_t AchieveManager::GetAchievementNumByState(AchieveSate state) const {
    int32_t count = 0;
    for (const Ref<Achievement>& achievement : AchieveSetting::dicAchievements().Values())
        if (IsShown(*achievement) && GetAchievementState(achievement->achieveID) == state) ++count;
    return count;
}

const List<Ref<Achievement>>& AchieveManager::GetAchievementByState(AchieveSate state) {
    temp.Clear();
    for (const Ref<Achievement>& achievement : AchieveSetting::dicAchievements().Values())
        if (IsShown(*achievement) && GetAchievementState(achievement->achieveID) == state) temp.Add(achievement);
    return temp;
}

void AchieveManager::GetAchieveMent(int32_t id) {
    // Changes nothing locally; CanGetNum falls only once the changed state value reaches
    // OnTaskValueChange.
    RemoteProcedureCall::CallServerScript(kCommand, "GetReward", Player::me()->id, id);
}

bool AchieveManager::InitMgr() {
    CanGetNum = 0;
    TaskValueMessenger::AddListener({this, &AchieveManager::OnTaskValueChange}, {StateTaskGroup});
    return true;
}

void AchieveManager::UnInitMgr() {
    // The listener and its groups match those in InitMgr, so that the same registration is taken
    // away.
    TaskValueMessenger::RemoveListener({this, &AchieveManager::OnTaskValueChange}, {StateTaskGroup});
}

// Changes that came during login were ignored by OnTaskValueChange, so this count takes them all
// in.
void AchieveManager::OnLoginEnd() { CanGetNum = GetAchievementNumByState(AchieveSate::e_CanGet); }

void AchieveManager::OnLogout() { CanGetNum = 0; }

void AchieveManager::OnTaskValueChange(int32_t group, int32_t id, int32_t /*value*/) {
    if (group != StateTaskGroup || !Hooks().hasLoginEnded()) return;
    const Ref<Achievement> achievement = AchieveSetting::GetAchievementById(id);
    // A hidden achievement is never counted, so its change cannot alter the number.
    if (!achievement || !IsShown(*achievement)) return;
    // Counted afresh rather than stepped: a state may skip a step, or come again unchanged, and the count must match
    // what the window lists.
    CanGetNum = GetAchievementNumByState(AchieveSate::e_CanGet);
}
