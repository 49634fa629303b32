#pragma once
// Line-level text rules shared by every file reader: splitting into lines, trimming, the
// "key = value ; comment" rule of the line files (emulator options, renderer files, dat files),
// the ASCII case folding of the settings files, and the one line-break rule of every writer.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// The rule of every writer of a line-based or INI file: line breaks (CR, LF) inside a value are
// removed on write, so a value can never add a section, key or option to its file. Dialogs call
// HasLineBreak to tell the user before saving.
inline bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

inline void AppendOneLine(std::string& out, std::string_view text) {
    if (!HasLineBreak(text)) {
        out.append(text);
        return;
    }
    for (char c : text)
        if (c != '\r' && c != '\n')
            out += c;
}

inline std::string OneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendOneLine(out, text);
    return out;
}

inline bool IsBlankChar(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

inline std::string_view TrimBlank(std::string_view s) {
    while (!s.empty() && IsBlankChar(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlankChar(s.back()))
        s.remove_suffix(1);
    return s;
}

// Calls f(line) for each line of `text`. CR LF, a lone LF and a lone CR each end a line (files
// come from Windows editors, Unix tools and old Mac tools alike); the line is passed without its
// end. A callback that returns bool stops the walk by returning false.
template <typename F> void ForEachLine(std::string_view text, F&& f) {
    constexpr size_t npos = std::string_view::npos;
    size_t pos = 0;
    size_t nextLf = 0; // the first LF at or after pos, found once and reused while it lies ahead
    bool lfKnown = false;
    while (pos < text.size()) {
        if (!lfKnown || (nextLf != npos && nextLf < pos)) {
            nextLf = text.find('\n', pos);
            lfKnown = true;
        }
        const size_t end = nextLf == npos ? text.size() : nextLf;
        const size_t cr = text.substr(pos, end - pos).find('\r');
        std::string_view line;
        if (cr != npos) {
            line = text.substr(pos, cr);
            pos += cr + 1;
            if (pos == nextLf) // CR LF: one line end
                ++pos;
        } else {
            line = text.substr(pos, end - pos);
            pos = nextLf == npos ? text.size() : nextLf + 1;
        }
        if constexpr (std::is_same_v<std::invoke_result_t<F&, std::string_view>, bool>) {
            if (!f(line))
                return;
        } else {
            f(line);
        }
    }
}

// One line of an INI-form file: trailing white space (blank, tab, CR, LF) stripped; "[name]"
// opens a section (nothing trimmed inside); any other line is a key split at its first "=",
// neither side trimmed, a line without "=" being a key with an empty value.
struct IniLine {
    enum class Kind { Empty, Section, Key } kind = Kind::Empty;
    std::string_view name;  // section name, or key
    std::string_view value; // key lines only
};

inline IniLine ClassifyIniLine(std::string_view line) {
    while (!line.empty() &&
           (line.back() == ' ' || line.back() == '\t' || line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    if (line.empty())
        return {};
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
        return {IniLine::Kind::Section, line.substr(1, line.size() - 2), {}};
    size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return {IniLine::Kind::Key, line, {}};
    return {IniLine::Kind::Key, line.substr(0, eq), line.substr(eq + 1)};
}

struct LineFileField {
    std::string_view key;
    std::string_view value;
};

// The line-file rule: key = text before the first "=", trimmed; value = text after it, cut
// before its first ";", trimmed. A line without "=" holds no entry.
inline std::optional<LineFileField> SplitLineFileLine(std::string_view line) {
    size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    std::string_view value = line.substr(eq + 1);
    if (size_t semi = value.find(';'); semi != std::string_view::npos)
        value = value.substr(0, semi);
    return LineFileField{TrimBlank(line.substr(0, eq)), TrimBlank(value)};
}

inline char FoldAsciiCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Letter case is folded for ASCII only, so multibyte (UTF-8) sequences compare byte for byte.
inline bool EqualNoCaseAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i]))
            return false;
    return true;
}
