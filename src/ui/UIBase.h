#pragma once

#include "engine/platform/Screen.h"
#include "engine/scene/Component.h"
#include "ui/UIInfo.h"

class Panel;
class UIBaseWindow;
class Widget;
class WidgetFont;

/// A panel of a window, and how far above the window's `StartOrder` it is drawn.
struct REFLECTED PanelsOnUI {
    Ref<::Panel> Panel;
    int32_t SortOrder = 0;
};

/// The component on the root of every window template.
class UIBase : public Component {
public:
    List<PanelsOnUI> Panels;
    /// Wants full-size model textures while it is open.
    bool HighModelTexSize = false;
    bool HideMainUI = false;
    /// The tabbed frame, if it has one.
    Ref<UIBaseWindow> BaseWindow;
    /// Widgets at the screen's edges, which keep clear of a notch.
    List<Ref<Widget>> SpecialScreenLeft;
    List<Ref<Widget>> SpecialScreenRight;

    /// Once, after `OnCreate` and the first `OnActivate`. Overrides call this one.
    virtual void OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info);
    /// Asks the manager to close this window.
    virtual void Close();
    /// Once, after the window was hidden and before it is destroyed. Overrides call this one.
    virtual void CloseWindow();
    /// Where the window's buttons send their clicks.
    virtual void OnClickEvent(const Ref<SceneObject>& /*obj*/) {}

    const Ref<UIInfo>& GetInfo() const { return mInfo; }
    /// Empty until the window has been opened.
    std::string ClassName() const { return mInfo ? mInfo->DetailInfo->ClassName : ""; }

    void DoHideMainUI(bool hide);
    /// `force` takes part in the count even without `HighModelTexSize`.
    void UseHighModelTex(bool use, bool force = false);
    void SetSafeAreaAnchor();

    /// For every label on and beneath `ts` that does not keep its own font.
    static void SetDefaultFont(const Ref<Transform>& ts, const Ref<WidgetFont>& font);
    /// An active copy of `temp`, in the same local place under `parent`.
    static Ref<SceneObject> Instantiate(const Ref<SceneObject>& temp, const Ref<Transform>& parent,
                                        const std::string& name);

protected:
    Ref<UIInfo> mInfo;

private:
    ScreenOrientation mCurScreenOrentation = ScreenOrientation::Unknown;
    static inline int32_t highModelTexSizeCount = 0;
};
