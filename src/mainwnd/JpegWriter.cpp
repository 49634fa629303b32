#include "mainwnd/JpegWriter.h"

#include "app/FileIO.h"
#include "app/MessageService.h"
#include "mainwnd/BmpReader.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace {

constexpr std::size_t kChunk = 64 * 1024;

// The library's fatal errors come back by longjmp with the formatted message kept.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// The compressed bytes collect in memory; the file is then replaced in one step.
struct MemoryDestination {
    jpeg_destination_mgr pub;
    std::string* out;
    bool memoryFailed;
    JOCTET buffer[kChunk];
};

void OnFatalError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void IgnoreMessage(j_common_ptr) {}

MemoryDestination& Dest(j_compress_ptr cinfo) {
    return *reinterpret_cast<MemoryDestination*>(cinfo->dest);
}

void InitDestination(j_compress_ptr cinfo) {
    MemoryDestination& d = Dest(cinfo);
    d.pub.next_output_byte = d.buffer;
    d.pub.free_in_buffer = kChunk;
}

// Appends what the buffer holds; an allocation failure leaves through the library's error exit
// (outside the catch, so no exception is in flight when it jumps).
void Flush(j_compress_ptr cinfo, std::size_t bytes) {
    MemoryDestination& d = Dest(cinfo);
    try {
        d.out->append(reinterpret_cast<const char*>(d.buffer), bytes);
    } catch (const std::bad_alloc&) {
        d.memoryFailed = true;
    }
    if (d.memoryFailed)
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
    d.pub.next_output_byte = d.buffer;
    d.pub.free_in_buffer = kChunk;
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo) {
    Flush(cinfo, kChunk);
    return TRUE;
}

void TermDestination(j_compress_ptr cinfo) {
    Flush(cinfo, kChunk - Dest(cinfo).pub.free_in_buffer);
}

// Owns the library's compressor for the length of one file.
struct Compression {
    jpeg_compress_struct cinfo{};
    ErrorManager err{};
    MemoryDestination dest{};

    Compression() = default;
    ~Compression() { jpeg_destroy_compress(&cinfo); } // safe on a compressor never created
    Compression(const Compression&) = delete;
    Compression& operator=(const Compression&) = delete;
};

// The library's fatal errors return into this frame by longjmp, so it holds no object with a
// destructor; whatever needs releasing lives in `c` or in the caller.
bool Compress(Compression& c, const std::uint8_t* pixels, std::uint8_t* greyRow, int width, int height,
              bool grey, int quality) {
    c.cinfo.err = jpeg_std_error(&c.err.pub);
    c.err.pub.error_exit = OnFatalError;
    c.err.pub.output_message = IgnoreMessage;
    if (setjmp(c.err.jump))
        return false;
    jpeg_create_compress(&c.cinfo);
    c.dest.pub.init_destination = InitDestination;
    c.dest.pub.empty_output_buffer = EmptyOutputBuffer;
    c.dest.pub.term_destination = TermDestination;
    c.cinfo.dest = &c.dest.pub;

    c.cinfo.image_width = width > 0 ? static_cast<JDIMENSION>(width) : 0;
    c.cinfo.image_height = height > 0 ? static_cast<JDIMENSION>(height) : 0;
    c.cinfo.input_components = grey ? 1 : 3;
    c.cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&c.cinfo);
    jpeg_set_quality(&c.cinfo, quality, TRUE);
    jpeg_start_compress(&c.cinfo, TRUE);

    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    while (c.cinfo.next_scanline < c.cinfo.image_height) {
        const std::uint8_t* src = pixels + c.cinfo.next_scanline * stride;
        JSAMPROW row = const_cast<JSAMPROW>(src);
        if (grey) {
            for (int x = 0; x < width; ++x)
                greyRow[x] = static_cast<std::uint8_t>(0.299 * src[3 * x] + 0.587 * src[3 * x + 1] +
                                                       0.114 * src[3 * x + 2]);
            row = greyRow;
        }
        jpeg_write_scanlines(&c.cinfo, &row, 1);
    }
    jpeg_finish_compress(&c.cinfo);
    return true;
}

} // namespace

bool WriteJpegFile(const std::string& path, const std::uint8_t* pixels, int width, int height,
                   JpegColour colour, int quality) {
    const bool grey = colour == JpegColour::Grey;
    std::string out;
    std::vector<std::uint8_t> greyRow;
    try {
        if (grey && width > 0)
            greyRow.resize(static_cast<std::size_t>(width));
    } catch (const std::bad_alloc&) {
        ShowMessage("Memory error");
        return false;
    }

    auto c = std::make_unique<Compression>();
    c->dest.out = &out;
    if (!Compress(*c, pixels, greyRow.data(), width, height, grey, quality)) {
        if (c->dest.memoryFailed || c->err.pub.msg_code == JERR_OUT_OF_MEMORY)
            ShowMessage("Memory error");
        else
            ShowMessage(c->err.message, "JPEG Fatal Error", MsgButtons::Ok, MsgIcon::Stop);
        return false;
    }
    if (!WriteFileAtomically(path, out)) {
        ShowMessage("JpegFile :\nCan't open " + path + "\n");
        return false;
    }
    return true;
}

bool ConvertBmpToJpeg(const std::string& bmpPath, const std::string& jpegPath) {
    RgbImage image;
    const std::string status = ReadBmpFile(bmpPath, image);
    if (status != kBmpOk) {
        ShowMessage(status);
        return false;
    }
    if (!WriteJpegFile(jpegPath, image.pixels.data(), image.width, image.height)) {
        ShowMessage("Write Error");
        return false;
    }
    return true;
}
