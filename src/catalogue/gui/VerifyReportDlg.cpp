/*
 * Builds the dialog that shows the result of a ROM contents check. Static helpers turn a
 * VerifyResult into text: OutcomeText and ReasonText map the enums to translated strings,
 * SummaryText fills in the counts, and ReportText lists only the files that are not good, each
 * under its game name. The constructor places the summary in a selectable label and the report in
 * a read-only, fixed-font, non-wrapping text view, adds a single OK button, and fits the window to
 * the screen.
 */
#include "catalogue/gui/VerifyReportDlg.h"

#include "app/MessageService.h"
#include "catalogue/RomCheck.h"
#include "ui/ButtonRow.h"
#include "ui/CtrlId.h"
#include "ui/DialogText.h"
#include "ui/ResourceIds.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The starting size of the dialog. It is shrunk in the constructor when the screen is smaller.
constexpr int kPreferredWidth = 760;
constexpr int kPreferredHeight = 440;

} // namespace

QString CVerifyReportDlg::OutcomeText(VerifyOutcome outcome) {
    switch (outcome) {
    case VerifyOutcome::Good:
        return tr("정상");
    case VerifyOutcome::Missing:
        return tr("없음");
    case VerifyOutcome::WrongCrc:
        return tr("CRC 다름");
    case VerifyOutcome::Damaged:
        return tr("손상");
    case VerifyOutcome::Unreadable:
        return tr("읽을 수 없음");
    }
    // Reached only for a value outside the enumerators; it gives an empty string.
    return {};
}

QString CVerifyReportDlg::ReasonText(VerifyReason reason) {
    switch (reason) {
    case VerifyReason::None:
        // No reason gives no text, and ReportText then leaves out the " - " part too.
        return {};
    case VerifyReason::NotInArchive:
        return tr("압축 파일에 없음");
    case VerifyReason::NoArchive:
        return tr("압축 파일 없음");
    case VerifyReason::NotRegularFile:
        return tr("일반 파일이 아님");
    case VerifyReason::DamagedDirectory:
        return tr("손상되었거나 zip 파일이 아님");
    case VerifyReason::CrcDiffersFromDat:
        return tr("데이터 CRC가 dat와 다름");
    case VerifyReason::LocalHeaderDisagrees:
        return tr("로컬 헤더와 디렉터리가 다름");
    case VerifyReason::SizeDisagrees:
        return tr("디렉터리와 데이터의 크기가 다름");
    case VerifyReason::CrcDisagrees:
        return tr("디렉터리와 데이터의 CRC가 다름");
    case VerifyReason::Truncated:
        return tr("잘림");
    case VerifyReason::BadLocalHeader:
        return tr("잘못된 로컬 헤더");
    case VerifyReason::DecompressionError:
        return tr("압축 해제 오류");
    case VerifyReason::UnsupportedMethod:
        return tr("지원하지 않는 압축 방식");
    case VerifyReason::ReadError:
        return tr("읽기 오류");
    }
    return {};
}

// The seven counts fill %1 to %7 in the order of the arg calls. Their order must match the
// placeholders of the translated string.
QString CVerifyReportDlg::SummaryText(const VerifySummary& s) {
    return tr("게임 %1개, 파일 %2개: 정상 %3, 없음 %4, CRC 다름 %5, 손상 %6, 읽을 수 없음 %7")
        .arg(s.games)
        .arg(s.files)
        .arg(s.good)
        .arg(s.missing)
        .arg(s.wrongCrc)
        .arg(s.damaged)
        .arg(s.unreadable);
}

QString CVerifyReportDlg::ReportText(const VerifyResult& result) {
    QString text;
    for (const GameVerify& g : result.problems) {
        // Every game after the first gets a blank line before its name, so the report never starts
        // with an empty line.
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += Q(g.name) + QLatin1Char('\n');
        for (const FileVerify& f : g.files) {
            // A good file is left out even when its game has other problems.
            if (f.outcome == VerifyOutcome::Good)
                continue;
            QString line = QStringLiteral("  ");
            if (f.bios)
                line += QStringLiteral("BIOS: ");
            line += Q(f.fileName) + QStringLiteral(": ") + OutcomeText(f.outcome);
            if (f.reason != VerifyReason::None)
                line += QStringLiteral(" - ") + ReasonText(f.reason);
            // For an unsupported method, the stored method number follows in brackets, so that
            // case can be told apart.
            if (f.reason == VerifyReason::UnsupportedMethod)
                line += QStringLiteral(" (%1)").arg(tr("방식 %1").arg(f.method));
            // Shown only when the data CRC was computed: CrcText formats it, and the dat CRC is
            // printed beside it as stored.
            if (f.haveDataCrc)
                line += QStringLiteral(" (%1)").arg(
                    tr("데이터 %1, dat %2").arg(Q(CrcText(f.dataCrc)), Q(f.datCrc)));
            text += line + QLatin1Char('\n');
            // The archive goes on its own line, indented under the file line it belongs to.
            if (!f.archive.empty())
                text += QStringLiteral("      ") + Q(f.archive) + QLatin1Char('\n');
        }
    }
    // With no problem files, a single line says that all files are good, so the text is never
    // empty.
    if (text.isEmpty())
        text = tr("모든 파일이 정상입니다.") + QLatin1Char('\n');
    return text;
}

CVerifyReportDlg::CVerifyReportDlg(const VerifyResult& result, const std::string& savedTo, QWidget* parent)
    : QDialog(parent) {
    setCtrlId(this, IDD_VERIFY_REPORT);
    setWindowTitle(tr("ROM 내용 검사"));
    setSizeGripEnabled(true);

    summary_ = new QLabel(this);
    setCtrlId(summary_, IDC_VERIFY_REPORT_SUMMARY);
    QString summary = SummaryText(result.summary);
    // The saved report path goes on a second line, and only when a file was written.
    if (!savedTo.empty())
        summary += QLatin1Char('\n') + tr("저장한 파일: %1").arg(Q(savedTo));
    summary_->setText(summary);
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    text_ = new QPlainTextEdit(this);
    setCtrlId(text_, IDC_VERIFY_REPORT_TEXT);
    text_->setAccessibleName(tr("ROM 내용 검사"));
    text_->setReadOnly(true);
    // Read-only, yet selectable and copyable with mouse and keyboard.
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // No wrapping with a fixed font keeps each report line on one row, and the columns stay
    // aligned.
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->setPlainText(ReportText(result));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    // Stretch factor 1 gives every extra height to the report, while the summary keeps its natural
    // height.
    layout->addWidget(text_, 1);
    QPushButton* ok = AddButtonBox(this, layout, {.cancel = false, .okText = QStringLiteral("OK")}).ok;

    QSize size(kPreferredWidth, kPreferredHeight);
    // When no primary screen exists, the preferred size is used as it is. Otherwise it is capped
    // at 90% of the available area: 800x480 available gives a 720x432 cap, so 760x440 becomes
    // 720x432.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(size);
    // Focus starts on the button rather than in the text view.
    ok->setFocus();
}
