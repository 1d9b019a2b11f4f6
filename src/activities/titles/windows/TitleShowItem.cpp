/*
 * Draws a title from child objects that are found by name, made when absent and switched on or off
 * as the kind of title changes. SetHudTitle first sees to the panel, then takes the picture path
 * or the text path. Both end in SetSide, which lays the ornaments and the glow around whatever is
 * in the middle, so the middle must have its content by then. The texture and the effect are held
 * through handles that have to be released: when another replaces them, when a text title takes
 * over, and on disposal.
 */
#include "activities/titles/windows/TitleShowItem.h"

#include "activities/titles/windows/TitleArt.h"
#include "assets/InstancePool.h"
#include "base/Text.h"
#include "engine/scene/Layers.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "ui/controls/AutoSetUITexture.h"
#include "ui/effects/ClipParticleOnUIPanel.h"
#include "ui/layout/SetSortOrder.h"
#include "widgets/Panel.h"
#include "widgets/WidgetSprite.h"
#include "widgets/WidgetTexture.h"
#include "widgets/text/WidgetLabel.h"

namespace {

constexpr const char* kTextChild = "titleName";
constexpr const char* kPictureChild = "titleIcon";
constexpr int32_t kFontSize = 24;
constexpr int32_t kGlowExtraHeight = 10;
constexpr int32_t kOrderAboveParent = 2;
constexpr Vector3 kEffectPlace{0, -6, 0};
constexpr float kEffectScale = 300;

void ShowSprite(WidgetSprite& sprite, const Ref<WidgetAtlas>& atlas, const std::string& name) {
    sprite.SetAtlas(atlas);
    sprite.SetSpriteName(name);
    sprite.FitToContent();
}

}  // namespace

// Gives null both when the child does not exist and when it lacks the component.
template <class T>
Ref<T> TitleShowItem::TryGetChildComponent(std::string_view name) const {
    const Ref<SceneObject> child = Owner()->Find(name);
    return child ? child->GetComponent<T>() : nullptr;
}

// The depth is set only when the child is made, so a later change of showDepth does not reach
// existing children. Activation happens every time, because the other kind of title may have
// hidden the child.
template <class T>
Ref<T> TitleShowItem::GetTargetComponent(const std::string& name, int32_t depth) {
    Ref<T> component = TryGetChildComponent<T>(name);
    if (!component) {
        component = SceneObject::Create(name, Owner())->AddComponent<T>();
        component->SetDepth(depth);
    }
    component->Owner()->SetActive(true);
    return component;
}

void TitleShowItem::OnCreate() {
    Owner()->SetLayer(Layers::Find(layerName.empty() ? "UI" : layerName));
    // This may find nothing; CreatePanel looks again before it adds one.
    selfPanel = GetComponent<Panel>();
}

void TitleShowItem::OnDispose() {
    ReleaseTitleEffect();
    ReleaseTitleTex();
}

// The panel is made before the title is checked, so even a null title can leave the item with one.
// When a title has both a picture and a name, the picture wins.
bool TitleShowItem::SetHudTitle(const Ref<TitleSetting::TitleLevelAttr>& hudTitleData) {
    CreatePanel();
    if (!hudTitleData) return false;
    if (!hudTitleData->szTitleNameIcon.empty())
        ShowPicture(hudTitleData);
    else if (!hudTitleData->szTitleName.empty())
        ShowText(hudTitleData);
    else
        return false;
    return true;
}

void TitleShowItem::ShowText(const Ref<TitleSetting::TitleLevelAttr>& title) {
    InitItemComponent(titleName);
    titleName->SetFont(UIManager::Instance().Font);
    titleName->SetFontSize(kFontSize);
    titleName->SetOverflow(LabelOverflow::Grow);
    TitleArt::Print(*titleName, *title);
    titleName->FitToContent();
    // Must follow the fit, as SetSide measures the label.
    SetSide(title, titleName);
    // A text title has neither effect nor texture, so those of an earlier picture title are let
    // go.
    ReleaseTitleEffect();
    ReleaseTitleTex();
}

// Unlike the text path, this one does not make the side sprites. SetSide places them only if all
// three are already there, for example from an earlier text title.
void TitleShowItem::ShowPicture(const Ref<TitleSetting::TitleLevelAttr>& title) {
    InitItemComponent(titleIcon);
    // The asset name is cut from the lowered path, so "UI/Titles/Abc" asks for the asset "abc" in
    // "ui/titles/abc". A path without a slash serves whole as the asset name.
    const std::string path = Text::ToLower(title->szTitleNameIcon);
    // The old handle goes first, since the next assignment would overwrite it unreleased.
    ReleaseTitleTex();
    textCont = UIHelper::LoadTex(titleIcon, path, TitleArt::AssetOf(path), /*resetSize=*/true);
    SetSide(title, titleIcon);
    LoadTitleEffect(title->m_effectName);
}

// Hides the picture child if there is one, without creating it just to hide it. The overload for
// the picture does the same to the text.
void TitleShowItem::InitItemComponent(Ref<WidgetLabel>& titleCenter) {
    if (const auto picture = TryGetChildComponent<WidgetTexture>(kPictureChild)) picture->Owner()->SetActive(false);
    InitSideComponent();
    titleCenter = GetTargetComponent<WidgetLabel>(kTextChild, showDepth);
}

