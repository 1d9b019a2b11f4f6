#pragma once

#include "engine/scene/Component.h"

class AssetHolder;
class WidgetTexture;

/// Loads one picture into a texture widget, and holds it until `Release`.
class REFLECTED UITextureContext final : public Object {
public:
    UITextureContext(Ref<WidgetTexture> uiTex, std::string_view abName, std::string_view resName, bool resetSize);

    const Ref<WidgetTexture> Tex;
    const std::string AbName;
    const std::string ResName;
    /// The widget takes the picture's size.
    const bool AutoResetSize;

    /// The widget keeps what it shows.
    void Release();

private:
    void OnAssetLoaded(const Ref<AssetHolder>& holder);

    Ref<AssetHolder> mAssetHolder;
};

/// Shows a picture from a bundle, for as long as the component exists.
class AutoSetUITexture final : public Component {
public:
    Ref<WidgetTexture> Tex;
    std::string AbName;
    std::string ResName;
    bool ResetSize = true;

    void ChangeTex(const std::string& abName, const std::string& resName);
    void LoadTex();
    void Release();

private:
    void OnCreate() override;
    void OnDispose() override { Release(); }

    Ref<UITextureContext> mTexContext;
    bool mInit = false;
};
