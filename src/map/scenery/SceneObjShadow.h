#pragma once

#include "core/Messenger.h"
#include "engine/render/Renderer.h"

/// Gives an object the shadow of the quality tier: none, a plate beneath it, or its shape cast on the ground.
class SceneObjShadow final : public Component {
public:
    static constexpr std::string_view ShadowName = "Shadow/Shadow";

    /// How far above the object's origin its shape is cast.
    float HighShadowPlaneYOffset = 0.1f;
    bool IsIncludeInactive = false;
    /// Otherwise only skinned renderers cast their shape.
    bool IsApplyToAllRenderers = false;

    void RefreshShadow();
    void ShowHighShadow(bool show);
    void ShowMiddleShadow(bool show);

private:
    void OnCreate() override;
    void OnStart() override { RefreshShadow(); }
    void OnFrame() override;
    void OnDispose() override;

    /// False without the shader.
    bool PrepareHighShadow();
    void AddShadowMaterials();
    void RemoveShadowMaterials();

    Ref<SceneObject> mShadowPlate;
    Ref<Shader> mShadowShader;
    List<Ref<Renderer>> mObjRenders;
    List<Ref<Material>> mShadowMaterials;  // one for each of those
    bool mIsHighShadowShow = false;
    Subscriptions mSubscriptions;
};
