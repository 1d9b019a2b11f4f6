#pragma once

#include "assets/BundleTemplates.h"
#include "assets/SoleComponent.h"
#include "base/Queue.h"
#include "core/Messenger.h"
#include "engine/web/HttpStream.h"
#include "hud/portraits/HeadPortraitData.h"

class Bundle;
class LuaTable;
class WebRequest;
struct HeadFrameSettingData;

/// The players' own photos and the frames around them: who has which, the web service that keeps and reviews the
/// photos, one shared texture for each, and a pool of frames.
class HeadPortraitMgr final : public SoleComponent<HeadPortraitMgr> {
public:
    class PortraitResInfo;
    /// `UnLoad` means that a request is due.
    enum class ePortraitLoadState : int32_t { None, UnLoad, Loading, Loaded, Deprecated };

    /// The own player's task values.
    static constexpr int32_t GroupId = 4473;
    static constexpr int32_t HeadFrameTaskId = 1;
    static constexpr int32_t PortraitVersionTaskId = 2;
    static constexpr int32_t PortraitAuditTaskId = 3;
    static constexpr int32_t ChatFrameTaskId = 4;
    /// One task value for each frame that is owned.
    static constexpr int32_t FrameGroupId = 4475;

    static constexpr int32_t DefaultHeadFrameId = 1;
    static constexpr int32_t PhotoMinSize = 30;
    static constexpr std::string_view HeadFrameAbName = "ui/headportraitframe";
    static constexpr float HeadFrameIdleTime = 60;
    static constexpr float HeadPortraitIdleTime = 60;
    static constexpr std::string_view PicCacheDir = "portrait";
    /// No portrait is shown larger; a bigger picture is scaled down, and a far bigger one refused.
    static constexpr int32_t LargestPortraitSide = 256;
    /// A photo to cut a portrait from is read no longer than this.
    static constexpr int32_t LargestPhotoSide = 1024;
    /// The decoded portraits together never take more; the least recently seen go first.
    static constexpr int64_t PortraitBudgetBytes = 16 << 20;

    static inline bool UseCustomPortrait = true;
    static inline float CheckAuditStateInterval = 300;

    /// The scripts set these. One download more than the limit may run at once.
    std::string HeadPortraitUrl;
    int32_t MaxRequestSameTime = 0;

    HeadPortraitMgr();
    ~HeadPortraitMgr() override;

    // The own player
    int32_t MyHeadFrameId() const;
    int32_t MyChatFrameId() const;
    int32_t MyPortraitVersion() const;
    void SetMyPortraitVersion(int32_t version);
    int32_t MyPortraitAuditVersion() const;
    void SetMyPortraitAuditVersion(int32_t version);
    bool IsMyHeadPortraitAuditing() const { return mAuditState; }
    /// A review that begins takes a new version, and one that ends makes it the version on show.
    void SetIsMyHeadPortraitAuditing(bool isAuditing);
    std::string SelfPortraitId() const;
    bool IsSelf(std::string_view id) const { return id == SelfPortraitId(); }

    // The players' records
    Ref<HeadPortraitData> GetPortraitData(std::string_view playerName) const;
    Ref<HeadPortraitData> GetPortraitDataById(std::string_view portraitId) const;
    /// The answer is the event "Key_QueryHeadPortraitData", at once or when the server has answered.
    void QueryHeadPortraitData(const std::string& playerName, bool forceRequest, bool online);
    void QueryHeadPortraitDataFromServer(const std::string& playerName);
    void OnQueryHeadPortraitData(const Ref<LuaTable>& table);
    /// For players of other servers, whose records go by `imUserId`.
    void SetPortraitDataFromIM(const std::string& playerName, const std::string& imUserId, int32_t portraitVersion,
                               int32_t frameId, int32_t serverId);
    void QueryHeadPortraitDataFromIM(const std::string& imUserId);
    static bool IsOtherServer(int32_t serverId);
    void OnFrameChange(const std::string& playerName, int32_t frameId);
    void OnNoticeHeadPortraitData(const std::string& playerName, eHeadPortraitOpt opt);

    // The web service
    std::string UploadUrl() const { return HeadPortraitUrl + "upload"; }
    std::string DownloadUrl() const { return HeadPortraitUrl + "download"; }
    std::string AuditStateUrl() const { return HeadPortraitUrl + "checkaudit"; }
    /// Uploads go one at a time, in order.
    void UploadPhoto(const Ref<HeadPortraitUploadData>& data);
    /// Unless forced, the address of the cached file when there is one.
    std::string GetDownloadUrl(const std::string& portraitId, bool forceDownload) const;
    /// Judges a request that succeeded, and caches the picture that it brought.
    eHeadPortraitSaveState SaveFile(const std::string& portraitId, const Ref<WebRequest>& request);
    /// False when the answer says nothing of the review.
    NOT_REFLECTED bool SetAuditState(const HttpHeaders& headers, const std::string& portraitId);
    static std::string ToBase64hmac(std::string_view strText, std::string_view strKey);

    // The cache
    /// Empty for an id that is no plain file name: such a portrait is never cached.
    static std::string GetPortraitSavePath(std::string_view portraitId);
    static void SaveFile(const std::string& portraitId, const Bytes& data);
    static void DeleteFile(const std::string& portraitId);

