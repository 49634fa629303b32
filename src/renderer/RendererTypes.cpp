/*
 * Holds the fixed table of the four renderers in page order and builds renderer file names and
 * paths from it. Every lookup checks the index first and returns empty text for an index outside
 * 0..3, and RendererRelativePath passes that empty result through unchanged.
 */
#include "renderer/RendererTypes.h"

#include <array>

namespace {

struct RendererRow {
    std::string_view typeName;
    std::string_view module;
};

// Row position is the page index, and RendererIndexFromTypeName depends on that order.
constexpr std::array<RendererRow, kRendererCount> kRenderers = {{
    {"D3D", "d3d_renderer.kvo"},
    {"OpenGL", "ogl_renderer.kvo"},
    {"Glide", "glide_renderer.kvo"},
    {"SoftGPU", "gpuPeopsSoft.dll"},
}};

bool ValidIndex(int index) {
    return index >= 0 && index < kRendererCount;
}

} // namespace

std::string_view RendererTypeName(int index) {
    return ValidIndex(index) ? kRenderers[static_cast<size_t>(index)].typeName : std::string_view();
}

std::string_view RendererModuleName(int index) {
    return ValidIndex(index) ? kRenderers[static_cast<size_t>(index)].module : std::string_view();
}

std::optional<int> RendererIndexFromTypeName(std::string_view typeName) {
    for (int i = 0; i < kRendererCount; ++i)
        if (kRenderers[static_cast<size_t>(i)].typeName == typeName)
            return i;
    return std::nullopt;
}

std::string RendererFileName(std::string_view configName, int index) {
    if (!ValidIndex(index))
        return {};
    std::string name(configName);
    // RendererFileName("streetex", 2) gives "streetexGlide.cfg".
    name += RendererTypeName(index);
    name += ".cfg";
    return name;
}

std::string RendererRelativePath(std::string_view configName, int index) {
    std::string file = RendererFileName(configName, index);
    // This gives "rcfg/streetexGlide.cfg", or "" for a bad index rather than a bare "rcfg/".
    return file.empty() ? file : std::string(kRendererDir) + file;
}

std::string RendererFilePath(const std::string& programDir, std::string_view fileName) {
    std::string path = programDir;
    // An empty programDir leaves the result relative ("rcfg/..."). An empty fileName gives the
    // directory itself, ending in '/'.
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += kRendererDir;
    path += fileName;
    return path;
}
