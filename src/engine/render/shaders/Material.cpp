/*
 * Builds materials by shader name, from JSON or as copies, and settles which value a property
 * reads as. Decoding resolves the shader first, then hands each remaining key to ReadProperty,
 * which picks the kind of value from its JSON type. Values set on the material take precedence
 * over the shader's defaults, and the queue follows the same idea.
 */
#include "engine/render/shaders/Material.h"

#include <nlohmann/json.hpp>

#include "base/Json.h"
#include "base/Numbers.h"
#include "engine/render/StandIn.h"

namespace {

using Json = nlohmann::json;

void ReadProperty(Material& material, Symbol name, const Json& value, const Material::FindAsset& findAsset) {
    if (value.is_number()) return material.SetFloat(name, value.get<float>());
    if (value.is_array() && value.size() <= 4) {
        // Parts not given keep these values: [0.5, 2] becomes (0.5, 2, 0, 1).
        Vector4 vector(0, 0, 0, 1);
        for (size_t part = 0; part < value.size(); ++part) vector[static_cast<int>(part)] = value[part].get<float>();
        return material.SetVector(name, vector);
    }
    // An array of more than four parts ends up here too, and throws because it is not a string.
    const auto text = value.get<std::string>();
    if (text.starts_with('#')) {
        const std::optional<Color> color = Color::FromHex(text.substr(1));
        if (!color) throw FormatError(Format("{0}: \"{1}\" is not a colour", material.Name(), text));
        return material.SetColor(name, *color);
    }
    // Built-in names win over assets that the file could refer to.
    Ref<Texture> texture = Texture::BuiltIn(text);
    if (!texture) texture = findAsset(text, "Texture").As<Texture>();
    material.SetTexture(name, texture ? texture : StandIn::ForTexture(text));
}

Ref<Shader> ReadShader(const std::string& name, const Material::FindAsset& findAsset) {
    Ref<Shader> shader = Shader::Find(name);
    if (!shader) shader = findAsset(name, "Shader").As<Shader>();
    return shader ? shader : StandIn::ForShader(name);
}

}  // namespace

Material::Material(Ref<Shader> shader) : shader(std::move(shader)) {}

Ref<Material> Material::Create(std::string_view shaderName) {
    const Ref<Shader> shader = Shader::Find(shaderName);
    const Ref<Material> material = New<Material>(shader ? shader : StandIn::ForShader(shaderName));
    material->SetName(std::string(shaderName));
    return material;
}

Ref<Material> Material::Decode(std::string_view json, std::string name, const FindAsset& findAsset) {
    const Ref<Material> material = New<Material>();
    material->SetName(std::move(name));
    try {
        const Json fields = ReadJson(json, {.allowsComments = true});
        // A missing "shader" key throws here and is reported under the material's name like other
        // errors.
        material->shader = ReadShader(fields.at("shader").get<std::string>(), findAsset);
        for (const auto& [key, value] : fields.items()) {
            if (key == "queue") {
                material->SetQueue(ToInt(value.get<double>()));
            } else if (key != "shader") {
                ReadProperty(*material, key, value, findAsset);
            }
        }
    } catch (const std::exception& error) {
        throw FormatError(Format("{0}: {1}", material->Name(), error.what()));
    }
    return material;
}

Ref<Material> Material::Clone() const {
    const Ref<Material> copy = New<Material>(shader);
    copy->SetName(Name());
    // The values are copied but the shader is shared, and mPrivateTo keeps its initial 0.
    copy->mValues = mValues;
    copy->mQueue = mQueue;
    return copy;
}

void Material::CopyPropertiesFrom(const Ref<Material>& other) {
    // Values that only this material has set stay. The queue is taken over even when it is the
    // negative "not set".
    mValues.Merge(other->mValues);
    mQueue = other->mQueue;
}

int32_t Material::Queue() const {
    if (mQueue >= 0) return mQueue;
    return shader ? shader->Queue() : DrawQueue::kOpaque;
}

const PropertyBlock& Material::HolderOf(Symbol name) const {
    // Without a shader this falls back to the material's own block, even for a name that it lacks.
    return shader && !mValues.Has(name) ? shader->Defaults() : mValues;
}

Vector4 Material::Tiling() const {
    // Shader defaults are not consulted; unset means scale 1 and offset 0.
    const PropertyBlock::Value* tiling = mValues.Find("_MainTex_ST");
    return tiling ? tiling->vector : Vector4(1, 1, 0, 0);
}
