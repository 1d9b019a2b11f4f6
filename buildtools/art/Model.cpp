/*
 * Blends poses into motions and encodes a Model as a binary glTF. Encoder appends all vertex,
 * index and key data to a single buffer through AddAccessor, and the parts of the file refer to
 * each other by index. Bones must therefore be added before the skin, clips and props, because
 * clips and joints use a bone's index as its node's. Positions, normals and rotations pass through
 * Mirrored on their way out, and triangles are rewound to match.
 */
#include "art/Model.h"

#include <tiny_gltf.h>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_precision.hpp>

#include <sstream>

using glm::vec3;
using glm::vec4;

Pose Pose::operator+(const Pose& other) const {
    Pose sum = *this;
    sum.shift += other.shift;
    for (const auto& [bone, turn] : other.turns) {
        // A bone that `other` alone turns starts from zero here. The angles are added component by
        // component, not composed as rotations.
        sum.turns.try_emplace(bone, 0.0f).first->second += turn;
    }
    return sum;
}

Pose Pose::operator*(float amount) const {
    Pose scaled = *this;
    scaled.shift *= amount;
    for (auto& [bone, turn] : scaled.turns) {
        turn *= amount;
    }
    return scaled;
}

Motion Keyed(std::map<float, Pose> keys) {
    // The keys need one at or before the lowest phase asked for, or there is no previous key to
    // step back to; AddClip begins at phase 0. From the last key on, its pose is held.
    return [keys = std::move(keys)](float phase) {
        const auto next = keys.upper_bound(phase);
        const auto previous = std::prev(next);
        if (next == keys.end()) {
            return previous->second;
        }
        // Eases in and out of the keys: between keys at 0 and 0.5, phase 0.125 is a quarter of the
        // way and gives an amount of about 0.16.
        const float amount = glm::smoothstep(previous->first, next->first, phase);
        return previous->second * (1 - amount) + next->second * amount;
    };
}

// Phase 0 gives middle + cosine and phase 0.25 middle + sine. Phase 1 comes back to phase 0, so
// the clip loops without a jump.
Motion Cycle(Pose middle, Pose sine, Pose cosine) {
    return [=](float phase) {
        const float angle = phase * glm::two_pi<float>();
        return middle + sine * std::sin(angle) + cosine * std::cos(angle);
    };
}

namespace {

constexpr float kKeysPerSecond = 24;

// glTF is right-handed, the engine left-handed: they differ in the sign of x.
vec3 Mirrored(vec3 v) { return {-v.x, v.y, v.z}; }

// A mirror in x leaves a turn about x as it is and reverses those about y and z. The result is in
// glTF's order x, y, z, w, while glm's constructor takes w first.
vec4 Mirrored(glm::quat q) { return {q.x, -q.y, -q.z, q.w}; }

template <int N>
std::vector<double> Numbers(glm::vec<N, float> v) {
    return {&v[0], &v[0] + N};
}

// glTF keeps vertex colours in linear light.
glm::u16vec4 LinearColour(Palette::Colour colour) {
    // For example, 0.5 becomes 0.218, stored as 14263.
    return glm::round(vec4(glm::pow(colour, vec3(2.2f)), 1) * 65535.0f);
}

tinygltf::Value Extras(const nlohmann::json& notes) {
    // The notes go in as one string of JSON, which a reader has to parse again.
    return tinygltf::Value(tinygltf::Value::Object{{"wayfarer", tinygltf::Value(notes.dump())}});
}

class Encoder {
public:
    // Keeps a reference, so the model must outlive the encoder. The one material made here is the
    // index 0 that AddMesh uses; its metallic factor is set because glTF's default is fully
    // metallic.
    explicit Encoder(const Model& model) : mModel(model) {
        mFile.asset.version = "2.0";
        mFile.asset.generator = "Wayfarer sample art";
        mFile.buffers.resize(1);
        mFile.scenes.resize(1);
        mFile.defaultScene = 0;
        tinygltf::Material& material = mFile.materials.emplace_back();
        material.name = "Painted";
        material.pbrMetallicRoughness.metallicFactor = 0;
    }

    std::string Encode() {
        AddBones();
        // AddPositions takes the first vertex as its starting bound, so an empty skin must not get
        // there.
        if (!mModel.skin.Indices().empty()) {
            AddSkin();
        }
        std::ranges::for_each(mModel.clips, [this](const Clip& clip) { AddClip(clip); });
        std::ranges::for_each(mModel.props, [this](const Prop& prop) { AddProp(prop); });
        std::ostringstream out;
        tinygltf::TinyGLTF().WriteGltfSceneToStream(&mFile, out, false, true);
        return out.str();
    }

private:
    template <class T>
    int AddAccessor(const std::vector<T>& items, int type, int componentType = TINYGLTF_COMPONENT_TYPE_FLOAT) {
        // glTF wants data aligned to its component size. The item types used here are all
        // multiples of four bytes long, which keeps the next offset aligned without padding; a new
        // type has to do the same.
        std::vector<unsigned char>& data = mFile.buffers[0].data;
        tinygltf::BufferView& view = mFile.bufferViews.emplace_back();
        view.buffer = 0;
        view.byteOffset = data.size();
        view.byteLength = items.size() * sizeof(T);
        const auto* bytes = reinterpret_cast<const unsigned char*>(items.data());
        data.insert(data.end(), bytes, bytes + view.byteLength);

        tinygltf::Accessor& accessor = mFile.accessors.emplace_back();
        accessor.bufferView = static_cast<int>(mFile.bufferViews.size()) - 1;
        accessor.count = items.size();
        accessor.type = type;
        accessor.componentType = componentType;
        return static_cast<int>(mFile.accessors.size()) - 1;
    }

