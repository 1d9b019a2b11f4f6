/*
 * Builds a prototype hierarchy from the bytes of a glTF file. The nodes of one scene become
 * objects first, then their meshes become renderers, and then the animations become clips. That
 * order matters, because skins and channels name nodes by number and need the finished objects and
 * paths. The meshes, materials and clips made on the way collect in one list, which ends up in a
 * component on the root, where they can be found by name and class.
 */
#include "engine/animation/ModelImport.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <glm/gtx/spline.hpp>

#include "base/Format.h"
#include "base/Text.h"
#include "base/reflect/ByName.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/GltfMeshes.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedRenderer.h"
#include "engine/scene/Template.h"

namespace {

constexpr int kDeepestHierarchy = 128;
/// A cubic segment becomes this many straight ones.
constexpr int kSplineSteps = 6;

// Numbers that are absent keep the fallback: {2, 3} over (1, 1, 1, 1) gives (2, 3, 1, 1), and an
// empty list gives the fallback itself.
Vector4 VectorOr(const std::vector<double>& numbers, Vector4 fallback) {
    for (int index = 0; index < std::min<int>(Vector4::length(), numbers.size()); ++index)
        fallback[index] = static_cast<float>(numbers[index]);
    return fallback;
}

void Place(Transform& transform, const tinygltf::Node& node) {
    constexpr size_t kMatrixNumbers = 16;
    const Vector4 turn = MirroredRotation(VectorOr(node.rotation, {0, 0, 0, 1}));
    Vector3 position = MirroredPoint(VectorOr(node.translation, {}));
    // The quaternion's constructor takes w first, while glTF stores it last.
    Quaternion rotation(turn.w, turn.x, turn.y, turn.z);
    Vector3 scale = VectorOr(node.scale, Vector4(1));
    // A matrix replaces the three separate values. What it holds of skew and perspective is
    // dropped, since a transform has no place for them.
    if (node.matrix.size() == kMatrixNumbers) {
        Vector3 skew;
        Vector4 perspective;
        glm::decompose(MirroredMatrix(glm::make_mat4(node.matrix.data())), scale, rotation, position, skew,
                       perspective);
    }
    transform.SetLocal(position, glm::normalize(rotation), scale);
}

/// `keys` holds an arriving slope, a value and a leaving slope for each time.
void Straighten(std::vector<float>& times, std::vector<Vector4>& keys) {
    if (keys.size() != times.size() * 3) throw FormatError("a spline has the wrong number of keys");
    // `times` has at least one entry, as `ReadNumbers` refuses an empty accessor, and the test
    // above then ensures three keys.
    std::vector<float> newTimes = {times[0]};
    std::vector<Vector4> newKeys = {keys[1]};
    for (size_t next = 1; next < times.size(); ++next) {
        const float span = times[next] - times[next - 1];
        // Points at four neighbours: the value and leaving slope of the previous time, then the
        // arriving slope and value of the next. For `next` = 1 these are keys 1, 2, 3 and 4.
        const Vector4* around = &keys[next * 3 - 2];
        // Starts at 1 because the segment's start is already in the list, and ends on the next key
        // itself. Three times therefore become 1 + 2 * 6 = 13. The slopes are per second, so they
        // are multiplied by the span to fit a curve that runs from 0 to 1.
        for (int step = 1; step <= kSplineSteps; ++step) {
            const float share = static_cast<float>(step) / kSplineSteps;
            newTimes.push_back(times[next - 1] + span * share);
            newKeys.push_back(glm::hermite(around[0], around[1] * span, around[3], around[2] * span, share));
        }
    }
    times = std::move(newTimes);
    keys = std::move(newKeys);
}

// Does one import and is then spent, since `Import` moves the list of made assets out.
class Importer {
public:
    Importer(ByteView bytes, std::string_view name, AssetResolver& assets)
        : mFile(bytes), mAssets(assets), mRoot(SceneObject::CreatePrototype(std::string(name))) {}

    Ref<SceneObject> Import() {
        // Sized once for all nodes, because `AddNode` holds a reference into it while it recurses.
        // The root is passed with an empty path, so paths start below it.
        mNodes.resize(mFile->nodes.size());
        for (const int node : At(mFile->scenes, std::max(0, mFile->defaultScene)).nodes) AddNode(node, {mRoot}, 0);
        // Waits for the whole tree, as a skin may name joints anywhere in it. Nodes outside the
        // scene have no object and are passed over.
        for (size_t node = 0; node < mNodes.size(); ++node)
            if (mNodes[node].object && mFile->nodes[node].mesh >= 0)
                AddRenderer(*mNodes[node].object, mFile->nodes[node]);
        for (size_t index = 0; index < mFile->animations.size(); ++index) AddClip(mFile->animations[index], index);
        // Comes last, because the renderers and clips above still add to the list.
        mRoot->AddComponent<ModelContents>()->assets = std::move(mMade);
        return mRoot;
    }

private:
    // `object` stays null for a node outside the scene. `path` joins the names below the root with
    // slashes, as in "Arm/Hand".
    struct Node {
        Ref<SceneObject> object;
        std::string path;
    };

