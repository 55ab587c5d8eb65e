// The Spider Diagram page on a screen of two device pixels to the pixel, as
// at a desktop scale of 200 %: the picture is drawn at that density, not
// blown up, while the saved bitmap stays 500 x 500.
#include "QuorvalResources.h"
#include "RadarChart.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

class TestSpiderScale final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void titleIsSharp();
};

void TestSpiderScale::titleIsSharp()
{
    WindowFixture f;
    f.setUpBig();
    auto *pages = f.form.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    pages->setCurrentWidget(f.form.findChild<QWidget *>(QStringLiteral("SpiderDiagram")));
    auto *graph = f.form.findChild<QLabel *>(QStringLiteral("RadarGraph"));
    QCOMPARE(graph->devicePixelRatioF(), 2.0);

    const QImage shown = graph->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), QSize(2 * RadarChart::ImageSize, 2 * RadarChart::ImageSize));
    QCOMPARE(f.form.radarGraph().size(), QSize(RadarChart::ImageSize, RadarChart::ImageSize));

    // The title's band: every pixel black or white, and the glyph edges fall
    // on single device pixels, which a picture enlarged from 500 x 500 would
    // only ever show in pairs.
    const QRect band(0, 2 * RadarChart::TitleTop, shown.width(), 40);
    int black = 0;
    int oddEdges = 0;
    for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = band.left(); x <= band.right(); ++x) {
            const QRgb pixel = shown.pixel(x, y) & 0xFFFFFF;
            QVERIFY2(pixel == 0 || pixel == 0xFFFFFF,
                     qPrintable(QStringLiteral("blurred pixel at %1,%2").arg(x).arg(y)));
            black += pixel == 0 ? 1 : 0;
            if (x % 2 == 1 && x + 1 < shown.width() &&
                (shown.pixel(x, y) & 0xFFFFFF) != (shown.pixel(x + 1, y) & 0xFFFFFF))
                ++oddEdges;
        }
    }
    QCOMPARE_GT(black, 200);
    QCOMPARE_GT(oddEdges, 10);
}

int main(int argc, char *argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    initQuorvalResources();
    TestSpiderScale test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_spiderscale.moc"
