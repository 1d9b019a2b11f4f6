/*
 * Loads one portrait from the cached file or the service and hands its texture to the widgets
 * registered for it. `AddContext` makes a request due, and repeated calls of `Update` start it,
 * wait for its end and pass the answer on. A usable answer ends in `Show`, which swaps the texture
 * and runs the callbacks; any other leaves a retry pending. `Process` frees the texture once
 * nobody has used it for a while. The count of running requests is shared by all portraits, so
 * each start must be matched by one `DownloaderDispose`.
 */
#include "hud/portraits/PortraitResInfo.h"

#include "base/Files.h"
#include "base/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Time.h"
#include "widgets/WidgetTexture.h"

namespace {

using State = HeadPortraitMgr::ePortraitLoadState;

constexpr float kRetrySeconds = 10;
constexpr int32_t kNotFound = 404;

}  // namespace

using PortraitResInfo = HeadPortraitMgr::PortraitResInfo;

HeadPortraitMgr::PortraitResInfo::PortraitResInfo(std::string portraitId, int32_t version)
    : PortraitId(std::move(portraitId)), mPortraitVersion(version) {}

HeadPortraitMgr::PortraitResInfo::~PortraitResInfo() = default;

bool PortraitResInfo::SaysNoPortrait(const WebRequest& request) {
    return IsRemote(request) && request.IsHttpError() && request.Status() == kNotFound;
}

Ref<Texture> PortraitResInfo::TryDecode(ByteView bytes) {
    const auto texture = New<Texture>(1, 1);
    return texture->Load(bytes, LargestPortraitSide) ? texture : nullptr;
}

int64_t PortraitResInfo::TextureBytes() const {
    // Widening the first factor makes the whole product 64 bits wide.
    return mPortraitTex ? int64_t{mPortraitTex->Width()} * mPortraitTex->Height() * sizeof(Pixel) : 0;
}

List<Ref<WidgetTexture>> PortraitResInfo::GetHoldObjs() const {
    List<Ref<WidgetTexture>> widgets;
    for (const auto& context : RefContexts) widgets.Add(context->PortraitTex);
    return widgets;
}

Ref<HeadPortraitContext> PortraitResInfo::AddContext(const Ref<WidgetTexture>& tex, const Callback<>& completeFunc) {
    // One context for each widget: a second one would set the texture and call back twice.
    if (const auto* known = RefContexts.Find([&](const auto& context) { return context->PortraitTex == tex; })) {
        (*known)->CompleteFunc = completeFunc;
        return *known;
    }
    const auto context = New<HeadPortraitContext>();
    context->PortraitTex = tex;
    context->PortraitId = PortraitId;
    context->CompleteFunc = completeFunc;
    RefContexts.Add(context);

    // A widget that joins while a first load is under way gets nothing here; `Show` serves it
    // later. `Loaded` without a texture means that there is no portrait, and the callback still
    // runs.
    if (mLoadState == State::None)
        mLoadState = State::UnLoad;
    else if (mLoadState == State::Loaded || mPortraitTex)
        ApplyTex(context);
    return context;
}

void PortraitResInfo::ApplyTex() {
    // Runs over a copy, newest first, because callbacks can change `RefContexts`.
    List<Ref<HeadPortraitContext>> contexts = RefContexts;
    contexts.Reverse();
    // A callback may release any of them.
    for (const auto& context : contexts)
        if (RefContexts.Contains(context)) ApplyTex(context);
}

void PortraitResInfo::ApplyTex(const Ref<HeadPortraitContext>& context) {
    if (!context->PortraitTex) return DeleteContext(context);
    mLastSeen = Time::Real();
    context->PortraitTex->SetMainTexture(mPortraitTex);
    context->CompleteFunc();
}

void PortraitResInfo::Show(const Ref<Texture>& tex) {
    // This object owns its texture and destroys the old one here, so the current texture must not
    // be passed in again.
    if (const Ref<Texture> old = std::exchange(mPortraitTex, tex)) DestroyNow(old);
    ApplyTex();
    if (tex) Instance().KeepWithinBudget(this);
}

void PortraitResInfo::ShowCachedFile() {
    const std::optional<Bytes> cached = Files::TryRead(GetPortraitSavePath(PortraitId));
    if (const Ref<Texture> picture = cached ? TryDecode(*cached) : nullptr) Show(picture);
}

void PortraitResInfo::Update() {
    if (mLoadState == State::UnLoad) {
        // With a limit of 2, a request may start while 0, 1 or 2 are running.
        if (CurRequestNum > Instance().MaxRequestSameTime || Time::Real() <= mWaitRetryTime) return;
        StartRequest(mForceDownload);
        // Shows the cached picture while the service is still being asked whether it holds.
        if (mForceDownload && !mPortraitTex) ShowCachedFile();
    } else if (mLoadState == State::Loading && mDownloader->IsDone()) {
        // Keeps the answer alive once `DownloaderDispose` has cleared the field. The slot is given
        // back first because `OnAnswer` may start another request.
        const Ref<WebRequest> request = mDownloader;
        DownloaderDispose();
        // Stands unless the answer turns out to be of use.
        RetryLater();
        OnAnswer(request);
    }
}

