#pragma once

#include "combat/skills/casting/NpcSkill.h"
#include "core/Messenger.h"
#include "engine/scene/Component.h"

class ParticleSystem;
class WidgetLabel;
class WidgetSprite;

/// One entry of the skill panel. The panel's script fills it, loads its two effects and tells it what is selected.
class SkillItem final : public Component {
public:
    static constexpr std::string_view RESETPARTICLE_NAME = "jinengchongzhi";
    static constexpr std::string_view UPPARTICLE_NAME = "jinengshengji";

    Ref<WidgetSprite> _mSkillIconSpr;
    Ref<WidgetLabel> _mSkillLvLabel;
    Ref<WidgetLabel> _mSkillNotOpenLabel;
    Ref<SceneObject> _mSelectSklObj;
    Ref<SceneObject> _mUpgradeTip;
    /// Shown anew when the level rises.
    Ref<SceneObject> _mEff;
    Ref<ParticleSystem> _mResetPs;
    Ref<ParticleSystem> m_levelUpEffect;

    void Init(const UISkillData& data);
    void OnRemainPointChange();
    /// `level` is the learned one; the entry shows it with its bonus levels.
    void OnSkillLvChange(int32_t skillId, int32_t level);
    void OnClickSkl(int32_t skillId);
    /// The panel's script asks for the upgrade.
    void OnClickUpBtn() {}
    void OnResetSuccess() { Replay(_mResetPs); }
    void OnLevelUpSuccess() { Replay(m_levelUpEffect); }

    /// Learning is no upgrade, so a skill at level 0 is never offered.
    static bool CheckRouteSkillCanUpgrade(int32_t skillId);
    static bool CheckRouteSkillCanUpgrade(const UISkillData& data);
    static bool CheckRouteSkillCanUpgrade(int32_t curLevel, int32_t maxLevel, int32_t reqLevel);

    /// `argument` is the entry; for anything else the effect is destroyed.
    static void OnLoadEffectOver(const Ref<EngineObject>& loaded, std::string_view bundleName,
                                 std::string_view assetName, const Ref<Object>& argument);
    static void OnLoadLevelEffectEffectOver(const Ref<EngineObject>& loaded, std::string_view bundleName,
                                            std::string_view assetName, const Ref<Object>& argument);

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDispose() override;

    static void Adopt(const Ref<EngineObject>& loaded, const Ref<Object>& argument,
                      Ref<ParticleSystem> SkillItem::*slot);
    void Replay(const Ref<ParticleSystem>& effect) const;
    void ShowLevel(int32_t level) const;
    void ShowOpen() const;
    void ShowClosed(int32_t reqLevel, std::string_view reasonKey) const;

    int32_t _mCurSklId = 0;
    int32_t _mCurSklLv = 0;
    int32_t _mCurSklMaxLv = 0;
    int32_t mBonusLevels = 0;
    bool _mIsOpened = false;
    Subscriptions mSubscriptions;
};
