// Registration of the compiled-in pictures, and their choice and scaling for
// the screen's device pixel ratio.
#include "QuorvalResources.h"

#include <QtCore/qresource.h>

void initQuorvalResources()
{
    // The name is the qrc file's base name; the macro has to stand outside
    // any namespace.
    Q_INIT_RESOURCE(resources);
}

QImage sharpImage(const QString &path, qreal devicePixelRatio, QSize logicalSize)
{
    const qreal ratio = devicePixelRatio > 1.0 ? devicePixelRatio : 1.0;
    QImage picture;
    if (ratio > 1.0) {
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        picture.load(path.left(dot) + QStringLiteral("@2x") + path.mid(dot));
        picture.setDevicePixelRatio(2.0);
    }
    // Without a larger version the plain picture is all there is.
    if (picture.isNull())
        picture.load(path);
    if (picture.isNull())
        return picture;

    if (logicalSize.isEmpty())
        logicalSize = picture.deviceIndependentSize().toSize();
    else
        logicalSize =
            picture.deviceIndependentSize().toSize().scaled(logicalSize, Qt::KeepAspectRatio);
    // Exactly the screen's pixels: at 150 % the 2x picture is scaled down
    // smoothly here, once, instead of being sampled by every paint.
    const QSize pixels(qRound(logicalSize.width() * ratio), qRound(logicalSize.height() * ratio));
    // Scaled with premultiplied alpha, as a pixmap is: edges against
    // transparency keep their colour.
    if (picture.hasAlphaChannel())
        picture.convertTo(QImage::Format_ARGB32_Premultiplied);
    if (picture.size() != pixels)
        picture = picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

QPixmap sharpPicture(const QString &path, qreal devicePixelRatio, QSize logicalSize)
{
    return QPixmap::fromImage(sharpImage(path, devicePixelRatio, logicalSize));
}

std::future<QImage> sharpImageLater(const QString &path, qreal devicePixelRatio)
{
    return std::async(std::launch::async, sharpImage, path, devicePixelRatio, QSize());
}
