/*
 * Shows file bytes in line edits and writes them back. SetFileText stores the raw bytes as a
 * property beside the shown text, and FileTextOf compares the edit's current text with what those
 * bytes show, returning the stored bytes when the two match.
 */
#include "ui/FileText.h"

#include "app/TextCodec.h"

#include <QByteArray>
#include <QLineEdit>
#include <QVariant>

namespace {

// The bytes behind an edit's text, kept on the edit itself.
constexpr const char* kBytesProperty = "kivoFileBytes";

} // namespace

QString FileTextToQString(std::string_view bytes) {
    if (IsValidUtf8(bytes))
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // Bytes that are not UTF-8 are turned into UTF-8 by ShownUtf8 before conversion.
    const std::string shown = ShownUtf8(bytes);
    return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

std::string FileTextFromQString(const QString& shown, std::string_view original) {
    // The test compares texts, so a text edited and then typed back to its old form also gets the
    // original bytes.
    if (shown == FileTextToQString(original))
        return std::string(original);
    return shown.toStdString();
}

void SetFileText(QLineEdit* edit, std::string_view bytes) {
    edit->setProperty(kBytesProperty, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    edit->setText(FileTextToQString(bytes));
}

std::string FileTextOf(const QLineEdit* edit) {
    const QByteArray original = edit->property(kBytesProperty).toByteArray();
    return FileTextFromQString(edit->text(),
                               std::string_view(original.constData(), static_cast<size_t>(original.size())));
}
