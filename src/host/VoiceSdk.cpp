/*
 * Maps a region to the vendor's text; unlisted values give an empty string.
 */
#include "host/VoiceSdk.h"

std::string VoiceSdk::RegionName(VoiceRegion region) {
    switch (region) {
        case VoiceRegion::HongKong: return "RTC_HK_SERVER";
    }
    return "";
}
