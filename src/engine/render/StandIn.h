#pragma once

#include <string_view>

#include "engine/render/Mesh.h"
#include "engine/render/shaders/Material.h"

/// Things that nobody can mistake for art. Given a name, each logs an error once that it is missing.
namespace StandIn {

/// Magenta and black squares.
Ref<Texture> ForTexture(std::string_view name = {});
/// A magenta cube.
Ref<Mesh> ForMesh(std::string_view name = {});
/// Flat magenta.
Ref<Shader> ForShader(std::string_view name = {});
Ref<Material> ForMaterial(std::string_view name = {});

/// One of the above by its class name; empty, and silent, for any other class.
Ref<Asset> For(std::string_view className, std::string_view name);

}  // namespace StandIn
