#pragma once

#include <bitset>

#include "engine/render/shaders/PropertyBlock.h"
#include "engine/render/shaders/ShaderSource.h"

/// The built-in shaders that code asks for; content/shaders has the rest, and lists each one's properties.
namespace ShaderNames {
inline constexpr std::string_view kLit = "Lit/Color";
inline constexpr std::string_view kFigure = "Lit/Figure";
inline constexpr std::string_view kUnlit = "Unlit/Color";
inline constexpr std::string_view kTransparent = "Unlit/Transparent";
inline constexpr std::string_view kParticles = "Particles/Additive";
inline constexpr std::string_view kSky = "Sky/Gradient";
/// _MainTex, _Color, _Grey, and a soft clip: _ClipRect (left, bottom, right, top in mesh units) and _ClipSoftness.
inline constexpr std::string_view kWidget = "Widget/Transparent";
}  // namespace ShaderNames

/// A program that colours meshes, in one pass or several. `ShaderSource` describes its text.
class Shader final : public Asset {
public:
    NOT_REFLECTED explicit Shader(ShaderSource source);

    /// The shader has the name that its text gives, and `Find` knows it while it lives. Throws `FormatError`.
    static Ref<Shader> Decode(std::string_view text);
    /// The latest decoded shader of this name, else the built-in one, else empty.
    static Ref<Shader> Find(std::string_view name);

    /// Values for the uniforms that neither a renderer, its material nor its shader's defaults give.
    static PropertyBlock& Globals();

    int32_t Queue() const { return mSource.queue; }
    int32_t PassCount() const { return static_cast<int32_t>(mSource.passes.size()); }
    const PropertyBlock& Defaults() const { return mDefaults; }
    NOT_REFLECTED const ShaderSource& Source() const { return mSource; }

    /// Chooses a variant of the source, which is drawn where any of its properties has another value than its own.
    struct Switch {
        /// A property, and its value where the variant is left out.
        struct Choice {
            Symbol property;
            Vector4 plain;
            /// Of a texture property, in place of `plain`.
            Ref<Texture> plainTexture;
        };
        std::vector<Choice> choices;
    };
    /// In the order of the source's variants.
    NOT_REFLECTED std::span<const Switch> Switches() const { return mSwitches; }

    /// Defined in the programs of a shader that names it while shadows are soft. Only such shaders are compiled twice.
    static constexpr std::string_view kSoftShadows = "SOFT_SHADOWS";
    bool SoftensShadows() const { return mSoftensShadows; }
    /// Whether it reads the clock, so that what it draws changes by the time alone: in any of its variants, or in the
    /// program of these (bit i for the source's variant i).
    bool ReadsTime() const { return mTimeReaders.any(); }
    bool ReadsTime(uint32_t variants) const { return mTimeReaders.test(variants); }

private:
    friend class gpu::Programs;

    ShaderSource mSource;
    PropertyBlock mDefaults;
    std::vector<Switch> mSwitches;
    bool mSoftensShadows = false;
    /// Of each set of variants, whether its program reads the clock.
    std::bitset<1u << ShaderSource::kMostVariants> mTimeReaders;
    gpu::MirrorSlot mMirror;
};
