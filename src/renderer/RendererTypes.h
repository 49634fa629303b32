#pragma once
// The four renderer plug-ins: their page index (the value the rest of the program uses to name
// the active renderer), type name, plug-in module, and where their configuration files lie.

#include <optional>
#include <string>
#include <string_view>

enum class RendererKind : int { D3D = 0, OpenGL = 1, Glide = 2, SoftGPU = 3 };

inline constexpr int kRendererCount = 4;

// Directory of every renderer file below the program directory.
inline constexpr std::string_view kRendererDir = "rcfg/";

// "D3D", "OpenGL", "Glide", "SoftGPU"; empty for an index outside 0..3.
std::string_view RendererTypeName(int index);
inline std::string_view RendererTypeName(RendererKind kind) {
    return RendererTypeName(static_cast<int>(kind));
}

// "d3d_renderer.kvo", "ogl_renderer.kvo", "glide_renderer.kvo", "gpuPeopsSoft.dll"; empty outside 0..3.
std::string_view RendererModuleName(int index);

// The page index of a type name, compared exactly (letter case included); nullopt for any other text.
std::optional<int> RendererIndexFromTypeName(std::string_view typeName);

// Configuration name + type name + ".cfg" (e.g. "streetexGlide.cfg"): the file name relative to rcfg/.
// Empty for an index outside 0..3.
std::string RendererFileName(std::string_view configName, int index);

// "rcfg/" + RendererFileName: the path relative to the program directory, as the command line names it.
std::string RendererRelativePath(std::string_view configName, int index);

// Program directory (ending in '/') + "rcfg/" + file name.
std::string RendererFilePath(const std::string& programDir, std::string_view fileName);
