#pragma once
// The picture the screenshot panel shows: decoded from a JPEG, GIF or BMP file, or the built-in
// default picture (bitmap IDB_DEFAULT_PICTURE). Loading a new picture releases the previous one first.

#include <QImage>

#include <string>

class CPictureBox {
public:
    // Reads the whole file (at most kMaxPictureFileBytes) and decodes it. False, with no picture
    // held, when the file is missing, too large or not a picture.
    bool LoadFromFile(const std::string& path);
    // A built-in bitmap by its resource id (IDB_DEFAULT_PICTURE).
    bool LoadFromResource(int id);
    // Writes the picture held as a BMP file, replacing `path` atomically.
    bool SaveAsFile(const std::string& path) const;

    const QImage& Bitmap() const { return image_; }
    bool IsEmpty() const { return image_.isNull(); }
    void Release() { image_ = QImage(); }

private:
    QImage image_;
};

// The default picture as drawn for the program: 114 x 94 pixels.
QImage DefaultPicture();
