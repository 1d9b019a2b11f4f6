/*
 * Draws layered faces off screen with copies of one template rig, one for each real `MakeUpType`.
 * `OpenWindow` makes the rigs and has to run before a face is drawn or tinted, since `Rig` indexes
 * the list that it fills. The static rig leaves finished pictures, through `NewTex` and then
 * `SnapShot`; the dynamic one hands out its camera's own target, which changes along with the
 * layers.
 */
#include "actors/makeup/windows/UIFaceInfo.h"

#include "assets/AssetLoadTool.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "ui/UIHelper.h"

namespace {

constexpr int32_t kFaceSide = 256;
constexpr PixelRect kWholeFace{0, 0, kFaceSide, kFaceSide};
constexpr float kRigScale = 2;
/// The rigs stand in one place, and look past each other's layers.
constexpr float kTurnBetweenRigs = 90;

Ref<UIFaceInfo>& TheWindow() { return Immortal<Ref<UIFaceInfo>>(); }

}  // namespace

// One holder for each renderer, so that an index found in `parts` is valid in both lists.
void BaseFaceInfo::OnCreate() {
    while (mHolders.Count() < parts.Count()) mHolders.Add(nullptr);
    mRenderTexture = New<RenderTexture>(kFaceSide, kFaceSide);
    shotCam->target = mRenderTexture;
}

void BaseFaceInfo::OnDispose() {
    for (Ref<AssetHolder>& holder : mHolders) AssetHolder::Release(holder);
}

void BaseFaceInfo::SetColor(int32_t part, Color color) {
    if (!parts.HasIndex(part)) return;
    PropertyBlock tint;
    tint.SetColor("_Color", color);
    parts[part]->SetPropertyBlock(tint);
}

void BaseFaceInfo::SetRes(int32_t part, Ref<AssetHolder> holder) {
    // The holder was handed over, so it is released here even though no layer takes it.
    if (!parts.HasIndex(part)) return AssetHolder::Release(holder);
    AssetHolder::Release(mHolders[part]);
    mHolders[part] = holder;
    const Ref<Material> material = parts[part]->OwnMaterial();
    // `SetColor` writes to the renderer's property block and not to the material, so `MainColor`
    // still gives the material's own tint.
    SetColor(part, material->MainColor().WithAlpha(holder ? 1 : 0));
    if (holder) material->SetMainTexture(holder->Asset.As<Texture>());
}

Ref<Texture> BaseFaceInfo::NewTex() const {
    const Ref<Texture> tex = New<Texture>(kFaceSide, kFaceSide);
    tex->Fill(kWholeFace, shotCam->backgroundColor);
    return tex;
}

Ref<RenderTexture> BaseFaceInfo::GetTex() {
    shotCam->SetEnabled(true);
    return mRenderTexture;
}

void BaseFaceInfo::SnapShot(const Ref<Texture>& tex) {
    shotCam->Render();
    const Ref<Texture> picture = Graphics::Capture(mRenderTexture);
    // Copied into the given texture, which `MakeStatic` handed out before it was painted.
    tex->SetPixels(kWholeFace, picture->Pixels());
}

Ref<UIFaceInfo> UIFaceInfo::Instance() { return TheWindow(); }

void UIFaceInfo::OnCreate() { TheWindow() = this; }

void UIFaceInfo::OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) {
    UIBase::OpenWindow(font, info);
    mFaceInfos = UIHelper::InitItem(GetTransform(), faceInfoItem, static_cast<int32_t>(MakeUpType::emCount));
    // Cancels the parent's scale: under a parent of 0.5 the rig gets 4, which comes to 2 again.
    const Vector3 scale = kRigScale / GetTransform()->Parent()->LocalScale();
    for (int32_t index = 0; index < mFaceInfos.Count(); ++index) {
        Transform& rig = *mFaceInfos[index]->GetTransform();
        rig.SetLocalScale(scale);
        rig.Rotate(kRight * (kTurnBetweenRigs * static_cast<float>(index)));
    }
}

void UIFaceInfo::SetRes(MakeUpType type, int32_t part, const Ref<AssetHolder>& holder) {
    Rig(type).SetRes(part, holder);
}

Ref<Texture> UIFaceInfo::NewTex() const { return Rig(MakeUpType::emStatic).NewTex(); }

Ref<RenderTexture> UIFaceInfo::GetTex() { return Rig(MakeUpType::emDynamic).GetTex(); }
