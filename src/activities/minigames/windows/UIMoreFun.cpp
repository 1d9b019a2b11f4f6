/*
 * Runs a window in which the player rubs a cover off a picture. OpenWindow reads the settings from
 * a script and loads both pictures; once both are shown, Prepare makes an erasable copy of the
 * cover. From then on OnPress and OnDrag feed Erase, which lowers alpha in that copy and counts
 * the rubbed pixels until Finish hides the cover. Reveal follows at once or after a click through
 * OnContinue, and may start the countdown by which OnFixedStep closes the window.
 */
#include "activities/minigames/windows/UIMoreFun.h"

#include "assets/AssetLoadTool.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "lua/LuaScriptMgr.h"
#include "lua/LuaValues.h"
#include "tasks/TaskManager.h"
#include "ui/ScreenInfo.h"
#include "ui/UIBase.h"
#include "ui/layout/SetSortOrder.h"
#include "widgets/WidgetTexture.h"
#include "widgets/touch/TouchRouter.h"

namespace {

constexpr std::string_view kConfigPath = "ErasePictureSetting.GetErasePictureConfig";
constexpr int32_t kDefaultConfig = 1;
/// A pixel counts as rubbed when a stroke takes it from at least this down to at most this.
constexpr float kCountedAlpha = 0.8f;
constexpr float kFinishShare = 0.6f;
constexpr int32_t kEffectOrderAbovePanel = 10;

float AlphaOf(const Pixel& pixel) { return static_cast<float>(pixel.a) / 255; }

// Clamps first, so a stroke stronger than what is left gives 0 instead of wrapping round: 0.2 less
// 0.5 is -0.3 and becomes 0.
uint8_t AlphaByte(float alpha) { return static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255)); }

Ref<Texture> TextureOf(const Ref<AssetHolder>& holder) { return holder->Asset.As<Texture>(); }

// Accepts an empty holder, and drops the reference even when the loading tool is already gone.
// Clearing it keeps a second close from releasing the same asset twice.
void ReleaseHolder(Ref<AssetHolder>& holder) {
    if (holder && AssetLoadTool::Exists()) AssetLoadTool::Instance().ReleaseAsset(holder);
    holder = nullptr;
}

}  // namespace

void UIMoreFunCover::OnCreate() { TouchRouter::MakeTouchable(Owner()); }

// Needs mConfigTable to be set, unlike ConfigFlag, which reads as false without a table.
std::string UIMoreFun::ConfigText(std::string_view key) const {
    return mConfigTable->ContainsKey(key) ? std::string(mConfigTable->Get<std::string>(key)) : "";
}

bool UIMoreFun::ConfigFlag(std::string_view key) const {
    return mConfigTable && mConfigTable->ContainsKey(key) && mConfigTable->Get<bool>(key);
}

void UIMoreFun::OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) {
    UIBase::OpenWindow(font, info);
    const Ref<UIMoreFunData> data = info && info->Data ? info->Data.Cast<UIMoreFunData>() : nullptr;
    const int32_t id = data ? data->id : kDefaultConfig;
    if (const Ref<LuaFunction> config = LuaScriptMgr::GetLuaMemberInPath<LuaFunction>(kConfigPath))
        mConfigTable = config->Call<Ref<LuaTable>>(id);
    if (mConfigTable) {
        AssetLoadTool& assets = AssetLoadTool::Instance();
        mEraseHolder = assets.LoadAsset(ConfigText("eraseAbName"), ConfigText("eraseResName"),
                                        {this, &UIMoreFun::OnLoaded}, eAssetLoadQueue::Quick);
        mTexHolder = assets.LoadAsset(ConfigText("textureAbName"), ConfigText("textureResName"),
                                      {this, &UIMoreFun::OnLoaded}, eAssetLoadQueue::Quick);
        const std::string effectBundle = ConfigText("effectAbName"), effectName = ConfigText("effectResName");
        if (!effectBundle.empty() && !effectName.empty())
            mEffectHolder = assets.LoadAsset(effectBundle, effectName, {this, &UIMoreFun::OnEffectLoaded});
    }
    // Reported on opening, whether or not a configuration was found or the picture is ever rubbed
    // free.
    TaskManager::Instance().SetCompleteTarget(kTargetFunction);
}

