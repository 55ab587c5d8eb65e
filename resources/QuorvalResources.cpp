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

QPixmap sharpPicture(const QString &path, qreal devicePixelRatio, QSize logicalSize)
{
    const qreal ratio = devicePixelRatio > 1.0 ? devicePixelRatio : 1.0;
    QPixmap picture;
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
    if (picture.size() != pixels)
        picture = picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(ratio);
    return picture;
}
