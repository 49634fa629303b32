#pragma once
// The OpenGL renderer page: the D3D page's controls and exchange, its own template and files.

#include "renderer/gui/PPD3D.h"

class CPPOpenGL : public CPPD3D {
    Q_OBJECT
public:
    explicit CPPOpenGL(std::string programDir, QWidget* parent = nullptr);
};
