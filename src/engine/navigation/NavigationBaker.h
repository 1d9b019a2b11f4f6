#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/Bytes.h"
#include "base/List.h"
#include "base/Marks.h"
#include "base/Ref.h"

class SceneObject;

/// The fields of a ".navigation" file, which the packer replaces by the mesh that it bakes.
class REFLECTED NavigationRecipe final : public Object {
public:
    /// Model files, by their paths in the content, as they stand at the origin.
    List<std::string> models;
    /// How far the mesh keeps from edges and obstacles.
    float clearance = 0.4f;
    float headroom = 2;
    float stepHeight = 0.5f;
    /// In degrees.
    float steepestSlope = 45;
    float cellSize = 0.2f;
};

/// The walkable part of the mesh colliders under `root`, less its `NavigationObstacle`s, as `NavigationMesh` reads it.
/// Throws `ArgumentError` when nothing is walkable.
Bytes BakeNavigation(SceneObject& root, const NavigationRecipe& recipe);

/// Bakes what a ".navigation" file describes. `readFile` gives the bytes of a content file, or throws.
Bytes BakeNavigationFile(std::string_view json, const std::function<std::string(std::string_view)>& readFile);
