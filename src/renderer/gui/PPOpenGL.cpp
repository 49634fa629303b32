#include "renderer/gui/PPOpenGL.h"

#include "ui/ResourceIds.h"

CPPOpenGL::CPPOpenGL(std::string programDir, QWidget* parent)
    : CPPD3D(IDD_PP_OPENGL, "오픈GL", "OpenGL", "ogl_renderer.kvo", "자동 감지", std::move(programDir),
             parent) {}
