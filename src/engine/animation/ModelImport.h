#pragma once

#include <string_view>

#include "base/Bytes.h"
#include "engine/scene/Component.h"

class AssetResolver;

/// On the root of an imported model: the meshes, materials and clips of its file.
class ModelContents final : public Component {
public:
    List<Ref<EngineObject>> assets;

    /// The first `className` with that name; any name fits an empty one.
    Ref<EngineObject> Find(std::string_view name, std::string_view className) const;
};

/// Makes a template of a self-contained glTF 2 file, binary or text: its nodes, with renderers, under a root named
/// `name`. Morph targets, cameras and lights are left out. Throws `FormatError` for a malformed file.
///
/// A text under "wayfarer" in the extras of a node holds further keys of a template object, such as its layer and
/// colliders; in the extras of an animation it holds further fields of the clip, such as its events.
Ref<SceneObject> ImportModel(ByteView bytes, std::string_view name, AssetResolver& assets);
