#pragma once

#include "engine/render/Renderer.h"

/// Lets a model show through an obstacle as a flat shape. Both need one: each adds a material to its renderer.
class ObstructlStencil final : public Component {
public:
    enum class eStencilType : int32_t { Obstruct, OnlyWriteStencil };

    static constexpr std::string_view ObstructlStencilShaderName = "Unlit/ObstructlStencil";
    static constexpr std::string_view ModelStencilShaderName = "Unlit/ModelStencil";

    eStencilType StencilType = eStencilType::Obstruct;
    /// Of the shape; only an obstacle has one.
    Color StencilColor{0.1f, 0.1f, 0.1f, 1};

    void AddStencilMat();
    void UpdateColor();

private:
    void OnStart() override { AddStencilMat(); }
    void OnActivate() override;
    std::string_view ShaderName() const;

    Ref<Material> mStencilMaterial;
    Ref<Renderer> mRenderer;
};
