#pragma once
// Desktop launcher files read back the way a desktop reads them.

#include <string>
#include <vector>

// The Exec value read back the way a desktop reads it: the string escapes first, then the
// argument quoting, then "%%" as a literal percent sign.
inline std::vector<std::string> SplitExecValue(const std::string& raw) {
    std::string value;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 1 < raw.size()) {
            char n = raw[++i];
            value += n == 's' ? ' ' : n == 'n' ? '\n' : n == 't' ? '\t' : n == 'r' ? '\r' : n;
        } else {
            value += raw[i];
        }
    }
    std::vector<std::string> args;
    std::string cur;
    bool inArg = false;
    for (size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c == ' ') {
            if (inArg)
                args.push_back(cur);
            cur.clear();
            inArg = false;
        } else if (c == '"') {
            inArg = true;
            for (++i; i < value.size() && value[i] != '"'; ++i) {
                if (value[i] == '\\' && i + 1 < value.size())
                    ++i;
                cur += value[i];
            }
        } else if (c == '%' && i + 1 < value.size() && value[i + 1] == '%') {
            inArg = true;
            cur += '%';
            ++i;
        } else {
            inArg = true;
            cur += c;
        }
    }
    if (inArg)
        args.push_back(cur);
    // "%%" inside quotes is still a literal percent sign.
    for (auto& a : args) {
        std::string fixed;
        for (size_t i = 0; i < a.size(); ++i) {
            fixed += a[i];
            if (a[i] == '%' && i + 1 < a.size() && a[i + 1] == '%')
                ++i;
        }
        a = fixed;
    }
    return args;
}

// The value of `key` in a launcher's text; "(absent)" when it has none.
inline std::string DesktopKey(const std::string& text, const std::string& key) {
    size_t p = text.find("\n" + key + "=");
    if (p == std::string::npos)
        return "(absent)";
    p += key.size() + 2;
    return text.substr(p, text.find('\n', p) - p);
}
