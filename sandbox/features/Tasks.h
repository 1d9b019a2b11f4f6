#pragma once

#include <cstdint>

#include "sandbox/Session.h"
#include "sandbox/World.h"

namespace sandbox {

/// Tasks of the sample's task files.
namespace SampleTasks {
/// The task values that keep, by task id, the last stage that the role handed in.
inline constexpr int32_t kFinishedGroup = 1000;
/// From the elder: boars, herbs, then a letter for the merchant, then a look at the forest gate.
inline constexpr int32_t kElderTask = 1;
/// The elder's stage that carries his letter to the merchant, and ends with her.
inline constexpr int32_t kLetterStage = 2;
/// The elder's stage that plays the cut scene at the forest gate.
inline constexpr int32_t kGateStage = 3;
/// From a pedlar on his way out of the village: see him to the gate, then take his word to the merchant.
inline constexpr int32_t kPedlarTask = 2;
/// From the storyteller: the chapter window, the scratch card and his tale, then the erase game and the jigsaw.
inline constexpr int32_t kStorytellerTask = 3;
/// The storyteller's second stage, of the two small games.
inline constexpr int32_t kGamesStage = 6;
}  // namespace SampleTasks

/// The role of `session` has killed a monster of that template, which may count for its tasks. A step that this ends
/// gives its awards in `world`.
void CountKill(World& world, Session& session, uint32_t templateId);
/// The same for a gathering at an entity of that template.
void CountGather(World& world, Session& session, uint32_t templateId);
/// The same for an entity of that template that the role has seen safely to the end of its way.
void CountProtected(World& world, Session& session, uint32_t templateId);
/// The same for a change of the role's task values, which may meet the targets that wait for one.
void CountTaskValue(World& world, Session& session);
/// The same for the end of a cut scene of that asset name, which meets the place and cut-scene targets that play it.
void CountCutScene(World& world, Session& session, std::string_view cutSceneName);
/// Gives the role a stage of a task at once, as if the stages before it were handed in and this one accepted. A stage
/// that the task does not have, or a task that the role holds, gives nothing.
void HoldStage(World& world, Session& session, int32_t taskId, int32_t referId);
/// Whether a talk to an NPC of that template is about the role's tasks: a stage to hand back, a target to meet or a
/// stage to offer.
bool HasTaskTalk(Session& session, uint32_t npcTemplate);
/// The step of a task that the role holds, -1 when it waits to be handed in, 0 when it holds none.
int32_t HeldStep(const Session& session, int32_t taskId);

}  // namespace sandbox
