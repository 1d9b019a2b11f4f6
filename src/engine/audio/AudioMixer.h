#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Dictionary.h"
#include "base/List.h"
#include "engine/scene/Asset.h"

class AudioMixer;

/// A place in a mixer that sources play into.
class AudioMixerGroup final : public Asset {
public:
    const std::string& Path() const { return mPath; }
    Ref<AudioMixer> Mixer() const;
    /// The factor by which this group and those above it scale a sound.
    float Gain() const;

private:
    friend class AudioMixer;

    std::string mPath;
    WeakRef<AudioMixer> mMixer;
    WeakRef<AudioMixerGroup> mParent;
    float mDecibels = 0;
    std::string mParameter;
    std::string mDuckUnder;
    std::string mDuckSend;
    float mDuckDecibels = 0;
};

/// A tree of groups whose levels are set by named parameters, in decibels. docs/CONTENT.md describes the file.
class AudioMixer final : public Asset {
public:
    /// A level at or below this is silence.
    static constexpr float kSilence = -60;

    static Ref<AudioMixer> Decode(std::string_view json);

    /// The groups whose paths contain `path`, parents first.
    List<Ref<AudioMixerGroup>> FindGroups(std::string_view path) const;
    /// False when the mixer has no such parameter.
    bool SetParameter(const std::string& name, float decibels);
    /// Throws when the mixer has no such parameter.
    float Parameter(const std::string& name) const;

private:
    List<Ref<AudioMixerGroup>> mGroups;
    Dictionary<std::string, float> mParameters;
};