void UIMoreFun::CloseWindow() {
    UIBase::CloseWindow();
    ReleaseHolder(mTexHolder);
    ReleaseHolder(mEraseHolder);
    ReleaseHolder(mEffectHolder);
}

void UIMoreFun::OnClickEvent(const Ref<SceneObject>& obj) {
    if (obj && obj->Name() == "close") Close();
}

bool UIMoreFun::IsReady() const { return erase->MainTexture() && texture->MainTexture(); }

void UIMoreFun::OnLoaded(Ref<AssetHolder> holder) {
    // One callback serves both pictures and tells them apart by holder, so mEraseHolder must
    // already be assigned when it runs.
    const Ref<WidgetTexture>& shown = holder == mEraseHolder ? erase : texture;
    const Ref<Texture> picture = TextureOf(holder);
    shown->SetMainTexture(picture);
    if (picture) shown->SetSize(picture->Width(), picture->Height());
    // Either picture may arrive last. The flag keeps Prepare from running again, which would put
    // back a whole cover and recount `total`.
    if (IsReady() && !isInit_) Prepare();
}

void UIMoreFun::OnEffectLoaded(Ref<AssetHolder> holder) {
    const Ref<SceneObject> effect = holder->Asset.As<SceneObject>();
    if (!effect) return;
    // Hangs under finishRoot, so the effect can be seen only while that object is active; Reveal
    // activates it.
    effect_ = UIBase::Instantiate(effect, finishRoot->GetTransform(), "effect");
    effect_->GetTransform()->SetLocal({}, {}, Vector3(1));
    const Ref<SetSortOrder> order = effect_->AddComponent<SetSortOrder>();
    order->autoFindPanel = true;
    order->offset = kEffectOrderAbovePanel;
}

void UIMoreFun::Prepare() {
    mMask2D = mMask->MainTexture();
    const Ref<Texture> cover = erase->MainTexture();
    // Rubbing works on a copy, so the loaded asset keeps its pixels. The copy has the widget's
    // size, and only the area both share is filled: a 512x300 cover on a 400x400 widget fills
    // 400x300.
    mChange = New<Texture>(erase->Width(), erase->Height());
    mChange->filter = cover->filter;
    mChange->wrap = cover->wrap;
    const PixelRect shared{0, 0, std::min(cover->Width(), mChange->Width()),
                           std::min(cover->Height(), mChange->Height())};
    if (!shared.IsEmpty()) mChange->SetPixels(shared, cover->GetPixels(shared));
    erase->SetMainTexture(mChange);
    total = 0;
    for (const Pixel& pixel : mChange->Pixels()) total += pixel.a > 0 ? 1 : 0;

    const Vector3 local = erase->GetTransform()->LocalPosition();
    // The corner with the smallest x and y, taking the position as the widget's centre: a 400x300
    // cover at (0, 0) gives (-200, -150). It is converted to screen space only once, so moving the
    // cover later would shift where strokes land.
    const Vector2 corner{local.x - static_cast<float>(erase->Width()) / 2,
                         local.y - static_cast<float>(erase->Height()) / 2};
    const Ref<SceneObject> parent = erase->Owner()->Parent();
    offset = parent ? TouchRouter::LocalToScreen(parent, corner) : corner;
    textureRoot->SetActive(true);
    isInit_ = true;
}

void UIMoreFun::OnPress(bool isPressed) {
    if (isInit_) mCurrPressed = isPressed;
}

