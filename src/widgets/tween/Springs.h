#pragma once

#include "base/Math.h"
#include "engine/scene/Component.h"

/// Glides its object to a local position, ever slower, while it is enabled; it disables itself there.
class PositionSpring : public Component {
public:
    Vector3 target;
    /// Each second leaves e to the power of minus this of the way.
    float strength = 10;
    Callback<> onFinished;

    static Ref<PositionSpring> Begin(const Ref<SceneObject>& object, Vector3 target, float strength);

protected:
    void Launch(Vector3 position, float pull);
    virtual void MoveTo(Vector3 position);
    virtual void OnArrived() {}

private:
    void OnFrame() override;
};

/// The same for a clipping panel, whose clip area stays where it is on the screen.
class PanelSpring final : public PositionSpring {
public:
    static Ref<PanelSpring> Begin(const Ref<SceneObject>& object, Vector3 target, float strength);

private:
    void MoveTo(Vector3 position) override;
    void OnArrived() override;
};
