#pragma once

#include "base/List.h"
#include "core/Messenger.h"
#include "core/values/ItemIndex.h"
#include "engine/scene/Component.h"

class LuaTable;
class ScrollView;
class TweenScale;
class UIMainGeneralItem;
class WidgetGrid;

/// One row of a boss's damage ranking.
class REFLECTED BossDamageRankData final : public Object {
public:
    /// 0 is not ranked.
    int32_t Rank = 0;
    std::string Name;
    int64_t Damage = 0;
    int32_t AttackPlayerId = 0;
};

/// The HUD's panel of a boss's damage ranking: the player's own place and a list of the best that folds out, shown
/// for a while after each update from the scripts, and a button that turns the player on the best.
class UIBossDamageRank final : public Component {
public:
    /// Shown while the list holds a ranked row.
    Ref<SceneObject> Go;
    /// The list that folds out; it carries a scale tween.
    Ref<SceneObject> DetailRankObj;
    /// Its `ExtObj` is the fold arrow.
    Ref<UIMainGeneralItem> SelfRankObj;
    Ref<ScrollView> DamageView;
    Ref<WidgetGrid> DamageRankGrid;
    Ref<UIMainGeneralItem> DamageRankTemp;
    Ref<SceneObject> arrowBtn;
    Ref<SceneObject> goBtn;
    /// By the real clock, when the panel hides itself; 0 while it does not count.
    float mCloseCountdown = 0;
    float DetectionTime = 0;
    /// The next list shown starts at its top.
    bool mNeedResetPosition = true;
    /// Kept from update to update; only the first `mRankItemCount` are the last update's.
    List<Ref<BossDamageRankData>> mRankDatas;
    int32_t mRankItemCount = 0;
    ItemIndex YiTianIndex{1, 15, 1, 1};

    /// The player's own row, then the ranking from the first place down; each row is {rank, name, damage, player id}.
    void RefreshRankUI(const Ref<LuaTable>& table);
    /// Whether it is being shown. Once its time is up it stops counting.
    bool IsDisplay();
    void OnClickEvent(const Ref<SceneObject>& obj);
    void OnTweenFinish(const Ref<TweenScale>& ts);

    static constexpr float kDisplaySeconds = 15;

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override { mSubscriptions.RemoveAll(); }
    void OnFixedStep() override;

    void RefreshDisplay();
    void RefreshList();
    void ShowOwnRow(const BossDamageRankData& row);
    void ShowRankedRow(UIMainGeneralItem& item, const BossDamageRankData& row, int64_t firstDamage);
    void Fold();
    void GoToTheFirst();
    void AttackNow();
    void OnFightModeChange();
    bool IsCounting() const;

    Subscriptions mSubscriptions;
};
