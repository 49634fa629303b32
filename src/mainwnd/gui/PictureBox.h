#pragma once
// The picture the screenshot panel shows: decoded from a JPEG, GIF, BMP or PNG file, or the
// built-in default picture (bitmap 130). Loading a new picture releases the previous one first,
// so no more than one decoded picture is held at a time.

#include <QImage>
#include <QSize>

#include <functional>
#include <string>

class CPictureBox {
public:
    // Reads the whole file (at most kMaxPictureFileBytes) and decodes it, shrunk while decoding
    // to fit within `fit` (aspect ratio kept, never enlarged); an empty `fit` decodes it whole.
    // False, with no picture held, when the file is missing, too large or not a picture.
    bool LoadFromFile(const std::string& path, QSize fit = QSize());
    // A built-in bitmap by its resource id (IDB_DEFAULT_PICTURE).
    bool LoadFromResource(int id);
    // Writes the picture held as a BMP file, replacing `path` atomically. A picture shrunk for
    // display is decoded again from its file at its own size first.
    bool SaveAsFile(const std::string& path) const;

    const QImage& Bitmap() const { return image_; }
    bool IsEmpty() const { return image_.isNull(); }
    void Release();
    // The file the picture came from ("" for a built-in one) and its own size.
    const std::string& SourcePath() const { return path_; }
    QSize FullSize() const { return fullSize_; }

    // Called with the path just before each file is decoded (tests watch what is held then).
    std::function<void(const std::string& path)> beforeDecode;

private:
    QImage image_;
    std::string path_;
    QSize fullSize_;
};

// Decodes a picture file at its own size (for the full-size view and conversions); a null image
// when it is missing, too large or not a picture.
QImage DecodePictureFile(const std::string& path, QSize fit = QSize(), QSize* fullSize = nullptr);

// The default picture as drawn for the program: 114 x 94 pixels.
QImage DefaultPicture();
