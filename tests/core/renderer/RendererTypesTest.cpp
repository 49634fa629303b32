/*
 * Checks the renderer lookup functions in both directions. Each parameter row ties an index to a
 * type name and a module. The test checks the name and module found by index, the index found by
 * exact name, and the file names built from the type name. Further tests show that near-miss
 * spellings and indexes outside 0–3 give no result, and that the file path joins the directory
 * whether or not it ends in a slash.
 */
#include "renderer/RendererTypes.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    int index;
    const char* typeName;
    const char* module;
};

class RendererRows : public ::testing::TestWithParam<Row> {};

TEST_P(RendererRows, IndexTypeNameModuleAndFiles) {
    const Row& r = GetParam();
    EXPECT_EQ(RendererTypeName(r.index), r.typeName);
    EXPECT_EQ(RendererModuleName(r.index), r.module);
    EXPECT_EQ(RendererIndexFromTypeName(r.typeName), r.index);
    // The per-set name is prefix + type name + ".cfg", and the relative path adds "rcfg/" in front
    // of the same form.
    EXPECT_EQ(RendererFileName("streetex", r.index), std::string("streetex") + r.typeName + ".cfg");
    EXPECT_EQ(RendererRelativePath("temp", r.index), std::string("rcfg/temp") + r.typeName + ".cfg");
}

INSTANTIATE_TEST_SUITE_P(Pages, RendererRows,
                         ::testing::Values(Row{0, "D3D", "d3d_renderer.kvo"},
                                           Row{1, "OpenGL", "ogl_renderer.kvo"},
                                           Row{2, "Glide", "glide_renderer.kvo"},
                                           Row{3, "SoftGPU", "gpuPeopsSoft.dll"}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             return CaseName(c.typeName);
                         });

TEST(RendererTypes, OtherTextsAndIndexesNameNoRenderer) {
    // Matching is exact, so a change of case or a leading or trailing blank misses, and so does an
    // empty text.
    for (const char* t : {"opengl", "d3d", "SoftGpu", " Glide", "", "OpenGL "})
        EXPECT_FALSE(RendererIndexFromTypeName(t).has_value()) << t;
    for (int i : {-1, 4, 100}) {
        EXPECT_EQ(RendererTypeName(i), "");
        EXPECT_EQ(RendererModuleName(i), "");
        EXPECT_EQ(RendererFileName("x", i), "");
        EXPECT_EQ(RendererRelativePath("x", i), "");
    }
}

TEST(RendererTypes, FilePathJoinsTheProgramDirectory) {
    EXPECT_EQ(RendererFilePath("/opt/kivo/", "defaultD3D.cfg"), "/opt/kivo/rcfg/defaultD3D.cfg");
    EXPECT_EQ(RendererFilePath("/opt/kivo", "defaultD3D.cfg"), "/opt/kivo/rcfg/defaultD3D.cfg");
}

} // namespace
