#pragma once
// The values of the four renderer pages, with their defaults. A combo value is the zero-based
// position of the chosen item; kNoChoice (-1) means no item is chosen.

#include "renderer/RendererTypes.h"

#include <string>

inline constexpr int kNoChoice = -1;

// Number of items in each list, so a position read from a file can be checked against its list.
inline constexpr int kD3DScanLinesItems = 3;      // "0", "1", "2"
inline constexpr int kD3DFilteringItems = 4;      // "0".."3"
inline constexpr int kD3DBlendingItems = 3;       // "0", "1", "2"
inline constexpr int kD3DTextureTypeItems = 4;    // shown as "0", "4", "5", "8"
inline constexpr int kD3DTextureCachingItems = 3; // "0", "1", "2"
inline constexpr int kGlideResolutionItems = 24;
inline constexpr int kGlideFilteringItems = 3;
inline constexpr int kSoftGpuStretchingItems = 10; // "0".."9"
inline constexpr int kSoftGpuScanLinesItems = 3;
inline constexpr int kSoftGpuFixCount = 8;

// The Glide resolution list in list order (position 7 is "640x480").
extern const char* const kGlideResolutions[kGlideResolutionItems];

// D3D and OpenGL share keys, defaults and order.
struct D3DSettings {
    std::string xSize = "640";
    std::string ySize = "480";
    bool fullScreen = false;
    int colorDepth = 16; // 16 or 32
    int scanLines = 0;
    int filtering = 0;
    int blending = 0;
    bool dithering = false;
    bool showFps = true;
    bool frameLimitation = true;
    bool frameSkipping = false;
    bool framerateDetection = true;
    std::string framerateManual = "60";
    int textureType = 0;
    int textureCaching = 0;
    bool enableKeys = true;

    bool operator==(const D3DSettings&) const = default;
};

// The five Glide key lists hold list positions into the key table of GlideKeys.h.
struct GlideSettings {
    int resolution = 7; // "640x480"
    int filtering = 2;
    bool showFps = false;
    bool frameLimitation = true;
    bool frameSkipping = false;
    bool framerateDetection = true;
    std::string framerateManual = "1000";
    int keyFiltering = 13;          // "0x23" End
    int keyShowFps = 23;            // "0x2D" Insert
    int keyFrameLimitation = 12;    // "0x22" PageDown
    int keyFrameSkipping = 11;      // "0x21" PageUp
    int keyFramerateDetection = 11; // "0x21" PageUp

    bool operator==(const GlideSettings&) const = default;
};

struct SoftGpuSettings {
    bool useDither = false;
    int stretching = 0;
    bool fullScreen = false;
    std::string resX = "640";
    std::string resY = "480";
    bool showFps = true;
    bool useFrameLimit = true;
    bool useFrameSkip = false;
    bool fpsDetection = true; // the auto-detect box; stored as box + 1
    std::string frameRate = "1000";
    bool useFixes = false;
    bool fixes[kSoftGpuFixCount] = {}; // boxes IDC_PP_FIX_FIRST..IDC_PP_FIX_LAST, see SoftGpuFixBit
    bool cfgFile = true;               // pass this file to the plug-in
    int scanLines = 0;

    bool operator==(const SoftGpuSettings&) const = default;
};

// The CfgFixes bit of fix box IDC_PP_FIX_FIRST + box (0..7): boxes IDC_PP_FIX_FIRST + 3 and + 4 carry bits 4
// and 3.
int SoftGpuFixBit(int box);
// Sum of the bits of the ticked boxes.
int SoftGpuFixMask(const bool (&fixes)[kSoftGpuFixCount]);
// Sets the boxes from bits 0..7; higher bits are dropped.
void SetSoftGpuFixes(int mask, bool (&fixes)[kSoftGpuFixCount]);

// The values of all four pages, in page order.
struct RendererSettingsSet {
    D3DSettings d3d;
    D3DSettings openGL;
    GlideSettings glide;
    SoftGpuSettings softGpu;

    bool operator==(const RendererSettingsSet&) const = default;
};
