#pragma once

#include <string>

#include "tasks/TaskTarget.h"
#include "tasks/targets/TargetParameters.h"

/// What the kinds that lead to a place share: its area, coordinates and radius, and their texts.
class PlaceTarget : public TaskTarget {
public:
    std::string GetName() const override = 0;
    int32_t LoadTarget(int32_t groupId, int32_t startTaskId) override;
    void Start() override;
    bool IsDone() const override { return mDone; }
    /// The dynamic text, or else the link that walks to the place.
    std::string GetTargetDesc() const override;
    std::string GetStaticDesc() const override { return mStaticDesc; }

    std::string szMapArea;
    int32_t mPosX = 0;
    int32_t mPosY = 0;
    int32_t mR = 0;
    std::string mStaticDesc;
    std::string mDynamicDesc;
    bool mDone = false;

protected:
    /// The area, X, Y and radius stand one after another from `areaAt`.
    void InitPlace(const TargetParameters& parameters, int32_t areaAt);
};

/// Go to a place. The automatic task walks there by its position link.
class GoPos : public PlaceTarget {
public:
    std::string GetName() const override { return "GoPos"; }
    void InitTarget(const List<std::string>& values) override;
    void Close(const std::string& /*reason*/) override { UnRegister(); }
};

/// Go to a place of a mission, with texts of its own.
class GoPos4Mission final : public GoPos {
public:
    std::string GetName() const override { return "GoPos4Mission"; }
    void InitTarget(const List<std::string>& values) override;
};

/// Go to a place, where a cut scene plays.
class GoPos4Cutscene final : public PlaceTarget {
public:
    std::string GetName() const override { return "GoPos4Cutscene"; }
    void InitTarget(const List<std::string>& values) override;
    void Close(const std::string& /*reason*/) override { UnRegister(); }
    /// Waits for the player to reach the circle, on the area's map.
    void Register() override;
    void UnRegister() override { StopTargetRoutine(); }

    std::string szAbName;
    std::string szCutSceneName;

private:
    static Routine PlayCutScene(Ref<GoPos4Cutscene> self);
};

/// Use an item at a place. It goes by the base's name.
class TargetUseItem final : public PlaceTarget {
public:
    std::string GetName() const override { return "TaskTarget"; }
    void InitTarget(const List<std::string>& values) override;
};

/// A cut scene that plays once the player is on the area's map. It shows no line.
class Cutscene final : public TaskTarget {
public:
    std::string GetName() const override { return "Cutscene"; }
    void InitTarget(const List<std::string>& values) override;
    int32_t LoadTarget(int32_t groupId, int32_t startTaskId) override;
    void Start() override;
    bool IsDone() const override { return mDone; }
    std::string GetTargetDesc() const override { return {}; }
    std::string GetStaticDesc() const override { return mStaticDesc; }
    void Close(const std::string& reason) override;
    void Register() override;
    void UnRegister() override;

    std::string szMapArea;
    std::string szAbName;
    std::string szCutSceneName;
    std::string mStaticDesc;
    std::string mDynamicDesc;
    bool mDone = false;

private:
    static Routine PlayCutScene(Ref<Cutscene> self);
};
