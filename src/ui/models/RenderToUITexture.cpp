/*
 * Lends a camera to a texture widget: `Init` saves the camera's clear settings and points it at a
 * temporary render texture of the widget's size, and `Reset` puts the settings back and lets the
 * texture go.
 */
#include "ui/models/RenderToUITexture.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/shaders/Material.h"
#include "engine/render/shaders/Shader.h"
#include "widgets/WidgetTexture.h"

void RenderToUITexture::Init(const Ref<Camera>& source, const Ref<WidgetTexture>& texture, int32_t antiAliasing) {
    if (!source || !texture) return;
    // Must come before the saving below: on a second `Init` with the same camera, the transparent
    // override would otherwise be saved as the camera's own setting.
    Reset();
    camera = source;
    backgroundColor = std::exchange(camera->backgroundColor, Color::Clear());
    cameraClearFlags = std::exchange(camera->clearMode, ClearMode::Color);
    camera->viewport = {0, 0, 1, 1};

    renderTexture = RenderTexture::TakeTemporary(texture->Width(), texture->Height(), true, antiAliasing);
    camera->target = renderTexture;
    texture->SetMainTexture(renderTexture);
    if (const Ref<Shader> shader = Shader::Find("Unlit/RenderTexEffects")) texture->SetMaterial(New<Material>(shader));
}

void RenderToUITexture::Reset() {
    if (camera) {
        camera->backgroundColor = backgroundColor;
        camera->clearMode = cameraClearFlags;
        camera->target = nullptr;
    }
    camera = nullptr;
    if (renderTexture) RenderTexture::ReleaseTemporary(std::exchange(renderTexture, nullptr));
}
