#pragma once

#include "engine/scene/Component.h"

class Camera;
class RenderTexture;
class TweenScale;
class Widget;
class WidgetTexture;

/// Cuts the hole in the guide's dark layer. A camera of its own draws the hole's shape into a texture, which the dark
/// layer shows as where it lets the screen through.
class UIGuideMask final : public Component {
public:
    /// The one that was made last.
    static inline WeakRef<UIGuideMask> instance;

    // The template's parts
    /// Anchored as the circle's parent is.
    Ref<Widget> anchor;
    /// The hole's shape, drawn by the mask camera alone.
    Ref<WidgetTexture> mask;
    Ref<Camera> uiCamera;
    Ref<Camera> maskCamera;
    int32_t animCycleCount = 1;
    int32_t animCountPerCycle = 2;
    /// The share of the screen's size at which the hole is drawn.
    float maskTexScale = 1;

    Ref<Widget> mTargetAnchor;
    Ref<Widget> mCircleWidget;
    Ref<WidgetTexture> mDisplayMaskTex;
    Ref<RenderTexture> mRenderTexture;
    /// Draws the eye to the hole.
    Ref<TweenScale> mAnimation;

    void Init(const Ref<Widget>& anchorTarget, const Ref<Widget>& circle, const Ref<WidgetTexture>& maskTexture);
    void Deinit();
    void SetEnable(bool enable);
    /// Puts the hole where the circle is.
    void UpdateUI();
    void SetDisplayAreaSize(int32_t width, int32_t height);
    void BeginAnim();

private:
    void OnCreate() override;
    void OnLateFrame() override;

    static constexpr int32_t kBlankSide = 64;
};
