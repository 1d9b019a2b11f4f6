/*
 * Reads and writes action nodes as text, one node per line, with the type name first and its
 * fields after it, each set off by '#'. Loading splits a line, lets the factory for the type name
 * make a node, and has the node take its fields one by one through the Load methods. Saving goes
 * the other way, with each node appending its fields to a shared buffer. The fields carry no
 * names, so a node must load them in the order in which it saves them.
 */
#include "tasks/cutscene/ActionLoader.h"

#include <charconv>

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tasks/cutscene/ActionNode.h"
#include "tasks/cutscene/CutScene.h"
#include "tasks/cutscene/CutSceneActor.h"

namespace {

/// Whatever the device's language: '.' as the decimal point, at most 7 significant digits.
void AppendFloat(std::string& text, float value) {
    // Room enough: with 7 digits even a value such as -1.234567e-38 takes 13 characters. 0.1 is
    // written as "0.1", and 1234567.75 is rounded to "1234568".
    char buffer[32];
    const std::to_chars_result result =
        std::to_chars(std::begin(buffer), std::end(buffer), value, std::chars_format::general, 7);
    text.append(buffer, result.ptr);
}

}  // namespace

List<Ref<ActionNodeBase>> ActionLoader::Load(std::string_view text, const Ref<CutScene>& cutScene) {
    List<Ref<ActionNodeBase>> nodes;
    if (text.empty()) return nodes;
    _mCurrCutScene = cutScene;
    for (const std::string& line : Text::Split(text, '\n')) {
        // An exception costs only its own line: the node is not added, and reading goes on with
        // the next line.
        try {
            ReadLine(line);
            const Ref<ActionNodeFactoryBase> factory = ActionTable::GetFactory(_mCurrReadLine[0]);
            if (!factory) continue;
            const Ref<ActionNodeBase> node = factory->CreateNode();
            node->Load(*this);
            nodes.Add(node);
        } catch (const std::exception& error) {
            Log::Error("Failed to read the action line \"{0}\": {1}", line, error.what());
        }
    }
    // The loader lets go of the cut scene, so actors can be resolved only while Load runs.
    _mCurrCutScene = nullptr;
    _mCurrReadLine.Clear();
    return nodes;
}

std::string ActionLoader::Save(const List<Ref<ActionNodeBase>>& nodes) {
    _mCurrSaving.clear();
    for (int32_t i = 0; i < nodes.Count(); ++i) {
        // The type name has no '#' before it because each field brings its own: a type X with the
        // number 5 and the text a becomes "X# 5#a".
        _mCurrSaving += nodes[i]->GetTypeName();
        nodes[i]->Save(*this);
        // Only between lines, so the text does not end in an empty line that Load would try to
        // read.
        if (i + 1 < nodes.Count()) _mCurrSaving += '\n';
    }
    return std::move(_mCurrSaving);
}

void ActionLoader::ReadLine(std::string_view line) {
    _mCurrReadLine = Text::Split(line, '#');
    // Field 0 is the type name, which Load has its own use for.
    _mCurrParamIdx = 1;
}

// Each call uses up one field. The reference points into the current line and holds only until the
// next line is read.
const std::string& ActionLoader::NextField() { return _mCurrReadLine[_mCurrParamIdx++]; }

int32_t ActionLoader::LoadInt() { return Parse<int32_t>(NextField()); }

float ActionLoader::LoadFloat() { return Parse<float>(NextField()); }

bool ActionLoader::LoadBool() { return LoadInt() > 0; }

std::string ActionLoader::LoadString() { return NextField(); }

// All the numbers share one '#' field and are split within it, so a vector moves the position on
// by one, not by its length.
List<float> ActionLoader::LoadFloats(int32_t count) {
    const List<std::string> parts = Text::Split(NextField(), vecSplit[0]);
    List<float> values;
    for (int32_t i = 0; i < count; ++i) values.Add(Parse<float>(parts[i]));
    return values;
}

Vector2 ActionLoader::LoadVec2() {
    const List<float> v = LoadFloats(2);
    return {v[0], v[1]};
}

