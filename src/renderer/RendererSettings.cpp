/*
 * Holds the Glide resolution list and maps the eight SoftGPU fix boxes to and from the CfgFixes
 * bit mask. Boxes 3 and 4 swap bits 3 and 4, so the mask cannot be read as box positions.
 */
#include "renderer/RendererSettings.h"

const char* const kGlideResolutions[kGlideResolutionItems] = {
    "320x200",  "320x240",  "400x256",   "512x384",   "640x200",   "640x350",   "640x400",   "640x480",
    "800x600",  "960x720",  "856x480",   "512x256",   "1024x768",  "1280x1024", "1600x1200", "400x300",
    "1152x864", "1280x960", "1600x1024", "1792x1344", "1856x1392", "1920x1440", "2048x1536", "2048x2048",
};

namespace {

// Boxes IDC_PP_FIX_FIRST..IDC_PP_FIX_LAST in order; box 3 ("disable") carries bit 4, box 4 ("no coordinate
// check") bit 3.
constexpr int kFixBits[kSoftGpuFixCount] = {1, 2, 4, 16, 8, 32, 64, 128};

} // namespace

int SoftGpuFixBit(int box) {
    // Returns 0 for a box outside 0..7.
    return box >= 0 && box < kSoftGpuFixCount ? kFixBits[box] : 0;
}

int SoftGpuFixMask(const bool (&fixes)[kSoftGpuFixCount]) {
    int mask = 0;
    for (int i = 0; i < kSoftGpuFixCount; ++i)
        if (fixes[i])
            mask |= kFixBits[i];
    return mask;
}

void SetSoftGpuFixes(int mask, bool (&fixes)[kSoftGpuFixCount]) {
    for (int i = 0; i < kSoftGpuFixCount; ++i)
        fixes[i] = (mask & kFixBits[i]) != 0;
}
