#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

/// Meshes are drawn in rising order of queue. Those above `kLastOpaque` are drawn after the sky, farthest first.
namespace DrawQueue {
inline constexpr int kOpaque = 2000;
inline constexpr int kLastOpaque = 2500;
inline constexpr int kTransparent = 3000;
inline constexpr int kOverlay = 4000;
}  // namespace DrawQueue

/// How a pass tests and combines its pixels with what is there.
struct PassState {
    enum class Blend : uint8_t { Off, Alpha, Premultiplied, Additive, Multiply };
    enum class Cull : uint8_t { Off, Back, Front };
    enum class Test : uint8_t { Always, LessEqual, Greater, Equal, NotEqual };

    Blend blend = Blend::Off;
    Cull cull = Cull::Back;
    Test depthTest = Test::LessEqual;
    bool depthWrite = true;
    bool colorWrite = true;
    glm::vec2 depthOffset{0};
    Test stencilTest = Test::Always;
    int stencilValue = 0;
    bool stencilWrite = false;

    bool operator==(const PassState&) const = default;
};

/// The text of a shader, taken apart. The text is GLSL ES 3.00 with these lines mixed in:
///
///     @shader Lit/Color                 the name it is found by
///     @queue 3000
///     @include Lit                      a file of content/shaders/include; Prelude is always included
///     @float _Rim 1                     a property with its default, declared as a uniform;
///     @color _Color 1 1 1 1             also @vector
///     @texture _MainTex white           white, black, clear or dot; declares _MainTex_ST too
///     @pass                             begins a pass, which starts from all that stands before the first one
///     @vertex, @fragment                the stage of the code that follows; before either, code is for both
///     @blend off|alpha|premultiplied|additive|multiply      @cull off|back|front      @offset FACTOR UNITS
///     @depthTest TEST     @depthWrite on|off     @colorWrite on|off     @stencil TEST VALUE keep|replace
///     @variant RAINING _RainStep        RAINING is defined where the property, declared above, is not at its default;
///                                       for a texture, where another than its default is given; where several are
///                                       named, where any of them is
///
/// TEST is always, lessEqual, greater, equal or notEqual. VARYING declares what one stage hands to the next.
/// A variant is compiled as a program of its own, so what only some values need costs nothing where they are not
/// given: a branch on a property would be taken by every pixel on a processor that draws.
struct ShaderSource {
    struct Property {
        enum class Kind : uint8_t { Float, Vector, Texture };

        std::string name;
        Kind kind = Kind::Float;
        glm::vec4 value{0};
        std::string texture;
    };

    struct Pass {
        PassState state;
        std::string vertex;
        std::string fragment;
    };

    struct Variant {
        std::string define;
        std::vector<std::string> properties;
    };

    static constexpr size_t kMostVariants = 3;

    std::string name;
    int queue = DrawQueue::kOpaque;
    std::vector<Property> properties;
    std::vector<Pass> passes;
    std::vector<Variant> variants;

    /// Throws on a malformed line. The GLSL itself is not looked at until something is drawn with it.
    static ShaderSource Parse(std::string_view text);
};