Vector3 ActionLoader::LoadVec3() {
    const List<float> v = LoadFloats(3);
    return {v[0], v[1], v[2]};
}

Vector4 ActionLoader::LoadVec4() {
    const List<float> v = LoadFloats(4);
    return {v[0], v[1], v[2], v[3]};
}

Quaternion ActionLoader::LoadQuaternion() {
    const List<float> v = LoadFloats(4);
    // The text holds x, y, z, w, but the constructor takes w first: 0, 0, 0, 1 in the text becomes
    // Quaternion(1, 0, 0, 0), which is no rotation.
    return Quaternion(v[3], v[0], v[1], v[2]);
}

Ref<SceneObject> ActionLoader::LoadObjectRef() {
    const std::string& name = NextField();
    // Finds active objects only; an empty name is not searched for and counts as not found.
    Ref<SceneObject> found = name.empty() ? nullptr : SceneObject::FindActive(name);
    if (!found) Log::Error("Failed to find gameobject named {0}", name);
    return found;
}

Ref<CutSceneActor> ActionLoader::LoadActorRef() {
    const std::string& name = NextField();
    if (!_mCurrCutScene) {
        Log::Error("No cutscene so can't load actor");
        return nullptr;
    }
    return _mCurrCutScene->GetCutSceneActor(name);
}

// Uses two fields, position and then rotation. The marker is a new object in the scene that the
// caller must hand to ReleaseTransform when done.
Ref<SceneObject> ActionLoader::LoadTransform() {
    const Vector3 position = LoadVec3();
    const Quaternion rotation = LoadQuaternion();
    const Ref<SceneObject> marker = SceneObject::Create("");
    marker->GetTransform()->SetPosition(position);
    marker->GetTransform()->SetRotation(rotation);
    return marker;
}

void ActionLoader::ReleaseTransform(Ref<SceneObject>& marker) {
    // The caller's reference is emptied as the marker is destroyed, so a second call does nothing.
    if (marker) DestroyNow(std::exchange(marker, nullptr));
}

void ActionLoader::SaveInt(int32_t value) {
    _mCurrSaving += "# ";
    _mCurrSaving += std::to_string(value);
}

void ActionLoader::SaveFloat(float value) {
    _mCurrSaving += "# ";
    AppendFloat(_mCurrSaving, value);
}

void ActionLoader::SaveBool(bool value) { SaveInt(value ? 1 : 0); }

// No space after the '#', unlike the numbers, because LoadString returns the field as it stands
// and the space would become part of the text. The value must contain neither '#' nor a line
// break, which would split it.
void ActionLoader::SaveString(std::string_view value) {
    _mCurrSaving += '#';
    _mCurrSaving += value;
}

void ActionLoader::SaveFloats(std::initializer_list<float> values) {
    _mCurrSaving += "# ";
    bool first = true;
    for (const float value : values) {
        if (!first) _mCurrSaving += vecSplit[0];
        first = false;
        AppendFloat(_mCurrSaving, value);
    }
}

void ActionLoader::SaveVec2(Vector2 value) { SaveFloats({value.x, value.y}); }

void ActionLoader::SaveVec3(Vector3 value) { SaveFloats({value.x, value.y, value.z}); }

void ActionLoader::SaveVec4(Vector4 value) { SaveFloats({value.x, value.y, value.z, value.w}); }

void ActionLoader::SaveQuaternion(Quaternion value) { SaveFloats({value.x, value.y, value.z, value.w}); }

// A missing object still writes its '#', so the fields after it keep their places.
void ActionLoader::SaveObjectRef(const Ref<SceneObject>& object) { SaveString(object ? object->Name() : ""); }

void ActionLoader::SaveActorRef(const Ref<CutSceneActor>& actor) { SaveString(actor ? actor->Owner()->Name() : ""); }

void ActionLoader::SaveTransform(const Ref<SceneObject>& object) {
    // Without an object, the origin and no rotation are written, because LoadTransform reads both
    // fields in any case.
    SaveVec3(object ? object->GetTransform()->Position() : Vector3(0));
    SaveQuaternion(object ? object->GetTransform()->Rotation() : Quaternion(1, 0, 0, 0));
}
