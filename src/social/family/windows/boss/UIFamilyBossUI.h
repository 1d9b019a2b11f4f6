#pragma once

#include "core/Messenger.h"
#include "engine/scene/Component.h"

class FamBossData;
class FamfamilyRank;
class Familyrank;
class WidgetGrid;
class WidgetLabel;
class WidgetSprite;

/// The HUD panel of the family boss fight: the boss's name, life and time left, the player's and the family's damage
/// and place, and what the best member earns. The scripts feed it through events, once they have called `RegEvent`.
class UIFamilyBossUI final : public Component {
public:
    /// The name of the panel's count-down.
    static inline const std::string mTime = "UIFamilyBossUI_Time";

    Ref<WidgetLabel> mBossName;
    Ref<WidgetLabel> mBossMaxHp;
    Ref<WidgetLabel> mBossHp;
    Ref<WidgetLabel> mMyHurt;
    Ref<WidgetLabel> mMyRank;
    Ref<WidgetLabel> mFamHurt;
    Ref<WidgetLabel> mFamRank;
    Ref<WidgetLabel> mBossTime;
    Ref<WidgetSprite> mBossHpsprite;
    /// Hidden when the time runs out.
    Ref<SceneObject> mBossUI;
    Ref<SceneObject> mPanel;
    Ref<WidgetGrid> mRewardGrid;
    /// Shown when there is no reward.
    Ref<WidgetLabel> noneLab;

    void RegEvent();
    void UnRegEvent();

    void Refresh(Ref<FamBossData> info);
    void RefreshMyData(Ref<Familyrank> info);
    void RefreshFamData(Ref<FamfamilyRank> info);
    void RefreshBoss(Ref<FamBossData> info);
    void RefreshTime(bool info);

    void ShowTime(int32_t nLeftTime);
    void OnUpdateTimer(float f);
    void OnTimerEnd();

private:
    void OnActivate() override;
    void OnDispose() override;
    void ShowReward();
    void ShowLife(const FamBossData& info);

    Subscriptions mSubscriptions;
};
