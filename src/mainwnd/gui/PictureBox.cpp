#include "mainwnd/gui/PictureBox.h"

#include "app/FileIO.h"
#include "mainwnd/Screenshots.h"
#include "ui/ResourceIds.h"

#include <QBuffer>
#include <QImageReader>

// Outside any namespace: the resources live in a static library and must be pulled in by name.
static void InitPictureResources() {
    Q_INIT_RESOURCE(pictures);
}

namespace {

// A picture no screenshot needs, yet small enough for a hostile header not to exhaust memory.
constexpr int kDecodeLimitMiB = 256;

QString ResourcePath(int id) {
    return QStringLiteral(":/bitmaps/%1.bmp").arg(id);
}

} // namespace

bool CPictureBox::LoadFromFile(const std::string& path) {
    Release();
    std::optional<std::string> bytes = ReadPictureFile(path);
    if (!bytes)
        return false;
    QByteArray data = QByteArray::fromStdString(*bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(kDecodeLimitMiB);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return false;
    image_ = std::move(image);
    return true;
}

bool CPictureBox::LoadFromResource(int id) {
    Release();
    InitPictureResources();
    QImage image(ResourcePath(id));
    if (image.isNull())
        return false;
    image_ = std::move(image);
    return true;
}

bool CPictureBox::SaveAsFile(const std::string& path) const {
    if (image_.isNull())
        return false;
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    const QImage opaque = image_.hasAlphaChannel() ? image_.convertToFormat(QImage::Format_RGB32) : image_;
    if (!opaque.save(&buffer, "BMP"))
        return false;
    return WriteFileAtomically(path, std::string_view(data.constData(), static_cast<size_t>(data.size())));
}

QImage DefaultPicture() {
    InitPictureResources();
    return QImage(ResourcePath(IDB_DEFAULT_PICTURE));
}
