// Registers the pictures of resources.qrc (":/splash.jpg", ":/logo.png",
// ":/report-logo.jpg", ":/icon.png" and the larger "@2x" versions of the
// first, second and last) with Qt's resource system, and loads them at the
// screen's scale.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <future>

// A static library's resources are only linked in when something refers to
// them, so every program and test that shows a picture calls this once before
// its first window. Calling it again does no harm.
void initQuorvalResources();

// The picture `path` for a screen of the given device pixel ratio: on a
// scaled screen it is made from the "@2x" version beside it (":/logo.png" ->
// ":/logo@2x.png"), so it carries the screen's own pixels rather than a
// blown-up bitmap. The result's device pixel ratio is the screen's, so it
// takes the same room on screen as the plain picture. A non-empty
// `logicalSize` scales the picture to that size first (aspect ratio kept).
QPixmap sharpPicture(const QString &path, qreal devicePixelRatio, QSize logicalSize = QSize());

// The same as an image, which any thread may make.
QImage sharpImage(const QString &path, qreal devicePixelRatio, QSize logicalSize = QSize());

// Decodes the picture on another thread, so that a large one is ready by the
// time the windows around it are built.
std::future<QImage> sharpImageLater(const QString &path, qreal devicePixelRatio);