void TitleShowItem::InitItemComponent(Ref<WidgetTexture>& titleCenter) {
    if (const auto text = TryGetChildComponent<WidgetLabel>(kTextChild)) text->Owner()->SetActive(false);
    titleCenter = GetTargetComponent<WidgetTexture>(kPictureChild, showDepth);
}

// This also switches all three on; SetSide then decides whether they stay visible.
void TitleShowItem::InitSideComponent() {
    titleLeftSide = GetTargetComponent<WidgetSprite>("titleLeftSide", showDepth - 1);
    titleRightSide = GetTargetComponent<WidgetSprite>("titleRightSide", showDepth - 1);
    titleBgSide = GetTargetComponent<WidgetSprite>("titleBgSide", showDepth - 1);
}

// Does nothing once the item has a panel. Without a panel among the parents none is added, and the
// next SetHudTitle tries again. The order is taken from the parent once: a parent at 10 gives 12,
// and later changes to the parent are not followed.
void TitleShowItem::CreatePanel() {
    if (!selfPanel) selfPanel = GetComponent<Panel>();
    if (selfPanel) return;
    const Ref<Panel> above = Owner()->GetComponentInParent<Panel>();
    if (!above) return;
    selfPanel = Owner()->AddComponent<Panel>();
    selfPanel->SetSortingOrder(above->SortingOrder() + kOrderAboveParent);
}

void TitleShowItem::SetSide(const Ref<TitleSetting::TitleLevelAttr>& titleAttr, const Ref<Widget>& titleCenter) {
    if (!titleLeftSide || !titleRightSide || !titleBgSide) return;
    // The ornament's name decides for the glow as well: without it all three are hidden.
    const bool isShown = !titleAttr->szTitleImage.empty() && titleCenter;
    for (const auto& side : {titleLeftSide, titleRightSide, titleBgSide}) side->Owner()->SetActive(isShown);
    if (!isShown) return;

    ShowSprite(*titleBgSide, UIManager::CommonAtlas(), TitleArt::kGlowSprite);
    titleBgSide->SetColor(titleAttr->bgColor);
    // Replaces the size that ShowSprite has just fitted, so it must come after it. A title of 120
    // by 30 gets a glow of 125 by 40.
    titleBgSide->SetSize(titleCenter->Width() + TitleArt::kGlowMargin, titleCenter->Height() + kGlowExtraHeight);

    ShowSprite(*titleLeftSide, UIManager::TitleAtlas(), titleAttr->szTitleImage);
    ShowSprite(*titleRightSide, UIManager::TitleAtlas(), titleAttr->szTitleImage);
    titleLeftSide->SetFlip(Flip::Horizontal);
    // With a title 120 wide and an ornament 40 wide this is 80, which leaves the ornament's inner
    // edge at 60, the edge of the title.
    const int32_t half = (titleCenter->Width() + titleLeftSide->Width()) / 2;
    const Vector3 centre = titleCenter->GetTransform()->LocalPosition();
    titleLeftSide->GetTransform()->SetLocalPosition({-half, centre.y, centre.z});
    titleRightSide->GetTransform()->SetLocalPosition({half, centre.y, centre.z});
}

void TitleShowItem::LoadTitleEffect(const std::string& effectAbName) {
    const std::string asset = TitleArt::AssetOf(effectAbName);
    // The handle is kept from the moment of the request, so asking again for the same effect
    // neither restarts it nor loads it twice.
    if (titleEffectHolder && titleEffectHolder->AssetBundleName == effectAbName &&
        titleEffectHolder->AssetName == asset)
        return;
    ReleaseTitleEffect();
    if (effectAbName.empty()) return;
    titleEffectHolder =
        InstancePool::Instance().Request(effectAbName, asset, {this, &TitleShowItem::OnTitleEffectLoaded});
}

// The effect stays inactive while it is parented, scaled, layered and clipped, and is shown only
// at the end, so that no half-prepared state is seen.
void TitleShowItem::OnTitleEffectLoaded(const Ref<InstanceHolder>& holder) {
    titleEffectObj = holder->RequestObj;
    titleEffectObj->SetActive(false);
    titleEffectObj->SetParent(Owner(), Keep::Local);
    titleEffectObj->GetTransform()->SetLocal(kEffectPlace, {}, Vector3(kEffectScale));
    titleEffectObj->SetLayerRecursively(Owner()->Layer());
    titleEffectObj->GetOrAddComponent<SetSortOrderEx>();
    // An existing clipper has to run again to take in the new effect; otherwise one is added to
    // the parent.
    if (const Ref<SceneObject> parent = Owner()->Parent(); parent && needClipEffect) {
        if (const auto clipper = parent->GetComponent<ClipParticleOnUIPanel>())
            clipper->ReClip();
        else
            parent->AddComponent<ClipParticleOnUIPanel>();
    }
    titleEffectObj->SetActive(true);
}

// Each member is emptied as it is released, so a repeated call does nothing. The object is still
// null if the load has not finished.
void TitleShowItem::ReleaseTitleEffect() {
    if (titleEffectHolder) std::exchange(titleEffectHolder, nullptr)->Release();
    // Its layer and its clipped materials would not suit the next user, who may come within this frame.
    if (titleEffectObj) DestroyNow(std::exchange(titleEffectObj, nullptr));
}

void TitleShowItem::ReleaseTitleTex() {
    if (textCont) std::exchange(textCont, nullptr)->Release();
}
