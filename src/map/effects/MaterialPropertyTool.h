/*
 * Changes renderer overrides by reading a property block, altering it and writing it back whole.
 * An edit spreads this over several calls: StartEdit loads the shared block, setters change it and
 * StopEdit writes it if anything changed. A one-shot setter does all three steps itself, and uses
 * a spare block while an edit is open. The state is static and has no lock, so calls must not
 * overlap between threads.
 */
#pragma once

#include "base/Immortal.h"
#include "engine/render/Renderer.h"

/// Overrides shader properties of single renderers, through one block that every call shares.
/// A material index below 0 means the whole renderer.
class MaterialPropertyTool {
public:
    static void GetPropertyBlock(const Ref<Renderer>& renderer, int32_t materialIndex = 0) {
        // Replaces all that the shared block holds, so within an edit it would discard the values
        // set so far.
        _proertyBlock() = renderer->GetPropertyBlock(materialIndex);
    }

    /// Empties the shared block.
    static void SetPropertyBlock(const Ref<Renderer>& renderer, int32_t materialIndex) {
        renderer->SetPropertyBlock(_proertyBlock(), materialIndex);
        ClearCachedProperties();
    }

    static void ClearPropertyBlock(const Ref<Renderer>& renderer, int32_t materialIndex = 0) {
        // Writes an empty block straight to the renderer; the shared block and an open edit keep
        // their values.
        renderer->SetPropertyBlock({}, materialIndex);
    }

    // Does not touch the dirty mark: after a setter in an edit, clearing here makes StopEdit write
    // an empty block.
    static void ClearCachedProperties() { _proertyBlock().Clear(); }

    /// There is one edit at a time. One-shot setters leave it alone.
    static void StartEdit(const Ref<Renderer>& renderer, int32_t materialIndex = 0) {
        // Starts from the overrides that the renderer already has, because the whole block is
        // written back and the others would otherwise be lost.
        GetPropertyBlock(renderer, materialIndex);
        _renderer() = renderer;
        _materialIndex = materialIndex;
    }

    static void StopEdit() {
        // Forgetting the renderer ends the edit, and one-shot setters use the shared block again.
        const Ref<Renderer> renderer = std::exchange(_renderer(), nullptr);
        // An edit that only read values writes nothing, and the block keeps them until it is next
        // loaded or cleared.
        if (std::exchange(_isDirty, false)) SetPropertyBlock(renderer, _materialIndex);
    }

    // Within an edit.
    static void SetTexture(Symbol propertyId, const Ref<Texture>& tex) { Edited().SetTexture(propertyId, tex); }
    static void SetInt(Symbol propertyId, int32_t val) { Edited().SetInt(propertyId, val); }
    static void SetFloat(Symbol propertyId, float val) { Edited().SetFloat(propertyId, val); }
    static void SetColor(Symbol propertyId, Color color) { Edited().SetColor(propertyId, color); }
    static void SetVector(Symbol propertyId, Vector4 vec4) { Edited().SetVector(propertyId, vec4); }
    static void SetMatrix(Symbol propertyId, const Matrix4& matrix) { Edited().SetMatrix(propertyId, matrix); }
    // The getters go past Edited, so that reading does not mark the block as changed. They see
    // values set earlier in the same edit.
    static Ref<Texture> GetTexture(Symbol propertyId) { return _proertyBlock().GetTexture(propertyId); }
    static int32_t GetInt(Symbol propertyId) { return _proertyBlock().GetInt(propertyId); }
    static float GetFloat(Symbol propertyId) { return _proertyBlock().GetFloat(propertyId); }
    static Color GetColor(Symbol propertyId) { return _proertyBlock().GetColor(propertyId); }
    static Vector4 GetVector(Symbol propertyId) { return _proertyBlock().GetVector(propertyId); }
    static Matrix4 GetMatrix(Symbol propertyId) { return _proertyBlock().GetMatrix(propertyId); }

    // In one shot.
    static void SetTexture(const Ref<Renderer>& renderer, Symbol propertyId, const Ref<Texture>& tex,
                           int32_t materialIndex = 0) {
        SetOnce(renderer, materialIndex, &PropertyBlock::SetTexture, propertyId, tex);
    }
    static void SetInt(const Ref<Renderer>& renderer, Symbol propertyId, int32_t val, int32_t materialIndex = 0) {
        SetOnce(renderer, materialIndex, &PropertyBlock::SetInt, propertyId, val);
    }
    static void SetFloat(const Ref<Renderer>& renderer, Symbol propertyId, float val, int32_t materialIndex = 0) {
        SetOnce(renderer, materialIndex, &PropertyBlock::SetFloat, propertyId, val);
    }
    static void SetColor(const Ref<Renderer>& renderer, Symbol propertyId, Color color, int32_t materialIndex = 0) {
        SetOnce(renderer, materialIndex, &PropertyBlock::SetColor, propertyId, color);
    }
    static void SetVector(const Ref<Renderer>& renderer, Symbol propertyId, Vector4 vec4, int32_t materialIndex = 0) {
        SetOnce(renderer, materialIndex, &PropertyBlock::SetVector, propertyId, vec4);
    }
    static void SetMatrix(const Ref<Renderer>& renderer, Symbol propertyId, const Matrix4& matrix,
                          int32_t materialIndex = 0) {
        SetOnce(renderer, materialIndex, &PropertyBlock::SetMatrix, propertyId, matrix);
    }

private:
    // Serves only as a tag that keeps the spare block apart from the shared one, so it needs no
    // definition.
    struct SpareBlock;

    static PropertyBlock& _proertyBlock() { return Immortal<PropertyBlock, MaterialPropertyTool>(); }
    static Ref<Renderer>& _renderer() { return Immortal<Ref<Renderer>, MaterialPropertyTool>(); }

    static PropertyBlock& Edited() {
        _isDirty = true;
        return _proertyBlock();
    }

    // Takes the setter as a member pointer, so one body serves each property type. The value must
    // already have the setter's type.
    static void SetOnce(const Ref<Renderer>& renderer, int32_t materialIndex, auto set, Symbol propertyId,
                        const auto& value) {
        // During an edit the shared block is taken, so a spare one does the work.
        PropertyBlock& block = _renderer() ? Immortal<PropertyBlock, SpareBlock>() : _proertyBlock();
        // Loading first preserves the renderer's other overrides, since the write below replaces
        // the block.
        block = renderer->GetPropertyBlock(materialIndex);
        (block.*set)(propertyId, value);
        renderer->SetPropertyBlock(block, materialIndex);
        // If the open edit is on this very target, its block gets the value too; otherwise
        // StopEdit would write the older one. All indices below 0 count as one target, so -1 and
        // -3 match. The dirty mark stays as it is, because the renderer already has the value.
        block.Clear();
        // The end of the edit must not take the value back.
        if (renderer == _renderer() && std::max(materialIndex, -1) == std::max(_materialIndex, -1))
            (_proertyBlock().*set)(propertyId, value);
    }

    // Means something only while `_renderer` is set, or during StopEdit.
    static inline int32_t _materialIndex = 0;
    static inline bool _isDirty = false;
};
