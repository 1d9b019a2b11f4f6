#pragma once

#include "engine/scene/Component.h"

class ScrollView;
class WidgetButton;
class WidgetLabel;

/// Shows a policy: in the browser when it has a web address, and else from the text that ships with the client.
class UIPrivacyPolicy final : public Component {
public:
    static constexpr int32_t kPrivacyPolicy = 1;
    static constexpr int32_t kUserAgreement = 2;

    Ref<WidgetButton> closeBtn;
    Ref<ScrollView> view;
    Ref<WidgetLabel> contentLab;
    Ref<WidgetLabel> titleLab;

    /// Any other number is the anti-addiction pact.
    void ShowUI(int32_t nType);
    void OnClickEvent(const Ref<SceneObject>& /*obj*/) { Owner()->SetActive(false); }

private:
    void OnCreate() override;
};

/// On a label whose links lead to policies, each by its number or its configured address.
class ClickPolicyUrl final : public Component {
public:
    void OnClick();
};
