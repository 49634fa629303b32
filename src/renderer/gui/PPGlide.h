#pragma once
// The Glide renderer page: resolution and filtering lists, frame-rate settings and the five
// plug-in key lists.

#include "renderer/gui/PropertyPage.h"

class CPPGlide : public CPropertyPage {
    Q_OBJECT
public:
    explicit CPPGlide(std::string programDir, QWidget* parent = nullptr);

    const GlideSettings& Values() const { return values_; }

    ConfigFileResult ProcessConfigFile(const std::string& fileName, ConfigFileMode mode,
                                       bool activate) override;

private:
    void CreateControls();

    GlideSettings values_;
};
