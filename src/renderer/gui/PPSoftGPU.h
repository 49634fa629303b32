#pragma once
// The SoftGPU renderer page. Its settings can be switched off as a whole ("설정 파일 사용", IDC_PP_CFG_FILE)
// and its fix boxes follow "픽스 사용" (IDC_PP_USE_FIXES).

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
    // The fix boxes IDC_PP_FIX_FIRST..IDC_PP_FIX_RANGE_END are usable exactly when IDC_PP_USE_FIXES is
    // ticked.
    void ApplyFixesRule();
    // Every setting (its controls, labels and groups) is usable exactly when IDC_PP_CFG_FILE is ticked.
    void ApplyConfigFileRule();

    SoftGpuSettings values_;
};
