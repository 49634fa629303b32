#pragma once
// The SoftGPU renderer page. Its settings can be switched off as a whole ("설정 파일 사용", 8999)
// and its fix boxes follow "픽스 사용" (1203).

#include "renderer/gui/PropertyPage.h"

class CPPSoftGPU : public CPropertyPage {
    Q_OBJECT
public:
    explicit CPPSoftGPU(std::string programDir, QWidget* parent = nullptr);

    const SoftGpuSettings& Values() const { return values_; }

    // Also applies the enabling rules when the values go into the controls.
    void UpdateData(bool saveAndValidate) override;
    // Load and save only; other modes do nothing.
    ConfigFileResult ProcessConfigFile(const std::string& fileName, ConfigFileMode mode,
                                       bool activate) override;

private:
    void CreateControls();
    // The fix boxes 8000..8008 are usable exactly when 1203 is ticked.
    void ApplyFixesRule();
    // Every setting (ids 1000..8008, labels and groups) is usable exactly when 8999 is ticked.
    void ApplyConfigFileRule();

    SoftGpuSettings values_;
};
