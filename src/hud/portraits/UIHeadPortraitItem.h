#pragma once

#include "core/Messenger.h"
#include "engine/scene/Component.h"

class Npc;
class WidgetSprite;
class WidgetTexture;
struct HeadPortraitContext;
enum class eHeadPortraitOpt : int32_t;

/// A player's portrait in its frame, or a default head while there is none. A player that is set before the first
/// step is only asked for then.
class UIHeadPortraitItem : public Component {
public:
    Ref<SceneObject> HeadFrameObj;
    Ref<WidgetSprite> DefalutHeadSpr;  // bound by the template, like the next
    Ref<WidgetTexture> HeadPortraitTex;

    /// The server is not asked about a player who is not `online`.
    void SetHeadPortrait(const std::string& playerName, int32_t faction, int32_t sex, bool online);
    /// For a player who may be on another server.
    void SetHeadPortraitFromIM(const std::string& playerName, const std::string& imUserId, int32_t faction, int32_t sex,
                               int32_t serverId);
    void SetHeadPortrait(const Ref<Npc>& npc);
    /// A fixed icon, with no frame.
    void SetHeadPortrait(const std::string& npcPortrait);
    /// Goes back to the default head, and asks for the player's data again.
    void SetHeadPortrait();
    /// Only stores.
    void SetData(const std::string& playerName, const std::string& imUserId, int32_t faction, int32_t sex, bool online,
                 int32_t serverId);

    /// Gives back the texture and the frame, and forgets the player.
    void Release();
    void ReleaseTex();
    bool HasHeadFrameObj() const { return static_cast<bool>(HeadFrameObj); }

    virtual void OnPortraitDataBack(const std::string& playerName, eHeadPortraitOpt opt);
    virtual void OnPortraitLoaded();
    virtual void SetHeadFrame();

protected:
    void OnCreate() override;
    void OnDispose() override;
    void OnStart() override;

    void LoadPortrait();
    void ReleaseFrame();
    void Wear(const Ref<SceneObject>& frame);

    std::string mPlayerName;
    bool mIsInit = false;

private:
    void ShowPlayer();
    void ShowDefaultHead(bool isShown);

    int32_t mFactionId = 0;
    int32_t mSex = 0;
    Ref<HeadPortraitContext> mContext;
    bool mIsOnline = true;
    bool mPlayerNameIsIMUserId = false;
    Subscriptions mSubscriptions;
};

/// Shows a player's portrait in a chosen frame, whichever the player wears.
class UIHeadPortraitReviewItem final : public UIHeadPortraitItem {
public:
    int32_t HeadFrameId = 0;

    void SetReviewHeadFrame(int32_t targetFrameId);
    void OnPortraitDataBack(const std::string& playerName, eHeadPortraitOpt opt) override;
    void SetHeadFrame() override;
};
