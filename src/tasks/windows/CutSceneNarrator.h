#pragma once

#include "core/Messenger.h"
#include "ui/UIBase.h"

class AssetHolder;
class TweenAlpha;
class UINarratorData;
class WidgetAtlas;
class WidgetGrid;
class WidgetSprite;

/// The narrator of a cut scene: a title and columns of text drawn in advance as the sprites of an atlas, revealed
/// one after the other as if written by hand. It fades out when the narration is closed.
class CutSceneNarrator final : public UIBase {
public:
    /// The sprites of the title and of the columns.
    static constexpr const char* kTitleSprite = "narrator_0";
    static constexpr const char* kColumnSprite = "narrator_{0}";

    // The template's parts
    /// Fades the window out; without it the window closes at once.
    Ref<TweenAlpha> FadeTween;
    Ref<WidgetGrid> ItemGrid;
    Ref<WidgetSprite> TitleItem;
    /// Copied for each column.
    Ref<WidgetSprite> ObjItem;
    /// Pixels revealed each second at speed 1.
    float TargetMaxLength = 1000;

    float mCrtSpeed = 0;
    /// What is still to be revealed, in order.
    List<Ref<WidgetSprite>> mItemList;
    Ref<AssetHolder> mAssetHolder;
    Ref<WidgetAtlas> mAtlas;
    /// When the window closes, in engine time; 0 while no close is due.
    float mWaitCloseTime = 0;

    void OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) override;
    void CloseWindow() override;

private:
    void OnFrame() override;
    void OnAtlasLoaded(Ref<AssetHolder> holder);
    void OnDoClose();

    Ref<UINarratorData> mData;
    Subscriptions mSubscriptions;
};
