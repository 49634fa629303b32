/*
 * Tests for the screenshot helpers: which names count as extra images and how a game's folder
 * lists them, creating that folder, reading picture files under a size cap, choosing and replacing
 * a game's main picture, and the rollover counter that decides when the next picture is due. The
 * SetAsDefault fixture works in a temporary root with shots/sf.jpg as the main picture and
 * shots/sf/ holding the extras. Its message service records each question and hands out queued
 * answers.
 */
#include "mainwnd/Screenshots.h"
#include "mainwnd/RolloverCounter.h"
#include "support/BmpBuilder.h"
#include "support/RecordingMessageService.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(ExtraImages, NameRule) {
    // The outcomes fix the rule: extensions match only in lower case, and text after the extension
    // still lets a name be listed. A name made of dots plus an extension, or of dots alone, is
    // refused.
    const std::pair<const char*, bool> cases[] = {
        {"a.jpg", true},  {"a.jpeg", true}, {"a.gif", true},  {"a.bmp", true},     {"x.JPG", false},
        {"b.Gif", false}, {".jpg", false},  {".gif", false},  {"a.png", true},     {"ajpg", false},
        {"jpg", false},   {"..jpg", false}, {".a.jpg", true}, {"a.jpg.txt", true}, {"shot.bmp.old", true},
        {"a.jpgx", true}, {"..", false},    {".", false},     {"a.PNG", false},    {".png", false},
    };
    for (auto [name, listed] : cases)
        EXPECT_EQ(IsExtraImageName(name), listed) << name;
}

TEST(ExtraImages, ListedInByteOrderWithoutFoldersOrOtherFiles) {
    TempDir dir;
    for (const char* f : {"b.jpg", "B.gif", "a.bmp", "x.JPG", ".jpg", "readme.txt", "10.jpg", "9.jpg"})
        dir.Write(std::string("shots/sf/") + f, "x");
    std::filesystem::create_directories(dir / "shots/sf/folder.jpg");
    // Plain byte order, neither numeric nor case-folded: digits sort before upper case and upper
    // before lower, so 10.jpg precedes 9.jpg and B.gif precedes a.bmp. The directory folder.jpg,
    // x.JPG, .jpg and readme.txt are all left out, and a folder that does not exist gives an empty
    // list.
    EXPECT_EQ(ListExtraImages(dir / "shots/sf"),
              (std::vector<std::string>{"10.jpg", "9.jpg", "B.gif", "a.bmp", "b.jpg"}));
    EXPECT_TRUE(ListExtraImages(dir / "shots/none").empty());
}

TEST(ExtraImages, GameFolderIsCreatedOnlyForSafeNames) {
    TempDir dir;
    EXPECT_TRUE(EnsureGameShotsFolder(dir.Path(), "sfex"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "shots/sfex"));
    // Empty names, dot-dot and anything with a slash are refused, and no folder appears outside
    // shots.
    for (const char* bad : {"", "..", "../out", "a/b"})
        EXPECT_FALSE(EnsureGameShotsFolder(dir.Path(), bad)) << bad;
    EXPECT_FALSE(dir.Exists("out"));
}

TEST(PictureFiles, ReadWholeUpToTheLimitAndOnlyRegularFiles) {
    TempDir dir;
    EXPECT_EQ(ReadPictureFile(dir.Write("a.jpg", "jpeg")), std::optional<std::string>("jpeg"));
    EXPECT_FALSE(ReadPictureFile(dir / "missing.jpg"));
    // Sparse files: the size counts, nothing is written to disk.
    for (auto [size, readable] :
         {std::pair<std::uint64_t, bool>{kMaxPictureFileBytes, true}, {kMaxPictureFileBytes + 1, false}}) {
        const std::string path = dir / "big.jpg";
        // Creates the file empty and extends it to the size under test. A file of exactly the
        // limit is read; one byte more is refused.
        ASSERT_EQ(::truncate(dir.Write("big.jpg", "").c_str(), static_cast<off_t>(size)), 0);
        const auto bytes = ReadPictureFile(path);
        EXPECT_EQ(bytes.has_value(), readable) << size;
    }
    // A FIFO in place of a picture neither blocks nor reads.
    ASSERT_EQ(::mkfifo((dir / "fifo.jpg").c_str(), 0600), 0);
    EXPECT_FALSE(ReadPictureFile(dir / "fifo.jpg"));
}

