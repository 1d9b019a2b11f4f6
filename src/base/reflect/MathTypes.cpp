// The vector types come from a library, so they cannot carry a mark.

#include "base/reflect/Declarations.h"
#include "base/reflect/TypeOf.h"

namespace Reflect {
namespace {

// The declaration covers one component of a vector and is stated as a byte offset, so the offsets
// passed in must match how the library lays the type out.
template <class T>
constexpr FieldInfo Axis(const char* name, size_t offset) {
    return {name, &kType<typename T::value_type>, offset, nullptr, false, true};
}

// Each type gets all four entries, and `kVector` passes on just the first `T::length()`: `Vector2`
// shows x and y.
template <class T>
constexpr FieldInfo kAxes[] = {Axis<T>("x", 0), Axis<T>("y", sizeof(float)), Axis<T>("z", 2 * sizeof(float)),
                               Axis<T>("w", 3 * sizeof(float))};
// `Axis` offsets count in floats, so a quaternion must store x first, and an int must be as wide
// as a float for `glm::ivec2`.
static_assert(offsetof(Quaternion, x) == 0 && sizeof(int) == sizeof(float));

template <class T>
constexpr ClassDeclaration kVector = {
    .name = TypeName<T>().data(), .fields = {kAxes<T>, static_cast<size_t>(T::length())}, .valueType = &kType<T>};

constexpr const ClassDeclaration* kClasses[] = {&kVector<Vector2>, &kVector<Vector3>, &kVector<Vector4>,
                                                &kVector<Quaternion>, &kVector<glm::ivec2>};
const Registration kRegistration({kClasses, std::size(kClasses)}, {});

}  // namespace
}  // namespace Reflect
