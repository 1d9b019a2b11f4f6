#pragma once

#include "actors/makeup/MakeUpManager.h"
#include "ui/UIBase.h"

class Camera;
class Renderer;
class RenderTexture;

/// A camera, and one renderer for each layer of make-up that it draws into its own target.
class BaseFaceInfo final : public Component {
public:
    Ref<Camera> shotCam;
    List<Ref<Renderer>> parts;

    // These two ignore a layer that the rig lacks.
    void SetColor(int32_t part, Color color);
    /// Takes the holder over, and resets the tint. An empty one hides the layer.
    void SetRes(int32_t part, Ref<AssetHolder> holder);

    /// In the camera's background colour, which is a bare face.
    Ref<Texture> NewTex() const;
    /// From now on it is drawn in every frame.
    Ref<RenderTexture> GetTex();
    void SnapShot(const Ref<Texture>& tex);

private:
    void OnCreate() override;
    void OnDispose() override;

    Ref<RenderTexture> mRenderTexture;
    List<Ref<AssetHolder>> mHolders;
};

/// A window that the player never sees: it holds one rig for finished faces, and one for the live face.
class UIFaceInfo final : public UIBase {
public:
    Ref<BaseFaceInfo> faceInfoItem;

    /// Empty while there is no such window.
    static Ref<UIFaceInfo> Instance();

    void OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) override;

    void SetColor(MakeUpType type, int32_t part, Color color) { Rig(type).SetColor(part, color); }
    void SetRes(MakeUpType type, int32_t part, const Ref<AssetHolder>& holder);
    int32_t LayerCount() const { return faceInfoItem->parts.Count(); }
    Ref<Texture> NewTex() const;
    Ref<RenderTexture> GetTex();
    void SnapShot(const Ref<Texture>& tex) { Rig(MakeUpType::emStatic).SnapShot(tex); }

private:
    void OnCreate() override;
    BaseFaceInfo& Rig(MakeUpType type) const { return *mFaceInfos[static_cast<int32_t>(type)]; }

    List<Ref<BaseFaceInfo>> mFaceInfos;
};
