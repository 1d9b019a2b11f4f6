#pragma once

#include "engine/scene/Component.h"
#include "tools/ImmediateGui.h"

/// Moves its object, a camera, between preset placements: two buttons step through them, and the object glides to
/// the chosen one.
class DemoSwitcher final : public Component {
public:
    List<Ref<Transform>> camPosTransfroms;
    Ref<Transform> target;
    int32_t index = 0;
    float speed = 3;

    /// Steps to the previous preset, from the first to the last.
    void Last();
    /// Steps to the next preset, from the last to the first.
    void Next();

    NOT_REFLECTED const ImmediateGui& Gui() const { return mGui; }

private:
    void OnStart() override;
    void OnFrame() override;
    void Choose(int32_t preset);

    ImmediateGui mGui;
};
