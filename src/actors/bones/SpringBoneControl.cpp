/*
 * Gives the listed bone roots spring physics with values chosen by material. Init adds the
 * components when the control is on and sex is male or female. RemoveSpringBone only disables
 * them, and AddSpringBone enables them again instead of adding a second one.
 */
#include "actors/bones/SpringBoneControl.h"

#include "engine/animation/SpringBone.h"
#include "engine/scene/Transform.h"

namespace {

struct Preset {
    float damping, elasticity, stiffness, inertia, gravity;
};

Preset PresetOf(SpringBoneControl::MatType type) {
    using enum SpringBoneControl::MatType;
    switch (type) {
        case silk: return {0.05f, 0.05f, 0.005f, 0.05f, -0.2f};
        case metal: return {0.25f, 0.1f, 0.5f, 0.1f, -0.5f};
        case hair: return {0.2f, 0.15f, 0.01f, 0.1f, -0.05f};
        case tail: return {0.2f, 0.1f, 0.4f, 0.5f, -0.2f};
    }
    // Serves a value that matches none of the cases.
    return {0.1f, 0.1f, 0.1f, 0.1f, -0.05f};
}

bool IsHair(std::string_view rootName) { return rootName == "Bone050" || rootName == "Bone014"; }

}  // namespace

void SpringBoneControl::Init() {
    if (is_On && (sex == PlayerSex::male || sex == PlayerSex::female)) AddSpringBone();
}

void SpringBoneControl::AddSpringBone() {
    for (const Ref<Transform>& root : boneRoots) {
        if (!root) continue;
        if (const Ref<SpringBone> present = root->GetComponent<SpringBone>()) {
            // Keeps the values it has; the preset is applied only to a new component.
            present->SetEnabled(true);
            continue;
        }
        const Ref<SpringBone> added = root->Owner()->AddComponent<SpringBone>();
        added->root = root;
        // The roots that IsHair names get the hair preset whatever clothMat says.
        SetBoneByMatType(added, IsHair(root->Name()) ? MatType::hair : clothMat);
    }
}

void SpringBoneControl::RemoveSpringBone() {
    for (const Ref<Transform>& root : boneRoots)
        if (const Ref<SpringBone> bone = root ? root->GetComponent<SpringBone>() : nullptr) bone->SetEnabled(false);
}

void SpringBoneControl::SetBoneByMatType(const Ref<SpringBone>& bone, MatType type) {
    const Preset preset = PresetOf(type);
    bone->damping = preset.damping;
    bone->elasticity = preset.elasticity;
    bone->stiffness = preset.stiffness;
    bone->inertia = preset.inertia;
    // Negative presets pull down: -0.2 becomes (0, -0.2, 0).
    bone->gravity = kUp * preset.gravity;
}
