/*
 * A mouse release restarts the timer, and until it runs out each frame sets the object's height
 * from the curve, leaving x and z alone.
 */
#include "tools/behaviours/TestFly.h"

#include "base/Log.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

void TestFly::OnStart() { mAnimator = testObj->GetComponent<Animator>(); }

void TestFly::OnFrame() {
    if (Input::WasMouseReleased()) {
        Log::Error("click");
        isClick = true;
        mAnimator->SetTrigger("Dead");
        curTime = 0;
    }
    if (!isClick) return;
    curTime += Time::Delta();
    // With a time of 2, half a second gives 0.25. The cap makes the last frame read the curve at
    // exactly 1.
    const float t = std::min(curTime / time, 1.0f);
    const Ref<Transform>& flown = testObj->GetTransform();
    const Vector3 position = flown->Position();
    flown->SetPosition({position.x, mCurve.Evaluate(t), position.z});
    if (t >= 1) isClick = false;
}
