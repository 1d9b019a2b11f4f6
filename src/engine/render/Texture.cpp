/*
 * Holds pictures as RGBA pixels with the bottom row first, and decodes, encodes, edits and packs
 * them. Pixels may be present, still being decoded by a worker, or absent because they are on the
 * graphics device. Code that reads or edits them therefore calls `RequireInside` first, which
 * waits for a pending decode through `Settle` and throws when there are none. Edits through `Fill`
 * and `SetPixels` end in `MarkChanged`, which raises the version and widens the range of changed
 * rows. Pictures from outside pass a check of their header before they are decoded.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>
#include <stb_rect_pack.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>

#include "base/Dictionary.h"
#include "base/Immortal.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "engine/platform/Workers.h"

namespace {

constexpr int kChannels = 4;
constexpr int32_t kDotSide = 64;
/// Each time that the parts of a packed texture do not fit, they shrink to this share.
constexpr float kPackShrink = 0.85f;

void RequireSize(int32_t width, int32_t height) {
    if (std::min(width, height) < 1 || std::max(width, height) > Texture::kLargestSide) {
        throw ArgumentError(Format("A texture cannot be {0} by {1} pixels", width, height));
    }
}

// Looks at no more than the first four bytes, which is why `ReadPicture` can ask it after reading
// just those. Shorter input is simply not a picture.
bool IsPngOrJpeg(ByteView bytes) {
    return AsText(bytes).starts_with("\x89PNG") || AsText(bytes).starts_with("\xFF\xD8\xFF");
}

/// Files keep the top row first.
std::vector<Pixel> UpsideDown(const Pixel* pixels, int32_t width, int32_t height) {
    std::vector<Pixel> flipped;
    flipped.reserve(width * height);
    for (int32_t y = height - 1; y >= 0; --y)
        flipped.insert(flipped.end(), pixels + y * width, pixels + (y + 1) * width);
    return flipped;
}

/// Whether a picture's header tells a size that may be decoded and scaled down to `largestSide`.
bool IsUsableSize(int width, int height, int32_t largestSide) {
    // Multiplied in 64 bits, since a large `largestSide` times the shrink could overflow 32.
    return std::min(width, height) >= 1 &&
           std::max(width, height) <=
               std::min<int64_t>(Texture::kLargestSide, int64_t{largestSide} * Texture::kLargestShrink);
}

/// The size that the header of a PNG or JPEG picture tells, when it is one that may be decoded.
std::optional<glm::ivec2> SizeOf(ByteView bytes, int32_t largestSide) {
    // The decoder takes the length as an `int`, so a longer input is refused before the casts here
    // and in `DecodePicture`.
    if (!IsPngOrJpeg(bytes) || !std::in_range<int>(bytes.size())) return std::nullopt;
    int width = 0, height = 0;
    // The header tells the size, so that a small file cannot make a huge picture.
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, nullptr) ||
        !IsUsableSize(width, height, largestSide))
        return std::nullopt;
    return glm::ivec2(width, height);
}

FormatError NotAPicture(std::string_view name) {
    return FormatError(Format("\"{0}\" is not a PNG or JPEG picture of a usable size", name));
}

struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<Pixel> pixels;  // bottom row first
};

using Decoded = std::unique_ptr<stbi_uc, decltype(&stbi_image_free)>;

/// The picture that the decoder gave, scaled down to fit `largestSide`.
std::optional<Picture> Fitted(const Decoded& decoded, int32_t width, int32_t height, int32_t largestSide) {
    if (!decoded) return std::nullopt;
    const int32_t longer = std::max(width, height);
    // Both callers ask the decoder for four channels whatever the file has, so its bytes line up
    // with `Pixel`.
    const Pixel* pixels = reinterpret_cast<const Pixel*>(decoded.get());
    std::vector<Pixel> smaller;
    if (longer > largestSide) {
        // Keeps the proportions: 4000 by 1000 with a largest side of 1000 becomes 1000 by 250. A
        // side of 2 in such a picture would come to 0, so it is held at 1.
        const auto fit = [&](int32_t side) { return std::max(side * largestSide / longer, 1); };
        smaller.resize(fit(width) * fit(height));
        stbir_resize_uint8(decoded.get(), width, height, 0, reinterpret_cast<stbi_uc*>(smaller.data()), fit(width),
                           fit(height), 0, kChannels);
        // The tuple is complete before anything is assigned, so the new width does not disturb the
        // height. From here on `pixels` points into `smaller`, which must live until the flip
        // below has copied it.
        std::tie(pixels, width, height) = std::tuple(smaller.data(), fit(width), fit(height));
    }
    return Picture{width, height, UpsideDown(pixels, width, height)};
}

/// For any thread.
std::optional<Picture> DecodePicture(ByteView bytes, int32_t largestSide) {
    if (!SizeOf(bytes, largestSide)) return std::nullopt;
    int width = 0, height = 0;
    const Decoded decoded(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, nullptr, kChannels),
        stbi_image_free);
    return Fitted(decoded, width, height, largestSide);
}

/// No picture's own data needs more than 16-bit RGBA kept uncompressed; what else a file may hold, such as a camera's
/// notes and previews, fits in this.
constexpr int64_t kMostBytesPerPixel = 8;
constexpr int64_t kMostBytesBesidesPixels = 16 << 20;

/// For any thread. Reads the header, and then only as much of the file as the decoder asks for.
std::optional<Picture> ReadPicture(const std::filesystem::path& path, int32_t largestSide) {
    // Not blocking on the open keeps a pipe in the file's place from hanging the reader.
    const int number = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (number < 0) return std::nullopt;
    const std::unique_ptr<FILE, decltype(&fclose)> file(fdopen(number, "rb"), fclose);
    struct stat status {};
    // When `fdopen` fails, nothing has taken over the descriptor, so it is closed by hand.
    // Otherwise `fclose` closes it along with the file, on every return below.
    if (!file) ::close(number);
    // Only a regular file goes on; a directory, pipe or device is refused before anything is read
    // from it.
    if (!file || ::fstat(number, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    char start[4] = {};
    const size_t started = fread(start, 1, sizeof start, file.get());
    // The four bytes have been consumed, so the file goes back to its start for the decoder.
    // `stbi_info_from_file` restores the position itself, which is why no second rewind comes
    // before the load.
    if (!IsPngOrJpeg(AsBytes(std::string_view(start, started))) || fseek(file.get(), 0, SEEK_SET) != 0)
        return std::nullopt;
    int width = 0, height = 0;
    if (!stbi_info_from_file(file.get(), &width, &height, nullptr) || !IsUsableSize(width, height, largestSide))
        return std::nullopt;
    // A picture of 1000 by 1000 may have a file of up to 8,000,000 + 16,777,216 = 24,777,216
    // bytes.
    if (status.st_size > int64_t{width} * height * kMostBytesPerPixel + kMostBytesBesidesPixels) return std::nullopt;
    const Decoded decoded(stbi_load_from_file(file.get(), &width, &height, nullptr, kChannels), stbi_image_free);
    return Fitted(decoded, width, height, largestSide);
}

Ref<Texture> MakeBuiltIn(std::string_view name) {
    if (name == "dot") {
        const Ref<Texture> dot = New<Texture>(kDotSide, kDotSide);
        for (int32_t y = 0; y < kDotSide; ++y) {
            for (int32_t x = 0; x < kDotSide; ++x) {
                // Maps 0 to 63 onto -1 to 1, so the distance is 0 in the middle and 1 at the edge.
                // The dot is opaque up to a distance of 0.2, fades from there, and is clear from 1
                // on, corners included.
                const float distance = glm::length(Vector2(x, y) * (2.0f / (kDotSide - 1)) - 1.0f);
                dot->SetPixel(x, y, Color::White().WithAlpha(glm::smoothstep(0.0f, 0.8f, 1 - distance)));
            }
        }
        return dot;
    }
    if (name != "white" && name != "black" && name != "clear") return nullptr;
    const Ref<Texture> plain = New<Texture>(1, 1);
    if (name != "clear") plain->SetPixel(0, 0, name == "white" ? Color::White() : Color::Black());
    return plain;
}

/// The place of each part at this scale, or nothing when they do not all fit.
std::optional<std::vector<PixelRect>> Arrange(const List<Ref<Texture>>& parts, float scale, int32_t padding,
                                              glm::ivec2 size) {
    // A side of 100 at scale 1 with a padding of 2 asks the packer for 102, and the padding is
    // taken off again when the places are read. However small the scale, a part keeps at least one
    // pixel.
    const auto padded = [&](int32_t side) { return std::max(ToInt(static_cast<float>(side) * scale), 1) + padding; };
    std::vector<stbrp_rect> rects;
    for (const Ref<Texture>& part : parts) rects.push_back({.w = padded(part->Width()), .h = padded(part->Height())});

    // Padding lies between parts, so the last of it may hang over the edge.
    std::vector<stbrp_node> nodes(size.x + padding);
    stbrp_context packer;
    // The packer works inside `nodes`, which must outlive the packing. It has one node for each
    // column, as the packer needs to use the full width without rounding.
    stbrp_init_target(&packer, size.x + padding, size.y + padding, nodes.data(), static_cast<int>(nodes.size()));
    if (!rects.empty() && !stbrp_pack_rects(&packer, rects.data(), static_cast<int>(rects.size()))) return std::nullopt;

    std::vector<PixelRect> places;
    // The packer returns the rectangles in the order they were given, so place 3 belongs to part
    // 3; `Pack` relies on that.
    for (const stbrp_rect& rect : rects) places.push_back({rect.x, rect.y, rect.w - padding, rect.h - padding});
    return places;
}

std::vector<Pixel> Resampled(const Texture& source, int32_t width, int32_t height) {
    std::vector<Pixel> pixels = source.GetPixels({0, 0, source.Width(), source.Height()});
    if (width == source.Width() && height == source.Height()) return pixels;
    std::vector<Pixel> resized(width * height);
    stbir_resize_uint8(&pixels[0].r, source.Width(), source.Height(), 0, &resized[0].r, width, height, 0, kChannels);
    return resized;
}

}  // namespace

/// A picture that a worker decodes. Whichever comes first, the worker or the main thread waiting for it, decodes it.
struct Texture::Decoding {
    ByteView bytes;
    std::shared_ptr<const void> owner;
    std::mutex lock;
    std::condition_variable ended;
    bool isClaimed = false;
    bool hasEnded = false;
    std::optional<Picture> picture;

    void Run() {
        {
            const std::lock_guard guard(lock);
            // Whoever comes second leaves at once, perhaps before the picture is there, so `Take`
            // still has to wait after calling this. The decoding itself runs without the lock.
            if (std::exchange(isClaimed, true)) return;
        }
        std::optional<Picture> decoded;
        try {
            decoded = DecodePicture(bytes, kLargestSide);
        } catch (const std::exception&) {
            // Out of memory for a large picture: it is told of as undecodable where it is waited for, and whoever
            // waits for it is woken all the same.
        }
        {
            const std::lock_guard guard(lock);
            picture = std::move(decoded);
            // The bytes are not read again, so what kept them alive can go now instead of with the
            // texture.
            owner = nullptr;
            hasEnded = true;
        }
        ended.notify_all();
    }

    // Decodes on the calling thread if no worker has begun, and otherwise waits for the one that
    // has. It moves the picture out, so it may be called once; a failed decode gives a picture of
    // 0 by 0.
    Picture Take() {
        Run();
        std::unique_lock guard(lock);
        ended.wait(guard, [this] { return hasEnded; });
        return picture ? std::move(*picture) : Picture();
    }
};

Pixel Pixel::From(Color color) {
    // Adding a half rounds to the nearest: 0.5 becomes 127.5 + 0.5 = 128.
    const auto byte = [](float channel) { return ToInt<uint8_t>(channel * 255 + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

Texture::Texture(int32_t width, int32_t height) : mWidth(width), mHeight(height) {
    // Only 0 by 0 gets past the size check, as `DecodeAside` needs; 0 by 5 throws.
    const bool isEmpty = width == 0 && height == 0;
    if (!isEmpty) RequireSize(width, height);
    mPixels.resize(width * height);
}

Texture::Texture(int32_t width, int32_t height, WithoutPixels) : mWidth(width), mHeight(height) {
    RequireSize(width, height);
}

Ref<Texture> Texture::Decode(ByteView bytes, std::string name) {
    // Not 0 by 0, because `Load` throws on a texture that has no pixels. The size itself does not
    // matter, as `Load` replaces it.
    const Ref<Texture> texture = New<Texture>(1, 1);
    if (!texture->Load(bytes)) throw NotAPicture(name);
    texture->SetName(std::move(name));
    return texture;
}

Ref<Texture> Texture::DecodeAside(ByteView bytes, std::shared_ptr<const void> owner, std::string name) {
    // Reading the header here gives callers the true size at once, and makes an unusable picture
    // fail now instead of when its pixels are needed.
    const std::optional<glm::ivec2> size = SizeOf(bytes, kLargestSide);
    if (!size) throw NotAPicture(name);
    const Ref<Texture> texture = New<Texture>(0, 0);
    texture->mWidth = size->x;
    texture->mHeight = size->y;
    texture->SetName(std::move(name));
    const auto decoding = std::make_shared<Decoding>();
    // This is only a view, so `owner` has to keep the memory alive until the decode has ended.
    decoding->bytes = bytes;
    decoding->owner = std::move(owner);
    texture->mDecoding = decoding;
    // Taken at the next frame after it is decoded, unless something has needed it before.
    Workers::Run([decoding] { decoding->Run(); },
                 [texture = WeakRef<Texture>(texture)] {
                     // The weak reference lets the texture go while its picture is still being
                     // decoded. If something has already settled it, this does nothing.
                     if (texture) texture->Settle();
                 });
    return texture;
}

Ref<Texture> Texture::BuiltIn(std::string_view name) {
    auto& made = Immortal<Dictionary<std::string, Ref<Texture>>, Texture>();
    Ref<Texture> texture = made.GetOr(name);
    // A name that is not built in gives null and is not stored.
    if (!texture && (texture = MakeBuiltIn(name))) made.Set(name, texture)->SetName(std::string(name));
    return texture;
}

void Texture::Resize(int32_t width, int32_t height) {
    RequireSize(width, height);
    mWidth = width;
    mHeight = height;
    // The pixels that a worker decodes would be cleared at once.
    const bool wasDecoding = std::exchange(mDecoding, nullptr) != nullptr;
    // A texture whose pixels are absent stays without them. One that was being decoded also has an
    // empty vector, but must end up with cleared pixels, hence the flag.
    if (!mPixels.empty() || wasDecoding) mPixels.assign(width * height, {});
    mFirstChangedRow = mChangedRowsEnd = 0;
    ++mVersion;
    mMirror.Drop();
}

Color Texture::GetPixel(int32_t x, int32_t y) const {
    const auto inside = [&](int32_t place, int32_t size) {
        // The second remainder handles negative places: with a size of 8, -1 gives -1, then 7,
        // then 7, while 9 gives 1. Clamped, they give 0 and 7.
        return wrap == TextureWrap::Repeat ? (place % size + size) % size : Clamp(place, 0, size - 1);
    };
    RequireInside({});
    return mPixels[inside(y, mHeight) * mWidth + inside(x, mWidth)].ToColor();
}

void Texture::SetPixel(int32_t x, int32_t y, Color color) {
    // A pixel outside is ignored here, whereas `Fill` would throw.
    if (x >= 0 && y >= 0 && x < mWidth && y < mHeight) Fill({x, y, 1, 1}, color);
}

std::vector<Pixel> Texture::GetPixels(PixelRect area) const {
    RequireInside(area);
    std::vector<Pixel> pixels(area.width * area.height);
    for (int32_t row = 0; row < area.height; ++row) {
        std::copy_n(mPixels.begin() + (area.y + row) * mWidth + area.x, area.width, pixels.begin() + row * area.width);
    }
    return pixels;
}

void Texture::SetPixels(PixelRect area, std::span<const Pixel> pixels) {
    // Both checks come before the first write, so a refused call leaves the picture as it was.
    RequireInside(area);
    if (std::ssize(pixels) != area.width * area.height) {
        throw ArgumentError(Format("{0} pixels do not fill {1} by {2}", pixels.size(), area.width, area.height));
    }
    for (int32_t row = 0; row < area.height; ++row) {
        std::copy_n(pixels.begin() + row * area.width, area.width, mPixels.begin() + (area.y + row) * mWidth + area.x);
    }
    MarkChanged(area.y, area.height);
}

void Texture::Fill(PixelRect area, Color color) {
    RequireInside(area);
    for (int32_t row = 0; row < area.height; ++row) {
        std::fill_n(mPixels.begin() + (area.y + row) * mWidth + area.x, area.width, Pixel::From(color));
    }
    MarkChanged(area.y, area.height);
}

bool Texture::Load(ByteView bytes, int32_t largestSide) {
    RequireInside({});
    std::optional<Picture> picture = DecodePicture(bytes, largestSide);
    if (!picture) return false;
    // Comes before the move, since it clears the pixels to the new size. It also raises the
    // version, so no `MarkChanged` is needed.
    Resize(picture->width, picture->height);
    mPixels = std::move(picture->pixels);
    return true;
}

void Texture::ReadAside(const std::filesystem::path& path, int32_t largestSide,
                        std::function<void(Ref<Texture>)> done) {
    // Shared by the two functions below: the worker's fills it, and the one that runs afterwards
    // empties it. A failure of any kind leaves it without a picture, and `done` gets null.
    const auto picture = std::make_shared<std::optional<Picture>>();
    Workers::Run(
        [picture, path, largestSide] {
            try {
                *picture = ReadPicture(path, largestSide);
            } catch (const std::exception&) {
                // Out of memory for a large picture: it is none.
            }
        },
        [picture, done = std::move(done)] {
            if (!*picture) return done(nullptr);
            const auto texture = New<Texture>((*picture)->width, (*picture)->height);
            texture->mPixels = std::move((*picture)->pixels);
            done(texture);
        });
}

Bytes Texture::EncodePng() const {
    RequireInside({});
    Bytes file;
    const auto append = [](void* to, void* data, int size) {
        std::copy_n(static_cast<const uint8_t*>(data), size, std::back_inserter(*static_cast<Bytes*>(to)));
    };
    const std::vector<Pixel> rows = UpsideDown(mPixels.data(), mWidth, mHeight);
    if (!stbi_write_png_to_func(append, &file, mWidth, mHeight, kChannels, rows.data(), 0)) {
        throw StateError(Format("The texture \"{0}\" could not be encoded", Name()));
    }
    return file;
}

List<Rect> Texture::Pack(const List<Ref<Texture>>& parts, int32_t padding, int32_t largestSide) {
    RequireSize(largestSide, largestSide);
    padding = Clamp(padding, 0, largestSide);
    glm::ivec2 size(1);
    float scale = 1;
    std::optional<std::vector<PixelRect>> places;
    // Tries 1 by 1, 2 by 1, 2 by 2, 4 by 2 and so on. Once neither side can double within
    // `largestSide`, the size stays and the parts shrink instead, to 0.85, then 0.7225.
    while (!(places = Arrange(parts, scale, padding, size))) {
        int32_t& shorter = size.x <= size.y ? size.x : size.y;
        if (shorter * 2 <= largestSide) {
            shorter *= 2;
        } else if ((scale *= kPackShrink) * kLargestSide < 1) {
            // By now even the longest side allowed would come to less than a pixel, so shrinking
            // further cannot help. The texture has not been touched yet.
            throw ArgumentError(Format("{0} pictures do not fit a side of {1}", parts.Count(), largestSide));
        }
    }

    Resize(size.x, size.y);
    List<Rect> shares;
    for (const PixelRect& place : *places) {
        // One share is added for each place, so the count so far is the index of the part.
        SetPixels(place, Resampled(*parts[shares.Count()], place.width, place.height));
        // As fractions of the whole: 16 by 16 pixels at (32, 0) in 64 by 32 give 0.5, 0, 0.25,
        // 0.5.
        const Vector4 share = Vector4(place.x, place.y, place.width, place.height) / Vector4(size, size);
        shares.Add({share.x, share.y, share.z, share.w});
    }
    return shares;
}

void Texture::OnDispose() {
    mDecoding = nullptr;
    // A new vector gives the memory back, which `clear` would not. A worker still decoding holds
    // its own reference to the `Decoding` and can finish undisturbed.
    mPixels = std::vector<Pixel>();
    mMirror.Drop();
}

void Texture::Settle() const {
    if (!mDecoding) return;
    Picture picture = std::exchange(mDecoding, nullptr)->Take();
    // Never created const, and the pixels are the ones that it has had all along.
    auto& self = const_cast<Texture&>(*this);
    // The size was promised from the header, and others may have used it. A failed decode comes
    // back as 0 by 0, so it falls through to blank pixels of the promised size.
    if (picture.width == mWidth && picture.height == mHeight) {
        self.mPixels = std::move(picture.pixels);
        return;
    }
    Log::Error("The pixels of the picture \"{0}\" cannot be decoded", Name());
    self.mPixels.assign(mWidth * mHeight, {});
}

void Texture::RequireInside(PixelRect area) const {
    // Must come first: a texture still being decoded has no pixels yet and would be taken for one
    // on the device.
    Settle();
    if (mPixels.empty()) throw StateError(Format("The pixels of \"{0}\" are on the graphics device", Name()));
    // Subtracting instead of adding keeps huge values from overflowing. In a width of 64, 5 pixels
    // at 60 are refused, since only 4 remain. The empty area that some callers pass always fits,
    // so for them only the pixels' presence is checked.
    if (std::min({area.x, area.y, area.width, area.height}) < 0 || area.width > mWidth - area.x ||
        area.height > mHeight - area.y) {
        throw ArgumentError(Format("{0} by {1} pixels at ({2}, {3}) lie outside the texture \"{4}\"", area.width,
                                   area.height, area.x, area.y, Name()));
    }
}

void Texture::MarkChanged(int32_t firstRow, int32_t rowCount) {
    ++mVersion;
    // An empty range starts afresh at `firstRow`; otherwise one range covers both changes and the
    // rows between. Rows 2 to 4 followed by row 8 give a first row of 2 and an end of 9.
    mFirstChangedRow = mFirstChangedRow < mChangedRowsEnd ? std::min(mFirstChangedRow, firstRow) : firstRow;
    mChangedRowsEnd = std::max(mChangedRowsEnd, firstRow + rowCount);
}
