#pragma once
// Text in files is bytes. Files written by the Windows lineage of the front end hold Korean in
// the Windows code page 949 (CP949, a superset of EUC-KR), which is not valid UTF-8. Such text is
// shown decoded from CP949, while the bytes themselves are what is compared and written back.

#include <optional>
#include <string>
#include <string_view>

// Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// The CP949 bytes as UTF-8; nullopt when they are not valid CP949 either.
std::optional<std::string> Cp949ToUtf8(std::string_view bytes);

// The text to show for bytes read from a file: the bytes themselves when they are UTF-8, else
// their CP949 decoding, else the bytes unchanged (shown with replacement characters).
std::string ShownUtf8(std::string_view bytes);
