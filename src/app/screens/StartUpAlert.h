#pragma once

#include "base/Dictionary.h"
#include "engine/scene/Component.h"

class WidgetLabel;

/// Tells the player, and the log, what start-up cannot load. It is built in, and needs neither tables nor scripts.
class StartUpAlert final : public Component {
public:
    static constexpr float kPatienceSeconds = 15;

    Ref<SceneObject> box;
    Ref<WidgetLabel> message;

    /// To be called in each frame spent waiting for `what`. A wait that outlasts the patience is shown as a failure,
    /// until it ends after all.
    void Await(std::string_view what);
    /// Only the first failure is shown, and it stays.
    void Fail(std::string_view what);
    void Quit();

private:
    struct Waiting {
        float since = 0;
        int32_t lastFrame = 0;
    };

    void OnLateFrame() override;
    void Show(std::string_view what);

    Dictionary<std::string, Waiting> mWaits;
    std::string mShown;
    bool mHasFailed = false;
};
