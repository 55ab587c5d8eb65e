// Writing pictures to files whole or not at all.
#include "ImageFiles.h"

#include <QImage>
#include <QSaveFile>

bool writeImageFile(const QImage &image, const QString &path, const char *format, QString *reason)
{
    if (image.isNull()) {
        *reason = QStringLiteral("There is no picture to save.");
        return false;
    }
    // Written beside the target and renamed over it once complete, so a failed
    // save never leaves half a file or harms the one it would replace.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *reason = file.errorString();
        return false;
    }
    if (!image.save(&file, format)) {
        *reason = file.error() != QFileDevice::NoError
                      ? file.errorString()
                      : QStringLiteral("The picture could not be written.");
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

bool writeBitmapFile(const QImage &image, const QString &path, QString *reason)
{
    // Three bytes a pixel hold the diagram's colours exactly; Qt writes an
    // uncompressed 24-bit file from this format.
    return writeImageFile(image.isNull() ? image : image.convertToFormat(QImage::Format_RGB888),
                          path, "BMP", reason);
}
