#pragma once

#include "engine/scene/Component.h"

class WidgetLabel;

/// The logo screen, with the notice about device information that a first run must agree to.
class UILogo final : public Component {
public:
    Ref<SceneObject> mNotice;
    Ref<SceneObject> agreeBtn;
    Ref<SceneObject> unagreeBtn;
    Ref<WidgetLabel> contentLab;
    std::string szKey = "AgreeNotice";

    /// False, asking for the permissions instead, once the notice has been agreed to on this device.
    bool ShowNotice();
    /// Asks the system for those of the shipped list that are not granted yet.
    void RequestPermission();
    void OnClickEvent(const Ref<SceneObject>& obj);

private:
    void OnCreate() override;
};
