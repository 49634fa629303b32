#include "mainwnd/gui/PictureBox.h"

#include "app/FileIO.h"
#include "mainwnd/Screenshots.h"
#include "ui/ResourceIds.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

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

QImage DecodePictureFile(const std::string& path, QSize fit, QSize* fullSize) {
    std::optional<std::string> bytes = ReadPictureFile(path);
    if (!bytes)
        return QImage();
    QByteArray data = QByteArray::fromStdString(*bytes);
    bytes.reset();
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(kDecodeLimitMiB);
    const QSize own = reader.size();
    if (fullSize)
        *fullSize = own;
    // The reader scales while decoding where the format allows it (JPEG), so a large picture is
    // never held whole only to be drawn small.
    if (fit.isValid() && own.isValid() && (own.width() > fit.width() || own.height() > fit.height()))
        reader.setScaledSize(own.scaled(fit, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return QImage();
    if (fullSize && !own.isValid())
        *fullSize = image.size();
    return image;
}

void CPictureBox::Release() {
    image_ = QImage();
    path_.clear();
    fullSize_ = QSize();
}

bool CPictureBox::LoadFromFile(const std::string& path, QSize fit) {
    Release();
    if (beforeDecode)
        beforeDecode(path);
    QSize own;
    QImage image = DecodePictureFile(path, fit, &own);
    if (image.isNull())
        return false;
    image_ = std::move(image);
    path_ = path;
    fullSize_ = own.isValid() ? own : image_.size();
    return true;
}

bool CPictureBox::LoadFromResource(int id) {
    Release();
    InitPictureResources();
    QImage image(ResourcePath(id));
    if (image.isNull())
        return false;
    image_ = std::move(image);
    fullSize_ = image_.size();
    return true;
}

bool CPictureBox::SaveAsFile(const std::string& path) const {
    if (image_.isNull())
        return false;
    QImage whole = image_;
    if (!path_.empty() && image_.size() != fullSize_) {
        whole = DecodePictureFile(path_);
        if (whole.isNull())
            return false;
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (whole.hasAlphaChannel()) {
        // A BMP (and the JPEG made from it) has no transparency: what shows through is white.
        QImage opaque(whole.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter(&opaque).drawImage(0, 0, whole);
        whole = std::move(opaque);
    }
    if (!whole.save(&buffer, "BMP"))
        return false;
    return WriteFileAtomically(path, std::string_view(data.constData(), static_cast<size_t>(data.size())));
}

QImage DefaultPicture() {
    InitPictureResources();
    return QImage(ResourcePath(IDB_DEFAULT_PICTURE));
}
