#pragma once

#include "base/Marks.h"
#include "core/CSPool.h"
#include "engine/render/shaders/Material.h"

/// A change of one material property, put off until its owner has materials to apply it to.
class REFLECTED ShaderCmd final : public Object, public IPoolObjectInterface {
public:
    enum class CmdType : int32_t { Type_None, Type_Float, Type_Vector, Type_Texture, Type_Color };

    /// Which of the values counts.
    CmdType type = CmdType::Type_None;
    /// The owner's shader layer that it is meant for. Beside the type, the name and the vector, which are what most
    /// commands read, near the object's head.
    int32_t shaderLayer = 0;
    Symbol name;
    Vector4 vec;
    float value = 0;
    Ref<Texture> tex;
    Color color;

    void Excute(const Ref<Material>& m) const {
        switch (type) {
            case CmdType::Type_Float: return m->SetFloat(name, value);
            case CmdType::Type_Vector: return m->SetVector(name, vec);
            case CmdType::Type_Texture: return m->SetTexture(name, tex);
            case CmdType::Type_Color: return m->SetColor(name, color);
            default: return;
        }
    }

    void ClearAllData() override { *this = {}; }
};
