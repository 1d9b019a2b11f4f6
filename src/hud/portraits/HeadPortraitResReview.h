#pragma once

#include "engine/scene/Component.h"

class Texture;
class WidgetTexture;

/// For developers: lists the frames and portraits that are in use, anew every few seconds.
class HeadPortraitResReview final : public Component {
public:
    struct ReviewHeadFrame {
        int32_t HeadFrameId = 0;
        List<Ref<SceneObject>> HeadFrameObjs;
    };

    struct ReveiwPortraitRes {
        Ref<Texture> PortraitTex;
        List<Ref<WidgetTexture>> HoldObjs;
    };

    List<ReviewHeadFrame> ReviewHeadFrameList;
    List<ReveiwPortraitRes> ReveiwPortraitResList;

private:
    static constexpr float mIntervalTime = 5;

    void OnFixedStep() override;

    float mLastRefreshTime = 0;
};
