/*
 * Ties clip tracks to numbered slots, each standing for one property of one transform, and blends
 * sampled clips into them. Binding extends the targets, the bindings and the layout's kinds and
 * rest values together, so one slot number indexes them all. A pose copies the rest values into a
 * room kept per thread, gathers weighted samples, lays each layer over the result so far and
 * writes the outcome. A shared layout is copied before a change, so no reference to it may be kept
 * across binding or a property write.
 */
#include "engine/animation/AnimationRig.h"

#include <cstring>

#include "base/Log.h"
#include "base/Text.h"
#include "base/reflect/ByName.h"
#include "base/reflect/Registry.h"
#include "engine/animation/AnimationClip.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Prefetch.h"
#include "engine/scene/Transform.h"

namespace {

constexpr float kFlagThreshold = 0.5f;

Vector4 ToNumbers(Quaternion rotation) { return {rotation.x, rotation.y, rotation.z, rotation.w}; }

Vector4 ToNumbers(const Any& value) {
    if (const bool* flag = value.Find<bool>()) return Vector4(*flag ? 1 : 0);
    if (!value.Find<float>() && !value.Find<Vector2>() && !value.Find<Vector3>() && !value.Find<Vector4>() &&
        !value.Find<Color>())
        throw CastError("it is no number, flag, vector or colour");
    Vector4 numbers;
    std::memcpy(&numbers.x, value.Data(), value.Type().size);
    return numbers;
}

/// `value` is of a type that `ToNumbers` takes.
void Store(Vector4 numbers, const Any& value) {
    // A flag blends as a number and is cut at the threshold: true at weight 0.6 over false gives
    // 0.6, which stores true.
    if (bool* flag = value.Find<bool>())
        *flag = numbers.x >= kFlagThreshold;
    else
        std::memcpy(value.Data(), &numbers.x, value.Type().size);
}

}  // namespace

int32_t AnimationRig::Bind(SceneObject& root, const Ref<AnimationClip>& clip) {
    const std::vector<BoundClip>& clips = mLayout->clips;
    const auto known = std::ranges::find(clips, clip, &BoundClip::clip);
    if (known != clips.end()) return static_cast<int32_t>(known - clips.begin());

    BoundClip bound{clip};
    // Each track adds one entry, -1 when it fails or finds no object, because `Add` matches slots
    // to tracks by index.
    for (const AnimationTrack& track : clip->tracks) {
        try {
            bound.slots.push_back(BindTrack(root, track));
        } catch (const std::exception& error) {
            Log::Error("Clip {0} cannot animate {1} of '{2}': {3}", clip->Name(), track.property, track.path,
                       error.what());
            bound.slots.push_back(-1);
        }
    }
    // Fetched only after the tracks are bound: `BindTrack` can replace a shared layout, which
    // would leave an earlier reference, like `clips` above, on the old one.
    Layout& layout = OwnLayout();
    layout.clips.push_back(std::move(bound));
    return static_cast<int32_t>(layout.clips.size()) - 1;
}

int32_t AnimationRig::BindTrack(SceneObject& root, const AnimationTrack& track) {
    if (track.Width() == 0) throw FormatError("its times and values do not match");
    const Ref<SceneObject> object = root.Find(track.path);
    if (!object) return -1;

    const Ref<Transform> target = object->GetTransform();
    // Clips that animate the same property of the same transform get one slot, which lets their
    // samples blend. The rest value stays that of the first binding.
    for (size_t slot = 0; slot < mTargets.size(); ++slot)
        if (mTargets[slot] == target && mBindings[slot].property == track.property) return static_cast<int32_t>(slot);

    Kind kind = Kind::Other;
    Vector4 rest;
    Binding binding{track.property};
    if (track.property == "position") {
        kind = Kind::Position;
        rest = Vector4(target->LocalPosition(), 0);
    } else if (track.property == "rotation") {
        kind = Kind::Rotation;
        rest = ToNumbers(target->LocalRotation());
    } else if (track.property == "scale") {
        kind = Kind::Scale;
        rest = Vector4(target->LocalScale(), 0);
    } else if (track.property == "active") {
        rest = Vector4(object->Active() ? 1 : 0);
        binding.write = [object](Vector4 value) { object->SetActive(value.x >= kFlagThreshold); };
    } else {
        BindComponentProperty(*target, rest, binding);
    }
    // The lookups above can throw, so nothing is added before this point; a failed track then
    // leaves all four lists equally long.
    Layout& layout = OwnLayout();
    layout.kinds.push_back(kind);
    layout.rests.push_back(rest);
    mTargets.push_back(target);
    mBindings.push_back(std::move(binding));
    return static_cast<int32_t>(mTargets.size()) - 1;
}

