#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "base/Bytes.h"
#include "base/List.h"
#include "base/Math.h"
#include "engine/render/gpu/Mirror.h"
#include "engine/scene/Asset.h"

/// A colour as textures and meshes store it.
struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    static Pixel From(Color color);
    Color ToColor() const { return Color::FromBytes(r, g, b, a); }
    bool operator==(const Pixel&) const = default;
};

/// Whole pixels, counted from the lower left corner.
struct PixelRect {
    int32_t x = 0, y = 0, width = 0, height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

enum class TextureFilter { Nearest, Linear, Mipmapped };
enum class TextureWrap { Clamp, Repeat };

/// An RGBA picture. Pixel (0, 0) and texture coordinate (0, 0) are its lower left corner; rows run upwards.
/// Changes show the next time that it is drawn. A place or size that does not fit throws `ArgumentError`.
class Texture : public Asset {
public:
    static constexpr int32_t kLargestSide = 8192;
    static constexpr int32_t kLargestShrink = 4;

    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;

    /// All transparent black.
    Texture(int32_t width, int32_t height);

    /// From PNG or JPEG bytes; throws `FormatError`.
    static Ref<Texture> Decode(ByteView bytes, std::string name = {});
    /// The same, but only the header is read at once: the pixels are decoded on a worker, and waited for wherever they
    /// are first needed, so that a picture loaded ahead of its use leaves the main thread free. `owner` keeps `bytes`.
    /// A picture whose header is sound but whose pixels are not is logged when it is waited for, and is transparent.
    NOT_REFLECTED static Ref<Texture> DecodeAside(ByteView bytes, std::shared_ptr<const void> owner,
                                                  std::string name = {});
    /// "white", "black", "clear" or "dot" (a soft round spot); empty for any other name. They are shared.
    static Ref<Texture> BuiltIn(std::string_view name);

    int32_t Width() const { return mWidth; }
    int32_t Height() const { return mHeight; }
    /// Leaves it transparent black.
    void Resize(int32_t width, int32_t height);
    /// Changes whenever its pixels do, or something is drawn into it other than a camera's view: what the camera
    /// sees tells that.
    uint32_t Version() const { return mVersion; }

    /// Outside the picture, reads as `wrap` says.
    Color GetPixel(int32_t x, int32_t y) const;
    /// Outside the picture, does nothing.
    void SetPixel(int32_t x, int32_t y, Color color);
    NOT_REFLECTED std::span<const Pixel> Pixels() const {
        Settle();
        return mPixels;
    }
    std::vector<Pixel> GetPixels(PixelRect area) const;
    NOT_REFLECTED void SetPixels(PixelRect area, std::span<const Pixel> pixels);
    void Fill(PixelRect area, Color color);

    /// Takes the size and pixels of a PNG or JPEG picture; false, changing nothing, for other bytes. A picture longer
    /// than `largestSide` is scaled down to fit, and one whose header claims more than `kLargestShrink` times that is
    /// refused before anything is decoded: that is how a picture from outside is read.
    bool Load(ByteView bytes, int32_t largestSide = kLargestSide);
    /// Reads a PNG or JPEG file from outside as `Load` takes its bytes, but on a worker: its header first, so that a
    /// picture too large, or a file far larger than its picture needs, is refused before the rest is read. `done` has
    /// the picture on the main thread at a later frame, or none.
    NOT_REFLECTED static void ReadAside(const std::filesystem::path& path, int32_t largestSide,
                                        std::function<void(Ref<Texture>)> done);
    Bytes EncodePng() const;

    /// Becomes the smallest square or double-width power of two that holds all `parts`, shrinking them when even
    /// `largestSide` does not. Gives the place of each in texture coordinates.
    List<Rect> Pack(const List<Ref<Texture>>& parts, int32_t padding, int32_t largestSide);

protected:
    /// For a texture whose pixels are kept by the graphics device alone.
    struct WithoutPixels {};
    Texture(int32_t width, int32_t height, WithoutPixels);

    void OnDispose() override;

    gpu::MirrorSlot mMirror;

private:
    friend class gpu::Surface;
    friend class gpu::TextureImage;
    struct Decoding;

    /// Takes the pixels that a worker decodes, waiting for them when they are not there yet.
    void Settle() const;
    void RequireInside(PixelRect area) const;
    void MarkChanged(int32_t firstRow, int32_t rowCount);

    int32_t mWidth;
    int32_t mHeight;
    std::vector<Pixel> mPixels;
    /// Until its pixels are taken. A texture that is still decoding has no pixels of its own yet.
    mutable std::shared_ptr<Decoding> mDecoding;
    int32_t mFirstChangedRow = 0;
    int32_t mChangedRowsEnd = 0;
    mutable uint32_t mVersion = 1;
};
