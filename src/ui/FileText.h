#pragma once
// Text from files in the window: bytes that are UTF-8 are shown as they are, others decoded from
// CP949 (the code page of files from the Windows lineage). What the user did not edit goes back
// to its file byte for byte, so a Korean description in CP949 survives a save of something else.

#include <QString>

#include <string>
#include <string_view>

class QLineEdit;

// The text to show for bytes read from a file.
QString FileTextToQString(std::string_view bytes);

// The bytes to write for `shown`: `original` when `shown` is still what `original` shows as,
// else `shown` in UTF-8.
std::string FileTextFromQString(const QString& shown, std::string_view original);

// An edit that shows a file's value and gives its bytes back unchanged when left as it was.
void SetFileText(QLineEdit* edit, std::string_view bytes);
std::string FileTextOf(const QLineEdit* edit);
