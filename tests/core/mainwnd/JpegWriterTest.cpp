/*
 * Tests for the JPEG writer. BMP files go through ConvertBmpToJpeg and packed RGB buffers through
 * WriteJpegFile. The output is then read back with libjpeg's own decoder and checked for size,
 * colour layout, scan mode, quantisation and pixel colours. Failures are driven case by case: each
 * case checks the exact texts and captions shown through the recording message service, and checks
 * that an existing target keeps its old bytes.
 */
#include "mainwnd/JpegWriter.h"
#include "support/BmpBuilder.h"
#include "support/RecordingMessageService.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

// Decoded picture stored as rows of interleaved samples. At returns the pixel at column x, row y.
// When the picture has one component, At repeats that sample in all three channels, so grey and
// colour results compare the same way.
struct Decoded {
    bool ok = false;
    int width = 0, height = 0, components = 0;
    bool progressive = false;
    int firstLuminanceQuant = 0;
    std::vector<std::uint8_t> pixels;
    Rgb At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * components;
        return components == 3 ? Rgb{pixels[i], pixels[i + 1], pixels[i + 2]}
                               : Rgb{pixels[i], pixels[i], pixels[i]};
    }
};

// pub comes first, so the pointer libjpeg keeps in c->err (which points at pub) is also the
// address of the whole DecodeError that the error handler casts back to.
struct DecodeError {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// The library's decoder, to look at what the writer wrote.
Decoded DecodeJpeg(const std::string& bytes) {
    Decoded d;
    jpeg_decompress_struct cinfo{};
    DecodeError err{};
    cinfo.err = jpeg_std_error(&err.pub);
    // Replaces libjpeg's default error exit, which ends the process, with a jump back to the
    // setjmp below, so a damaged file yields ok false instead.
    err.pub.error_exit = [](j_common_ptr c) {
        std::longjmp(reinterpret_cast<DecodeError*>(c->err)->jump, 1);
    };
    // Set before any library call that can fail. A failure jumps back here with a non-zero value,
    // and this branch frees the decoder and returns.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        d.ok = false;
        return d;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&cinfo, TRUE);
    d.progressive = jpeg_has_multiple_scans(&cinfo);
    // Read right after the header, from the tables the file itself carries, and 0 when no table
    // sits in slot 0. At quality 75 libjpeg scales its tables by 50 percent, so the standard first
    // entry 16 becomes (16*50+50)/100 = 8.
    d.firstLuminanceQuant = cinfo.quant_tbl_ptrs[0] ? cinfo.quant_tbl_ptrs[0]->quantval[0] : 0;
    jpeg_start_decompress(&cinfo);
    d.width = static_cast<int>(cinfo.output_width);
    d.height = static_cast<int>(cinfo.output_height);
    d.components = cinfo.output_components;
    d.pixels.resize(static_cast<size_t>(d.width) * d.height * d.components);
    while (cinfo.output_scanline < cinfo.output_height) {
        // Each row is decoded straight into its place: with 40 columns and 3 components, scanline
        // 2 starts at byte 240.
        JSAMPROW row = d.pixels.data() + static_cast<size_t>(cinfo.output_scanline) * d.width * d.components;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    d.ok = true;
    return d;
}

// Within what quality 75 keeps of a flat colour away from its edges.
void ExpectNear(Rgb actual, Rgb expected, const char* where) {
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(actual[c], expected[c], 12) << where << " channel " << c;
}

std::vector<std::uint8_t> Flatten(const TestPicture& p) {
    std::vector<std::uint8_t> out;
    for (const Rgb& c : p.pixels)
        out.insert(out.end(), c.begin(), c.end());
    return out;
}

class JpegWriterTest : public ::testing::Test {
protected:
    TempDir dir_;
    RecordingMessageService messages_;
};

// Samples sit five pixels in from each corner of the 40 by 30 picture, away from the quadrant
// borders at x 20 and y 15 where compression blurs colours. Because the top and bottom colours
// differ, a picture written upside down would fail.
TEST_F(JpegWriterTest, BmpBecomesAnUprightColourJpegOfTheSameSize) {
    const TestPicture pic = bmp::Quadrants(40, 30);
    const std::string bmpPath = dir_.Write("shot.bmp", bmp::Build(pic, 24));
    ASSERT_TRUE(ConvertBmpToJpeg(bmpPath, dir_ / "shot.jpg"));
    EXPECT_TRUE(messages_.messages.empty());

    const Decoded d = DecodeJpeg(*dir_.Read("shot.jpg"));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.width, 40);
    EXPECT_EQ(d.height, 30);
    EXPECT_EQ(d.components, 3);
    EXPECT_FALSE(d.progressive);
    EXPECT_EQ(d.firstLuminanceQuant, 8); // 16 of the standard table at quality 75
    ExpectNear(d.At(5, 5), {255, 0, 0}, "top left");
    ExpectNear(d.At(34, 5), {0, 255, 0}, "top right");
    ExpectNear(d.At(5, 24), {0, 0, 255}, "bottom left");
    ExpectNear(d.At(34, 24), {255, 255, 255}, "bottom right");
}

