#pragma once

#include "engine/web/WebRequest.h"
#include "hud/portraits/HeadPortraitMgr.h"

/// The texture of one portrait, shared by every widget that shows it, and the loading of it.
class HeadPortraitMgr::PortraitResInfo final : public Object {
public:
    /// The requests that are running, over all portraits.
    static inline int32_t CurRequestNum = 0;

    const std::string PortraitId;

    PortraitResInfo(std::string portraitId, int32_t version);
    ~PortraitResInfo() override;

    const Ref<Texture>& PortraitTex() const { return mPortraitTex; }
    /// What its decoded picture takes.
    int64_t TextureBytes() const;
    /// When a widget last showed it, in real time.
    float LastSeen() const { return mLastSeen; }
    bool IsShown() const { return !RefContexts.IsEmpty(); }
    List<Ref<WidgetTexture>> GetHoldObjs() const;

    /// A widget that is there already keeps its context, with the new callback.
    Ref<HeadPortraitContext> AddContext(const Ref<WidgetTexture>& tex, const Callback<>& completeFunc);
    void DeleteContext(const Ref<HeadPortraitContext>& context) { RefContexts.Remove(context); }

    void Update();
    /// Frees a texture that nobody has shown for long; false when it did.
    bool Process();
    /// Frees the texture. The next widget gets the cached file, if there is one.
    void Destroy();
    /// Frees the texture for the budget: its widgets show none until they ask again.
    void Drop();

    void RefreshPortraitRes(int32_t version);
    void RefreshPortraitRes(const Ref<Texture>& tex);

    static bool IsRemote(const WebRequest& request) { return request.Url().starts_with("http"); }
    static bool SaysNoPortrait(const WebRequest& request);
    /// Empty for what is no picture.
    static Ref<Texture> TryDecode(ByteView bytes);

private:
    void ApplyTex();
    void ApplyTex(const Ref<HeadPortraitContext>& context);
    void Show(const Ref<Texture>& tex);
    void ShowCachedFile();

    void StartRequest(bool forceDownload);
    void DownloaderDispose();
    void OnAnswer(const Ref<WebRequest>& request);
    void OnNoPortrait();
    void OnPicture(ByteView bytes);
    void OnSameImage();
    void RetryLater();
    /// Drops any running request, and has the next one ask the service.
    void Restart(ePortraitLoadState state);

    Ref<Texture> mPortraitTex;
    float mIdleTime = 0;  // when it was found without users
    float mLastSeen = 0;
    Ref<WebRequest> mDownloader;
    ePortraitLoadState mLoadState = ePortraitLoadState::None;
    float mWaitRetryTime = 0;
    bool mForceDownload = true;
    List<Ref<HeadPortraitContext>> RefContexts;
    int32_t mPortraitVersion;
};
