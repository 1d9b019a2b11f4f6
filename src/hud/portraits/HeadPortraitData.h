#pragma once

#include <string>

#include "base/Bytes.h"
#include "base/Delegate.h"
#include "base/Dictionary.h"
#include "base/Marks.h"
#include "base/Math.h"
#include "base/reflect/Any.h"

class Texture;
class WidgetTexture;

/// What a notice asks its listeners to refresh.
enum class eHeadPortraitOpt : int32_t { None, UpdatePortrait, UpdateHeadFrame, UpdateAll };

/// The verdict on an answer of the portrait service. `Ingore` is for a file that was read from the cache.
enum class eHeadPortraitSaveState : int32_t { None, SaveImage, SameImage, Ingore, Failed };

/// What is known of one player's portrait.
struct REFLECTED HeadPortraitData final : Object {
    /// The player's key at the portrait service; empty while unknown.
    std::string UUID;
    /// For a player of another server, the id for instant messages.
    std::string PlayerName;
    int32_t HeadFrameId = 0;
    int32_t PortraitVersion = 0;
    int32_t ChatFrameId = 0;
};

/// One photo to send to the portrait service.
struct REFLECTED HeadPortraitUploadData final : Object {
    /// A PNG picture.
    ::Bytes Bytes;
    std::string FileName;
    /// Form fields that go before the picture.
    Dictionary<std::string, std::string> Fields;
    /// Told whether it succeeded, and `Param`.
    Callback<bool, Any> UploadCompleteFunc;
    Any Param;
};

/// How to cut a portrait out of a photo.
struct REFLECTED HeadPortraitProcessInfo {
    Ref<Texture> OrgTex;
    /// Its alpha shapes the portrait.
    Ref<Texture> MaskTex;
    /// The photo's pixel that becomes the middle.
    int32_t CenterPosX = 0;
    int32_t CenterPosY = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    /// Portrait pixels for each pixel of the photo.
    Vector2 Scale{1, 1};
    /// 90, 180 or 270 degrees; anything else counts as 0.
    float Angle = 0;
};

/// One widget's hold on a portrait's texture.
struct REFLECTED HeadPortraitContext final : Object {
    Ref<WidgetTexture> PortraitTex;
    std::string PortraitId;
    /// Called each time that the texture has been set on the widget.
    Callback<> CompleteFunc;

    void Release();
};
