#include "engine/render/shaders/Shader.h"

#include "base/Dictionary.h"
#include "base/Immortal.h"
#include "base/Text.h"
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

/// Whether a program of `text` with the variants `variants` of `source` defined reads the clock. Only the variants'
/// own `#ifdef` and `#ifndef` are followed; every other condition may hold either way.
bool ReadsClock(std::string_view text, const ShaderSource& source, uint32_t variants) {
    struct Branch {
        bool isOuterOn;
        /// Whether a branch before this one of the same conditional is known to be taken.
        bool isTaken;
        bool isOn;
    };
    std::vector<Branch> branches;
    const auto isOn = [&] { return branches.empty() || branches.back().isOn; };
    const auto defines = [&](std::string_view name) -> std::optional<bool> {
        for (size_t index = 0; index < source.variants.size(); ++index)
            if (source.variants[index].define == name) return (variants >> index & 1) != 0;
        return std::nullopt;
    };
    for (const std::string& line : Text::Split(text, '\n')) {
        const std::string_view code = Text::Trim(line);
        // A directive reads it too where it names it, as a `#define` that the code then uses.
        if (isOn() && code.find(kReadsTime) != std::string_view::npos) return true;
        if (!code.starts_with('#')) continue;
        const List<std::string> words = Text::SplitAny(code.substr(1), Text::kWhiteSpace, Text::Empty::Skip);
        const std::string directive = words.IsEmpty() ? "" : words.First();
        if (directive.starts_with("if")) {
            std::optional<bool> holds;
            if ((directive == "ifdef" || directive == "ifndef") && words.Count() > 1) holds = defines(words[1]);
            if (holds && directive == "ifndef") holds = !*holds;
            branches.push_back({isOn(), holds.value_or(false), isOn() && holds.value_or(true)});
        } else if (branches.empty()) {
            continue;
        } else if (directive == "elif" || directive == "else") {
            Branch& branch = branches.back();
            branch.isOn = branch.isOuterOn && !branch.isTaken;
        } else if (directive == "endif") {
            branches.pop_back();
        }
    }
    return false;
}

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
    for (const ShaderSource::Variant& variant : mSource.variants) {
        Switch& choosing = mSwitches.emplace_back();
        for (const std::string& property : variant.properties)
            choosing.choices.push_back({property, mDefaults.GetVector(property), mDefaults.GetTexture(property)});
    }
    mSoftensShadows = std::ranges::any_of(mSource.passes, [](const ShaderSource::Pass& pass) {
        return pass.fragment.find(kSoftShadows) != std::string::npos;
    });
    for (uint32_t variants = 0; variants < 1u << mSource.variants.size(); ++variants) {
        mTimeReaders[variants] = std::ranges::any_of(mSource.passes, [&](const ShaderSource::Pass& pass) {
            return ReadsClock(pass.vertex, mSource, variants) || ReadsClock(pass.fragment, mSource, variants);
        });
    }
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
