#pragma once

#include "core/Messenger.h"
#include "hud/main/UIMainSystems.h"
#include "ui/UIBase.h"

/// One part of the main window. It is shown while no request to hide it is outstanding.
class UIMainSubBase : public Component {
public:
    List<Ref<UIMainSystemOpenInfo>> MainSystems;

    /// The main window, once `Init` has run.
    Ref<UIBase> BaseUI() const { return mUIInfo ? mUIInfo->RootUI : nullptr; }

    virtual void Init(const Ref<UIInfo>& uiInfo);
    /// Removes all of its listeners.
    virtual void DeInit();
    virtual void OnClickEvent(const Ref<SceneObject>& /*obj*/) {}
    /// Counted; a request to show that matches none to hide is ignored.
    virtual void HideUI(bool hide);
    void RegisterEvent();

protected:
    void OnCreate() override { RegisterEvent(); }
    void OnDispose() override { DeInit(); }

    Ref<UIInfo> mUIInfo;
    Subscriptions mSubscriptions;

private:
    bool mHasRegisterEvent = false;
    int32_t nHideEventCount = 0;
};

/// A part that stays hidden until the player has entered a map.
class UIMainWorldPanel : public UIMainSubBase {
public:
    void Init(const Ref<UIInfo>& uiInfo) override;
};

/// Its templates and scripts are all there is to it, as with the next three.
class UIMainBottom final : public UIMainWorldPanel {};
class UIMainCenter final : public UIMainWorldPanel {};
class UIMainLeftBottom final : public UIMainWorldPanel {};
class UIMainRightTop final : public UIMainWorldPanel {};
