/*
 * Lists the atlas sprites that match a prefix, moves a fractional position through them by
 * unscaled time, and shows the sprite at its whole part. Both stepping and showing go through
 * `Frames`, which rebuilds the list when the atlas or the prefix is another one.
 */
#include "widgets/SpriteAnimation.h"

#include "base/Numbers.h"
#include "engine/scene/Time.h"
#include "widgets/WidgetSprite.h"

const List<std::string>& SpriteAnimation::Frames() {
    const Ref<WidgetSprite> sprite = GetComponent<WidgetSprite>();
    const Ref<WidgetAtlas> atlas = sprite ? sprite->ShownAtlas() : nullptr;
    if (mListedAtlas == atlas && mListedPrefix == namePrefix) return mFrames;

    mListedAtlas = atlas;
    mListedPrefix = namePrefix;
    mFrames.Clear();
    if (!atlas) return mFrames;
    for (const SpriteEntry& entry : atlas->Sprites()) {
        if (entry.name.starts_with(namePrefix)) mFrames.Add(entry.name);
    }
    mFrames.Sort(
        [](const std::string& a, const std::string& b) { return a.size() == b.size() ? a < b : a.size() < b.size(); });
    return mFrames;
}

int32_t SpriteAnimation::FrameCount() { return Frames().Count(); }

void SpriteAnimation::Restart() {
    mPosition = 0;
    mPlaying = true;
    ShowFrame();
}

void SpriteAnimation::OnFrame() {
    if (!mPlaying || FrameCount() == 0) return;
    const auto count = static_cast<float>(FrameCount());
    // A negative rate counts as 0 and holds the frame.
    mPosition += Time::UnscaledDelta() * static_cast<float>(std::max(framesPerSecond, 0));
    if (mPosition >= count) {
        // With 4 frames and no loop, a position of 4.2 settles on 3, the last index, and playing
        // ends once that frame is shown.
        mPosition = loop ? Repeat(mPosition, count) : count - 1;
        mPlaying = loop;
    }
    ShowFrame();
}

void SpriteAnimation::ShowFrame() {
    // `Restart` comes here without asking whether there are frames.
    if (!Frames().HasIndex(ToInt(mPosition))) return;
    const Ref<WidgetSprite> sprite = GetComponent<WidgetSprite>();
    sprite->SetSpriteName(mFrames[ToInt(mPosition)]);
    if (fitFrames) sprite->FitToContent();
}
