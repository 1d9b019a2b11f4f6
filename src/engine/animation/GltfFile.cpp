/*
 * Parses a glTF file held in memory, as text or binary, and gives out its numbers as floats. The
 * constructor checks the nesting, and for a binary file the chunk lengths, before it parses with
 * file access turned off; afterwards it fills in the images that lie in buffer views. Numbers are
 * then read in two checked steps: the view against its buffer, and the accessor against its view.
 * A check that fails throws, so a reader never gets part of an accessor.
 */
#include "engine/animation/GltfFile.h"

#include <algorithm>
#include <cstring>

#include "base/Errors.h"
#include "base/Numbers.h"

namespace {

/// The parser recurses once for each level of the JSON.
constexpr int kDeepestNesting = 64;
constexpr std::string_view kBinarySignature = "glTF";

void Expect(bool holds, const char* problem) {
    if (!holds) throw FormatError(problem);
}

/// The JSON of a binary file, after checking the chunk lengths, which the parser takes on trust.
std::string_view JsonChunk(std::string_view file) {
    constexpr size_t kFileHeader = 12;
    constexpr size_t kChunkHeader = 8;
    std::string_view json;
    // Walks every chunk, though only the first holds the JSON, so that each length is checked. The
    // tests subtract from what is left instead of adding to `at`, so a huge length cannot wrap. In
    // a file of 100 bytes whose first chunk has 40, the second starts at 60 and may have at most
    // 100 - 60 - 8 = 32. A file with nothing after its header gives empty text.
    for (size_t at = kFileHeader; at < file.size();) {
        uint32_t length = 0;
        Expect(file.size() - at >= kChunkHeader, "the file is cut");
        std::memcpy(&length, file.data() + at, sizeof length);
        Expect(length <= file.size() - at - kChunkHeader, "the file is cut");
        if (at == kFileHeader) json = file.substr(at + kChunkHeader, length);
        at += kChunkHeader + length;
    }
    return json;
}

void CheckNesting(std::string_view json) {
    int depth = 0;
    bool isInText = false;
    for (size_t at = 0; at < json.size(); ++at) {
        const char letter = json[at];
        // Skips the escaped letter, so that an escaped quote does not end the text and let
        // brackets inside it count.
        if (letter == '\\') ++at;
        if (letter == '"') isInText = !isInText;
        if (!isInText) depth += (letter == '[' || letter == '{') - (letter == ']' || letter == '}');
        Expect(depth <= kDeepestNesting, "the file is nested too deeply");
    }
}

/// An image in a buffer view is found again later, once the view has been checked.
bool KeepEncoded(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes,
                 int size, void*) {
    // Bytes decoded from a data URI are copied now, as they are kept nowhere else. For a view the
    // pointer stays unread, and returning true lets the parse go on.
    if (image->bufferView < 0) image->image.assign(bytes, bytes + size);
    return true;
}

// Each path is reported missing and each read fails, so a URI that names another file brings in no
// data.
tinygltf::FsCallbacks NoFiles() {
    tinygltf::FsCallbacks callbacks{};
    callbacks.FileExists = [](const std::string&, void*) { return false; };
    callbacks.ExpandFilePath = [](const std::string& path, void*) { return path; };
    callbacks.ReadWholeFile = [](std::vector<unsigned char>*, std::string*, const std::string&, void*) {
        return false;
    };
    return callbacks;
}

// Copies the bytes out because an accessor's data need not be aligned for `T`. Normalized integers
// are divided by the largest of their type: an unsigned byte 51 gives 0.2, and a signed byte -128
// gives -1.008, raised to -1. Floats ignore the flag.
template <class T>
float Load(const uint8_t* bytes, bool normalized) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    if constexpr (std::is_integral_v<T>)
        if (normalized)
            return std::max(-1.0f, static_cast<float>(value) / static_cast<float>(std::numeric_limits<T>::max()));
    return static_cast<float>(value);
}

// Chosen once for each accessor, so that the loop over its numbers has no switch.
auto LoaderOf(int componentType) -> float (*)(const uint8_t*, bool) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE: return Load<int8_t>;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Load<uint8_t>;
        case TINYGLTF_COMPONENT_TYPE_SHORT: return Load<int16_t>;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Load<uint16_t>;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return Load<uint32_t>;
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return Load<float>;
        default: throw FormatError("an accessor has an unknown kind of number");
    }
}

