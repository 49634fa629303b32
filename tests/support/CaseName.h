#pragma once
// Names for the cases of parameterised tests, made of what a case holds: the test's name says
// what it checks and is the same in every build (the default would print the case's bytes).

#include <string>
#include <string_view>
#include <type_traits>

namespace case_name {

inline void Append(std::string& out, std::string_view text) {
    if (text.empty()) {
        out += "Empty";
        return;
    }
    for (char c : text) {
        const bool word = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        out += word ? c : '_';
    }
}

template <class T> void AppendPart(std::string& out, const T& part) {
    if constexpr (std::is_arithmetic_v<T>)
        Append(out,
               part < 0 ? "minus" + std::to_string(-static_cast<long long>(part)) : std::to_string(part));
    else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>)
        Append(out, part ? std::string_view(part) : std::string_view());
    else
        Append(out, std::string_view(part));
}

} // namespace case_name

// The parts joined by "_": letters and digits as they are, every other byte "_", an empty text
// "Empty".
template <class... Parts> std::string CaseName(const Parts&... parts) {
    std::string out;
    ((out.empty() ? void() : void(out += '_'), case_name::AppendPart(out, parts)), ...);
    return out;
}