TEST_F(JpegWriterTest, GreyOutputWeighsTheChannels) {
    const TestPicture pic = bmp::Quadrants(32, 32);
    const std::vector<std::uint8_t> rgb = Flatten(pic);
    ASSERT_TRUE(WriteJpegFile(dir_ / "grey.jpg", rgb.data(), 32, 32, JpegColour::Grey));
    const Decoded d = DecodeJpeg(*dir_.Read("grey.jpg"));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.components, 1);
    EXPECT_NEAR(d.At(4, 4)[0], 76, 6);   // red: 0.299 * 255
    EXPECT_NEAR(d.At(27, 4)[0], 149, 6); // green: 0.587 * 255
    EXPECT_NEAR(d.At(4, 27)[0], 29, 6);  // blue: 0.114 * 255
}

// Every failure is shown, and the picture that was there stays as it was.
TEST_F(JpegWriterTest, FailuresAreShownAndLeaveTheOldFile) {
    const std::string old = "old main picture";
    const std::string target = dir_.Write("set.jpg", old);
    const std::vector<std::uint8_t> rgb = Flatten(bmp::Quadrants(8, 8));

    struct Case {
        const char* name;
        std::function<bool()> run;
        std::vector<std::string> texts;
        std::string firstCaption;
    };
    const std::string missingDir = dir_ / "missing/set.jpg";
    // Two signature bytes followed only by zero bytes, so no usable header follows the signature.
    const std::string badBmp = dir_.Write("bad.bmp", "BM" + std::string(60, '\0'));
    const std::string rle = [&] {
        std::string b = bmp::Build(bmp::Quadrants(4, 4), 8);
        // Sets the header's compression field to 1 and leaves the pixel data as it is.
        bmp::PutU32(b, bmp::kCompression, 1);
        return dir_.Write("rle.bmp", b);
    }();
    const std::string good = dir_.Write("good.bmp", bmp::Build(bmp::Quadrants(4, 4), 24));
    // Each case expects false, the exact texts shown in order, and the caption of the first
    // message, where "" means no caption. The zero-width picture is refused inside libjpeg, whose
    // own message text is shown under the fatal-error caption. The last case converts a valid BMP
    // to an unreachable target, so the open failure is followed by a second message.
    const Case cases[] = {
        {"file cannot be created",
         [&] { return WriteJpegFile(missingDir, rgb.data(), 8, 8); },
         {"JpegFile :\nCan't open " + missingDir + "\n"},
         ""},
        {"library refuses the picture",
         [&] { return WriteJpegFile(target, rgb.data(), 0, 8); },
         {"Empty JPEG image (DNL not supported)"},
         "JPEG Fatal Error"},
        {"reader status", [&] { return ConvertBmpToJpeg(badBmp, target); }, {"Not a valid BMP File"}, ""},
        {"compressed", [&] { return ConvertBmpToJpeg(rle, target); }, {"This is a compressed file."}, ""},
        {"then Write Error",
         [&] { return ConvertBmpToJpeg(good, missingDir); },
         {"JpegFile :\nCan't open " + missingDir + "\n", "Write Error"},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case so texts from the previous case do not mix in.
        messages_.messages.clear();
        EXPECT_FALSE(c.run());
        EXPECT_EQ(messages_.Texts(), c.texts);
        ASSERT_FALSE(messages_.messages.empty());
        EXPECT_EQ(messages_.messages[0].caption, c.firstCaption);
        if (c.firstCaption == "JPEG Fatal Error") {
            EXPECT_EQ(messages_.messages[0].icon, MsgIcon::Stop);
        }
        // set.jpg must still hold its old bytes after every case, including the library failure
        // aimed at that very path. The missing folder must not have been created by any case
        // either.
        EXPECT_EQ(*dir_.Read("set.jpg"), old);
        EXPECT_FALSE(dir_.Exists("missing"));
    }
}

} // namespace
