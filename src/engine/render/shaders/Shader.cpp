#include "engine/render/shaders/Shader.h"

#include "base/Dictionary.h"
#include "base/Immortal.h"
#include "engine/render/shaders/BuiltInShaders.h"

namespace {

/// Each is made when it is first asked for, and again if it has been destroyed.
class BuiltIns {
public:
    BuiltIns() {
        for (const BuiltInShaderFile& file : BuiltInShaderFiles()) {
            if (file.path.starts_with("include/")) continue;
            const ShaderSource source = ShaderSource::Parse(file.text);
            mEntries.Add(source.name, {source});
        }
    }

    Ref<Shader> Find(std::string_view name) {
        Entry* entry = mEntries.Find(name);
        if (entry && !entry->shader) entry->shader = New<Shader>(entry->source);
        return entry ? entry->shader : nullptr;
    }

private:
    struct Entry {
        ShaderSource source;
        Ref<Shader> shader;
    };

    Dictionary<std::string, Entry> mEntries;
};

/// What shaders read the clock by: the seconds since the start, in the prelude's view block.
constexpr std::string_view kReadsTime = "uEye.w";

auto& Decoded() { return Immortal<Dictionary<std::string, WeakRef<Shader>>>(); }

}  // namespace

Shader::Shader(ShaderSource source) : mSource(std::move(source)) {
    SetName(mSource.name);
    for (const ShaderSource::Property& property : mSource.properties) {
        if (property.kind == ShaderSource::Property::Kind::Texture) {
            mDefaults.SetTexture(property.name, Texture::BuiltIn(property.texture));
            mDefaults.SetVector(property.name + "_ST", {1, 1, 0, 0});
        } else {
            mDefaults.SetVector(property.name, property.value);
        }
    }
    for (const ShaderSource::Variant& variant : mSource.variants)
        mSwitches.push_back(
            {variant.property, mDefaults.GetVector(variant.property), mDefaults.GetTexture(variant.property)});
    mSoftensShadows = std::ranges::any_of(mSource.passes, [](const ShaderSource::Pass& pass) {
        return pass.fragment.find(kSoftShadows) != std::string::npos;
    });
    mReadsTime = std::ranges::any_of(mSource.passes, [](const ShaderSource::Pass& pass) {
        return pass.vertex.find(kReadsTime) != std::string::npos || pass.fragment.find(kReadsTime) != std::string::npos;
    });
}

Ref<Shader> Shader::Decode(std::string_view text) {
    const Ref<Shader> shader = New<Shader>(ShaderSource::Parse(text));
    Decoded().Set(shader->Name(), shader);
    return shader;
}

Ref<Shader> Shader::Find(std::string_view name) {
    const Ref<Shader> decoded = Decoded().GetOr(name).Lock();
    return decoded ? decoded : Immortal<BuiltIns>().Find(name);
}

PropertyBlock& Shader::Globals() { return Immortal<PropertyBlock, Shader>(); }
