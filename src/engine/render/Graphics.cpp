#include "engine/render/Graphics.h"

#include "base/Immortal.h"
#include "base/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gpu/CameraPass.h"
#include "engine/render/gpu/Images.h"
#include "engine/render/gpu/Painter.h"

namespace {

/// A processor that draws takes tens of milliseconds for a frame of the world, and more frames would only take the
/// time of the game's own work.
constexpr int32_t kSoftwareFrameRate = 30;

int64_t gFramesShown = 0;
double gLastFrameSeconds = 0;
bool gIsTimingFrames = false;

/// While a frame for the window is drawn into the window itself.
bool gIsDrawingIntoWindow = false;

PixelRect WholeOf(const Texture& texture) { return {0, 0, texture.Width(), texture.Height()}; }

/// A capture reads the screen from a texture, whatever the window's format, and so does a window that cannot hold the
/// screen's samples.
Ref<RenderTexture> ScreenTexture() {
    Ref<RenderTexture>& screen = Immortal<Ref<RenderTexture>, Screen>();
    const int32_t width = Clamp(Screen::Width(), 1, Texture::kLargestSide);
    const int32_t height = Clamp(Screen::Height(), 1, Texture::kLargestSide);
    if (!screen || screen->Width() != width || screen->Height() != height) screen = New<RenderTexture>(width, height);
    screen->antiAliasing = RenderQuality::Current().antiAliasing;
    return screen;
}

/// What a camera draws into: a render texture, or the window.
struct Canvas {
    RenderTexture* texture = nullptr;

    /// Asked for before the view is drawn, as `gpu::DrawView` says.
    GLuint ForView() const { return texture ? gpu::Surface::Of(*texture).ForView() : gpu::kWindowFramebuffer; }
    GLuint ForDrawing() const { return texture ? gpu::Surface::Of(*texture).ForDrawing() : gpu::kWindowFramebuffer; }
    PixelRect Whole() const { return texture ? WholeOf(*texture) : PixelRect{0, 0, Screen::Width(), Screen::Height()}; }

    void CopyTo(GLuint framebuffer, PixelRect area) const {
        if (texture) return gpu::Surface::Of(*texture).CopyTo(framebuffer, area);
        gpu::CopyPixels(gpu::kWindowFramebuffer, area, framebuffer);
    }
};

Canvas ScreenCanvas() { return gIsDrawingIntoWindow ? Canvas{} : Canvas{ScreenTexture().Get()}; }

/// The cameras that are drawing, the innermost last.
List<Ref<Camera>>& DrawingCameras() { return Immortal<List<Ref<Camera>>, Graphics>(); }

void Paint(const Ref<Texture>& source, GLuint framebuffer, PixelRect area, const Ref<Material>& material = nullptr,
           int32_t pass = Graphics::kAllPasses) {
    gpu::Finish finish = material ? gpu::Finish::Of(material) : gpu::Finish{Shader::Find("Hidden/Copy").Get()};
    finish.mainTexture = source.Get();
    gpu::Painter(framebuffer, area).Cover(finish, {}, pass);
}

void ApplyEffects(const Camera& camera, const Canvas& target, PixelRect area) {
    List<Ref<ImageEffect>> effects = camera.Owner()->GetComponents<ImageEffect>();
    effects.RemoveAll([](const Ref<ImageEffect>& effect) { return !effect->Enabled() || effect->IsIdle(); });
    if (effects.IsEmpty()) return;

    Ref<RenderTexture> picture = RenderTexture::TakeTemporary(area.width, area.height, false);
    Ref<RenderTexture> spare = RenderTexture::TakeTemporary(area.width, area.height, false);
    target.CopyTo(gpu::Surface::Of(*picture).ForDrawing(), area);
    for (const Ref<ImageEffect>& effect : effects) {
        if (effect && Guarded("OnImage", [&] { effect->OnImage(picture, spare); })) std::swap(picture, spare);
    }
    Paint(picture, target.ForDrawing(), area);
    RenderTexture::ReleaseTemporary(picture);
    RenderTexture::ReleaseTemporary(spare);
}

void DrawWithEffects(Camera& camera) {
    const Canvas target = camera.target ? Canvas{camera.target.Get()} : ScreenCanvas();
    const PixelRect area = camera.PixelArea();
    if (area.IsEmpty()) return;
    ++gpu::Device::Instance().statistics.cameras;
    gpu::DrawView(camera, target.ForView(), area);
    ApplyEffects(camera, target, area);
}

void Notify(const List<Ref<CameraHook>>& hooks, void (CameraHook::*notice)(Camera&), Camera& camera) {
    for (const Ref<CameraHook>& hook : hooks)
        if (hook && hook->Enabled()) Guarded("A camera hook", [&] { (*hook.*notice)(camera); });
}

void DrawScreen() {
    gpu::Device::Instance().statistics = {};
    const List<Ref<Camera>> cameras = Camera::Shown();
    // What one that is left out keeps would only be drawn over, and holds a picture of the window's size.
    for (const Ref<Camera>& camera : Camera::All())
        if (!cameras.Contains(camera)) {
            camera->Kept().Drop();
            camera->KeptShadows().Drop();
        }
    if (!cameras.Any([](const Ref<Camera>& camera) { return camera->PaintsWholeScreen(); })) {
        const Canvas screen = ScreenCanvas();
        gpu::Painter(screen.ForDrawing(), screen.Whole()).Clear(Color::Black());
    }
    for (const Ref<Camera>& camera : cameras)
        if (camera && camera->IsActiveAndEnabled()) camera->Render();
}

}  // namespace

