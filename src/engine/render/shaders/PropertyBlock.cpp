/*
 * Keeps a list of named values with one entry per name, which setters reach through Entry. Reading
 * a missing name adds nothing and gives a neutral result.
 */
#include "engine/render/shaders/PropertyBlock.h"

#include "base/Numbers.h"

Matrix4 PropertyBlock::Value::ToMatrix() const {
    // The four vectors are the columns; any other count reads as the identity.
    return array.size() == 4 ? Matrix4(array[0], array[1], array[2], array[3]) : Matrix4(1);
}

void PropertyBlock::SetMatrix(Symbol name, const Matrix4& value) {
    Entry(name).array = {value[0], value[1], value[2], value[3]};
}

int32_t PropertyBlock::GetInt(Symbol name) const { return ToInt(GetFloat(name)); }

Color PropertyBlock::GetColor(Symbol name) const {
    // A missing colour reads as all zeros, alpha included.
    const Vector4 vector = GetVector(name);
    return {vector.x, vector.y, vector.z, vector.w};
}

Vector4 PropertyBlock::GetVector(Symbol name) const {
    const Value* value = Find(name);
    return value ? value->vector : Vector4(0);
}

Matrix4 PropertyBlock::GetMatrix(Symbol name) const {
    const Value* value = Find(name);
    return value ? value->ToMatrix() : Matrix4(1);
}

Ref<Texture> PropertyBlock::GetTexture(Symbol name) const {
    const Value* value = Find(name);
    return value ? value->texture : nullptr;
}

void PropertyBlock::Merge(const PropertyBlock& other) {
    // An entry is replaced whole, while names that the other block lacks are kept.
    for (const Value& value : other.mValues) Entry(value.name) = value;
}

PropertyBlock::Value& PropertyBlock::Entry(Symbol name) {
    const auto found = std::ranges::find(mValues, name, &Value::name);
    return found != mValues.end() ? *found : mValues.emplace_back(Value{name});
}
