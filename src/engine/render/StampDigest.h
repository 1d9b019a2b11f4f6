#pragma once

#include <xxhash.h>

#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include <memory>
#include <span>
#include <type_traits>

#include "engine/render/Renderer.h"

/// Boils what a picture is drawn from down to a number: two pictures drawn from things with the same digest are alike.
class StampDigest {
public:
    /// Places are compared on a grid this fine: controllers that follow a target work the same place out again in
    /// each frame, a bit or two apart, and no pixel shows that.
    static constexpr double kPlaceGrid = 4096;

    StampDigest() : mState(XXH3_createState(), XXH3_freeState) { XXH3_64bits_reset(mState.get()); }

    uint64_t Value() const { return XXH3_64bits_digest(mState.get()); }
    /// Begins again, as a new one would.
    void Reset() { XXH3_64bits_reset(mState.get()); }

    /// Of plain numbers, and of what is made only of them.
    template <class T>
        requires(!std::is_pointer_v<T> && std::is_standard_layout_v<T>)
    void Add(const T& value) {
        XXH3_64bits_update(mState.get(), &value, sizeof value);
    }
    template <class T>
    void AddBytes(std::span<const T> values) {
        Add(values.size());
        XXH3_64bits_update(mState.get(), values.data(), values.size_bytes());
    }

    /// Of a placement, on the grid of places.
    template <class Matrix>
    void AddPlace(const Matrix& matrix) {
        const float* numbers = glm::value_ptr(matrix);
        for (size_t index = 0; index < sizeof(Matrix) / sizeof(float); ++index)
            Add(std::llround(static_cast<double>(numbers[index]) * kPlaceGrid));
    }

    /// Which object it is, whose content is added on its own. Not its address: one made where another was freed
    /// would pass for it.
    void AddIdentity(const EngineObject* object) { Add(object ? object->InstanceId() : 0); }

    /// Of where and in what shape a geometry is drawn: its mesh and placement, or pose.
    void AddShape(const Renderer::Geometry& geometry) {
        AddIdentity(geometry.mesh);
        Add(geometry.mesh->Version());
        AddPlace(geometry.toWorld);
        Add(geometry.bones.size());
        for (const glm::mat3x4& bone : geometry.bones) AddPlace(bone);
        Add(geometry.bonesPerVertex);
    }

    void Add(const Texture* texture) {
        AddIdentity(texture);
        if (!texture) return;
        Add(texture->Version());
        Add(texture->filter);
        Add(texture->wrap);
    }

    void Add(const PropertyBlock* block) {
        if (!block) return Add(size_t{0});
        Add(block->All().size());
        for (const PropertyBlock::Value& value : block->All()) {
            Add(value.name.Hash());
            Add(value.vector);
            AddBytes(std::span(value.array));
            Add(value.texture.Get());
        }
    }

private:
    std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> mState;
};
