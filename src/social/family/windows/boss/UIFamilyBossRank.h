#pragma once

#include "ui/UIBase.h"

class FamilyBossDamageRank;
class UIMainGeneralItem;
class WidgetLabel;
class WidgetSprite;

/// The family boss ranking, with a tab for families and one for the members of the player's family.
class UIFamilyBossRank final : public UIBase {
public:
    Ref<WidgetSprite> selectMark;
    /// The heading of the name column.
    Ref<WidgetLabel> nameLabel;
    Ref<FamilyBossDamageRank> damageRank;
    /// The player's own place and damage, shown on the member tab.
    Ref<UIMainGeneralItem> myScore;
    List<Ref<SceneObject>> menuList;

    void OnClickEvent(const Ref<SceneObject>& menu) override;
    void SelectFamily(const Ref<SceneObject>& menu);
    void SelectPlayer(const Ref<SceneObject>& menu);

private:
    void OnActivate() override;
    void MarkTab(const Ref<SceneObject>& menu);
    void ShowMyScore();
};
