#pragma once

#include <string>

#include "base/List.h"
#include "base/Math.h"
#include "base/Ref.h"

class ActionNodeBase;
class CutScene;
class CutSceneActor;
class SceneObject;

/// Reads and writes the text of an action list: one node a line, its fields separated by '#', the type name first.
/// There is no escaping. One loader serves one `Load` or one `Save`.
class ActionLoader {
public:
    /// The cut scene serves actor references and may be empty. A line that fails to read is logged and skipped.
    List<Ref<ActionNodeBase>> Load(std::string_view text, const Ref<CutScene>& cutScene);
    std::string Save(const List<Ref<ActionNodeBase>>& nodes);
    /// Makes a line the current one, its parameters next to read.
    void ReadLine(std::string_view line);

    int32_t LoadInt();
    float LoadFloat();
    bool LoadBool();
    std::string LoadString();
    Vector2 LoadVec2();
    Vector3 LoadVec3();
    Vector4 LoadVec4();
    Quaternion LoadQuaternion();
    Ref<SceneObject> LoadObjectRef();
    Ref<CutSceneActor> LoadActorRef();
    /// A new empty object at the position and rotation read from two fields; it belongs to the node.
    Ref<SceneObject> LoadTransform();
    /// Destroys a node's marker from `LoadTransform`, when it has one, and forgets it.
    static void ReleaseTransform(Ref<SceneObject>& marker);

    void SaveInt(int32_t value);
    void SaveFloat(float value);
    void SaveBool(bool value);
    void SaveString(std::string_view value);
    void SaveVec2(Vector2 value);
    void SaveVec3(Vector3 value);
    void SaveVec4(Vector4 value);
    void SaveQuaternion(Quaternion value);
    void SaveObjectRef(const Ref<SceneObject>& object);
    void SaveActorRef(const Ref<CutSceneActor>& actor);
    void SaveTransform(const Ref<SceneObject>& object);

    static constexpr char vecSplit[] = {','};

private:
    const std::string& NextField();
    List<float> LoadFloats(int32_t count);
    void SaveFloats(std::initializer_list<float> values);

    int32_t _mCurrParamIdx = 0;
    List<std::string> _mCurrReadLine;
    std::string _mCurrSaving;
    Ref<CutScene> _mCurrCutScene;
};
