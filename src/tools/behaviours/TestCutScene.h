#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "tools/ImmediateGui.h"

/// A button that plays a cut scene, in test scenes.
class TestCutScene final : public Component {
public:
    static constexpr Rect kButton{10, 10, 100, 80};

    std::string assetBundleName;
    std::string cutSceneName;

    NOT_REFLECTED const ImmediateGui& Gui() const { return mGui; }

private:
    void OnFrame() override;

    ImmediateGui mGui;
};
