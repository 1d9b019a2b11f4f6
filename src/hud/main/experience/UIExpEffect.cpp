/*
 * Moves the experience shown towards the player's real values and animates a new level. While
 * mBeginAnim is off, FollowPlayer raises the shown amount through Fill; reaching the total calls
 * LevelUp, and from then on Drain empties the bar until EndDrain takes over the player's current
 * values. BeginAnim adds the flights to the drain: FlyOver receives the end of each, starts the
 * next in its chain and plays the burst, while mBombCount tells the routine when to finish.
 */
#include "hud/main/experience/UIExpEffect.h"

#include "base/Numbers.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"
#include "hud/BarFill.h"
#include "ui/ScreenInfo.h"
#include "ui/UIBase.h"
#include "ui/UIHelper.h"
#include "widgets/Panel.h"
#include "world/player/Player.h"

namespace {

constexpr int32_t kSegments = 10;
/// In bars a second.
constexpr float kFillSpeed = 0.25f;
constexpr float kDrainSpeed = 0.4f;
/// A new level that lacks more of the old bar than this does not wait for it to fill.
constexpr double kLongestWait = 0.3;

Vector3 At(int32_t x, int32_t y) { return {static_cast<float>(x), static_cast<float>(y), 0}; }

}  // namespace

void UIExpEffect::OnStart() {
    constexpr int32_t kBurstMargin = 20, kGaps = 18;
    mWidth = ScreenInfo::Instance().GetUIFullScreenWidth();
    const Vector3 burst = At(0, ScreenInfo::Instance().GetUIFullScreenHeight() / 2 - kBurstMargin);
    mExpEffectBomb->GetTransform()->SetLocalPosition(burst);
    mFlyEffectPool.Keep(mExpEffectFly);

    // One above the panel, so that the effects are drawn over it. Hidden renderers are included,
    // as effects may be inactive at this point.
    const int32_t order = Owner()->GetComponentInParent<Panel>()->SortingOrder() + 1;
    for (const auto& effect : {mExpEffectSpr, mExpEffectBomb, mExpEffectFly}) {
        for (const auto& renderer : effect->GetComponentsInChildren<Renderer>(Hidden::Include))
            renderer->sortingOrder = order;
        UIHelper::ResetUIParticleSize(effect->GetTransform(), 1);
    }

    mExpBg->SetWidth(mWidth + 2);
    // Rounded up. A width of 1280 gives segments of 127 that begin 128 apart, from -640 on; the
    // tenth begins at 512 and, one unit wider than the rest, ends exactly at 640.
    const int32_t width = (mWidth - kGaps + kSegments - 1) / kSegments;
    // Bars and flights are matched by index, so mExpBars needs at least as many entries as
    // mExpArray.
    for (int32_t index = 0, x = -mWidth / 2; index < mExpArray.Count(); ++index, x += width + 1) {
        mExpBars[index]->GetTransform()->SetLocalPosition(At(x, 0));
        mExpBars[index]->SetWidth(width + (index == mExpArray.Count() - 1));
        const UIExpArrary& flight = mExpArray[index];
        flight.first->from = At(x + width / 2, 0);
        flight.first->to = flight.second->from = {};
        flight.second->to = burst;
    }
}

// What was gained while the bar was inactive appears at once, without an animation.
void UIExpEffect::OnActivate() {
    SetExpBarInvertFill(false);
    if (Player::me()->npc) SetSpriteImme();
    mBeginAnim = false;
}

void UIExpEffect::OnDeactivate() {
    if (mFlyObj->Active()) {
        // Rewinds the flights and returns their effects to the pool, so that the next level starts
        // from a clean state.
        for (int32_t index = 0; index < mExpArray.Count(); ++index) ResetFlyEffect(index);
        mBombCount = 0;
        mExpEffectBomb->SetActive(false);
        mFlyObj->SetActive(false);
    }
    mExpEffectFly->SetActive(false);
    mExpEffectSpr->SetActive(false);
}

void UIExpEffect::SetSprite(float fill, bool invert) {
    // The edge is counted in segments. A fill of 0.37 puts it at 3.7: three full segments, one at
    // 0.7, the rest empty. Inverted it lies at 6.3: six empty segments, one at 0.7 and three full
    // ones, so what remains is on the right.
    const float edge = kSegments * (invert ? 1 - fill : fill);
    for (int32_t index = 0; index < mExpBars.Count(); ++index) {
        const float before = Clamp01(edge - static_cast<float>(index));
        mExpBars[index]->SetFillAmount(invert ? 1 - before : before);
    }
}

void UIExpEffect::SetExpBarInvertFill(bool on) {
    for (const auto& segment : mExpBars) segment->SetInvertFill(on);
}

void UIExpEffect::SetSpriteImme() {
    const Player& me = *Player::me();
    mCurExp = me.GetExp();
    mTotalExp = me.GetNextLevelExp();
    mCurLvl = me.GetLevel();
    ShowAmounts();
}

float UIExpEffect::Share() const { return BarFill(mCurExp, mTotalExp); }

void UIExpEffect::ShowAmounts() {
    SetSprite(Share(), false);
    mExpLabel->SetText(Format("{0}/{1}", mCurExp, mTotalExp));
}

void UIExpEffect::ShowSpark(float share) {
    Transform& spark = *mExpEffectSpr->GetTransform();
    // The bar is centred on zero: with a width of 1280, a share of 0.25 lies at -320.
    spark.SetLocalPosition({(share - 0.5f) * static_cast<float>(mWidth), spark.LocalPosition().y, 0});
    mExpEffectSpr->SetActive(true);
}