TEST(SetAsDefault, RulesTestedOneAfterTheOther) {
    struct Case {
        const char* name;
        bool copy, bmp, gif, png;
    };
    // Each rule is decided on its own: a.bmp.jpg sets both copy and BMP conversion, while a bare
    // .bmp and the upper-case extensions set none.
    const Case cases[] = {
        {"a.jpg", true, false, false, false},  {"a.jpeg", true, false, false, false},
        {"a.bmp", false, true, false, false},  {"a.gif", false, false, true, false},
        {"a.JPG", false, false, false, false}, {"a.bmp.jpg", true, true, false, false},
        {".bmp", false, false, false, false},  {"a.png", false, false, false, true},
        {"a.PNG", false, false, false, false},
    };
    for (const Case& c : cases) {
        const DefaultImageRules r = DefaultImageRulesFor(c.name);
        EXPECT_EQ(r.copyJpeg, c.copy) << c.name;
        EXPECT_EQ(r.convertBmp, c.bmp) << c.name;
        EXPECT_EQ(r.convertGif, c.gif) << c.name;
        EXPECT_EQ(r.convertPng, c.png) << c.name;
    }
}

TEST(MainPicture, PngOnlyWhenTheJpegIsMissing) {
    TempDir dir;
    EXPECT_EQ(MainPictureName(dir.Path(), "sf"), "sf.jpg"); // neither: the JPEG is tried
    dir.Write("shots/sf.png", "png");
    EXPECT_EQ(MainPictureName(dir.Path(), "sf"), "sf.png");
    dir.Write("shots/sf.jpg", "jpeg");
    EXPECT_EQ(MainPictureName(dir.Path(), "sf"), "sf.jpg");
    // A folder of that name is no picture.
    std::filesystem::create_directories(dir / "shots/other.png");
    EXPECT_EQ(MainPictureName(dir.Path(), "other"), "other.jpg");
}

class SetAsDefaultTest : public ::testing::Test {
protected:
    std::string Main() const { return dir_.Read("shots/sf.jpg").value_or("<none>"); }
    // An empty saveBmp is passed where no GIF or PNG decoding is needed.
    bool Run(const std::string& file, std::function<bool(const std::string&)> saveBmp = {}) {
        return SetImageAsDefault(dir_.Path(), "sf", file, std::move(saveBmp));
    }
    TempDir dir_;
    RecordingMessageService messages_;
};

TEST_F(SetAsDefaultTest, AsksFirstAndDoesNothingOnNo) {
    dir_.Write("shots/sf.jpg", "old");
    dir_.Write("shots/sf/1.jpg", "new");
    messages_.answers.push_back(MsgAnswer::No);
    EXPECT_FALSE(Run("1.jpg"));
    ASSERT_EQ(messages_.messages.size(), 1u);
    const RecordedMessage& m = messages_.messages[0];
    EXPECT_EQ(m.text, "This will overwrite sf.jpg file\n\nAre you sure?");
    EXPECT_EQ(m.caption, "Overwrite");
    EXPECT_EQ(m.buttons, MsgButtons::YesNo);
    EXPECT_EQ(m.icon, MsgIcon::Stop);
    EXPECT_EQ(Main(), "old");
}

TEST_F(SetAsDefaultTest, JpegIsCopiedAndBmpConverted) {
    dir_.Write("shots/sf.jpg", "old");
    dir_.Write("shots/sf/1.jpg", "new jpeg bytes");
    // No answer is queued, yet the run goes ahead; each run costs exactly one question in
    // messages.
    EXPECT_TRUE(Run("1.jpg"));
    EXPECT_EQ(Main(), "new jpeg bytes");

    dir_.Write("shots/sf/2.bmp", bmp::Build(bmp::Quadrants(16, 8), 24));
    EXPECT_TRUE(Run("2.bmp"));
    // Only the opening bytes are compared, since converted output is not a fixed string.
    EXPECT_EQ(Main().substr(0, 3), "\xFF\xD8\xFF");
    EXPECT_EQ(messages_.messages.size(), 2u); // the two questions only
}

