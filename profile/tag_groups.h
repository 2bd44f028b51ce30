#pragma once
// The three tag groups whose members may share one data block in the file.
#include "profile/icc_profile.h"

struct SharedTagGroup {
    uint32_t sigs[3];
    bool icDataClass::*flag;
    // Finds the member whose data fill the shared block; without it (the
    // TRC group) the block holds the first member's data.
    bool (icDataClass::*findIntentTag)(uint32_t&) const;
};

inline constexpr SharedTagGroup kSharedTagGroups[] = {
    {{icSigAToB0Tag, icSigAToB1Tag, icSigAToB2Tag}, &icDataClass::sharedA2B, &icDataClass::FindIntentA2BTag},
    {{icSigBToA0Tag, icSigBToA1Tag, icSigBToA2Tag}, &icDataClass::sharedB2A, &icDataClass::FindIntentB2ATag},
    {{icSigRedTRCTag, icSigGreenTRCTag, icSigBlueTRCTag}, &icDataClass::sharedTRC, nullptr},
};

// The group that `sig` belongs to, or null.
inline const SharedTagGroup* GroupOfTag(uint32_t sig) {
    for (const SharedTagGroup& group : kSharedTagGroups)
        for (uint32_t member : group.sigs)
            if (member == sig) return &group;
    return nullptr;
}