void UIExpEffect::OnFixedStep() {
    if (!mBeginAnim) FollowPlayer();
    // Not an else: if FollowPlayer has just completed the bar, the drain begins in the same step.
    if (mBeginAnim) Drain();
}

void UIExpEffect::FollowPlayer() {
    const Player& me = *Player::me();
    if (!me.npc || me.GetLevel() == 0) return;
    if (mCurLvl == 0) SetSpriteImme();
    // mTotalExp still belongs to the old level here, so the old bar is filled to its end first.
    // The new level is taken over in EndDrain.
    if (me.GetLevel() != mCurLvl) return Fill(mTotalExp);
    if (me.GetExp() == mCurExp && me.GetNextLevelExp() == mTotalExp) return mExpEffectSpr->SetActive(false);
    mTotalExp = me.GetNextLevelExp();
    Fill(me.GetExp());
}

void UIExpEffect::Drain() {
    // A full bar drains in 2.5 seconds. The lower bound makes the amount exactly zero, which the
    // comparison below relies on.
    mFillAmount = std::max(0.0f, mFillAmount - kDrainSpeed * Time::Delta());
    SetSprite(mFillAmount, true);
    ShowSpark(1 - mFillAmount);
    if (mFillAmount == 0) EndDrain();
}

void UIExpEffect::Fill(int64_t target) {
    const auto total = static_cast<double>(mTotalExp);
    // With a total of 1000, a bar at 650 lacks 350 and jumps to the end, while one at 800 fills
    // its last 200 gradually.
    const bool jumps = target == mTotalExp && static_cast<double>(target - mCurExp) > kLongestWait * total;
    // The step is a float, so that a fiftieth of a round number comes out whole.
    const auto step = static_cast<int64_t>(std::max(Time::Delta() * static_cast<float>(mTotalExp) * kFillSpeed, 1.0f));
    // At a total of 1000 and a step of 0.02 seconds this adds 5. The minimum of 1 keeps small
    // totals moving, and a target below the shown amount is taken at once.
    mCurExp = jumps ? target : std::min(target, mCurExp + step);
    mCurExp < target ? ShowSpark(Share()) : mExpEffectSpr->SetActive(false);
    ShowAmounts();
    if (mCurExp == mTotalExp) LevelUp();
}

void UIExpEffect::LevelUp() {
    mBeginAnim = true;
    // All of the bar is still to drain. Inverting the segments lets each empty from its left end,
    // as SetSprite expects with invert set.
    mFillAmount = 1;
    SetExpBarInvertFill(true);
}

void UIExpEffect::EndDrain() {
    mExpEffectSpr->SetActive(false);
    mBeginAnim = false;
    // The direction is restored before the values are drawn. SetSpriteImme also stores the new
    // level, without which FollowPlayer would start the fill again.
    SetExpBarInvertFill(false);
    SetSpriteImme();
}

Routine UIExpEffect::BeginAnim() {
    constexpr float kSecondChainDelay = 0.25f;
    LevelUp();
    mExpEffectSpr->SetActive(true);
    // Each flight causes one burst, so this many have to end before the routine goes on.
    mBombCount = mExpArray.Count();
    mFlyObj->SetActive(true);
    FlyEffect(0);
    co_await Seconds(kSecondChainDelay);
    // FlyOver continues with the index two further on, so flights 0 and 1 start separate chains,
    // one of even and one of odd indices.
    FlyEffect(1);
    while (mBombCount > 0) co_await NextFrame();
    mFlyObj->SetActive(false);
    EndDrain();
}

Ref<SceneObject> UIExpEffect::MakeFlyEffect() const {
    return UIBase::Instantiate(mExpEffectFly, mFlyObj->GetTransform(), mExpEffectFly->Name());
}

void UIExpEffect::FlyEffect(int32_t index) {
    UIExpArrary& flight = mExpArray[index];
    if (!flight.effect) {
        flight.effect = mFlyEffectPool.Take();
        flight.effect->GetTransform()->SetParent(flight.second->GetTransform(), Keep::Local);
        flight.effect->GetTransform()->SetLocalPosition({});
        flight.effect->SetActive(true);
    }
    for (const auto& tween : {flight.first, flight.second}) tween->SetEnabled(true);
    flight.first->Owner()->SetActive(true);
}

void UIExpEffect::ResetFlyEffect(int32_t index) {
    UIExpArrary& flight = mExpArray[index];
    // The exchange empties the field as the effect is handed back, so a second reset cannot return
    // it twice.
    if (const Ref<SceneObject> effect = std::exchange(flight.effect, nullptr)) mFlyEffectPool.Give(effect);
    for (const auto& tween : {flight.first, flight.second}) {
        tween->SetEnabled(false);
        tween->Rewind();
    }
    flight.first->Owner()->SetActive(false);
}

void UIExpEffect::FlyOver(const Ref<SceneObject>& obj) {
    // A name ending in "_7" gives 7, and one ending in "_-1" gives -1, which stands for the burst.
    const int32_t index = Parse<int32_t>(obj->Name().substr(obj->Name().rfind('_') + 1));
    if (index < 0) return PlayBomb(false);
    ResetFlyEffect(index);
    if (index + 2 < mExpArray.Count()) FlyEffect(index + 2);
    PlayBomb(true);
}

void UIExpEffect::PlayBomb(bool play) {
    // A burst that is cut short by the next one is counted as ended here, because restarting its
    // tweens means that its own end is not reported.
    if (!play || mExpEffectBomb->Active()) {
        mExpEffectBomb->SetActive(false);
        --mBombCount;
    }
    if (!play) return;
    mExpEffectBomb->SetActive(true);
    for (const auto& tween : mExpEffectBomb->GetComponentsInChildren<Tweener>()) tween->Restart();
}
