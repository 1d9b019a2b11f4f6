/*
 * Draws the overhead widgets that show a text or a sprite, each from what its entity holds at the
 * moment of the refresh. UpdateWidgetState picks the text or the sprite, and the life bar also
 * takes value updates in between. The title widgets look up the same title by hudTitleId and stay
 * unchanged when there is none. Names are built in one shared text, so each must be used before
 * the next is made.
 */
#include "hud/plates/PlainWidgets.h"

#include "activities/titles/UIHelperTitles.h"
#include "activities/titles/windows/TitleArt.h"
#include "base/Log.h"
#include "base/Text.h"
#include "hud/BarFill.h"
#include "hud/Hostility.h"
#include "social/SwornFriend.h"
#include "ui/UIHelper.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcGold.h"
#include "world/player/Player.h"

namespace HeadInfo {
namespace {

constexpr int32_t kTitleFontSize = 20;
constexpr int32_t kGlowHeight = 30;
constexpr float kMedalScale = 0.8f;

Ref<TitleSetting::TitleLevelAttr> TitleOf(const Ref<Npc>& npc) {
    return TitleSetting::GetTitleLevelAttrById(npc->hudTitleId);
}

bool HasRedName(const Ref<Npc>& npc) {
    // Before the player has an npc, and in peace mode, no name is red.
    const Ref<Npc> main = Player::me()->npc;
    return main && main->fightModeType != FightModeType::Peace && Hostility::IsHostileOrForeign(npc);
}

/// Every name is made in this one text, which holds 64 characters before it has to grow.
std::string& NameBuilder() {
    [[clang::no_destroy]] static std::string builder = [] {
        std::string text;
        text.reserve(64);
        return text;
    }();
    return builder;
}

// Returns a reference to the shared text, which the next call overwrites. The grade stands inside
// the colour tags: a hostile "Li" of grade "X" gives "[ff0000]LiX[-]".
const std::string& NameOf(const Ref<Npc>& npc) {
    std::string& text = NameBuilder();
    text.clear();
    const bool isRed = HasRedName(npc);
    if (isRed) text += "[ff0000]";
    text += npc->name;
    if (const Ref<NpcGoldTemplateInfo> grade = npc->npcGold->GetGoldTypeInfo()) text += grade->mName;
    if (isRed) text += "[-]";
    return text;
}

}  // namespace

void BloodWidget::Init(const Ref<HeadItem>& headItem, eHeadInfoType infoType, const List<Ref<Widget>>& widgets) {
    WidgetInfo::Init(headItem, infoType, widgets);
    // Needs at least two widgets, with the background second. The size is fitted after the sprite
    // is named, as it depends on that sprite.
    const Ref<WidgetSprite> background = widgets[1].Cast<WidgetSprite>();
    background->SetSpriteName("bloodbg");
    background->FitToContent();
}

void BloodWidget::UpdateWidgetState() {
    Sprite()->SetType(SpriteType::Filled);
    Sprite()->SetFillDirection(FillDirection::Horizontal);
    ShowSprite(Hostility::IsEnemy(Entity()) ? "redblood" : "greenblood");
}

void BloodWidget::UpdateWidgetValue(const Any&) {
    // The value handed in is ignored; the life is read from the entity, so a late or repeated call
    // still shows the present state.
    const Ref<Npc> npc = Entity();
    Sprite()->SetFillAmount(BarFill(npc->currentLife(), npc->currentLifeMax));
}

void AbTitleWidget::UpdateWidgetState() {
    const Ref<Npc> npc = Entity();
    if (npc->nobilityLevel >= 1)
        ShowSprite(Format("juewei_{0}", npc->nobilityLevel));
    else
        UIHelper::SetABTitle(Sprite(), npc->GetCurABTitleLevel());
    Container->SetDirty();
}

void NameWidget::UpdateWidgetState() {
    // A drop has no Npc, so the name of its node serves instead.
    if (const Ref<Npc> npc = Entity()) {
        Label()->SetText(NameOf(npc));
    } else if (const Ref<Transform> drop = Container->TargetVal.As<Transform>()) {
        Label()->SetText(drop->Name());
    } else {
        Label()->SetText("");
        Log::Error("the npc is null!");
    }
}

void DescriptionWidget::UpdateWidgetState() {
    const Ref<Npc> npc = Entity();
    Label()->SetText(npc->kind == NpcKind::Player ? npc->FamilyTiltle : npc->fakeTitle);
    Container->SetDirty();
}

void HudTitleWidget::UpdateWidgetState() {
    const auto title = TitleOf(Entity());
    if (!title) return;
    Label()->SetFontSize(kTitleFontSize);
    TitleArt::Print(*Label(), *title);
}

void HudTitleBgWidget::UpdateWidgetState() {
    const auto title = TitleOf(Entity());
    if (!title) return;
    Sprite()->SetSpriteName(TitleArt::kGlowSprite);
    DisplayUI->SetColor(title->bgColor);
    // The width is reckoned, not measured, from the font size that HudTitleWidget sets: four
    // characters give 80 plus the margin.
    DisplayUI->SetSize(kTitleFontSize * Text::Length(title->szTitleName) + TitleArt::kGlowMargin, kGlowHeight);
}

void HudTitleLeftBgWidget::UpdateWidgetState() {
    const auto title = TitleOf(Entity());
    if (!title) return;
    ShowSprite(title->szTitleImage);
    Sprite()->SetFlip(Flip::Horizontal);
}

void HudTitleRightBgWidget::UpdateWidgetState() {
    if (const auto title = TitleOf(Entity())) ShowSprite(title->szTitleImage);
}

void CampWidget::UpdateWidgetState() {
    const Ref<Npc> npc = Entity();
    // A camp of 0 falls back on currentCamp: 0 and 2 give "camp_2".
    ShowSprite(Format("camp_{0}", npc->camp != 0 ? npc->camp : npc->currentCamp));
}

void MedalWidGet::UpdateWidgetState() {
    // Rounds down: a length of 64 gives 51.2 and so 51.
    const auto scaled = [](int32_t length) { return static_cast<int32_t>(static_cast<float>(length) * kMedalScale); };
    ShowSprite(Format("Medal_{0}", Entity()->MedalId));
    // Without a picture it has no size to go back to, and would shrink at each refresh.
    if (Sprite()->HasSprite()) DisplayUI->SetSize(scaled(DisplayUI->Width()), scaled(DisplayUI->Height()));
}

void SwornIconWidget::UpdateWidgetState() { ShowSprite(Entity()->SwornData->PosIcon()); }

void SwornTitleWidget::UpdateWidgetState() { Label()->SetText(Entity()->SwornData->SwornTitle()); }

}  // namespace HeadInfo