    // Textures
    /// Empty when the player has no record.
    Ref<HeadPortraitContext> LoadHeadPortrait(const std::string& playerName, const Ref<WidgetTexture>& tex,
                                              const Callback<>& completeFunc);
    Ref<HeadPortraitContext> LoadHeadPortrait(const std::string& portraitId, int32_t portraitVersion,
                                              const Ref<WidgetTexture>& tex, const Callback<>& completeFunc);
    void ReleaseHeadPortrait(const Ref<HeadPortraitContext>& context);
    NOT_REFLECTED Ref<PortraitResInfo> GetPortraitResInfo(std::string_view portraitId) const;
    /// Loads again when the player's version has changed.
    void RefreshPortrait(const std::string& playerName);
    void RefreshPortrait(const std::string& playerName, const Ref<Texture>& tex);
    NOT_REFLECTED Dictionary<Ref<Texture>, List<Ref<WidgetTexture>>> GetAllPortraitResInfo() const;
    /// Frees the textures of the least recently seen portraits, other than `kept`, until all fit the budget.
    NOT_REFLECTED void KeepWithinBudget(const Ref<PortraitResInfo>& kept);

    // Photos
    /// A photo on the device, such as the one that the host's choice names, as a readable texture that
    /// `ProcessHeadPortrait` can cut; none when the file cannot be read, holds no PNG or JPEG picture, or is far
    /// larger than its picture needs. It is read and decoded on a worker, and `done` has it at a later frame.
    static void LoadPhoto(const std::string& path, const Callback<Ref<Texture>>& done);
    static Ref<Texture> ProcessHeadPortrait(const HeadPortraitProcessInfo& info);
    /// Turns an offset in the portrait into a position in the photo.
    static void FixedTexPosition(int32_t centerPosX, int32_t centerPosY, Vector2 scale, int32_t& xPos, int32_t& yPos);
    /// Transparent outside the picture.
    static Color GetPixel(const Ref<Texture>& tex, int32_t posX, int32_t posY);

    // Frames
    static void LoadHeadFrameSetting(std::string_view config, ByteView data);
    List<Ref<HeadFrameSettingData>> GetAllHeadFrame() const;
    Ref<HeadFrameSettingData> GetHeadFrameInfo(int32_t headFrameId) const;
    void LoadHeadFrameBundle();
    /// Takes the templates from the bundle, or else from `objects`.
    NOT_REFLECTED void OnHeadFrameResLoaded(std::string_view bundleName, const Ref<Bundle>& bundle,
                                            const List<Ref<EngineObject>>& objects);
    /// A new instance outside the pool; empty when there is no such template.
    Ref<SceneObject> LoadHeadFrameRes(const std::string& frameResName);
    Ref<SceneObject> LoadHeadFrameRes(int32_t headFrameId);
    /// Lends an instance, which the caller places. An unknown frame gives a blank object.
    Ref<SceneObject> GetHeadFrameRes(int32_t headFrameId);
    Ref<SceneObject> GetHeadFrameRes(const std::string& playerName) { return GetHeadFrameRes(FrameOf(playerName)); }
    void ReleaseHeadFrameRes(const Ref<SceneObject>& headFrameObj);
    bool IsSameHeadFrame(const Ref<SceneObject>& headFrameObj, int32_t targetFrameId) const;
    bool IsSameHeadFrame(const Ref<SceneObject>& headFrameObj, const std::string& playerName) const {
        return IsSameHeadFrame(headFrameObj, FrameOf(playerName));
    }
    void DestroyImmediateHeadFrameRes(const Ref<SceneObject>& headPortraitObj);
    Dictionary<int32_t, List<Ref<SceneObject>>> GetUsedHeadFrames() const;

private:
    struct HeadFrameIdleInfo {
        Ref<SceneObject> HeadFrameObj;
        float IdleTime = 0;
    };

    static constexpr float mHeadFrameIntervalCheckTime = 30;
    static constexpr float mPortraitInfoIntervalCheckTime = 5;

    void OnCreate() override;
    void OnDispose() override;
    void OnFrame() override;
    void OnFixedStep() override;
    void OnLoginEnd();
    void OnTaskValueChange(int32_t groupId, int32_t taskId, int32_t val);

    Ref<HeadPortraitData> AddRecord(const std::string& key);
    Ref<PortraitResInfo> ResInfoOfPlayer(const std::string& playerName) const;
    int32_t FrameOf(const std::string& playerName) const;

    void CheckAuditState();
    Routine AskForReview(std::string portraitId);
    Routine UploadAll();
    void SweepFrames();
    void SweepPortraits();

    Dictionary<std::string, Ref<HeadPortraitData>> mPortraitDataDic;
    Dictionary<std::string, float> mQueryTimes;
    float mLastAuditStateCheckTime = 0;
    bool mAuditState = false;
    std::string mMyPortraitId;
    bool mIsBeingDestroyed = false;
    Queue<Ref<HeadPortraitUploadData>> mUploadQueue;  // the first is on its way

    BundleTemplates mHeadFrameTemplates;
    Dictionary<int32_t, List<HeadFrameIdleInfo>> mFrameIdlePool;  // oldest first
    Dictionary<Ref<SceneObject>, int32_t> mFramePool;             // lent or idle
    float mHeadFrameLastCheckTime = 0;

    float mPortraitInfoLastCheckTime = 0;
    List<Ref<PortraitResInfo>> mPortraitInfos;
    Subscriptions mSubscriptions;
};