    template <class Read>
    static auto Column(const Shape& shape, Read read) {
        // The element type is whatever `read` returns, so that must agree with the type and
        // component type given to AddAccessor.
        std::vector<std::invoke_result_t<Read, const Shape::Vertex&>> column;
        std::ranges::transform(shape.Vertices(), std::back_inserter(column), read);
        return column;
    }

    int AddPositions(const Shape& shape) {
        const auto positions = Column(shape, [](const auto& vertex) { return Mirrored(vertex.position); });
        // glTF requires bounds for positions. They are taken after mirroring, which swaps the low
        // and high ends in x.
        vec3 low = positions.front();
        vec3 high = low;
        for (const vec3& position : positions) {
            low = glm::min(low, position);
            high = glm::max(high, position);
        }
        const int accessor = AddAccessor(positions, TINYGLTF_TYPE_VEC3);
        mFile.accessors.back().minValues = Numbers(low);
        mFile.accessors.back().maxValues = Numbers(high);
        return accessor;
    }

    int AddMesh(const std::string& name, const Shape& shape) {
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.material = 0;
        primitive.attributes["POSITION"] = AddPositions(shape);
        primitive.attributes["NORMAL"] =
            AddAccessor(Column(shape, [](const auto& vertex) { return Mirrored(vertex.normal); }), TINYGLTF_TYPE_VEC3);
        primitive.attributes["COLOR_0"] =
            AddAccessor(Column(shape, [](const auto& vertex) { return LinearColour(vertex.colour); }),
                        TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
        // Makes readers take 65535 as 1. This must directly follow the colours' AddAccessor, as it
        // changes the last accessor.
        mFile.accessors.back().normalized = true;
        std::vector<uint32_t> indices = shape.Indices();
        // Mirroring turns triangles inside out, so 0, 1, 2 is written as 0, 2, 1 to face outwards
        // again.
        for (size_t i = 0; i < indices.size(); i += 3) {
            std::swap(indices[i + 1], indices[i + 2]);
        }
        primitive.indices = AddAccessor(indices, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);

        tinygltf::Mesh& mesh = mFile.meshes.emplace_back();
        mesh.name = name;
        mesh.primitives = {primitive};
        return static_cast<int>(mFile.meshes.size()) - 1;
    }

    // A negative parent puts the node at the scene's root. The reference returned holds until the
    // next AddNode, which may move the nodes.
    tinygltf::Node& AddNode(const std::string& name, int parent) {
        (parent < 0 ? mFile.scenes[0].nodes : mFile.nodes[parent].children)
            .push_back(static_cast<int>(mFile.nodes.size()));
        tinygltf::Node& node = mFile.nodes.emplace_back();
        node.name = name;
        return node;
    }

    /// Bones come first, so a bone's index is its node's too.
    void AddBones() {
        // A parent must stand before its children in the list, since AddNode writes into the
        // parent's node.
        for (const Bone& bone : mModel.bones) {
            const vec3 origin = bone.parent < 0 ? vec3(0) : mModel.bones[bone.parent].position;
            tinygltf::Node& node = AddNode(bone.name, bone.parent);
            // Bone positions are in the model's space, so the offset is turned into the parent's
            // axes.
            node.translation = Numbers(Mirrored(IntoParent(bone) * (bone.position - origin)));
            const glm::dvec4 rest = LocalRotation(bone, {});
            node.rotation = {rest.x, rest.y, rest.z, rest.w};
        }
    }

    glm::quat IntoParent(const Bone& bone) const {
        return glm::inverse(Turn(bone.parent < 0 ? vec3(0) : mModel.bones[bone.parent].axes));
    }

    vec4 LocalRotation(const Bone& bone, vec3 turn) const {
        // Read from right to left: the bone's own axes, then the turn about the model's axes, then
        // into the parent's. A turn of zero gives the rest pose.
        return Mirrored(IntoParent(bone) * Turn(turn) * Turn(bone.axes));
    }

    void AddSkin() {
        tinygltf::Skin skin;
        std::vector<glm::mat4> inverses;
        for (const Bone& bone : mModel.bones) {
            skin.joints.push_back(static_cast<int>(inverses.size()));
            // The inverse of the bone at rest: the translation, applied first, brings the joint to
            // the origin, and the rotation then undoes its axes.
            const vec4 back = Mirrored(glm::inverse(Turn(bone.axes)));
            inverses.push_back(
                glm::translate(glm::mat4_cast(glm::quat(back.w, back.x, back.y, back.z)), -Mirrored(bone.position)));
        }
        skin.inverseBindMatrices = AddAccessor(inverses, TINYGLTF_TYPE_MAT4);
        mFile.skins = {skin};

        const int mesh = AddMesh(mModel.name, mModel.skin);
        auto& attributes = mFile.meshes[mesh].primitives[0].attributes;
        // A vertex follows a single bone at full weight, and its index has one byte, so a skin can
        // use bones 0 to 255.
        attributes["JOINTS_0"] =
            AddAccessor(Column(mModel.skin, [](const auto& vertex) { return glm::u8vec4(vertex.bone, 0, 0, 0); }),
                        TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE);
        attributes["WEIGHTS_0"] =
            AddAccessor(Column(mModel.skin, [](const auto&) { return vec4(1, 0, 0, 0); }), TINYGLTF_TYPE_VEC4);
        if (mModel.uvOf)
            attributes["TEXCOORD_0"] =
                AddAccessor(Column(mModel.skin, [&](const auto& vertex) { return mModel.uvOf(vertex.position); }),
                            TINYGLTF_TYPE_VEC2);
        tinygltf::Node& node = AddNode("Skin", -1);
        node.mesh = mesh;
        node.skin = 0;
    }

    void AddClip(const Clip& clip) {
        // Rounded up, so that keys are at most 1/24 s apart: 0.5 s gives 12 steps and 13 keys. The
        // clip's length must be above zero, as the phase is divided by the steps.
        const int steps = static_cast<int>(std::ceil(clip.seconds * kKeysPerSecond));
        std::vector<float> times;
        std::vector<vec3> rootPositions;
        std::map<int, std::vector<vec4>> rotations;
        for (int step = 0; step <= steps; ++step) {
            const float phase = static_cast<float>(step) / static_cast<float>(steps);
            const Pose pose = clip.motion(phase);
            times.push_back(phase * clip.seconds);
            rootPositions.push_back(Mirrored(mModel.bones[0].position + pose.shift));
            for (const auto& [bone, turn] : pose.turns) {
                const Bone& joint = mModel.bones[bone];
                // A bone's first turn fills its whole track with the rest rotation. Steps whose
                // pose leaves the bone out then hold it at rest, and the track has as many keys as
                // there are times, as glTF demands.
                rotations.try_emplace(bone, steps + 1, LocalRotation(joint, {})).first->second[step] =
                    LocalRotation(joint, turn);
            }
        }
        // The channels of the clip share these times, for which glTF requires bounds.
        const int input = AddAccessor(times, TINYGLTF_TYPE_SCALAR);
        mFile.accessors.back().minValues = {0};
        mFile.accessors.back().maxValues = {static_cast<double>(times.back())};

        tinygltf::Animation& animation = mFile.animations.emplace_back();
        animation.name = clip.name;
        // Footfalls are phases, and events are in seconds: 0.25 of a 0.8 s clip becomes 0.2. The
        // integer counts them from 0.
        nlohmann::json events = nlohmann::json::array();
        for (const float phase : clip.footfalls)
            events.push_back({{"time", phase * clip.seconds}, {"method", "PrintFoot"}, {"integer", events.size()}});
        if (!events.empty()) animation.extras = Extras({{"events", events}});
        AddChannel(0, "translation", input, AddAccessor(rootPositions, TINYGLTF_TYPE_VEC3));
        for (const auto& [bone, keys] : rotations) {
            AddChannel(bone, "rotation", input, AddAccessor(keys, TINYGLTF_TYPE_VEC4));
        }
    }

    void AddChannel(int bone, const char* property, int input, int output) {
        // Works on the last animation, so a clip's channels must be added before the next clip is
        // begun.
        tinygltf::Animation& animation = mFile.animations.back();
        tinygltf::AnimationChannel& channel = animation.channels.emplace_back();
        channel.sampler = static_cast<int>(animation.samplers.size());
        channel.target_node = bone;
        channel.target_path = property;
        tinygltf::AnimationSampler& sampler = animation.samplers.emplace_back();
        sampler.input = input;
        sampler.output = output;
    }

    void AddProp(const Prop& prop) {
        // A prop without triangles becomes a bare node that carries its place and notes. Texture
        // coordinates need a mesh, or at() throws, and go one to a vertex in the shape's order.
        const int mesh = prop.shape.Indices().empty() ? -1 : AddMesh(prop.name, prop.shape);
        if (!prop.uvs.empty())
            mFile.meshes.at(mesh).primitives[0].attributes["TEXCOORD_0"] = AddAccessor(prop.uvs, TINYGLTF_TYPE_VEC2);
        tinygltf::Node& node = AddNode(prop.name, -1);
        node.mesh = mesh;
        node.translation = Numbers(Mirrored(prop.position));
        node.rotation = Numbers(Mirrored(Turn({0, prop.yaw, 0})));
        if (!prop.extras.empty()) {
            node.extras = Extras(prop.extras);
        }
    }

    const Model& mModel;
    tinygltf::Model mFile;
};

}  // namespace

std::string Model::Encode() const { return Encoder(*this).Encode(); }
