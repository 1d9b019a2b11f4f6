/*
 * Each tracked event and each property update goes through `Merged`, so the order of its arguments
 * decides whether new or stored values win.
 */
#include "host/desktop/LocalAnalytics.h"

namespace {

constexpr int32_t kKeptEvents = 200;

/// `first` wins where both have a property.
AnalyticsProperties Merged(AnalyticsProperties first, const AnalyticsProperties& second) {
    // `insert` skips keys already there: {a:1} merged with {a:2, b:3} gives {a:1, b:3}.
    first.insert(second.begin(), second.end());
    return first;
}

}  // namespace

void LocalAnalytics::Track(const std::string& event, const AnalyticsProperties& properties) {
    // Merged now, so later changes to the super properties leave this event alone.
    mEvents.Add({event, mUserId, Merged(properties, mSuperProperties)});
    if (mEvents.Count() > kKeptEvents) mEvents.RemoveAt(0);
}

void LocalAnalytics::SetUserProperties(const AnalyticsProperties& properties) {
    mUsers[mUserId] = Merged(properties, UserProperties());
}

void LocalAnalytics::SetUserPropertiesOnce(const AnalyticsProperties& properties) {
    mUsers[mUserId] = Merged(UserProperties(), properties);
}

void LocalAnalytics::SetSuperProperties(const AnalyticsProperties& properties) {
    mSuperProperties = Merged(properties, mSuperProperties);
}
