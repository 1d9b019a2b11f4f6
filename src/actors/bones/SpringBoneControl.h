#pragma once

#include "engine/scene/Component.h"

class SpringBone;

/// Lets some bone chains of a model swing. The model's template sets its fields.
class SpringBoneControl final : public Component {
public:
    enum class PlayerSex : int32_t { male, female };
    enum class MatType : int32_t { silk, metal, hair, tail };

    /// Without it, `Init` does nothing.
    bool is_On = false;
    PlayerSex sex = PlayerSex::male;
    /// For every chain but those that are known by name to be hair.
    MatType clothMat = MatType::silk;
    List<Ref<Transform>> boneRoots;

    void Init();
    /// Gives each root a `SpringBone`, or enables the one that it has.
    void AddSpringBone();
    /// Only disables them.
    void RemoveSpringBone();
    static void SetBoneByMatType(const Ref<SpringBone>& bone, MatType type);
};
