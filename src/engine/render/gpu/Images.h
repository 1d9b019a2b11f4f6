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
    GLuint AddRenderbuffer(GLenum attachment, GLenum format, GLsizei samples) const;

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