void PortraitResInfo::StartRequest(bool forceDownload) {
    mDownloader = WebRequest::Get(Instance().GetDownloadUrl(PortraitId, forceDownload))->Send();
    ++CurRequestNum;
    mLoadState = State::Loading;
}

void PortraitResInfo::DownloaderDispose() {
    // Emptying the field first makes a repeated call harmless: the count falls once for each
    // request.
    const Ref<WebRequest> request = std::exchange(mDownloader, nullptr);
    if (!request) return;
    if (!request->IsDone()) request->Abort();
    --CurRequestNum;
}

void PortraitResInfo::RetryLater() {
    mLoadState = State::UnLoad;
    // After a request that ends at second 100, the next may start once the clock has passed 110.
    mWaitRetryTime = Time::Real() + kRetrySeconds;
}

void PortraitResInfo::OnAnswer(const Ref<WebRequest>& request) {
    using enum eHeadPortraitSaveState;
    if (SaysNoPortrait(*request)) return OnNoPortrait();
    if (!request->Succeeded()) return Log::Warning("download portrait:{0} error:{1}", PortraitId, request->Error());

    // `Failed` matches neither branch below, so the retry set by `Update` stands.
    const eHeadPortraitSaveState verdict = Instance().SaveFile(PortraitId, request);
    if (verdict == SaveImage || verdict == Ingore)
        OnPicture(request->Content());
    else if (verdict == SameImage)
        OnSameImage();
}

void PortraitResInfo::OnNoPortrait() {
    Log::Info("download not find portrait:{0}", PortraitId);
    // A final answer: without a refresh or a `Destroy`, the service is not asked again.
    mLoadState = State::Loaded;
    DeleteFile(PortraitId);
    if (Instance().IsSelf(PortraitId)) Instance().SetIsMyHeadPortraitAuditing(false);
    Show(nullptr);
}

void PortraitResInfo::OnPicture(ByteView bytes) {
    const Ref<Texture> picture = TryDecode(bytes);
    // Left in the cache, a damaged file would be read again by each retry.
    if (!picture) return DeleteFile(PortraitId);
    // Set before `Show`, whose callbacks may add widgets or ask for a refresh; set afterwards, it
    // would overwrite what they changed.
    mLoadState = State::Loaded;
    Show(picture);
}

void PortraitResInfo::OnSameImage() {
    if (mPortraitTex)
        mLoadState = State::Loaded;
    else if (Files::Exists(GetPortraitSavePath(PortraitId)))
        StartRequest(false);
}

bool PortraitResInfo::Process() {
    if (!RefContexts.IsEmpty()) {
        mIdleTime = 0;
        mLastSeen = Time::Real();
        return true;
    }
    if (mLoadState == State::None && !mPortraitTex) return true;
    // Zero means that users were there at the last look, so the wait starts now. Stamped at second
    // 100, the texture goes at the first call after 160.
    if (mIdleTime == 0) mIdleTime = Time::Real();
    if (Time::Real() - mIdleTime <= HeadPortraitIdleTime) return true;
    Destroy();
    return false;
}

void PortraitResInfo::Destroy() {
    Restart(State::None);
    if (mPortraitTex) DestroyNow(mPortraitTex);
    mPortraitTex = nullptr;
    mIdleTime = 0;
    // Must follow `Restart`, which sets it to true. False lets the next request take the cached
    // file.
    mForceDownload = false;
}

void PortraitResInfo::Drop() {
    Destroy();
    // The contexts stay registered and receive the empty texture. The state is now `None`, so
    // `Update` loads nothing before the next `AddContext`.
    ApplyTex();
}

void PortraitResInfo::Restart(ePortraitLoadState state) {
    DownloaderDispose();
    mLoadState = state;
    // Lifts any wait after a failure, so that a request that is due can start at the next
    // `Update`.
    mWaitRetryTime = 0;
    mForceDownload = true;
}

void PortraitResInfo::RefreshPortraitRes(int32_t version) {
    if (std::exchange(mPortraitVersion, version) == version) return;
    // Widgets in use keep the old picture until the new one arrives.
    if (!RefContexts.IsEmpty()) return Restart(State::UnLoad);
    // Otherwise the next widget would get the old version's texture.
    Destroy();
    // `Destroy` allows the cached file to be used, so the old version's file has to go as well.
    DeleteFile(PortraitId);
}

void PortraitResInfo::RefreshPortraitRes(const Ref<Texture>& tex) {
    if (mLoadState == State::None) return;
    // Ends a running download, whose answer could otherwise replace the picture given here.
    Restart(State::Loaded);
    if (tex != mPortraitTex) Show(tex);
}
