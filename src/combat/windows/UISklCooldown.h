#pragma once

#include "core/Messenger.h"
#include "ui/progress/UICooldown.h"

/// The icon and the cooldown of one of the own player's skills. It also shows the common cooldown.
class SkillCooldownView : public UICooldown {
public:
    Ref<WidgetSprite> SkillIcon;
    Ref<SceneObject> LockObj;
    Ref<WidgetLabel> LockLabel;

    /// Does nothing while the own player has no entity.
    virtual void RefreshSkl() = 0;
    void OnSklCooldown(int32_t skillId, int32_t ticks);
    void OnSklCooldownDec(int32_t skillId, int32_t ticks);

protected:
    void OnCreate() override;
    void OnStart() override { RefreshSkl(); }
    void OnDispose() override { mSubscriptions.RemoveAll(); }

    /// The skill whose cooldowns it follows.
    virtual int32_t WatchedSkill() const = 0;
    /// False, with no cooldown shown, when there is no such skill.
    bool ShowSkill(int32_t skillId);

    Subscriptions mSubscriptions;

private:
    void OnCommonCooldown(float seconds) { SetCDTime(seconds); }
};

/// Shows one fixed skill, without casting it.
class UISklCooldown final : public SkillCooldownView {
public:
    int32_t SkillId = -1;

    void RefreshSkl() override;

private:
    int32_t WatchedSkill() const override { return SkillId; }
};
