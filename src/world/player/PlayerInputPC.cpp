/*
 * Polls keyboard and mouse and passes them on as one stick event per update and at most one button
 * event.
 */
#include "world/player/PlayerInputPC.h"

#include "core/defines/GameEvents.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"

void PlayerInputPC::OnUpdate() {
    const Vector2 stick{Input::Axis("Horizontal"), Input::Axis("Vertical")};
    const Vector2 turn =
        Input::IsButtonHeld("Fire3") ? Vector2(Input::Axis("Mouse X"), Input::Axis("Mouse Y")) : Vector2(0);
    // Sent even with the stick at rest, which is how PlayerController notices a release.
    GameEvents::PlayerJoinStickEventCall(stick, turn, -Input::Axis("Mouse ScrollWheel"));

    // The first match in array order wins: Fire1 hides a Jump of the same frame.
    const auto pressed = std::ranges::find_if(PlayerInputBtn, Input::WasButtonPressed);
    if (pressed != PlayerInputBtn.end())
        GameEvents::PlayerBtnInputEventCall(static_cast<ePlayerInputType>(pressed - PlayerInputBtn.begin()));
}

List<int32_t> PlayeInputDefine::playerInputNameHashes() {
    List<int32_t> hashes;
    for (const std::string& name : playerInputNames()) hashes.Add(Animator::NameHash(name));
    return hashes;
}
