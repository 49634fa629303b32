/*
 * Builds the modal window for an emulator run's captured output. The raw bytes go unchanged into a
 * COutputView, an OK button closes the window, and ShowEmulatorOutput creates it on the stack and
 * blocks in RunModal until it is dismissed.
 */
#include "launch/gui/OutputDlg.h"

#include "app/MessageService.h"
#include "launch/gui/OutputView.h"
#include "ui/ButtonRow.h"
#include "ui/CtrlId.h"
#include "ui/DialogText.h"
#include "ui/ModalRunner.h"
#include "ui/ResourceIds.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Wide enough for the emulator's usual lines, small enough for any desktop.
constexpr int kPreferredWidth = 720;
constexpr int kPreferredHeight = 420;

} // namespace

QString COutputDlg::DisplayText(const std::string& output) {
    QString text = Q(output);
    // CR LF is replaced first, because replacing lone CRs first would turn each CR LF into two
    // line feeds. Example: "a\r\nb\rc" becomes "a\nb\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

COutputDlg::COutputDlg(const std::string& output, QWidget* parent) : QDialog(parent) {
    setCtrlId(this, IDD_KIVO_OUTPUT);
    setWindowTitle(Q(kAppName));
    setSizeGripEnabled(true);

    text_ = new COutputView(this);
    setCtrlId(text_, IDC_OUTPUT_TEXT);
    text_->setAccessibleName(QStringLiteral("KiVo output"));
    // The view gets the raw bytes rather than DisplayText and splits the lines itself.
    text_->SetText(output);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_, 1);
    QPushButton* ok = AddButtonBox(this, layout, {.cancel = false, .okText = QStringLiteral("OK")}).ok;

    // The size is capped at nine tenths of the free screen area. Example: on 1280 by 720 the cap
    // is 1152 by 648, so 720 by 420 stands; on 640 by 400 it shrinks to 576 by 360.
    QSize size(kPreferredWidth, kPreferredHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(size);
    // Keyboard focus starts on the button rather than in the text.
    ok->setFocus();
}

void ShowEmulatorOutput(const std::string& output, QWidget* parent) {
    COutputDlg dialog(output, parent);
    RunModal(dialog);
}
