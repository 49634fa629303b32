/*
 * Decides how to show bytes read from files. Strict UTF-8 passes through unchanged. Anything else
 * goes to a per-thread iconv converter that tries CP949, and bytes that fit neither are returned
 * as they are. ShownUtf8 checks UTF-8 first, so valid UTF-8 never reaches the converter.
 */
#include "app/TextCodec.h"

#include <cerrno>
#include <iconv.h>

bool IsValidUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        unsigned lowest;
        unsigned cp;
        // The lead byte gives the number of continuation bytes, the smallest code point that
        // length may encode, and its payload bits; for example, 0xE3 gives two continuation bytes
        // and a minimum of 0x800.
        if ((c & 0xE0) == 0xC0) {
            extra = 1, lowest = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, lowest = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, lowest = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        // The lead byte must be followed by at least `extra` bytes. A lone 0xC3 as the last byte
        // leaves end - p = 1, which is not more than 1, so it is rejected.
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Rejects overlong forms (E0 80 80 decodes to 0, below 0x800), UTF-16 surrogate code
        // points and anything past U+10FFFF.
        if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += extra + 1;
    }
    return true;
}

namespace {

// One converter per thread, opened on first use (glibc's iconv knows CP949 as "CP949" and "UHC").
class Cp949Decoder {
public:
    Cp949Decoder() {
        // The second name is tried only when the first cannot be opened; if both fail, cd_ stays
        // (iconv_t)-1 and every Decode returns nullopt.
        cd_ = ::iconv_open("UTF-8", "CP949");
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            cd_ = ::iconv_open("UTF-8", "UHC");
    }
    ~Cp949Decoder() {
        if (Ok())
            ::iconv_close(cd_);
    }
    Cp949Decoder(const Cp949Decoder&) = delete;
    Cp949Decoder& operator=(const Cp949Decoder&) = delete;

    bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    std::optional<std::string> Decode(std::string_view bytes) {
        if (!Ok())
            return std::nullopt;
        ::iconv(cd_, nullptr, nullptr, nullptr, nullptr); // a fresh start
        // A two-byte CP949 Hangul syllable becomes three UTF-8 bytes, so 1.5 times the input
        // covers Hangul text, and the 16 extra bytes give short inputs some slack.
        std::string out(bytes.size() * 3 / 2 + 16, '\0');
        char* in = const_cast<char*>(bytes.data());
        size_t inLeft = bytes.size();
        char* o = out.data();
        size_t outLeft = out.size();
        while (inLeft > 0) {
            // A non-error return means all input was converted. On E2BIG the buffer doubles and
            // conversion resumes where `in` and `o` stopped, with `used` keeping the bytes already
            // written.
            if (::iconv(cd_, &in, &inLeft, &o, &outLeft) != static_cast<size_t>(-1))
                break;
            if (errno != E2BIG)
                return std::nullopt; // not CP949 (EILSEQ) or cut in the middle of a character (EINVAL)
            const size_t used = static_cast<size_t>(o - out.data());
            out.resize(out.size() * 2);
            o = out.data() + used;
            outLeft = out.size() - used;
        }
        out.resize(static_cast<size_t>(o - out.data()));
        return out;
    }

private:
    iconv_t cd_;
};

} // namespace

std::optional<std::string> Cp949ToUtf8(std::string_view bytes) {
    // An iconv descriptor carries conversion state, so each thread opens its own on first call and
    // closes it when the thread ends.
    thread_local Cp949Decoder decoder;
    return decoder.Decode(bytes);
}

std::string ShownUtf8(std::string_view bytes) {
    if (IsValidUtf8(bytes))
        return std::string(bytes);
    if (std::optional<std::string> decoded = Cp949ToUtf8(bytes))
        return *decoded;
    return std::string(bytes);
}
