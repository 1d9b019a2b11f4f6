/*
 * Compiles and links a shader's passes on demand and keeps the results in the shader's mirror.
 * `Of` turns pass, variants, mesh kind and shadow kind into a slot, and links only when that slot
 * is empty. Linking builds the text of both stages, makes the program current and then sorts its
 * uniforms into engine slots, fixed texture units and properties. A failed link fills its slot
 * too, with a program named 0, so it is neither tried nor logged again.
 */
#include "engine/render/gpu/Programs.h"

#include "base/Log.h"

namespace gpu {
namespace {

// GLSL wants `#version` ahead of all else, so the defines can only follow this. Fragment stages
// have no default precision for floats.
constexpr std::string_view kHeading = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
constexpr GLsizei kLongestText = 2048;

// A uniform listed here is set through its own field, which stays -1 where the program lacks it;
// other names become properties.
constexpr std::pair<std::string_view, GLint Program::*> kEngineUniforms[] = {
    {"uObjectToWorld", &Program::objectToWorld},   {"uWeightMask", &Program::weightMask},
    {"uInstanceRows", &Program::instanceRows},     {"uLightColor", &Program::lightColor},
    {"uLightDirection", &Program::lightDirection},
};

/// Gives the compiler's complaints, if it fails.
std::string AttachStage(GLuint program, GLenum kind, const std::string& text) {
    const GLuint stage = glCreateShader(kind);
    const char* source = text.c_str();
    glShaderSource(stage, 1, &source, nullptr);
    glCompileShader(stage);
    GLint compiled = GL_FALSE;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
    char complaints[kLongestText] = {};
    if (!compiled) glGetShaderInfoLog(stage, kLongestText, nullptr, complaints);
    glAttachShader(program, stage);
    // The stage is only marked for deletion here and lives on while it is attached to the program.
    glDeleteShader(stage);
    return complaints;
}

// The program must be current, since `glUniform1i` writes to the current one.
void FindUniforms(Program& program) {
    GLint count = 0;
    glGetProgramiv(program.name, GL_ACTIVE_UNIFORMS, &count);
    GLint lastUnit = kPaletteUnit;
    for (GLint index = 0; index < count; ++index) {
        Program::Uniform uniform;
        char text[kLongestText] = {};
        glGetActiveUniform(program.name, index, kLongestText, nullptr, &uniform.count, &uniform.type, text);
        uniform.location = glGetUniformLocation(program.name, text);
        // Members of a uniform block are active too, but have no location.
        if (uniform.location < 0) continue;

        // Arrays are reported as `name[0]`, so the name is cut at the bracket.
        const std::string_view name(text, std::strcspn(text, "["));
        const auto own = std::ranges::find(kEngineUniforms, name, [](const auto& entry) { return entry.first; });
        if (own != std::end(kEngineUniforms)) {
            program.*own->second = uniform.location;
        } else if (uniform.type == GL_SAMPLER_2D_SHADOW) {
            glUniform1i(uniform.location, kShadowMapUnit);
        } else if (name == "uPalettes") {
            glUniform1i(uniform.location, kPaletteUnit);
        } else {
            uniform.name = Symbol(name);
            // Samplers get the units after the palettes' in the order reported, the first
            // `kPaletteUnit + 1`.
            if (uniform.type == GL_SAMPLER_2D) glUniform1i(uniform.location, uniform.textureUnit = ++lastUnit);
            program.uniforms.push_back(uniform);
        }
    }
}

Program Link(const Shader& shader, const ShaderSource::Pass& pass, bool skinned, uint32_t variants, bool softShadows) {
    Program program{.name = glCreateProgram()};
    std::string defines;
    // With `variants` 5, binary 101, variants 0 and 2 are defined.
    for (size_t index = 0; index < shader.Source().variants.size(); ++index)
        if ((variants >> index & 1) != 0) defines += "#define " + shader.Source().variants[index].define + "\n";
    if (softShadows) defines += "#define " + std::string(Shader::kSoftShadows) + "\n";
    const std::string heading = std::string(kHeading) + defines;
    const std::string skinning = skinned ? "#define SKINNED\n" : "";
    std::string complaints =
        AttachStage(program.name, GL_VERTEX_SHADER, heading + "#define VARYING out\n" + skinning + pass.vertex);
    complaints += AttachStage(program.name, GL_FRAGMENT_SHADER, heading + "#define VARYING in\n" + pass.fragment);
    glLinkProgram(program.name);

    GLint linked = GL_FALSE;
    glGetProgramiv(program.name, GL_LINK_STATUS, &linked);
    if (!linked) {
        char text[kLongestText] = {};
        glGetProgramInfoLog(program.name, kLongestText, nullptr, text);
        Log::Error("The shader \"{0}\" does not compile: {1}", shader.Name(), complaints + text);
        glDeleteProgram(program.name);
        return {};
    }
    if (const GLuint view = glGetUniformBlockIndex(program.name, "View"); view != GL_INVALID_INDEX) {
        glUniformBlockBinding(program.name, view, kViewBlockBinding);
    }
    glUseProgram(program.name);
    FindUniforms(program);
    return program;
}

}  // namespace

Programs::~Programs() {
    if (!IsCurrent()) return;
    // A failed program has the name 0, which `glDeleteProgram` ignores.
    for (const std::optional<Program>& program : mPrograms)
        if (program) glDeleteProgram(program->name);
}

const Program& Programs::Of(const Shader& shader, int32_t pass, bool skinned, uint32_t variants, bool softShadows) {
    // Hard and soft share one slot where the shader makes no difference between them, which saves
    // a second link.
    softShadows = softShadows && shader.SoftensShadows();
    // With two switches, pass 1, variants 3, skinned and hard give ((4 + 3) * 2 + 1) * 2 + 0 = 30.
    // The constructor's size must follow the same layout.
    const size_t index =
        (((static_cast<size_t>(pass) << shader.Switches().size()) + variants) * kMeshKinds + skinned) * kShadowKinds +
        softShadows;
    std::optional<Program>& program = shader.mMirror.Get<Programs>(shader).mPrograms.at(index);
    if (!program) program = Link(shader, shader.Source().passes[pass], skinned, variants, softShadows);
    return *program;
}

}  // namespace gpu
