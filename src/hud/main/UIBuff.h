#pragma once

#include "widgets/controls/WidgetButton.h"
#include "widgets/text/WidgetLabel.h"

/// Counts the own player's visible states, and opens the window that lists them.
class UIBuff final : public Component {
public:
    Ref<WidgetButton> SelfBuffButton;
    Ref<WidgetLabel> SelfBuffCountLabel;
    Ref<SceneObject> NoBuffObj;

    /// At most once a second.
    void UpdateSelfBuffCount();
    void OnClickEvent(const Ref<SceneObject>& obj);

private:
    void OnCreate() override;
    void OnFixedStep() override { UpdateSelfBuffCount(); }

    /// When the next count is due.
    float mSelfBuffLaskCheckTime = 0;
    std::string mSelfBuffDesFormat;
    /// -1 before the first count.
    int32_t mSelfBuffCount = -1;
};
