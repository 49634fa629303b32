#pragma once
// What the four renderer pages share: their identity (type name, plug-in module, page index in the
// sheet), the modified flag the main window reads, the binding of their controls to their values,
// and small builders for labelled controls.

#include "renderer/RendererFiles.h"
#include "ui/SettingBinder.h"

#include <QWidget>

#include <initializer_list>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

class CPropertyPage : public QWidget {
    Q_OBJECT
public:
    ~CPropertyPage() override;

    int TemplateId() const { return templateId_; }
    const QString& Caption() const { return caption_; }
    // The caption in the interface language (the tab's text).
    QString TranslatedCaption() const;
    const std::string& TypeName() const { return typeName_; }
    const std::string& ModuleName() const { return moduleName_; }

    // Set by the sheet when the page is added.
    int PageIndex() const { return pageIndex_; }
    void SetPageIndex(int index) { pageIndex_ = index; }

    // Up after any edit a user makes on the page; loading values does not raise it.
    bool IsModified() const { return modified_; }
    void SetModified(bool modified = true) { modified_ = modified; }

    // true: the controls' values into the page's settings; false: the settings into the controls.
    virtual void UpdateData(bool saveAndValidate);

    // Load, save or defaults of the page's file in rcfg/ (a name such as "sfexD3D.cfg"). A load
    // with `activate` first brings the page to the front.
    virtual ConfigFileResult ProcessConfigFile(const std::string& fileName, ConfigFileMode mode,
                                               bool activate) = 0;

    // The resolution menu (menu IDR_RESOLUTION_MENU) of the pages that have one; nullptr otherwise.
    QMenu* ResolutionMenu() const { return resolutionMenu_; }

signals:
    void Edited();
    // The page asks whatever holds it to bring it to the front.
    void ActivationRequested();

protected:
    CPropertyPage(int templateId, const char* caption, const char* typeName, const char* moduleName,
                  std::string programDir, QWidget* parent);

    void Activate();
    // The file operation over the page's values: out of the controls before a save, into them
    // after a load or defaults.
    template <class Settings>
    ConfigFileResult ProcessFile(const std::string& fileName, ConfigFileMode mode, bool activate,
                                 Settings& values) {
        if (mode == ConfigFileMode::Load && activate)
            Activate();
        if (mode == ConfigFileMode::Save)
            UpdateData(true);
        const ConfigFileResult result = ::ProcessConfigFile(programDir_, fileName, mode, values);
        if (mode != ConfigFileMode::Save)
            UpdateData(false);
        return result;
    }
    // The resolution button IDC_PP_RESOLUTION_MENU and its menu, which set the two edits.
    QPushButton* AddResolutionButton(QLineEdit* width, QLineEdit* height);

    // Builders: every control carries its id; labels and group boxes carry IDC_STATIC.
    QCheckBox* MakeCheck(int id, const char* text);
    QRadioButton* MakeRadio(int id, const char* text);
    QLineEdit* MakeEdit(int id, const char* name, int chars);
    QComboBox* MakeList(int id, const char* name, const QStringList& items, bool withEdit = false);
    QLabel* MakeLabel(const char* text, QWidget* buddy = nullptr);
    QGroupBox* MakeGroup(const char* text);
    // Close spacing, so that a page fits the pane at the window's height.
    template <class Layout> static Layout* Tight(Layout* layout) {
        layout->setSpacing(4);
        layout->setContentsMargins(6, 4, 6, 4);
        return layout;
    }

    std::string programDir_;
    CSettingBinder binder_;

    // Builds the pages' rows with the builders and the binder above.
    friend class CPageGrid;

private:
    int templateId_;
    QString caption_;
    std::string typeName_;
    std::string moduleName_;
    int pageIndex_ = -1;
    bool modified_ = false;
    QMenu* resolutionMenu_ = nullptr;
};

// "0", "1", ... "n-1": the numbered lists of the pages.
QStringList NumberedItems(int count);
