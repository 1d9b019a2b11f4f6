#pragma once

#include <span>
#include <vector>

#include "base/Symbol.h"
#include "engine/render/Texture.h"

/// Values of shader properties by name: a material's, a renderer's overrides of them, or the global ones.
/// A property that is not there reads as zero, empty or identity.
class REFLECTED PropertyBlock {
public:
    struct Value {
        Symbol name;
        Vector4 vector;
        std::vector<Vector4> array;  ///< also the columns of a matrix
        Ref<Texture> texture;

        NOT_REFLECTED Matrix4 ToMatrix() const;
    };

    bool IsEmpty() const { return mValues.empty(); }
    bool Has(Symbol name) const { return Find(name) != nullptr; }
    void Clear() { mValues.clear(); }

    void SetFloat(Symbol name, float value) { SetVector(name, {value, 0, 0, 0}); }
    void SetInt(Symbol name, int32_t value) { SetFloat(name, static_cast<float>(value)); }
    void SetColor(Symbol name, Color value) { SetVector(name, value.ToVector()); }
    void SetVector(Symbol name, Vector4 value) { Entry(name).vector = value; }
    void SetVectorArray(Symbol name, std::vector<Vector4> values) { Entry(name).array = std::move(values); }
    /// The same without allocating, for an array that is set in every step.
    NOT_REFLECTED void CopyVectorArray(Symbol name, std::span<const Vector4> values) {
        Entry(name).array.assign(values.begin(), values.end());
    }
    NOT_REFLECTED void SetMatrix(Symbol name, const Matrix4& value);
    void SetTexture(Symbol name, const Ref<Texture>& value) { Entry(name).texture = value; }

    float GetFloat(Symbol name) const { return GetVector(name).x; }
    int32_t GetInt(Symbol name) const;
    Color GetColor(Symbol name) const;
    Vector4 GetVector(Symbol name) const;
    NOT_REFLECTED Matrix4 GetMatrix(Symbol name) const;
    Ref<Texture> GetTexture(Symbol name) const;

    /// Sets every value that `other` has.
    void Merge(const PropertyBlock& other);

    NOT_REFLECTED std::span<const Value> All() const { return mValues; }
    NOT_REFLECTED const Value* Find(Symbol name) const {
        for (const Value& value : mValues)
            if (value.name == name) return &value;
        return nullptr;
    }

private:
    Value& Entry(Symbol name);

    std::vector<Value> mValues;
};
