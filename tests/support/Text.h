#pragma once
// Writes expected file contents with "\n" and compares them with the CR LF the files hold.

#include <string>
#include <string_view>

inline std::string Crlf(std::string_view lf) {
    std::string out;
    out.reserve(lf.size() + lf.size() / 16);
    for (char c : lf) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}
