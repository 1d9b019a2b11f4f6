#pragma once

#include "engine/render/RenderHooks.h"
#include "engine/render/shaders/Material.h"

/// Has the renderers under its object edged with a flashing colour, by each camera that has an `OutlineEffect`.
class Outline final : public Component {
public:
    bool flashing = false;
    /// Flashes a second.
    float flashFrequency = 2;
    Color flashLowColor = Color::Clear();
    Color flashHighColor = Color::White();

    Color CurrentColor() const;

private:
    void OnActivate() override;
    void OnDeactivate() override;
};

/// Draws the `Outline`s that its camera sees, over whatever stands in front of them.
class OutlineEffect final : public ImageEffect {
public:
    /// In pixels.
    float width = 3;

    /// Takes up the present shaders; it may be called again at any time.
    void Init();

    NOT_REFLECTED void OnImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override;
    NOT_REFLECTED bool IsIdle() const override;

private:
    void OnCreate() override { Init(); }
    void DrawSilhouettes(RenderTexture& mask) const;

    Ref<Material> mSilhouette;
    Ref<Material> mEdge;
};
