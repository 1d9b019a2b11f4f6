#pragma once

#include "core/ItemObjectPool.h"
#include "core/Messenger.h"
#include "hud/portraits/UIHeadPortraitItem.h"
#include "proto/WorldEnums.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "widgets/layout/WidgetGrid.h"

class Npc;

/// The frame of the selected entity: its name, level, life and states.
class UITargetNpc : public Component {
public:
    Ref<WidgetLabel> TargetNameLabel, TargetLevelLabel, BloodAmountLabel;
    /// The badge of a class or an element.
    Ref<WidgetSprite> JobSpr;
    /// The second lies behind the first, and trails it.
    Ref<WidgetSprite> BloodSpr, BloodAnimSpr;
    Ref<UIHeadPortraitItem> PortraitItem;
    Ref<WidgetSprite> HeadBgSpr, NoHeadBgSpr;
    Ref<WidgetGrid> mGrid;
    /// A state's icon; its `ExtSpr` shows the time.
    Ref<UIMainGeneralItem> mBuffTemp;

    /// Bosses have a frame of their own.
    virtual bool IsShow(const Ref<Npc>& npc) const;
    /// Takes the own player's selection.
    virtual void SetNpcTarget();
    virtual void SetTargetName(bool forceRefresh);
    virtual std::string GetInfoColor(const Ref<Npc>& npc) const;
    virtual std::string GetBloodSprName(const Ref<Npc>& npc) const;
    virtual void SetFixedInfo();
    virtual void SetTargetBloodBar();
    /// A hidden frame waits out of sight for a while before it is deactivated.
    virtual void Hide(bool hide);
    void OnClickEvent(const Ref<SceneObject>& obj);
    void ShowBuffIcon();

protected:
    void OnCreate() override;
    void OnDispose() override { mSubscriptions.RemoveAll(); }

    WeakRef<Npc> mTargetNpc;
    float mBloodFillAmount = 1;
    int64_t mCurBloodAmount = 0;
    int64_t mMaxBloodAmount = 0;

private:
    void OnFixedStep() override;
    void ShowLife();
    void FollowLife();
    void ShowDeath();
    void InitAllBuffIcon(Npc& npc);
    void ShowSkillStates(const Npc& npc);
    void ShowSpecialStates(Npc& npc);
    Ref<UIMainGeneralItem> TakeIcon();

    /// When hiding began; 0 while it is shown.
    float mHideTime = 0;
    Vector3 mPos;
    bool mIsEnemy = false;
    /// The icons, by skill id and by special state.
    Dictionary<int32_t, Ref<UIMainGeneralItem>> mBuffDict;
    Dictionary<NPC_STATE, Ref<UIMainGeneralItem>> mDeBuffIconDict;
    Ref<ItemObjectPool<UIMainGeneralItem>> mIconPool;
    Subscriptions mSubscriptions;
};
