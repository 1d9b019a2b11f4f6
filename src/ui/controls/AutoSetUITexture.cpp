/*
 * Loads a picture by bundle and resource name and puts it on a texture widget when it arrives. The
 * component keeps one context at a time, which owns the asset holder; changing the names or
 * disposing of the component releases it.
 */
#include "ui/controls/AutoSetUITexture.h"

#include "assets/AssetLoadTool.h"
#include "base/Text.h"
#include "engine/render/Texture.h"
#include "widgets/WidgetTexture.h"

UITextureContext::UITextureContext(Ref<WidgetTexture> uiTex, std::string_view abName, std::string_view resName,
                                   bool resetSize)
    : Tex(std::move(uiTex)), AbName(Text::ToLower(abName)), ResName(resName), AutoResetSize(resetSize) {
    mAssetHolder = AssetLoadTool::Instance().LoadAsset(AbName, ResName, {this, &UITextureContext::OnAssetLoaded});
}

void UITextureContext::Release() { AssetHolder::Release(mAssetHolder); }

void UITextureContext::OnAssetLoaded(const Ref<AssetHolder>& holder) {
    // The widget may have gone while the picture was loading.
    if (!Tex) return Release();
    Tex->SetMainTexture(holder->Asset.As<Texture>());
    if (AutoResetSize) Tex->FitToContent();
}

void AutoSetUITexture::OnCreate() {
    mInit = true;
    LoadTex();
}

void AutoSetUITexture::ChangeTex(const std::string& abName, const std::string& resName) {
    if (abName == AbName && resName == ResName) return;
    AbName = abName;
    ResName = resName;
    LoadTex();
}

void AutoSetUITexture::LoadTex() {
    // Before `OnCreate` a `ChangeTex` only stores the names, and `OnCreate` then loads them.
    if (!mInit || !Tex || AbName.empty() || ResName.empty()) return;
    Release();
    mTexContext = New<UITextureContext>(Tex, AbName, ResName, ResetSize);
}

void AutoSetUITexture::Release() {
    if (const Ref<UITextureContext> context = std::exchange(mTexContext, nullptr)) context->Release();
}
