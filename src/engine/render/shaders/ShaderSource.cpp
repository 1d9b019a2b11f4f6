/*
 * Takes a shader's text apart line by line: a line that starts with @ changes the result or the
 * parser's state, and any other line is copied into the vertex text, the fragment text or both, as
 * the current stage says. What stands before the first @pass gathers in a common pass, of which
 * each later pass starts as a copy. Uniform declarations gather apart and go in front of every
 * stage once the whole text is read. A malformed directive ends the parse with a FormatError that
 * quotes its line.
 */
#include "engine/render/shaders/ShaderSource.h"

#include <algorithm>
#include <initializer_list>
#include <locale>
#include <optional>
#include <sstream>

#include "base/Errors.h"
#include "base/Format.h"
#include "engine/render/shaders/BuiltInShaders.h"

namespace {

// Ends a file that includes itself. The shader's own text has depth 0 and each include reads one
// deeper, so an @include in a text of depth 8 still works and one at depth 9 throws.
constexpr int kMaxIncludeDepth = 8;
constexpr size_t kMaxPasses = 8;

/// The words of a directive line.
class Words {
public:
    // The classic locale reads 0.5 with a point, whatever locale the process has set.
    explicit Words(const std::string& line) : mLine(line), mStream(line) { mStream.imbue(std::locale::classic()); }

    template <class T = std::string>
    T Next() {
        T value{};
        if (!(mStream >> value)) {
            Fail();
        }
        return value;
    }

    /// The enumerator whose position in `names` the next word has.
    template <class T>
    T OneOf(std::initializer_list<std::string_view> names) {
        // The names must stand in the order of the enumerators, since only the position counts:
        // "premultiplied" is at 2 in the list for @blend, which is Blend::Premultiplied. For a
        // bool, the first name is false.
        const auto found = std::ranges::find(names, Next());
        if (found == names.end()) {
            Fail();
        }
        return static_cast<T>(found - names.begin());
    }

    bool Switch() { return OneOf<bool>({"off", "on"}); }
    PassState::Test Test() { return OneOf<PassState::Test>({"always", "lessEqual", "greater", "equal", "notEqual"}); }

    /// The next word, or none at the end of the line.
    std::optional<std::string> NextIfAny() {
        std::string word;
        return mStream >> word ? std::optional(std::move(word)) : std::nullopt;
    }

    std::string Rest() {
        // Next() throws if there is no word at all, so a name cannot be empty. Runs of white space
        // between words become one space.
        std::string rest = Next();
        for (std::string word; mStream >> word;) {
            rest += " " + word;
        }
        return rest;
    }

    [[noreturn]] void Fail() const { throw FormatError(Format("Bad shader line: {0}", mLine)); }

private:
    std::string mLine;
    std::istringstream mStream;
};

class Parser {
public:
    ShaderSource Parse(std::string_view text) {
        // Read before the text, while there is no pass yet, so that it lands in the common pass
        // and thereby at the start of every pass.
        Include("Prelude", 0);
        ReadText(text, 0);
        if (mSource.name.empty()) {
            throw FormatError("The shader has no @shader line");
        }
        // A text without @pass is one pass, so a parsed shader has at least one.
        if (mSource.passes.empty()) {
            mSource.passes.push_back(mCommon);
        }
        // This waits for the end because a property may be declared after a pass has begun, and
        // still every pass gets its uniform.
        for (ShaderSource::Pass& pass : mSource.passes) {
            pass.vertex.insert(0, mUniforms);
            pass.fragment.insert(0, mUniforms);
        }
        return std::move(mSource);
    }

private:
    enum class Stage { Both, Vertex, Fragment };
    using Kind = ShaderSource::Property::Kind;

    // The reference holds only until the next @pass, which may move the passes in memory.
    ShaderSource::Pass& CurrentPass() { return mSource.passes.empty() ? mCommon : mSource.passes.back(); }

    void ReadText(std::string_view text, int depth) {
        std::istringstream lines{std::string(text)};
        for (std::string line; std::getline(lines, line);) {
            // The @ must be the first character; an indented one is copied as code.
            if (line.starts_with('@')) {
                Words words(line);
                ReadDirective(words, depth);
                continue;
            }
            if (mStage != Stage::Fragment) {
                CurrentPass().vertex += line + '\n';
            }
            if (mStage != Stage::Vertex) {
                CurrentPass().fragment += line + '\n';
            }
        }
    }

    void Include(const std::string& name, int depth) {
        const auto files = BuiltInShaderFiles();
        const auto file = std::ranges::find(files, "include/" + name, &BuiltInShaderFile::path);
        if (file == files.end() || depth > kMaxIncludeDepth) {
            throw FormatError(Format("Cannot include {0} in a shader", name));
        }
        // An included file starts with code for both stages, even below @fragment. A stage that it
        // chooses itself ends with it, and the outer one goes on.
        const Stage outer = std::exchange(mStage, Stage::Both);
        ReadText(file->text, depth + 1);
        mStage = outer;
    }

