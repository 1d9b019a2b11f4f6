/*
 * Keeps the GL objects behind textures, render textures, kept scenery and the shadow map, and
 * copies pixels between them. Binding a plain texture first uploads its changed rows, while
 * binding a render texture first resolves its samples. A surface therefore has two sides: drawing
 * marks it as needing a resolve, and the next read does that once. Most functions work on whatever
 * is bound at the time, so the order of binds matters throughout. Destructors delete GL names only
 * while the context that made them is current.
 */
#include "engine/render/gpu/Images.h"

#include <GLES2/gl2ext.h>

#include "base/Log.h"

namespace gpu {
namespace {

/// Lets a surface be set up or resolved in the middle of drawing into another.
class DrawingPause {
public:
    DrawingPause() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &mFramebuffer);
        glDisable(GL_SCISSOR_TEST);
    }

    ~DrawingPause() {
        // Binds the old draw framebuffer for reading as well; a separate read binding is not
        // brought back.
        glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
        if (mWasScissored) glEnable(GL_SCISSOR_TEST);
    }

private:
    GLint mFramebuffer = 0;
    // Member initialisers run before the constructor's body, so this sees the scissor test as it
    // was before being disabled there. Clears and blits obey that test, and would otherwise touch
    // only part of a surface.
    GLboolean mWasScissored = glIsEnabled(GL_SCISSOR_TEST);
};

GLuint BindNewFramebuffer() {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    return framebuffer;
}

/// Attaches a new renderbuffer to the bound framebuffer.
GLuint AddRenderbuffer(GLenum attachment, GLenum format, GLsizei width, GLsizei height, GLsizei samples = 0) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    // With 0 samples this gives ordinary storage, so one call serves both kinds.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    return buffer;
}

/// The depth and stencil that a keep holds: what the window asks for, and what a render texture has.
constexpr GLint kKeptDepthBits = 24;
constexpr GLint kKeptStencilBits = 8;

/// Of an attachment of the bound framebuffer; 0 where nothing is attached.
GLint AttachmentBits(GLenum attachment, GLenum property) {
    GLint value = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &value);
    // Asking for the size of an attachment that isn't there is a GL error, so the type is checked
    // first.
    if (value == GL_NONE) return 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, property, &value);
    return value;
}

/// Copies colour, depth and stencil of one rectangle to another of its size, turned upside down if asked.
void CopyEverything(GLuint from, PixelRect source, GLuint to, PixelRect destination, bool turned) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    const GLint top = source.y + source.height;
    // Swapping the source's two y values flips the picture: for y 10 and height 5, rows run from
    // 15 down to 10. Depth and stencil can only be copied with GL_NEAREST. Both framebuffer
    // bindings stay changed afterwards.
    glBlitFramebuffer(source.x, turned ? top : source.y, source.x + source.width, turned ? source.y : top,
                      destination.x, destination.y, destination.x + destination.width,
                      destination.y + destination.height,
                      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST);
}

void SetTextureRules(GLint shrinking, GLint growing, GLint wrap) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, shrinking);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, growing);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

// Puts `area` at the origin of `to`, colour only. Copying from a multisampled framebuffer resolves
// it, for which GL wants equal formats and the same rectangle on both sides.
void CopyPixels(GLuint from, PixelRect area, GLuint to) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(area.x, area.y, area.x + area.width, area.y + area.height, 0, 0, area.width, area.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

TextureImage::TextureImage(const Texture& texture) {
    glGenTextures(1, &mName);
    glBindTexture(GL_TEXTURE_2D, mName);
    // Only reserves storage; the pixels follow in the first Upload. A Surface never uploads, since
    // it is drawn into.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}

TextureImage::~TextureImage() {
    if (IsCurrent()) glDeleteTextures(1, &mName);
}

void TextureImage::Bind(Texture& texture, GLint unit) {
    // The unit is chosen first because making a new image or surface also binds its texture, to
    // whichever unit is active.
    glActiveTexture(GL_TEXTURE0 + unit);
    if (auto* target = dynamic_cast<RenderTexture*>(&texture)) {
        Surface& surface = Surface::Of(*target);
        surface.ForReading();
        glBindTexture(GL_TEXTURE_2D, surface.mName);
        // No mipmaps are built for a surface, and a mipmapped filter without them would leave the
        // texture incomplete, so the filter stops at Linear.
        surface.SetSampling(std::min(texture.filter, TextureFilter::Linear), texture.wrap);
        return;
    }
    TextureImage& image = texture.mMirror.Get<TextureImage>(texture);
    glBindTexture(GL_TEXTURE_2D, image.mName);
    image.Upload(texture);
    image.SetSampling(texture.filter, texture.wrap);
}

void TextureImage::Upload(Texture& texture) {
    texture.Settle();
    // A new image holds nothing yet, so all rows count as changed, whatever the texture had
    // recorded before.
    if (!std::exchange(mIsFilled, true)) texture.MarkChanged(0, texture.Height());
    // Taking the range also empties it to 0, 0, so the next Upload sends nothing unless rows
    // change again. A range of 2 to 5 sends 3 rows, starting 2 widths into the pixels.
    const int32_t first = std::exchange(texture.mFirstChangedRow, 0);
    const int32_t end = std::exchange(texture.mChangedRowsEnd, 0);
    if (first < end) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, texture.Width(), end - first, GL_RGBA, GL_UNSIGNED_BYTE,
                        texture.mPixels.data() + first * texture.Width());
        mHasMipmaps = false;
    }
    // Mipmaps are built only when the filter wants them, and again after new pixels. A texture
    // switched to Mipmapped later gets them here even if no row has changed.
    if (texture.filter == TextureFilter::Mipmapped && !std::exchange(mHasMipmaps, true)) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
}

