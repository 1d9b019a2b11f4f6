#pragma once

#include "engine/render/Camera.h"
#include "engine/render/renderers/SpriteRenderer.h"

/// Fits a window's sprite renderers to what the UI camera sees.
class SpriteRendererAdapter final : public Component {
public:
    enum class EUpdateType : int32_t { UpdateOnAwake, UpdateOnViewportChanged };
    /// `ShowAll` keeps the whole picture in view, and `Full` covers the whole view.
    enum class EFillModel : int32_t { ShowAll, Full, WithHeight, WithWidth };

    struct SpriteInfo {
        Ref<SpriteRenderer> Value;
        EFillModel Model = EFillModel::ShowAll;
    };

    EUpdateType TickType = EUpdateType::UpdateOnAwake;
    List<SpriteInfo> Members;
    /// Becomes the UI camera when the component is created.
    Ref<Camera> Viewport;
    /// Of the view, at the last fit.
    float ScreenRatio = 0;

    void UpdateAll();
    void AdaptSpriteRender(const SpriteInfo& info);

private:
    void OnCreate() override;
    void OnLateFrame() override;
};