TEST_F(SetAsDefaultTest, FailedCopyOrConversionIsReportedAndKeepsTheMainPicture) {
    dir_.Write("shots/sf.jpg", "old");
    EXPECT_FALSE(Run("gone.jpg"));
    EXPECT_EQ(messages_.Texts().back(),
              "Can't copy " + (dir_ / "shots/sf/gone.jpg") + "\nto " + (dir_ / "shots/sf.jpg"));
    // Only the first 100 bytes of a valid BMP, so the header promises more pixel data than the
    // file holds.
    dir_.Write("shots/sf/cut.bmp", bmp::Build(bmp::Quadrants(16, 8), 24).substr(0, 100));
    EXPECT_FALSE(Run("cut.bmp"));
    EXPECT_EQ(messages_.Texts().back(), "Read Error!");
    EXPECT_EQ(Main(), "old");
}

TEST_F(SetAsDefaultTest, GifAndPngGoThroughATemporaryBmpThatIsRemoved) {
    dir_.Write("shots/sf/temp.bmp", "the user's own file");
    for (const char* file : {"a.gif", "a.png"}) {
        dir_.Write("shots/sf.jpg", "old");
        dir_.Write(std::string("shots/sf/") + file, "picture");
        std::string written;
        // The callback gets the path where a BMP is wanted and writes an 8 by 8 BMP there. It
        // turns that absolute path into one relative to the root by cutting off the root's prefix.
        EXPECT_TRUE(Run(file, [&](const std::string& path) {
            written = path;
            dir_.Write(path.substr(dir_.Path().size()), bmp::Build(bmp::Quadrants(8, 8), 24));
            return true;
        })) << file;
        EXPECT_EQ(Main().substr(0, 3), "\xFF\xD8\xFF") << file;
        // The temporary BMP must not reuse temp.bmp, which already holds the user's file, and it
        // must be gone once the run ends.
        EXPECT_NE(written, dir_ / "shots/sf/temp.bmp");
        EXPECT_FALSE(std::filesystem::exists(written)) << file;
    }
    EXPECT_EQ(*dir_.Read("shots/sf/temp.bmp"), "the user's own file");
}

TEST(Rollover, NextPictureEveryPeriodPlusOneSeconds) {
    struct Case {
        int period;
        std::vector<int> dueAt; // ticks (one per second) that call for the next picture
    };
    // With period 5 the first picture is due on the sixth distinct second seen (t 5) and then
    // every six seconds. Period 0 is due on every second, the first included; period 2 is due on
    // every third.
    const Case cases[] = {{5, {5, 11, 17}},
                          {0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
                          {2, {2, 5, 8, 11, 14, 17}}};
    for (const Case& c : cases) {
        RolloverCounter counter(c.period);
        std::vector<int> due;
        // The seconds fed in run from 40 to 57, so the counter never sees a wrap past 59 here.
        for (int t = 0; t < 18; ++t) {
            // Ten timer messages a second; only a change of the seconds counts.
            for (int tick = 0; tick < 10; ++tick)
                if (counter.Tick((40 + t) % 60))
                    due.push_back(t);
        }
        EXPECT_EQ(due, c.dueAt) << "period " << c.period;
    }
    RolloverCounter counter(-3);
    // A negative period is taken as 0.
    EXPECT_EQ(counter.Period(), 0);
}

TEST(Rollover, ResetStartsTheCountAgain) {
    RolloverCounter counter(5);
    for (int s = 0; s < 4; ++s)
        counter.Tick(s);
    // After Reset the count starts from zero: seconds 4 to 8 are five changes and fall short, and
    // the sixth change, second 9, is due.
    counter.Reset();
    for (int s = 4; s < 9; ++s)
        EXPECT_FALSE(counter.Tick(s)) << s;
    EXPECT_TRUE(counter.Tick(9));
}

} // namespace