void TextureImage::SetSampling(TextureFilter filter, TextureWrap wrap) {
    // GL stores these rules with the texture, so they need setting only when they differ. The
    // texture must be bound.
    if (mSampling == std::pair(filter, wrap)) return;
    mSampling = {filter, wrap};
    // Growing has no mipmapped form in GL, so Mipmapped grows as Linear does.
    const GLint growing = filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    SetTextureRules(filter == TextureFilter::Mipmapped ? GL_LINEAR_MIPMAP_LINEAR : growing, growing,
                    wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

Surface::Surface(const RenderTexture& texture)
    : TextureImage(texture),
      mTexture(texture),
      mWidth(texture.Width()),
      mHeight(texture.Height()),
      mAntiAliasing(texture.antiAliasing) {
    const DrawingPause pause;
    // A request for 8 on a device that allows 4 gives 4, and 1 or less means no multisampling.
    // mAntiAliasing keeps the request itself; keeping the 4 would make Of see a difference on each
    // call and rebuild the surface.
    const GLsizei wanted = std::min(mAntiAliasing, Device::Instance().maxSamples);
    const GLsizei samples = wanted > 1 ? wanted : 0;

    mResolved = BindNewFramebuffer();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mName, 0);
    constexpr GLfloat kClear[4] = {};
    glClearBufferfv(GL_COLOR, 0, kClear);
    if (samples > 0) {
        mMultisampled = BindNewFramebuffer();
        mColorSamples = AddRenderbuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, mWidth, mHeight, samples);
        glClearBufferfv(GL_COLOR, 0, kClear);
    }
    // Goes to the framebuffer bound last: the multisampled one if there is one, otherwise the
    // resolved one. Its sample count must equal that of the colour beside it, or the framebuffer
    // is incomplete.
    if (texture.HasDepth())
        mDepth = AddRenderbuffer(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, mWidth, mHeight, samples);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("The device cannot draw into a texture of {0} by {1} pixels", mWidth, mHeight);
    }
}

Surface::~Surface() {
    if (!IsCurrent()) return;
    // GL ignores the name 0, so parts that were never made need no check. The colour texture goes
    // afterwards, in the base destructor.
    glDeleteFramebuffers(2, std::array{mResolved, mMultisampled}.data());
    glDeleteRenderbuffers(2, std::array{mColorSamples, mDepth}.data());
}

Surface& Surface::Of(RenderTexture& texture) {
    // Sample counts are fixed when storage is made, so a changed setting needs a new surface,
    // which starts out cleared.
    if (texture.mMirror.Get<Surface>(texture).mAntiAliasing != texture.antiAliasing) texture.mMirror.Drop();
    return texture.mMirror.Get<Surface>(texture);
}

// Counts the drawing as a new version of the texture; ForView hands out the same framebuffer
// without counting.
GLuint Surface::ForDrawing() {
    // The mirror lives inside its texture, so the texture outlasts it.
    ++mTexture.mVersion;
    return ForView();
}

GLuint Surface::ForView() {
    // Set when the framebuffer is handed out, not when something is drawn. After a ForReading, ask
    // for the framebuffer again before drawing more, or the next read will miss it.
    mNeedsResolving = mMultisampled != 0;
    return mNeedsResolving ? mMultisampled : mResolved;
}

GLuint Surface::ForReading() {
    if (std::exchange(mNeedsResolving, false)) {
        const DrawingPause pause;
        CopyPixels(mMultisampled, {0, 0, mWidth, mHeight}, mResolved);
    }
    return mResolved;
}

void Surface::CopyTo(GLuint framebuffer, PixelRect area) { CopyPixels(ForReading(), area, framebuffer); }

SceneryKeep::~SceneryKeep() { Release(); }

