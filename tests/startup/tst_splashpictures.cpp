// The splash screen as assistive technology reads it, and the pictures of the
// splash, the about box and the header at 100 %, 150 % and 200 % display
// scale. The whole test runs on a screen scaled to 200 %.
#include "ProgramVersion.h"
#include "QuorvalResources.h"
#include "StartUpScreen.h"
#include "about.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <memory>

namespace {

QAccessibleInterface *accessible(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        qFatal("no accessible interface");
    return iface;
}

// The child of the window's interface that stands for `widget`, as a screen
// reader walking the window's tree finds it.
QAccessibleInterface *childFor(QAccessibleInterface *window, const QWidget *widget)
{
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface *child = window->child(i);
        if (child && child->object() == widget)
            return child;
    }
    return nullptr;
}

const QString VersionText = QStringLiteral("Version ") + QLatin1String(ProgramVersionText);

} // namespace

class TestSplashPictures final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void splashWindowDescription();
    void splashParts_data();
    void splashParts();

    void shownPicturesAtTwiceTheScale_data();
    void shownPicturesAtTwiceTheScale();
    void pictureForScale_data();
    void pictureForScale();
};

void TestSplashPictures::initTestCase()
{
    initQuorvalResources();
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
}

void TestSplashPictures::splashWindowDescription()
{
    // Announced on opening: the title, then the description, which has to
    // say what to do and which version this is.
    QWidget mainWindow;
    TStartUp splash(&mainWindow);
    QAccessibleInterface *window = accessible(&splash);
    QCOMPARE(window->text(QAccessible::Name), splash.windowTitle());
    QCOMPARE(
        window->text(QAccessible::Description),
        QString(QStringLiteral("Press any key to continue. ") + VersionText + QLatin1Char('.')));
}

void TestSplashPictures::splashParts_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("described");

    QTest::newRow("picture: title, with the credits and the disclaimer it shows")
        << "Image1" << QAccessible::Graphic
        << "Quorval: Water Conservation and Water Demand Management Scorecard"
        << QStringList{QStringLiteral("Design: Dr Tavelin"),
                       QStringLiteral("Velmora Water Institute"),
                       QStringLiteral("Orrinfield Systems"),
                       QStringLiteral("Taskel Hydro Consulting"), QStringLiteral("no liability")};
    QTest::newRow("prompt: named without its trailing dots, and what the keys do")
        << "Label2" << QAccessible::StaticText << "Press any key to continue"
        << QStringList{QStringLiteral("key that types a character"),
                       QStringLiteral("click on the picture")};
    QTest::newRow("version label: its text")
        << "LblVersion" << QAccessible::StaticText << VersionText << QStringList();
}

void TestSplashPictures::splashParts()
{
    QFETCH(QString, objectName);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QStringList, described);

    QWidget mainWindow;
    TStartUp splash(&mainWindow);
    auto *widget = splash.findChild<QLabel *>(objectName);
    QVERIFY(widget);
    QAccessibleInterface *part = childFor(accessible(&splash), widget);
    QVERIFY2(part, "not a child of the window's accessible interface");
    QCOMPARE(part->role(), role);
    QCOMPARE(part->text(QAccessible::Name), name);
    QVERIFY(!part->state().invisible);
    const QString description = part->text(QAccessible::Description);
    for (const QString &text : described)
        QVERIFY2(description.contains(text), qPrintable(description));
}

void TestSplashPictures::shownPicturesAtTwiceTheScale_data()
{
    QTest::addColumn<bool>("splashWindow");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QSize>("logicalSize");

    QTest::newRow("splash picture") << true << "Image1" << QSize(800, 475);
    QTest::newRow("about box icon") << false << "ProgramIcon" << QSize(57, 57);
}

void TestSplashPictures::shownPicturesAtTwiceTheScale()
{
    QFETCH(bool, splashWindow);
    QFETCH(QString, objectName);
    QFETCH(QSize, logicalSize);

    QWidget mainWindow;
    std::unique_ptr<QWidget> window;
    if (splashWindow) {
        window = std::make_unique<TStartUp>(&mainWindow);
    } else {
        window = std::make_unique<TAboutBox>(&mainWindow);
        window->show();
    }
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *label = window->findChild<QLabel *>(objectName);
    QVERIFY(label);

    // Twice the pixels in the same room: the picture keeps its place in the
    // layout and every screen pixel is a pixel of the picture.
    const QPixmap shown = label->pixmap();
    QCOMPARE(shown.devicePixelRatio(), 2.0);
    QCOMPARE(shown.size(), logicalSize * 2);
    QCOMPARE(shown.deviceIndependentSize().toSize(), logicalSize);

    // The picture made for this size, not the smaller one blown up.
    if (splashWindow)
        QCOMPARE(shown.toImage(), QImage(QStringLiteral(":/splash@2x.jpg")));
}

void TestSplashPictures::pictureForScale_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("logicalSize");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QString>("madeFrom");

    QTest::newRow("splash at 100 %: the picture itself")
        << ":/splash.jpg" << 1.0 << QSize() << QSize(800, 475) << ":/splash.jpg";
    QTest::newRow("splash at 200 %: the larger picture itself")
        << ":/splash.jpg" << 2.0 << QSize() << QSize(1600, 950) << ":/splash@2x.jpg";
    QTest::newRow("splash at 150 %: the larger picture made smaller")
        << ":/splash.jpg" << 1.5 << QSize() << QSize(1200, 713) << ":/splash@2x.jpg";
    QTest::newRow("header logo at 200 %")
        << ":/logo.png" << 2.0 << QSize() << QSize(436, 82) << ":/logo@2x.png";
    QTest::newRow("header logo at 150 %")
        << ":/logo.png" << 1.5 << QSize() << QSize(327, 62) << ":/logo@2x.png";
    QTest::newRow("about icon at 100 %, to its 57 pixels")
        << ":/icon.png" << 1.0 << QSize(57, 57) << QSize(57, 57) << ":/icon.png";
    QTest::newRow("about icon at 200 %, to its 57 pixels")
        << ":/icon.png" << 2.0 << QSize(57, 57) << QSize(114, 114) << ":/icon@2x.png";
    QTest::newRow("a picture without a larger version is enlarged")
        << ":/report-logo.jpg" << 2.0 << QSize() << QSize(252, 518) << ":/report-logo.jpg";
}

void TestSplashPictures::pictureForScale()
{
    QFETCH(QString, path);
    QFETCH(qreal, ratio);
    QFETCH(QSize, logicalSize);
    QFETCH(QSize, pixels);
    QFETCH(QString, madeFrom);

    const QPixmap picture = sharpPicture(path, ratio, logicalSize);
    QCOMPARE(picture.size(), pixels);
    QCOMPARE(picture.devicePixelRatio(), ratio);

    // Made from the right source: it matches that source brought to its size
    // closely, which a blown-up smaller picture does not (the small print
    // and the edges differ).
    const QImage source = QPixmap(madeFrom)
                              .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .toImage()
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage made = picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    qint64 difference = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb a = made.pixel(x, y);
            const QRgb b = source.pixel(x, y);
            difference += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) +
                          qAbs(qBlue(a) - qBlue(b)) + qAbs(qAlpha(a) - qAlpha(b));
        }
    }
    const double perPixel = double(difference) / (pixels.width() * pixels.height());
    QVERIFY2(perPixel < 1.0, qPrintable(QString::number(perPixel)));
}

int main(int argc, char **argv)
{
    // A screen scaled to 200 %, as the desktop sets it, before Qt reads it.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestSplashPictures test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_splashpictures.moc"
