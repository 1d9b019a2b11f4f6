#pragma once

#include <functional>

#include "engine/render/shaders/Shader.h"

/// A shader with values for its properties. A property that has not been set reads as the shader's default.
class Material final : public Asset {
public:
    /// Gives the asset that a file refers to, or empty. The class is "Texture" or "Shader".
    using FindAsset = std::function<Ref<EngineObject>(std::string_view reference, std::string_view className)>;

    /// Without one, the material is drawn as a stand-in.
    Ref<Shader> shader;

    explicit Material(Ref<Shader> shader = nullptr);
    /// With the shader of this name; one that is missing is logged.
    static Ref<Material> Create(std::string_view shaderName);

    /// Reads {"shader": "Lit/Color", "queue": 2001, "_Rim": 0.5, "_Color": "#RRGGBB", "_Area": [0, 0, 1, 1],
    /// "_MainTex": reference}. What cannot be found is logged and stood in for; bad JSON throws `FormatError`.
    NOT_REFLECTED static Ref<Material> Decode(std::string_view json, std::string name, const FindAsset& findAsset);

    Ref<Material> Clone() const;
    void CopyPropertiesFrom(const Ref<Material>& other);

    /// The shader's, until one is set; a negative one goes back to that.
    int32_t Queue() const;
    void SetQueue(int32_t queue) { mQueue = queue; }

    /// Whether the shader declares it.
    bool HasProperty(Symbol name) const { return shader && shader->Defaults().Has(name); }

    void SetFloat(Symbol name, float value) { mValues.SetFloat(name, value); }
    void SetInt(Symbol name, int32_t value) { mValues.SetInt(name, value); }
    void SetColor(Symbol name, Color value) { mValues.SetColor(name, value); }
    void SetVector(Symbol name, Vector4 value) { mValues.SetVector(name, value); }
    void SetVectorArray(Symbol name, std::vector<Vector4> values) { mValues.SetVectorArray(name, std::move(values)); }
    NOT_REFLECTED void SetMatrix(Symbol name, const Matrix4& value) { mValues.SetMatrix(name, value); }
    void SetTexture(Symbol name, const Ref<Texture>& value) { mValues.SetTexture(name, value); }

    float GetFloat(Symbol name) const { return HolderOf(name).GetFloat(name); }
    int32_t GetInt(Symbol name) const { return HolderOf(name).GetInt(name); }
    Color GetColor(Symbol name) const { return HolderOf(name).GetColor(name); }
    Vector4 GetVector(Symbol name) const { return HolderOf(name).GetVector(name); }
    /// Empty until one is set.
    Ref<Texture> GetTexture(Symbol name) const { return mValues.GetTexture(name); }

    Color MainColor() const { return GetColor("_Color"); }
    void SetMainColor(Color color) { SetColor("_Color", color); }
    Ref<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(const Ref<Texture>& texture) { SetTexture("_MainTex", texture); }
    Vector2 MainTextureScale() const { return Vector2(Tiling()); }
    void SetMainTextureScale(Vector2 scale) { SetVector("_MainTex_ST", {scale, MainTextureOffset()}); }
    Vector2 MainTextureOffset() const { return {Tiling().z, Tiling().w}; }
    void SetMainTextureOffset(Vector2 offset) { SetVector("_MainTex_ST", {MainTextureScale(), offset}); }

    /// What has been set.
    const PropertyBlock& Values() const { return mValues; }

private:
    friend class Renderer;

    const PropertyBlock& HolderOf(Symbol name) const;
    Vector4 Tiling() const;
    void OnDispose() override { mValues.Clear(); }

    PropertyBlock mValues;
    int32_t mQueue = -1;
    int32_t mPrivateTo = 0;  // the renderer that copied it for itself
};