Ref<Camera> Camera::Current() { return DrawingCameras().IsEmpty() ? nullptr : DrawingCameras().Last(); }

void Camera::Render() {
    // A mirror that sees itself must not draw without end.
    if (!Graphics::IsAttached() || DrawingCameras().Contains(this)) return;
    DrawingCameras().Add(this);
    const List<Ref<CameraHook>> hooks = Owner()->GetComponents<CameraHook>();
    ViewWatcher::NotifyDrawing(*this);
    Notify(hooks, &CameraHook::OnBeforeCamera, *this);
    if (!IsDestroyed()) Guarded("Drawing a camera", [&] { DrawWithEffects(*this); });
    Notify(hooks, &CameraHook::OnAfterCamera, *this);
    DrawingCameras().TakeLast();
}

void Graphics::Attach() { gpu::Device::Instance().Attach(); }

void Graphics::Detach() { gpu::Device::Instance().Detach(); }

bool Graphics::IsAttached() { return gpu::Device::Instance().context != 0; }

bool Graphics::IsSoftware() { return gpu::Device::Instance().isSoftware; }

int32_t Graphics::SuitedFrameRate() { return IsSoftware() ? kSoftwareFrameRate : 0; }

int64_t Graphics::FramesShown() { return gFramesShown; }

double Graphics::LastFrameSeconds() { return gLastFrameSeconds; }

void Graphics::TimeFrames(bool isOn) { gIsTimingFrames = isOn; }

bool Graphics::IsTimingFrames() { return gIsTimingFrames; }

void Graphics::Finish() {
    if (IsAttached()) glFinish();
}

void Graphics::NoteFrameShown(double seconds) {
    ++gFramesShown;
    gLastFrameSeconds = seconds;
}

void Graphics::DrawFrame() {
    if (!IsAttached()) return;
    // The window has one sample for each pixel. Where the screen needs no more it is drawn there at once: a copy of the
    // whole picture at the end of each frame takes a processor that draws about a tenth of a crowded frame.
    const bool intoWindow = RenderQuality::Current().antiAliasing <= 1;
    gIsDrawingIntoWindow = intoWindow;
    DrawScreen();
    gIsDrawingIntoWindow = false;
    if (intoWindow) return;
    const Ref<RenderTexture> screen = ScreenTexture();
    gpu::Surface::Of(*screen).CopyTo(gpu::kWindowFramebuffer, WholeOf(*screen));
}

DrawStatistics Graphics::Statistics() { return gpu::Device::Instance().statistics; }

void Graphics::Blit(const Ref<Texture>& source, const Ref<RenderTexture>& destination, const Ref<Material>& material,
                    int32_t pass) {
    if (IsAttached()) Paint(source, gpu::Surface::Of(*destination).ForDrawing(), WholeOf(*destination), material, pass);
}

Ref<Texture> Graphics::Capture(const Ref<RenderTexture>& source, std::optional<PixelRect> area) {
    const PixelRect part = area.value_or(WholeOf(*source));
    const Ref<Texture> copy = New<Texture>(part.width, part.height);
    if (!IsAttached()) return copy;
    std::vector<Pixel> pixels(copy->Pixels().size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu::Surface::Of(*source).ForReading());
    glReadPixels(part.x, part.y, part.width, part.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    copy->SetPixels(WholeOf(*copy), pixels);
    return copy;
}

Ref<Texture> Graphics::CaptureScreen(std::optional<PixelRect> area) {
    if (!IsAttached()) return Capture(ScreenTexture(), area);
    DrawScreen();
    const Ref<Texture> copy = Capture(ScreenTexture(), area);
    std::vector<Pixel> pixels = copy->GetPixels(WholeOf(*copy));
    for (Pixel& pixel : pixels) pixel.a = UINT8_MAX;
    copy->SetPixels(WholeOf(*copy), pixels);
    return copy;
}
