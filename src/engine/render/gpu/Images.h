#pragma once

#include "engine/render/RenderTexture.h"
#include "engine/render/gpu/Device.h"

namespace gpu {

/// The framebuffer of the window, with one sample for each pixel.
inline constexpr GLuint kWindowFramebuffer = 0;

/// Copies `area` of one framebuffer to the lower left corner of another, and leaves that bound.
void CopyPixels(GLuint from, PixelRect area, GLuint to);

/// A texture on the device.
class TextureImage : public Mirror {
public:
    /// Leaves it bound to the active unit.
    explicit TextureImage(const Texture& texture);
    ~TextureImage() override;

    /// Brings it up to date and binds it to a texture unit.
    static void Bind(Texture& texture, GLint unit);

protected:
    GLuint mName = 0;

private:
    void Upload(Texture& texture);
    void SetSampling(TextureFilter filter, TextureWrap wrap);

    bool mIsFilled = false;
    bool mHasMipmaps = false;
    std::optional<std::pair<TextureFilter, TextureWrap>> mSampling;
};

/// A render texture on the device.
class Surface final : public TextureImage {
public:
    explicit Surface(const RenderTexture& texture);
    ~Surface() override;

    static Surface& Of(RenderTexture& texture);

    /// The framebuffer to draw into.
    GLuint ForDrawing();
    /// The same for a camera's view, which is no change of the texture's own: what the camera sees tells what it
    /// will hold, and a still view drawn again leaves it as it was.
    GLuint ForView();
    /// The framebuffer that holds one sample for each pixel of all that has been drawn.
    GLuint ForReading();
    /// Copies `area` to the lower left corner of another framebuffer, and leaves that bound.
    void CopyTo(GLuint framebuffer, PixelRect area);

private:
    const RenderTexture& mTexture;
    GLsizei mWidth;
    GLsizei mHeight;
    int32_t mAntiAliasing;
    GLuint mResolved = 0;
    GLuint mMultisampled = 0;
    GLuint mColorSamples = 0;
    GLuint mDepth = 0;
    bool mNeedsResolving = false;
};

/// Colour, depth and stencil of a camera's area as they stood once its still scenery was drawn, to be laid in place of
/// a clear while that scenery and the camera stand still. It holds them in the target's formats and order of rows, so
/// that where the processor draws, a copy either way is one of memory: any other copy is a draw of the whole area.
class SceneryKeep final : public Mirror {
public:
    SceneryKeep() = default;
    ~SceneryKeep() override;

    /// What it holds of each pixel: its colour, and its depth and stencil.
    static constexpr int64_t kBytesPerPixel = 8;

    /// Whether the framebuffer, which must be bound, can be kept: one sample a pixel, with depth and stencil of the
    /// sizes that a keep holds.
    static bool CanKeep(GLuint framebuffer);

    /// Copies `area` of `framebuffer` in, making room as it needs. The scissor test must be off. False when the device
    /// cannot hold it.
    bool Take(GLuint framebuffer, PixelRect area);
    /// Copies what it holds into `area` of `framebuffer`, of the size and kind that it was taken from. The scissor test
    /// must be off.
    void Give(GLuint framebuffer, PixelRect area) const;
    /// Lets go of what it holds.
    void Release();

    /// The stamp of what it holds; none while it holds nothing.
    std::optional<uint64_t> drawnFrom;

private:
    bool Make(GLsizei width, GLsizei height, bool isUpsideDown);

    GLuint mFramebuffer = 0;
    GLuint mColorTexture = 0;
    GLuint mColorBuffer = 0;
    GLuint mDepth = 0;
    GLsizei mWidth = 0;
    GLsizei mHeight = 0;
    /// Top row first, as the window keeps its rows.
    bool mIsUpsideDown = false;
    /// Since the device failed to make room for this size.
    bool mIsUnfit = false;
};

/// The depths of what a light sees.
class ShadowMap final : public Mirror {
public:
    explicit ShadowMap(GLsizei size);
    ~ShadowMap() override;

    GLsizei Size() const { return mSize; }
    GLuint Framebuffer() const { return mFramebuffer; }
    void Bind() const;

    /// The stamp of what its depths were drawn from; none until they are.
    std::optional<uint64_t> drawnFrom;

private:
    GLsizei mSize;
    GLuint mTexture = 0;
    GLuint mFramebuffer = 0;
};

}  // namespace gpu