ByteView ViewBytes(const tinygltf::Model& model, int index) {
    const tinygltf::BufferView& view = At(model.bufferViews, index);
    const ByteView buffer = At(model.buffers, view.buffer).data;
    // The offset is tested first, so the subtraction cannot wrap. With a buffer of 100 bytes and
    // an offset of 90, a length of 20 fails against the 10 left.
    Expect(view.byteOffset <= buffer.size() && view.byteLength <= buffer.size() - view.byteOffset,
           "a view reaches past its buffer");
    return buffer.subspan(view.byteOffset, view.byteLength);
}

}  // namespace

GltfFile::GltfFile(ByteView bytes) {
    const bool isBinary = AsText(bytes).starts_with(kBinarySignature);
    CheckNesting(isBinary ? JsonChunk(AsText(bytes)) : AsText(bytes));

    tinygltf::TinyGLTF parser;
    parser.SetFsCallbacks(NoFiles());
    parser.SetImageLoader(KeepEncoded, nullptr);
    std::string error;
    std::string warning;
    const auto size = CheckedCast<uint32_t>(bytes.size());
    const bool isParsed = isBinary
                              ? parser.LoadBinaryFromMemory(&mModel, &error, &warning, bytes.data(), size)
                              : parser.LoadASCIIFromString(&mModel, &error, &warning, AsText(bytes).data(), size, "");
    if (!isParsed) throw FormatError(error);
    // After this `image.image` holds the encoded bytes whether they came from a URI or a view.
    for (tinygltf::Image& image : mModel.images) {
        if (image.bufferView < 0) continue;
        const ByteView encoded = ViewBytes(mModel, image.bufferView);
        image.image.assign(encoded.begin(), encoded.end());
    }
}

std::vector<float> GltfFile::ReadNumbers(int index, int width) const {
    const tinygltf::Accessor& accessor = At(mModel.accessors, index);
    Expect(!accessor.sparse.isSparse, "sparse accessors are not supported");
    Expect(tinygltf::GetNumComponentsInType(accessor.type) == width, "an accessor is of the wrong type");
    const auto load = LoaderOf(accessor.componentType);
    const ByteView view = ViewBytes(mModel, accessor.bufferView);
    const size_t numberSize = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    const size_t elementSize = numberSize * width;
    // A stride of 0 means packed elements, so three floats step by 12 bytes; interleaved data with
    // a stride of 32 keeps it.
    const size_t stride = std::max(mModel.bufferViews[accessor.bufferView].byteStride, elementSize);
    // A count of 0 would wrap in `count - 1`, and refusing it also means that the result is never
    // empty, which `Straighten` needs. The last element takes only its own size: 3 elements of 12
    // bytes with a stride of 32 need 2 * 32 + 12 = 76 bytes.
    Expect(accessor.count > 0 && accessor.count <= view.size() && accessor.byteOffset <= view.size() &&
               accessor.byteOffset + (accessor.count - 1) * stride + elementSize <= view.size(),
           "an accessor reaches past its view");

    std::vector<float> numbers;
    numbers.reserve(accessor.count * width);
    for (size_t element = 0; element < accessor.count; ++element)
        for (size_t offset = 0; offset < elementSize; offset += numberSize)
            numbers.push_back(load(&view[accessor.byteOffset + element * stride + offset], accessor.normalized));
    Expect(std::ranges::all_of(numbers, [](float number) { return std::isfinite(number); }), "a number is not finite");
    return numbers;
}

std::vector<Vector4> GltfFile::ReadVectors(int accessor, Vector4 fill) const {
    // Keeps the width within a `Vector4` and above zero for the division below. A 4 by 4 matrix
    // has 16 numbers, is clamped to 4, and then fails the width test in `ReadNumbers`.
    const int width = Clamp(tinygltf::GetNumComponentsInType(At(mModel.accessors, accessor).type), 1, 4);
    const std::vector<float> numbers = ReadNumbers(accessor, width);
    std::vector<Vector4> vectors(numbers.size() / width, fill);
    for (size_t index = 0; index < vectors.size(); ++index)
        std::copy_n(&numbers[index * width], width, &vectors[index].x);
    return vectors;
}

std::string GltfFile::Notes(const tinygltf::Value& extras) {
    constexpr const char* kKey = "wayfarer";
    return extras.Has(kKey) && extras.Get(kKey).IsString() ? extras.Get(kKey).Get<std::string>() : "";
}

Matrix4 MirroredMatrix(Matrix4 matrix) {
    // Relies on a default `Matrix4` being the identity. The mirror is its own inverse, so
    // multiplying on both sides expresses the same transform in mirrored space: a translation of
    // (2, 3, 4) becomes (-2, 3, 4).
    Matrix4 mirror;
    mirror[0][0] = -1;
    return mirror * matrix * mirror;
}
