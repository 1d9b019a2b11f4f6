#pragma once

#include "engine/render/RenderHooks.h"
#include "engine/render/renderers/MeshRenderer.h"

/// Shows detail only while the renderer on its own object is in view. While the detail fades, it is drawn with copies
/// of its materials, whose shaders have the same name followed by "Fade".
class SceneObjectFade final : public ViewWatcher {
public:
    enum class eFadeState : int32_t {
        None,
        Idle,
        FadeIn,
        FadeOut,
        /// Out of view, and still fading in.
        WaitToCheck,
        /// Out of view, until the camera is far enough.
        CheckFadeOut,
    };

    List<Ref<MeshRenderer>> FadeRenderers;
    /// Nothing fades out while the camera is nearer than this, on the ground and squared.
    float IgnoreFadeAnimSqrDistance = 10000;
    /// Fades every material of a renderer, and not its first alone.
    bool EnableSubMeshFade = false;

    eFadeState FadeState() const { return mFadeState; }
    void SetFadeState(eFadeState state) { mFadeState = state; }
    void SetRendererState(bool visible);

private:
    using Materials = List<Ref<Material>>;

    void OnCreate() override;
    void OnStart() override;
    void OnEnterView() override;
    void OnLeaveView() override;
    void OnLateFrame() override;
    void OnDispose() override;

    void FadeIn();
    void FadeOut();
    void CheckFadeOut();
    bool IgnoreAnim() const;
    void UpdateFadeValue() const;

    void CacheMats();
    void ReplaceMats() { SetMaterials(mReplacedMats); }
    void RestoreMats() { SetMaterials(mFadeRendererSharedMats); }
    void ReleaseMats();
    void SetMaterials(const Materials& slots);
    void SetSubMeshMaterials(const Materials& slots);
    void SetSingleMeshMaterial(const Materials& slots);
    static Ref<Shader> GetReplaceShader(const Ref<Shader>& shader);
    /// Each call makes one more user of the copy, until `ReleaseMats`.
    Ref<Material> GetReplaceMaterial(const Ref<Material>& source, const Ref<Shader>& fadeShader);

    float mFadeValue = 0;
    eFadeState mFadeState = eFadeState::None;
    // A slot for each material that may be faded; it is empty in both when its shader has no fading form.
    Materials mFadeRendererSharedMats;
    Materials mReplacedMats;
    List<int32_t> mCopiedIds;
    Ref<Transform> mCameraTrans;
};
