#pragma once

#include "engine/render/shaders/Material.h"
#include "engine/scene/Transform.h"

/// Aims the cast shadows of the model under its object along the scene's "Directional Light", onto height 0.
class PlayerShadow final : public Component {
public:
    static constexpr std::string_view kShaderName = "MyShader/PlayerShadow";

    void UpdateShader();

private:
    void OnCreate() override;
    void OnStart() override { mLight = SceneObject::FindActive("Directional Light"); }
    void OnFrame() override { UpdateShader(); }

    Ref<SceneObject> mLight;
    List<Ref<Material>> mMatList;
};
