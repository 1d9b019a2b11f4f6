#pragma once

#include "engine/scene/Component.h"

class Camera;
class NamedPath;
class Slider;
class WidgetLabel;

/// Glides the role scene's camera along a pair of `NamedPath`s. It shows a slider for trying the paths out.
class ChooseCameraCtrl final : public Component {
public:
    enum class PathType : int32_t { Common, Male, Female };

    ChooseCameraCtrl();
    ~ChooseCameraCtrl() override;

    static Ref<ChooseCameraCtrl> Instance();

    /// Positions run from 0 to 1.
    void SlideTo(float position, float time);
    void SlidePercentage(float p) { mPercentage = p; }
    /// Takes the paths "{type}MovePath" and "{type}LookPath".
    void CalPathType(PathType type);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDispose() override;
    void SyncSlider();

    Ref<Transform> mLookTarget;
    float mPercentage = 0;
    Ref<Camera> mMainCamera;
    Ref<NamedPath> mMovePath;
    Ref<NamedPath> mLookPath;
    PathType mCurPathType = PathType::Common;
    Ref<Slider> mSlider;
    Ref<WidgetLabel> mReading;
    float mShownPercentage = 0;
};
