/*
 * Implements the OpenGL page as the D3D page with its own template, caption, type, module and
 * label.
 */
#include "renderer/gui/PPOpenGL.h"

#include "ui/ResourceIds.h"

CPPOpenGL::CPPOpenGL(std::string programDir, QWidget* parent)
    : CPPD3D(IDD_PP_OPENGL, QT_TRANSLATE_NOOP("CPropertyPage", "오픈GL"), "OpenGL", "ogl_renderer.kvo",
             QT_TRANSLATE_NOOP("CPropertyPage", "자동 감지"), std::move(programDir), parent) {}
