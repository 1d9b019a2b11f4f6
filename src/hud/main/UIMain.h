#pragma once

#include "engine/scene/Routine.h"
#include "hud/main/UIMainSubBase.h"

/// The display over the world. It builds its parts from their templates, and looks after their system buttons.
class UIMain final : public UIBase {
public:
    struct REFLECTED MainUIChild {
        Ref<Transform> Parent;
        std::string TemplateName;
        /// Empty until it is built.
        Ref<UIMainSubBase> SubUI;
    };

    /// One part in each frame, and not all at once.
    static inline bool _delayLoadSubUI = true;
    List<MainUIChild> MainUiChilds;

    void OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) override;
    void CloseWindow() override;
    NOT_REFLECTED Routine Initialize();
    void DeInitialize();

    void OnSystemClick(const Ref<UIMainSystemOpenInfo>& openInfo);
    /// All three ask the unlock service again about that system, or about every one when the id is negative.
    void OnSystemOpen(int32_t sysId) { OnSystemOpenStateChange(sysId, false); }
    void OnSystemClose(int32_t sysId) { OnSystemOpenStateChange(sysId, false); }
    void OnSystemOpenStateChange(int32_t sysId, bool state);
    /// Shows or hides a system's buttons for the moment.
    void SetMainSystemState(const std::string& uiName, bool state);

    /// The rest take the name of a system or of one of its tabs.
    void SetMainSystemTipState(const std::string& uiClassName, bool state);
    bool GetTipStateByName(const std::string& uiClassName) const;
    Ref<UIMainSystemOpenInfo> GetMainSystemInfo(const std::string& uiName) const;
    Ref<Transform> FindSystemTrans(const std::string& uiName) const;
    Ref<UIData> GetSystemUIData(const std::string& /*uiClassName*/) const { return nullptr; }

private:
    void Build(MainUIChild& child);
    /// Passes on the requests that came before the part was built, so that all parts show and hide together.
    void CatchUpOnHiding(UIMainSubBase& part) const;
    Ref<UIMainSystemSystemContainer> GroupOf(const std::string& systemOrTab) const;

    Dictionary<std::string, Ref<UIMainSystemSystemContainer>> mMainSystemDic;
    /// Those outstanding, with the one that each part begins with.
    int32_t mHideRequests = 1;
    Subscriptions mSubscriptions;
};
