#pragma once

#include "art/Shape.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

/// A joint of a skeleton.
struct Bone {
    std::string name;
    int parent;
    /// In the model's space.
    glm::vec3 position;
    /// How its own axes lie in that space, in degrees. Poses are written as if they were the model's.
    glm::vec3 axes{};
};

/// How far a skeleton is from rest.
struct Pose {
    /// Degrees, by bone.
    std::map<int, glm::vec3> turns;
    /// Of the first bone.
    glm::vec3 shift{};

    /// This pose with the turns and the shift of `other` added.
    Pose operator+(const Pose& other) const;
    Pose operator*(float amount) const;
};

/// Gives the pose at a phase from 0 to 1.
using Motion = std::function<Pose(float)>;

/// Eases through poses given by phase.
Motion Keyed(std::map<float, Pose> keys);
/// Swings about `middle`: by `sine` at a quarter of the cycle and by `cosine` at its start.
Motion Cycle(Pose middle, Pose sine, Pose cosine = {});

struct Clip {
    std::string name;
    float seconds;
    Motion motion;
    /// The phase at which each foot comes down.
    std::vector<float> footfalls;
};

/// An object of a model that no bone moves. It may have no shape.
struct Prop {
    std::string name;
    Shape shape;
    /// Further keys of its template object: its layer and components.
    nlohmann::json extras = nlohmann::json::object();
    glm::vec3 position{};
    float yaw = 0;
    /// Where each vertex of its shape lies in a texture, from the top left: one for each, or none.
    std::vector<glm::vec2> uvs;
};

/// What goes into one model file.
struct Model {
    std::string name;
    std::vector<Bone> bones;
    /// Moved by `bones`.
    Shape skin;
    /// Where a point of the skin lies in its texture, from the top left; none for a skin without one.
    std::function<glm::vec2(glm::vec3)> uvOf;
    std::vector<Clip> clips;
    std::vector<Prop> props;

    /// The model as binary glTF.
    std::string Encode() const;
};