// Prefers a setter method and falls back on a reflected field. Either way the present value
// becomes the rest value, and `binding` gets a function that converts blended numbers to the
// property's type.
void AnimationRig::BindComponentProperty(Transform& target, Vector4& rest, Binding& binding) {
    // Splits at the last dot: "Lamp.glow" gives the component "Lamp" and the accessor "Glow", so
    // the methods sought are "SetGlow" and then "Glow" or "GetGlow". Text without a dot is
    // rejected by the test below.
    const size_t dot = binding.property.rfind('.');
    const Ref<Component> component = GetComponentByName(target.Owner(), binding.property.substr(0, dot));
    if (dot == std::string::npos || !component) throw ArgumentError("there is no such component");
    const std::string name = binding.property.substr(dot + 1);
    const std::string accessor = Text::ToUpper(name.substr(0, 1)) + name.substr(std::min<size_t>(1, name.size()));

    if (HasMethod(*component, "Set" + accessor)) {
        const Any value =
            CallByName(*component, HasMethod(*component, accessor) ? accessor : "Get" + accessor).value_or(Any());
        rest = ToNumbers(value);
        // The value read from the getter doubles as the setter's argument: `Store` overwrites it
        // in place, so the setter gets the type that the getter returned. The component is tested
        // at each write because it may be destroyed after binding.
        binding.write = [component, value, setter = "Set" + accessor](Vector4 numbers) {
            Store(numbers, value);
            if (component) CallByName(*component, setter, {&value, 1});
        };
        return;
    }
    const Reflect::ClassInfo* type = Reflect::ClassOf(*component);
    const Reflect::Field* field = type->FindField(name);
    if (!field || !field->IsState()) throw ArgumentError("there is no such property");
    void* address = field->In(type->FromObject(*component));
    const Any value(field->Type(), address);
    rest = ToNumbers(value);
    binding.write = [component, value, address](Vector4 numbers) {
        Store(numbers, value);
        if (component) value.Type().Assign(address, value.Data());
    };
}

bool AnimationRig::Layout::operator==(const Layout& other) const {
    // Rest values to the bit: a pose must begin from the very numbers that its own rig bound.
    return kinds == other.kinds && clips == other.clips && rests.size() == other.rests.size() &&
           std::memcmp(rests.data(), other.rests.data(), rests.size() * sizeof(Vector4)) == 0;
}

AnimationRig::Layout& AnimationRig::OwnLayout() {
    // Another rig, or a copy of this one, may hold it.
    if (mLayout.use_count() > 1) mLayout = std::make_shared<Layout>(*mLayout);
    return *mLayout;
}

// Adopts an equal layout offered earlier on this thread, or else offers its own. Expired entries
// are dropped first, and `lock` keeps a candidate alive while it is compared.
void AnimationRig::ShareLayout() {
    thread_local std::vector<std::weak_ptr<Layout>> shared;
    std::erase_if(shared, [](const std::weak_ptr<Layout>& layout) { return layout.expired(); });
    for (const std::weak_ptr<Layout>& candidate : shared) {
        if (std::shared_ptr<Layout> layout = candidate.lock(); layout && *layout == *mLayout) {
            mLayout = std::move(layout);
            return;
        }
    }
    shared.push_back(mLayout);
}

AnimationRig::Room& AnimationRig::SharedRoom() {
    thread_local Room room;
    return room;
}

AnimationRig::Pose AnimationRig::Begin() {
    Room& room = SharedRoom();
    const size_t start = room.used;
    const std::span<const Vector4> rests = mLayout->rests;
    // Parts are stacked: if a pose of 50 slots is under way, one of 30 begun inside it takes 50 to
    // 79 and leaves `used` at 80. The room grows but never shrinks, and growing can move it.
    room.used += rests.size();
    if (room.blends.size() < room.used) room.blends.resize(room.used);
    for (size_t index = 0; index < rests.size(); ++index) room.blends[start + index] = {rests[index], {}};
    return Pose(*this, start);
}

