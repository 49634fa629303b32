#pragma once
// The result of a ROM contents check: the games with a file that is not good, each such file with
// its outcome, reason and archive, and the counts; the text can be selected and copied.

#include "catalogue/RomVerify.h"

#include <QDialog>
#include <QString>

#include <string>

class QLabel;
class QPlainTextEdit;

class CVerifyReportDlg : public QDialog {
    Q_OBJECT
public:
    // `savedTo`: the report file written, empty when none was.
    CVerifyReportDlg(const VerifyResult& result, const std::string& savedTo, QWidget* parent = nullptr);

    QPlainTextEdit* TextView() const { return text_; }
    QLabel* Summary() const { return summary_; }

    // The report as shown, in the interface language.
    static QString ReportText(const VerifyResult& result);
    static QString SummaryText(const VerifySummary& summary);
    static QString OutcomeText(VerifyOutcome outcome);
    static QString ReasonText(VerifyReason reason);

private:
    QPlainTextEdit* text_ = nullptr;
    QLabel* summary_ = nullptr;
};