bool SceneryKeep::CanKeep(GLuint framebuffer) {
    GLint samples = 0;
    // GL_SAMPLES tells of the bound draw framebuffer, as AttachmentBits does, so `framebuffer`
    // must already be bound. The window names its attachments differently from other framebuffers,
    // hence the two sets of names below.
    glGetIntegerv(GL_SAMPLES, &samples);
    const bool isWindow = framebuffer == kWindowFramebuffer;
    // A blit of depth and stencil needs matching formats, and one into or out of multisampled
    // storage cannot flip or move the picture.
    return samples == 0 &&
           AttachmentBits(isWindow ? GL_DEPTH : GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE) ==
               kKeptDepthBits &&
           AttachmentBits(isWindow ? GL_STENCIL : GL_STENCIL_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE) ==
               kKeptStencilBits;
}

// Returns false if no keep could be made. On success the keep is left bound for drawing, so bind
// the target again before drawing on.
bool SceneryKeep::Take(GLuint framebuffer, PixelRect area) {
    drawnFrom.reset();
    // The window's rows are stored from the top, and those of framebuffers of our own from the bottom: a keep of the
    // window turns its picture upside down, so that the copies either way are plain copies of memory.
    const bool isUpsideDown = framebuffer == kWindowFramebuffer;
    const bool isAlike = mWidth == area.width && mHeight == area.height && mIsUpsideDown == isUpsideDown;
    // A size that failed once is not tried again until the size or orientation changes, which
    // spares a failed Make and a warning at each call.
    if (isAlike && mIsUnfit) return false;
    if ((!isAlike || mFramebuffer == 0) && !Make(area.width, area.height, isUpsideDown)) return false;
    CopyEverything(framebuffer, area, mFramebuffer, {0, 0, mWidth, mHeight}, mIsUpsideDown);
    return true;
}

void SceneryKeep::Give(GLuint framebuffer, PixelRect area) const {
    // Turning a second time undoes the turn of Take: in a window area 100 rows high, row 0 is kept
    // as row 99 and comes back as row 0. `area` should have the size that was taken.
    CopyEverything(mFramebuffer, {0, 0, mWidth, mHeight}, framebuffer, area, mIsUpsideDown);
}

void SceneryKeep::Release() {
    drawnFrom.reset();
    if (mFramebuffer != 0 && IsCurrent()) {
        glDeleteFramebuffers(1, &mFramebuffer);
        glDeleteTextures(1, &mColorTexture);
        glDeleteRenderbuffers(2, std::array{mColorBuffer, mDepth}.data());
    }
    // The names are cleared even if their context is gone. Size, orientation and mIsUnfit stay,
    // since Take needs them to recognise a size that failed.
    mFramebuffer = mColorTexture = mColorBuffer = mDepth = 0;
}

bool SceneryKeep::Make(GLsizei width, GLsizei height, bool isUpsideDown) {
    Release();
    mWidth = width;
    mHeight = height;
    mIsUpsideDown = isUpsideDown;
    mFramebuffer = BindNewFramebuffer();
    if (isUpsideDown && Device::Instance().hasBgraTextures) {
        // Only a texture takes the window's order of colours. It is never sampled, and the unit keeps what it had.
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glGenTextures(1, &mColorTexture);
        glBindTexture(GL_TEXTURE_2D, mColorTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, width, height, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mColorTexture, 0);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    } else {
        mColorBuffer = AddRenderbuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, width, height);
    }
    mDepth = AddRenderbuffer(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, width, height);
    mIsUnfit = glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE;
    if (!mIsUnfit) return true;
    Log::Warning("The device cannot keep a picture of {0} by {1} pixels", width, height);
    Release();
    return false;
}

ShadowMap::ShadowMap(GLsizei size) : mSize(size) {
    glGenTextures(1, &mTexture);
    // Has to come first, since the storage and rules below go to the bound texture. It also leaves
    // the shadow map's unit active.
    Bind();
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, size, size);
    SetTextureRules(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
    // Makes a shader's lookup return the result of a depth comparison instead of the depth; with
    // GL_LINEAR, neighbouring results can be blended. Without comparison, a depth texture with
    // linear filtering is incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);

    const DrawingPause pause;
    mFramebuffer = BindNewFramebuffer();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, mTexture, 0);
}

ShadowMap::~ShadowMap() {
    if (!IsCurrent()) return;
    glDeleteFramebuffers(1, &mFramebuffer);
    glDeleteTextures(1, &mTexture);
}

// Leaves this unit active, so a later glBindTexture without a glActiveTexture before it would
// replace the shadow map.
void ShadowMap::Bind() const {
    glActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
    glBindTexture(GL_TEXTURE_2D, mTexture);
}

}  // namespace gpu