    void ReadDirective(Words& words, int depth) {
        const std::string directive = words.Next();
        if (directive == "@shader") {
            mSource.name = words.Rest();
        } else if (directive == "@queue") {
            mSource.queue = words.Next<int>();
        } else if (directive == "@include") {
            Include(words.Next(), depth);
        } else if (directive == "@pass" && mSource.passes.size() < kMaxPasses) {
            // Copied from the common pass, not from the pass before, so state set in one pass does
            // not reach the next. The common pass no longer changes from here on. A ninth @pass
            // does not get here: it falls through to the last branch and fails.
            mSource.passes.push_back(mCommon);
            mStage = Stage::Both;
        } else if (directive == "@vertex" || directive == "@fragment") {
            mStage = directive == "@vertex" ? Stage::Vertex : Stage::Fragment;
        } else if (directive == "@variant") {
            // Both readers return false for a directive that is not theirs, so one that neither
            // knows is an error.
            ReadVariant(words);
        } else if (!ReadProperty(directive, words) && !ReadState(directive, words)) {
            words.Fail();
        }
    }

    bool ReadProperty(const std::string& directive, Words& words) {
        ShaderSource::Property property;
        if (directive == "@float") {
            // Braces evaluate from left to right, so the name is read before the value; the
            // arguments of a plain call would have no such order. "@float _Rim 1" gives the value
            // {1, 0, 0, 0} and "uniform float _Rim;".
            property = {words.Next(), Kind::Float, {words.Next<float>(), 0, 0, 0}, {}};
            mUniforms += "uniform float " + property.name + ";\n";
        } else if (directive == "@color" || directive == "@vector") {
            property = {words.Next(), Kind::Vector, {}, {}};
            for (int i = 0; i < 4; ++i) {
                property.value[i] = words.Next<float>();
            }
            mUniforms += "uniform vec4 " + property.name + ";\n";
        } else if (directive == "@texture") {
            property = {words.Next(), Kind::Texture, {}, words.Next()};
            // The _ST vector is a uniform but not an entry in the properties, so a @variant cannot
            // name it. Shader adds its default, {1, 1, 0, 0}.
            mUniforms += Format("uniform sampler2D {0};\nuniform vec4 {0}_ST;\n", property.name);
        } else {
            return false;
        }
        mSource.properties.push_back(std::move(property));
        return true;
    }

    void ReadVariant(Words& words) {
        // The macro and one property are required; further properties are optional.
        ShaderSource::Variant variant{words.Next(), {words.Next()}};
        while (std::optional<std::string> more = words.NextIfAny()) variant.properties.push_back(std::move(*more));
        const auto isDeclared = [&](const std::string& name) {
            return std::ranges::any_of(mSource.properties,
                                       [&](const ShaderSource::Property& property) { return property.name == name; });
        };
        // The name goes into the text as a macro, so it must be one.
        const bool isName = std::ranges::all_of(variant.define, [](char each) {
            return (each >= 'A' && each <= 'Z') || (each >= '0' && each <= '9') || each == '_';
        });
        // Among the characters that isName lets through, only digits sort before 'A', so this
        // refuses a leading digit: 2SIDED fails, _WET passes. The limit on variants keeps their
        // sets to 8, the size of the table that Shader keeps by set.
        if (!isName || variant.define.front() < 'A' || !std::ranges::all_of(variant.properties, isDeclared) ||
            mSource.variants.size() == ShaderSource::kMostVariants) {
            words.Fail();
        }
        mSource.variants.push_back(std::move(variant));
    }

    bool ReadState(const std::string& directive, Words& words) {
        // Before the first @pass this is the common state, which all passes inherit; after it,
        // only the latest pass changes.
        PassState& state = CurrentPass().state;
        if (directive == "@blend") {
            state.blend = words.OneOf<PassState::Blend>({"off", "alpha", "premultiplied", "additive", "multiply"});
        } else if (directive == "@cull") {
            state.cull = words.OneOf<PassState::Cull>({"off", "back", "front"});
        } else if (directive == "@depthTest") {
            state.depthTest = words.Test();
        } else if (directive == "@depthWrite") {
            state.depthWrite = words.Switch();
        } else if (directive == "@colorWrite") {
            state.colorWrite = words.Switch();
        } else if (directive == "@offset") {
            state.depthOffset = {words.Next<float>(), words.Next<float>()};
        } else if (directive == "@stencil") {
            state.stencilTest = words.Test();
            state.stencilValue = words.Next<int>();
            state.stencilWrite = words.OneOf<bool>({"keep", "replace"});
        } else {
            return false;
        }
        return true;
    }

    ShaderSource mSource;
    // The text and state that stand before the first @pass.
    ShaderSource::Pass mCommon;
    std::string mUniforms;
    Stage mStage = Stage::Both;
};

}  // namespace

ShaderSource ShaderSource::Parse(std::string_view text) { return Parser().Parse(text); }
