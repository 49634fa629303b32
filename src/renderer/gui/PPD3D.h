#pragma once
// The D3D renderer page; the OpenGL page (PPOpenGL.h) is the same page with its own template,
// caption and files.

#include "renderer/gui/PropertyPage.h"

class CPPD3D : public CPropertyPage {
    Q_OBJECT
public:
    explicit CPPD3D(std::string programDir, QWidget* parent = nullptr);

    // The page's values as last moved by UpdateData.
    const D3DSettings& Values() const { return values_; }

    ConfigFileResult ProcessConfigFile(const std::string& fileName, ConfigFileMode mode,
                                       bool activate) override;

protected:
    CPPD3D(int templateId, const char* caption, const char* typeName, const char* moduleName,
           const char* autoDetectLabel, std::string programDir, QWidget* parent);

private:
    void CreateControls(const char* autoDetectLabel);

    D3DSettings values_;
};
