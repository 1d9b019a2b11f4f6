#pragma once

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

/// Bobs its object about the place where it was created.
class Floating final : public Component {
public:
    /// To either side.
    float Length = 0.05f;
    /// Radians a second.
    float speed = 1;
    Vector3 direction = kUp;

private:
    void OnCreate() override {
        startPos = GetTransform()->Position();
        direction = Normalized(direction);
    }

    void OnFrame() override {
        currentAngle += Time::Delta() * speed;
        if (currentAngle >= 2 * kPi) currentAngle -= 2 * kPi;
        GetTransform()->SetPosition(startPos + direction * (Length * std::sin(currentAngle)));
    }

    float currentAngle = 0;
    Vector3 startPos;
};
