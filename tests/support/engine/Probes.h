/*
 * Gives tests of the registry small classes whose results are easy to foretell. `Probe` gathers
 * fields, overloads, out-parameters, a coroutine and private members, and several of its methods
 * leave a line in `heard`, which shows that they ran and in what order. `Single` adds members
 * inherited from a template, and `Special` a base class at an offset.
 */
#pragma once

#include <array>
#include <optional>

#include "base/Dictionary.h"
#include "base/Math.h"
#include "base/Symbol.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Handler.h"
#include "engine/scene/Transform.h"

/// Classes with one member of every shape that the registry carries.
namespace Probes {

// Only declared here, so `Probe::elsewhere` refers to a type whose definition this header does not
// have.
class Elsewhere;

// 200 fits only an unsigned byte; read as a signed one it would be -56. No mood has the value 0.
enum class Mood : uint8_t { Calm = 1, Angry = 2, Sly = 200 };

struct Link {
    std::string label;
    Ref<SceneObject> target;
    int32_t weight = 7;
};

class Picture final : public Asset {};

// `sInstance` is set on creation, so `Instance` must not be called earlier. A later one of the
// same type takes the place of the first, and nothing here clears the pointer.
template <class T>
class Single : public Component {
public:
    static T& Instance() { return *sInstance; }
    int32_t Inherited() const { return 11; }

protected:
    void OnCreate() override { sInstance = static_cast<T*>(this); }

private:
    static inline T* sInstance = nullptr;
};

class Lone final : public Single<Lone> {};

class Probe : public Component {
public:
    static constexpr Symbol kGreeting = "hello";
    static const int32_t kLimit = 40;

    bool flag = false;
    uint8_t small = 0;
    int64_t large = 0;
    std::string text;
    Mood mood = Mood::Calm;
    Vector3 offset;
    Quaternion turn;
    Color tint;
    Rect area;
    std::array<float, 2> pair{};
    std::optional<int32_t> maybe;
    List<bool> flags;
    List<Link> links;
    Dictionary<int32_t, Ref<Probe>> byNumber;
    Ref<Probe> partner;
    WeakRef<Transform> anchor;
    Probe* raw = nullptr;
    Ref<Picture> picture;
    Ref<SceneObject> spawn;
    Ref<Elsewhere> elsewhere;
    List<Handler> onClick;
    Delegate<int32_t(int32_t)> filter;
    Callback<> onDone;
    NOT_REFLECTED List<std::string> heard;

    float Speed() const { return mSpeed; }
    void Hold(Ref<Object> object) { mHeld.Add(std::move(object)); }
    void Ping() { heard.Add("ping"); }
    void Note(int32_t number, std::string_view word = "none") { heard.Add(Format("{0} {1}", number, word)); }
    void Note(const SceneObject& object) { heard.Add(object.Name()); }
    int32_t Echo(int32_t number) const { return number; }
    // 47 gives tens 4, rest "7" and true; 7 gives 0, "7" and false. Both out-parameters are
    // written even when the answer is false.
    bool Split(int32_t number, int32_t& tens, std::string& rest) const {
        tens = number / 10;
        rest = std::to_string(number % 10);
        return tens > 0;
    }
    static Vector3 Scaled(const Vector3& vector, float factor) { return vector * factor; }
    static int32_t Twice(int32_t number) { return number * 2; }
    /// A truth value that is left out reads as false, so a call of one whole number may reach either.
    int32_t Raised(float by, bool twice) const { return static_cast<int32_t>(by) * (twice ? 4 : 2); }
    // The fraction is cut before anything is multiplied: 2.9 gives 2 here, and 8 with `twice`
    // true.
    int32_t Raised(float by) const { return static_cast<int32_t>(by); }
    int32_t Stepped(int32_t number, bool back) const { return back ? number - 1 : number + 1; }
    Vector3 Shifted(float x) const { return offset + Vector3(x, 0, 0); }
    Vector3 Shifted(float x, float y, float z) const { return offset + Vector3(x, y, z); }
    Vector3 Shifted(const Vector3& by) const { return offset + by; }
    virtual std::string Kind() const { return "probe"; }
    void Fail() { throw StateError("it broke"); }
    // Adds one line a frame, waiting after each, the last included. With `times` at zero or below
    // it ends without a line.
    Routine Count(int32_t times) {
        for (; times > 0; --times) {
            heard.Add("count");
            co_await NextFrame();
        }
    }

private:
    void OnCreate() override { heard.Add("created " + text); }
    // Private, but marked for the registry, unlike `Secret` below it.
    REFLECTED void Whisper() { heard.Add("whisper"); }
    void Secret() {}

    REFLECTED float mSpeed = 1;
    List<Ref<Object>> mHeld;
};

// Its virtual table pointer and number take up room ahead of `Probe` in `Special`, so a cast
// between `Special` and its `Object` has to shift the address; reusing the raw pointer would land
// in this part.
struct Padding {
    virtual ~Padding() = default;
    int64_t unused = 0;
};

/// Its `Object` does not lie at its start.
class Special final : public Padding, public Probe {
public:
    std::string Kind() const override { return "special"; }

    int32_t extra = 0;
};

}  // namespace Probes
