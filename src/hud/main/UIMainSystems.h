#pragma once

#include "base/List.h"
#include "ui/controls/UIGeneralItem.h"
#include "widgets/layout/WidgetGrid.h"

/// A button of the main window that opens a system's window. It does nothing until a part lists it.
class UIMainSystemOpenInfo final : public Component {
public:
    std::string UIClassName;
    /// Its `ExtSpr` is the tip mark.
    Ref<UIGeneralItem> BtnInfo;
    Ref<WidgetGrid> ParentGrid;
    bool UseDefaultClickEvent = true;
    /// Else it is drawn dark while its system is locked.
    bool CanBeHideWhenNotOpen = true;
    /// Tells apart the buttons of one system; the primary one has none.
    std::string Sign;
    bool IsOpen = false;

    /// Without `saveState` the button is shown or hidden for the moment, and stays as locked as it was.
    void SetState(bool state, bool saveState);
    void SetTipState(bool state);

private:
    void ArrangeGrid() const;
};

/// The buttons of one system.
class REFLECTED UIMainSystemSystemContainer final : public Object {
public:
    std::string UIClassName;
    List<Ref<UIMainSystemOpenInfo>> OpenInfos;

    UIMainSystemSystemContainer() = default;
    explicit UIMainSystemSystemContainer(std::string uiClassName) : UIClassName(std::move(uiClassName)) {}

    void SetState(bool state, bool saveState);
    /// Records a tip of the system or one of its tabs, unless the system is locked.
    void SetTipsState(const std::string& className, bool state);
    Ref<UIMainSystemOpenInfo> GetSystemOpenInfo(std::string_view sign) const;
};
