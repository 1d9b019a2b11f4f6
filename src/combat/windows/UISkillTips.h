/*
 * Holds the parts of the skill tip's window and its subscription, which lasts from creation to
 * disposal. Opening happens through a message and closing through the button.
 */
#pragma once

#include "core/Messenger.h"
#include "engine/scene/Component.h"

class ScrollView;
class WidgetButton;
class WidgetLabel;

/// The tip of a skill, which shows what `SkillTipsData` was given.
class UISkillTips final : public Component {
public:
    Ref<SceneObject> RootObj;
    Ref<WidgetLabel> SkillNameLabel;
    Ref<WidgetLabel> SkillDesLabel;
    Ref<ScrollView> CurSkillInfoView;
    Ref<WidgetLabel> CurSkillMagicLabel;
    Ref<SceneObject> NextSkillInfoObj;
    Ref<ScrollView> NextSkillInfoView;
    Ref<WidgetLabel> NextSkillMagicLabel;
    Ref<WidgetButton> CloseBtn;

    // The close button is bound to this method by the text "Close", so both must be renamed
    // together.
    void Close() { RootObj->SetActive(false); }

private:
    void OnCreate() override;
    void OnDispose() override { mSubscriptions.RemoveAll(); }
    void ShowPendingTip();

    Subscriptions mSubscriptions;
};
