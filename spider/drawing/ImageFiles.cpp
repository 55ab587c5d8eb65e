// Writing pictures to files whole or not at all.
#include "ImageFiles.h"

#include "SafeFile.h"

#include <QBuffer>
#include <QImage>

bool writeImageFile(const QImage &image, const QString &path, const char *format, QString *reason)
{
    if (image.isNull()) {
        *reason = QStringLiteral("There is no picture to save.");
        return false;
    }
    // Encoded in memory first, so a picture that cannot be encoded never
    // touches the disk, and the file replaces its target only when complete.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format)) {
        *reason = QStringLiteral("The picture could not be written.");
        return false;
    }
    return SafeFile::write(path, buffer.data(), reason);
}

bool writeBitmapFile(const QImage &image, const QString &path, QString *reason)
{
    // Three bytes a pixel hold the diagram's colours exactly; Qt writes an
    // uncompressed 24-bit file from this format.
    return writeImageFile(image.isNull() ? image : image.convertToFormat(QImage::Format_RGB888),
                          path, "BMP", reason);
}
