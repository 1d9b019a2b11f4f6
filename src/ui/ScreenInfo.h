#pragma once

#include "base/Math.h"
#include "base/Symbol.h"
#include "core/Singleton.h"
#include "engine/scene/Component.h"

class Camera;

/// Broadcast, with nothing, once `ScreenInfo` has measured a screen whose size changed.
inline constexpr Symbol kResolutionChangeEvent = "Key_ResolutionChange";
/// Broadcast, with nothing, once the edges of a window have moved clear of the screen's cut-outs.
inline constexpr Symbol kSafeAreaAnchorEvent = "Key_SetSafeAreaAnchor";

enum class ePicProp : int32_t { p_16_9, p_16_10, p_4_3 };

/// How the screen relates to the one that windows are designed for.
class REFLECTED ScreenInfo final : public Singleton<ScreenInfo> {
public:
    static constexpr float mDevelopWidth = 1520;
    static constexpr float mDevelopHeight = 800;

    /// UI units to a pixel.
    float mZoom = 1;
    float mUIWidth = 0;
    float mUIHeight = 0;
    /// The screen is at least as wide as the design, so the interface keeps its height.
    bool mHeightNoChange = false;
    /// Shapes are width over height.
    float mCurScreenProp = 0;
    float mDesignScreenProp = 0;
    /// How much wider than the design the screen is, up to `mScreenMaxPropDiffer`.
    float mScreenPropDiffer = 0;
    float mScreenMaxPropDiffer = 0;

    /// Measures the screen again, and gives the zoom.
    float Init();
    float mScreenWidth() const;
    float mScreenHeight() const;

    /// In UI units as `camera` sees them: by default the UI camera, and without one the design size.
    int32_t GetUIFullScreenWidth(const Ref<Camera>& camera = nullptr) const;
    int32_t GetUIFullScreenHeight(const Ref<Camera>& camera = nullptr) const;
    /// By how much something of the design's size must grow to cover the screen.
    float CoverScale() const {
        return std::max(static_cast<float>(GetUIFullScreenWidth()) / mDevelopWidth,
                        static_cast<float>(GetUIFullScreenHeight()) / mDevelopHeight);
    }
    /// The size in UI units of a picture of that shape that covers the screen.
    Vector3 GetFullScreenSize(ePicProp prop) const;
    /// The viewport between two corners in pixels.
    Rect GetSpecifideRect(Vector2 lt, Vector2 rb) const;
    float UIMeshZoom(float w) const;
};

/// Shifts parts of a window to the right, once, on a screen that is wider than the design.
class ScreenSizsMovePos final : public Component {
public:
    List<Ref<Transform>> mMoveObjArray;
    /// The shift on the widest screen that counts.
    int32_t mMaxMoveDis = 0;
    Vector3 mCurMoveVec;

private:
    void OnCreate() override;
};