AnimationRig::Pose::Pose(AnimationRig& rig, size_t start) : mRig(rig), mStart(start), mCount(rig.mTargets.size()) {}

// Resetting the mark also drops any part taken later, so poses must end in the reverse order of
// their beginning.
AnimationRig::Pose::~Pose() { SharedRoom().used = mStart; }

AnimationRig::Blend* AnimationRig::Pose::Blends() const { return SharedRoom().blends.data() + mStart; }

void AnimationRig::Pose::Add(int32_t boundClip, float time, float weight) {
    // The layout can be copied by a write that binds, so it is looked up afresh by each step of a pose.
    const Layout& layout = *mRig.mLayout;
    const BoundClip& bound = At(layout.clips, boundClip);
    if (!bound.clip || weight <= 0) return;
    Blend* const blends = Blends();
    const std::span<const AnimationTrack> tracks = bound.clip->tracks.Span();
    for (size_t index = 0; index < std::min(tracks.size(), bound.slots.size()); ++index) {
        const auto slot = static_cast<size_t>(bound.slots[index]);
        // Slots bound after the pose began take no part in it.
        if (bound.slots[index] < 0 || slot >= mCount) continue;
        const Kind kind = layout.kinds[slot];
        Blend& blend = blends[slot];
        Vector4 value = tracks[index].Sample(time);
        if (kind == Kind::Rotation) {
            if (tracks[index].Width() != Vector4::length()) value = ToNumbers(FromEuler(Vector3(value)));
            // q and -q are the same rotation, but summed they cancel. Each sample is turned to the
            // side of the sum; the first meets a zero sum and stays as it is.
            if (glm::dot(value, blend.sum) < 0) value = -value;
        } else if (kind == Kind::Scale && tracks[index].Width() == 1) {
            value = Vector4(value.x);
        }
        blend.sum += value * weight;
        blend.weight += weight;
    }
}

void AnimationRig::Pose::EndLayer() {
    Blend* const blends = Blends();
    const std::span<const Kind> kinds = mRig.mLayout->kinds;
    for (size_t index = 0; index < mCount; ++index) {
        Blend& blend = blends[index];
        if (kinds[index] == Kind::Rotation && glm::dot(blend.value, blend.sum) < 0) blend.value = -blend.value;
        // With a value of 4 beneath and one sample of 8 at weight 0.25, this gives 2 + 4 * 0.75 =
        // 5. A slot without samples keeps its value; weights above 1 in total leave nothing of it
        // and are not scaled down.
        blend.value = blend.sum + blend.value * std::max(0.0f, 1 - blend.weight);
        blend.sum = {};
        blend.weight = 0;
    }
}

void AnimationRig::Pose::Apply() {
    // Target and blends are looked up again for each slot, since a write can run code that
    // destroys an object or begins a pose that moves the room.
    for (size_t index = 0; index < mCount; ++index)
        if (Transform* target = mRig.LiveTarget(index)) mRig.Write(index, *target, Blends()[index].value);
}

Transform* AnimationRig::LiveTarget(size_t slot) const {
    // A placement is told apart from a destroyed one on the line that the pose writes: testing the reference would
    // read another line of every bone in every frame.
    auto* target = static_cast<Transform*>(mTargets[slot].Identity());
    return target && !target->IsGone() ? target : nullptr;
}

void AnimationRig::Foresee(int32_t depth) const {
    if (depth == 0) {
        Prefetch(mTargets.data(), mTargets.size() * sizeof(Ref<Transform>));
        Prefetch(mLayout.get(), sizeof(Layout));
        return;
    }
    // By address only: the targets themselves are what is being asked for. A pose reads and writes only the line of
    // each that holds its local placement.
    for (const Ref<Transform>& target : mTargets)
        if (const auto* transform = static_cast<const Transform*>(target.Identity())) transform->Prefetch();
}

void AnimationRig::Write(size_t index, Transform& target, Vector4 value) const {
    switch (mLayout->kinds[index]) {
        case Kind::Position: return target.SetLocalPosition(Vector3(value));
        case Kind::Rotation:
            // A weighted sum of unit quaternions is generally shorter than 1, so it is normalised
            // here, once, after all layers. The constructor takes w first.
            return target.SetLocalRotation(glm::normalize(Quaternion(value.w, value.x, value.y, value.z)));
        case Kind::Scale: return target.SetLocalScale(Vector3(value));
        case Kind::Other: return mBindings[index].write(value);
    }
}
