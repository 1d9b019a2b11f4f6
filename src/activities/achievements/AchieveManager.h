#pragma once

#include "base/List.h"
#include "core/managers/ManagerBasic.h"

class Achievement;

/// An achievement's state, the task value of group `AchieveManager::StateTaskGroup` at its id.
enum class REFLECTED AchieveSate : int32_t {
    /// The goal is not met.
    e_NoGet,
    /// Met, and the reward waits.
    e_CanGet,
    /// Claimed.
    e_HasGet,
};

/// The player's achievements: their states and progress, which the server keeps in task values, the claim, and the
/// count of those ready to claim, for the red dot.
class REFLECTED AchieveManager final : public Manager<AchieveManager> {
public:
    static constexpr int32_t StateTaskGroup = 2099;
    static constexpr int32_t CountTaskGroup = 2100;

    static AchieveSate GetAchievementState(int32_t id);
    static int32_t GetAchievementCount(int32_t id);
    /// Of the shown achievements.
    int32_t GetAchievementNumByState(AchieveSate state) const;
    /// The shown achievements in that state, in table order. The same list is refilled by every call.
    const List<Ref<Achievement>>& GetAchievementByState(AchieveSate state);
    /// Claims the reward; the answer comes back as task values.
    static void GetAchieveMent(int32_t id);

    int32_t CanGetNum = 0;
    /// More than two wait.
    bool HasTips() const { return CanGetNum > 2; }
    /// Forgets the instance.
    static void Clear() { SetInstance(nullptr); }

    bool InitMgr() override;
    void UnInitMgr() override;
    void OnLoginEnd() override;
    void OnLogout() override;

private:
    void OnTaskValueChange(int32_t group, int32_t id, int32_t value);

    List<Ref<Achievement>> temp;
};
