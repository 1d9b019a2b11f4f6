#pragma once

#include "core/Messenger.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "widgets/controls/WidgetButton.h"

class AutoLoadUIEffect;
class Npc;

/// Offers to gather from an entity nearby. Nothing changes it while a progress bar runs.
class UIBoxTips final : public Component {
public:
    Ref<WidgetButton> mClickBtn;
    Ref<SceneObject> mRoot;
    Ref<UIMainGeneralItem> mTipsItemInfo;

    /// The box is titled by the entity's template, and not by `showName`.
    void Show(const Ref<Npc>& npc, const Callback<>& onClickItem, const Callback<>& onCloseTips,
              const std::string& showName);
    /// An effect that is showing stays.
    void Show(const std::string& title, const std::string& spriteName, const std::string& showName,
              const std::string& effAb, const std::string& effRes);
    void UpdateShowItem(const std::string& spriteName, const std::string& showName);
    void SetSprite(const std::string& spriteName);
    void OnClickEvent(const Ref<SceneObject>& obj);
    void OnClickItem() { mOnClickItem(); }
    void CloseBoxTips();

private:
    void OnCreate() override;
    void OnDispose() override;

    Callback<> mOnClickItem;
    Callback<> mOnCloseTips;
    Ref<AutoLoadUIEffect> uiEffect;
    Subscriptions mSubscriptions;
};