    void AddNode(int index, const Node& parent, int depth) {
        const tinygltf::Node& source = At(mFile->nodes, index);
        Node& node = mNodes[index];
        // The object is set before the children are visited, so finding one here means that a node
        // has two parents or is its own ancestor.
        if (node.object || depth > kDeepestHierarchy) throw FormatError("the nodes do not form a tree");

        // Clips find their objects by path, so siblings need names of their own.
        std::string name = source.name.empty() ? Format("Node{0}", index) : Text::Replace(source.name, "/", "_");
        while (parent.object->Find(name)) name += Format("_{0}", index);
        // With notes the object is loaded from them as a template; without, it starts empty.
        const std::string notes = GltfFile::Notes(source.extras);
        if (notes.empty()) {
            node.object = SceneObject::Create(name, parent.object);
        } else {
            node.object = LoadTemplate(notes, name, mAssets);
            // Set after loading, so that the object bears the name that goes into its path,
            // whatever the template calls it.
            node.object->SetName(name);
            node.object->SetParent(parent.object, Keep::Local);
        }
        node.path = parent.path.empty() ? name : parent.path + "/" + name;
        // Replaces the local placement that a template brought with the one in the file.
        Place(*node.object->GetTransform(), source);
        // The children read this node's object and path, so both must be set by now.
        for (const int child : source.children) AddNode(child, node, depth + 1);
    }

    void AddRenderer(SceneObject& object, const tinygltf::Node& source) {
        Ref<Renderer> renderer;
        if (source.skin < 0) {
            // A template may already have brought the renderer; then it is used again and only
            // gets its mesh.
            const Ref<MeshRenderer> rigid = object.GetOrAddComponent<MeshRenderer>();
            rigid->mesh = mMeshes.MeshOf(source.mesh, -1);
            renderer = rigid;
        } else {
            const Ref<SkinnedRenderer> skinned = object.GetOrAddComponent<SkinnedRenderer>();
            skinned->mesh = mMeshes.MeshOf(source.mesh, source.skin);
            // The bones keep the order of the skin's joints, which the bind poses and the
            // vertices' bone numbers also follow. A joint outside the scene adds null instead of
            // being left out, or the later bones would shift.
            for (const int joint : At(mFile->skins, source.skin).joints) {
                const Ref<SceneObject>& bone = At(mNodes, joint).object;
                skinned->bones.Add(bone ? bone->GetTransform() : nullptr);
            }
            renderer = skinned;
        }
        // Materials that a template has set win over those of the file.
        if (renderer->materials.IsEmpty()) renderer->materials = mMeshes.MaterialsOf(source.mesh, source.skin >= 0);
    }

    // `AddClip` calls this only for a node that has an object and for one of the three properties,
    // so `target_node` is a valid index here.
    AnimationTrack MakeTrack(const tinygltf::AnimationChannel& channel, const tinygltf::AnimationSampler& sampler) {
        std::vector<float> times = mFile.ReadNumbers(sampler.input, 1);
        std::vector<Vector4> keys = mFile.ReadVectors(sampler.output);
        // Must precede the count test: a spline has three keys for each time, and one after this.
        if (sampler.interpolation == "CUBICSPLINE") Straighten(times, keys);
        if (keys.size() != times.size()) throw FormatError("the times and keys of a channel differ in number");

        AnimationTrack track{.path = mNodes[channel.target_node].path,
                             .property = channel.target_path == "translation" ? "position" : channel.target_path,
                             .times = List<float>::From(times)};
        if (sampler.interpolation == "STEP") track.interpolation = Interpolation::Step;
        const bool isRotation = track.property == "rotation";
        // Rotations and positions are mirrored like the nodes; scales have no handedness and stay.
        // The values are stored flat, four numbers for a rotation and three otherwise, so two
        // rotation keys take 8.
        for (Vector4 key : keys) {
            if (isRotation) key = MirroredRotation(key);
            if (track.property == "position") key = Vector4(MirroredPoint(key), 0);
            track.values.AddRange(std::span(&key.x, isRotation ? 4 : 3));
        }
        return track;
    }

    void AddClip(const tinygltf::Animation& animation, size_t index) {
        const Ref<AnimationClip> clip = New<AnimationClip>();
        const std::string name = animation.name.empty() ? Format("Clip{0}", index) : animation.name;
        if (const std::string notes = GltfFile::Notes(animation.extras); !notes.empty())
            LoadFields(*clip, notes, name, mAssets);
        // Follows the notes, so that a name among their fields does not replace this one.
        clip->SetName(name);
        for (const tinygltf::AnimationChannel& channel : animation.channels) {
            const std::string& moves = channel.target_path;
            // Channels that move anything else, such as morph weights, are left out.
            if (moves != "translation" && moves != "rotation" && moves != "scale") continue;
            if (channel.target_node >= 0 && At(mNodes, channel.target_node).object)
                clip->tracks.Add(MakeTrack(channel, At(animation.samplers, channel.sampler)));
        }
        mMade.Add(clip);
    }

    GltfFile mFile;
    AssetResolver& mAssets;
    Ref<SceneObject> mRoot;
    List<Ref<EngineObject>> mMade;
    // Keeps references to `mFile` and `mMade`, so an `Importer` must stay where it was made.
    GltfMeshes mMeshes{mFile, mMade};
    std::vector<Node> mNodes;
};

}  // namespace

Ref<EngineObject> ModelContents::Find(std::string_view name, std::string_view className) const {
    // An empty name or class matches everything, null entries are skipped, and the first match in
    // the order of making wins.
    const Ref<EngineObject>* found = assets.Find([&](const Ref<EngineObject>& asset) {
        return asset && (name.empty() || asset->Name() == name) && (className.empty() || IsOfClass(*asset, className));
    });
    return found ? *found : nullptr;
}

Ref<SceneObject> ImportModel(ByteView bytes, std::string_view name, AssetResolver& assets) {
    try {
        return Importer(bytes, name, assets).Import();
    } catch (const std::exception& error) {
        throw FormatError(Format("Model {0}: {1}", name, error.what()));
    }
}
