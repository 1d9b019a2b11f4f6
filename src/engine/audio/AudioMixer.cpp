/*
 * Reads a mixer from JSON and works out how loud each of its groups is. The groups form a flat
 * list in which each refers weakly to its parent and its mixer. Levels with a parameter are looked
 * up in the mixer whenever `Gain` is asked, so `SetParameter` takes effect without touching the
 * groups.
 */
#include "engine/audio/AudioMixer.h"

#include <nlohmann/json.hpp>

#include "base/Json.h"
#include "base/Text.h"
#include "engine/audio/AudioOutput.h"

Ref<AudioMixer> AudioMixerGroup::Mixer() const { return mMixer.Lock(); }

float AudioMixerGroup::Gain() const {
    const Ref<AudioMixer> mixer = Mixer();
    // A group that has outlived its mixer leaves the sound as it is, whatever its own level.
    if (!mixer) return 1;
    float decibels = mParameter.empty() ? mDecibels : mixer->Parameter(mParameter);
    // Checked before ducking and before the parents, as the formula below would still give 0.001
    // for -60 decibels.
    if (decibels <= AudioMixer::kSilence) return 0;
    // Ducking needs both a send above silence and a source now playing through the mixer of that
    // name.
    if (!mDuckSend.empty() && mixer->Parameter(mDuckSend) > AudioMixer::kSilence &&
        AudioOutput::IsPlayingThrough(mDuckUnder)) {
        decibels += mDuckDecibels;
    }
    // Decibels add up where factors multiply: -20 gives 0.1, and under a parent at -20 the sound
    // is scaled by 0.01.
    return std::pow(10.0f, decibels / 20) * (mParent ? mParent->Gain() : 1);
}

Ref<AudioMixer> AudioMixer::Decode(std::string_view json) {
    const auto mixer = New<AudioMixer>();
    const auto document = ReadJson(json, {.allowsComments = true});
    Dictionary<std::string, Ref<AudioMixerGroup>> groupsByPath;
    // The keys come sorted, which puts each group after its parent.
    for (const auto& [path, fields] : document.at("groups").items()) {
        const auto group = groupsByPath.Add(path, New<AudioMixerGroup>());
        const size_t slash = path.rfind('/');
        group->SetName(path.substr(slash + 1));
        group->mPath = path;
        group->mMixer = mixer;
        // "Master/Music" is named "Music" and has "Master" as its parent; a path without a slash
        // is a root.
        if (slash != path.npos) group->mParent = groupsByPath[path.substr(0, slash)];
        group->mDecibels = fields.value("level", 0.0f);
        group->mParameter = fields.value("parameter", "");
        if (!group->mParameter.empty()) mixer->mParameters.Set(group->mParameter, group->mDecibels);
        if (const auto duck = fields.find("duck"); duck != fields.end()) {
            group->mDuckUnder = duck->at("under");
            group->mDuckSend = duck->at("send");
            group->mDuckDecibels = duck->at("by");
            // A send that no group has set so far starts at 0 decibels, which is above silence, so
            // its ducking is on from the start.
            mixer->mParameters.TryAdd(group->mDuckSend, 0);
        }
    }
    mixer->mGroups = groupsByPath.Values();
    return mixer;
}

List<Ref<AudioMixerGroup>> AudioMixer::FindGroups(std::string_view path) const {
    List<Ref<AudioMixerGroup>> found = mGroups;
    found.RemoveAll([path](const Ref<AudioMixerGroup>& group) { return !Text::Contains(group->Path(), path); });
    return found;
}

bool AudioMixer::SetParameter(const std::string& name, float decibels) {
    float* parameter = mParameters.Find(name);
    if (parameter) *parameter = decibels;
    return parameter != nullptr;
}

float AudioMixer::Parameter(const std::string& name) const { return mParameters[name]; }
