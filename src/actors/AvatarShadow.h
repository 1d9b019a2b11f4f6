#pragma once

#include <string_view>

#include "base/Ref.h"

class Actor;
class SceneObject;

/// The cheapest shadow: a flat plate under its actor, of which it is a member.
class AvatarShadow {
public:
    static constexpr std::string_view ShadowName = "Shadow/Shadow";

    /// Empty until it is first shown.
    Ref<SceneObject> shadowPlate;

    explicit AvatarShadow(Actor& owner) : actor(owner) {}

    /// Sized by the entity's template, which may also keep it hidden.
    void Show();
    void Hide();

private:
    Actor& actor;
};