void UIMoreFun::OnDrag(Vector2) {
    if (!isInit_ || !mCurrPressed || mIsFinished) return;
    const Ref<TouchRecord> touch = TouchRouter::CurrentTouch();
    if (!touch) return;
    // From screen to cover pixels: with `offset` (100, 50), a touch at (300, 150) and a zoom of
    // 1.5, the point is (300, 150).
    const Vector2 point = (touch->position - offset) * ScreenInfo::Instance().mZoom;
    if (point.x < 0 || point.y < 0 || point.x > static_cast<float>(mChange->Width()) ||
        point.y > static_cast<float>(mChange->Height()))
        return;
    // Only every second event inside the cover rubs.
    if (nCount++ % 2 == 0) return;
    Erase(static_cast<int32_t>(point.x), static_cast<int32_t>(point.y));
    // The hint goes away with the first stroke that really rubs.
    if (guide && guide->Active()) guide->SetActive(false);
}

// Subtracts the brush's alpha, centred on (x, y), from the cover's. All changes are made in a
// local copy of the pixels and written back in one go after the loops.
void UIMoreFun::Erase(int32_t x, int32_t y) {
    const int32_t brushWidth = mMask2D->Width(), brushHeight = mMask2D->Height();
    const int32_t width = mChange->Width(), height = mChange->Height();
    const std::span<const Pixel> brush = mMask2D->Pixels();
    std::vector<Pixel> cover(mChange->Pixels().begin(), mChange->Pixels().end());
    for (int32_t row = 0, coverY = y - brushHeight / 2; coverY < y + brushHeight / 2; ++row, ++coverY) {
        if (coverY < 0 || coverY >= height) continue;
        // `column` advances in the loop header together with `coverX`, as `row` does with
        // `coverY`, so pixels skipped outside the cover keep brush and cover aligned. A brush 64
        // wide at x = 10 spans -22 to 41, and its first 22 columns are skipped.
        for (int32_t column = 0, coverX = x - brushWidth / 2; coverX < x + brushWidth / 2; ++column, ++coverX) {
            if (coverX < 0 || coverX >= width) continue;
            Pixel& pixel = cover[static_cast<size_t>(coverY) * width + coverX];
            const float strength = AlphaOf(brush[static_cast<size_t>(row) * brushWidth + column]);
            const float alpha = AlphaOf(pixel);
            // Without the strength test, a cover pixel at exactly 0.8 would be counted under a
            // transparent part of the brush.
            if (strength <= 0 || alpha <= 0) continue;
            const float left = alpha - strength;
            pixel.a = AlphaByte(left);
            // Counts the crossing, not the stroke: with a brush of 0.3 a pixel going from 1.0 to
            // 0.7 is counted, and the next stroke on it starts below 0.8 and adds nothing.
            if (alpha >= kCountedAlpha && left <= kCountedAlpha) ++curColor;
        }
    }
    mChange->SetPixels({0, 0, width, height}, cover);
    // The count must exceed the share: of 120000 visible pixels, more than 72000 have to be
    // rubbed.
    if (static_cast<float>(total) * kFinishShare < static_cast<float>(curColor)) Finish();
}

void UIMoreFun::Finish() {
    // Makes OnDrag ignore further strokes, so a drag still under way cannot finish the picture
    // again.
    mIsFinished = true;
    erase->Owner()->SetActive(false);
    if (!ConfigFlag("waitForClick")) return Reveal();
    ClickToContinue->SetActive(true);
}

void UIMoreFun::OnContinue() {
    ClickToContinue->SetActive(false);
    Reveal();
}

void UIMoreFun::Reveal() {
    finishRoot->SetActive(true);
    if (ConfigFlag("hideTextureWhenPlayEffect")) texture->Owner()->SetActive(false);
    // A positive time starts the countdown in OnFixedStep; without the key none is started here.
    if (mConfigTable && mConfigTable->ContainsKey("waitCloseUITime"))
        mAutoCloseTime = static_cast<float>(mConfigTable->Get<double>("waitCloseUITime"));
}

void UIMoreFun::OnFixedStep() {
    // Zero or less means no countdown is running. This also keeps Close from being called again on
    // the steps after the one that used up the time.
    if (mAutoCloseTime <= 0) return;
    mAutoCloseTime -= Time::kFixedStep;
    if (mAutoCloseTime <= 0) Close();
}
