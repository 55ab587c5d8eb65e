// Tests of quorval-cli diagram: the bitmap and PNG pictures are the program's
// own spider diagram, and the outputs it refuses.
#include "CliTest.h"
#include "RadarChart.h"
#include "ScorecardDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QTest>
#include <QtEndian>

#include <sys/stat.h>
#include <sys/sysmacros.h>

// Runs the diagram subcommand and checks that the BMP or PNG it writes has exactly the pixels that
// renderRadarChart draws in-process for the same scorecard, provider name and locale. Each diagram
// row runs the tool with the display variables removed, checks the file's signature and header,
// then decodes it and compares it with the local rendering. The failure rows check the exit code,
// the first line of the error, that no output was left behind, and that the named pipe and
// character device made in initTestCase keep their kind.
class TestCliDiagram final : public CliTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void diagram_data();
    void diagram();
    void diagramFailures_data();
    void diagramFailures();
};

void TestCliDiagram::initTestCase()
{
    QVERIFY(m_dir.isValid());
    writeSharedScorecards();
    // One FIFO serves every row, so making it must succeed.
    QCOMPARE(::mkfifo(QFile::encodeName(path(QStringLiteral("pipe.bmp"))).constData(), 0600), 0);
    // A device of our own to write onto: a null device, so a slip that wrote
    // to it would harm nothing. Only the superuser may make one.
    ::mknod(QFile::encodeName(path(QStringLiteral("device.bmp"))).constData(), S_IFCHR | 0666,
            makedev(1, 3));
}

void TestCliDiagram::diagram_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("output");

    QTest::newRow("big file as BMP") << "good.sc"
                                     << "good.bmp";
    QTest::newRow("stale file as BMP") << "stale.sc"
                                       << "stale.bmp";
    QTest::newRow("small file as PNG") << "small.sc"
                                       << "small.png";
    // The extension is matched without regard to case, both here and in the check of the result.
    QTest::newRow("upper-case PNG extension") << "good.sc"
                                              << "good.PNG";
}

void TestCliDiagram::diagram()
{
    QFETCH(QString, file);
    QFETCH(QString, output);

    // The tool must bring its own off-screen platform: no display here.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without these variables no display is available, so the picture can only come from the
    // tool's own choice of platform.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const Run result = run({"diagram", file, "-o", output}, environment);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);

    QFile written(path(output));
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // Decides which signature to expect, matching the extension without regard to case as the tool
    // does.
    const bool png = output.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
    if (png) {
        QCOMPARE(bytes.left(8), QByteArray("\x89PNG\r\n\x1a\n"));
    } else {
        // An uncompressed 24-bit Windows bitmap: "BM", 24 bits a pixel, no
        // compression.
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        // In the BMP headers, offset 28 holds the bits per pixel and offset 30 the compression
        // method; 0 means none.
        QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 28), quint16(24));
        QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 30), quint32(0));
    }

    ScorecardDocument document;
    QVERIFY(openAsTheProgramDoes(path(file), document));
    // Renders in-process from the same scores and provider name with the default locale; this is
    // the picture the file must equal.
    const QImage shown =
        renderRadarChart(document.categoryScores(), document.globals().ProviderName, QLocale());
    // The format is named so decoding does not depend on guessing the file's type.
    const QImage picture = QImage::fromData(bytes, png ? "PNG" : "BMP");
    QCOMPARE(picture.size(), QSize(500, 500));
    // Both sides are converted to RGB32 so only the pixels are compared, not the storage format.
    QCOMPARE(picture.convertToFormat(QImage::Format_RGB32),
             shown.convertToFormat(QImage::Format_RGB32));
}

void TestCliDiagram::diagramFailures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("firstError");
    QTest::addColumn<QString>("mustNotExist");

    QTest::newRow("refused file") << QStringList{"diagram", "bad.sc", "-o", "bad.bmp"} << 1
                                  << QByteArray(
                                         "bad.sc: line 15: ''x'' is not a valid integer value")
                                  << "bad.bmp";
    // The system's message for the missing folder becomes the first line of the error.
    QTest::newRow("folder that does not exist")
        << QStringList{"diagram", "good.sc", "-o", "nowhere/good.bmp"} << 1
        << QByteArray("nowhere/good.bmp: No such file or directory") << "nowhere/good.bmp";
    QTest::newRow("onto a named pipe")
        << QStringList{"diagram", "good.sc", "-o", "pipe.bmp"} << 1
        << QByteArray("pipe.bmp: it is not a regular file") << QString();
    QTest::newRow("onto a device")
        << QStringList{"diagram", "good.sc", "-o", "device.bmp"} << 1
        << QByteArray("device.bmp: it is not a regular file") << QString();
    QTest::newRow("no output") << QStringList{"diagram", "good.sc"} << 2
                               << QByteArray("quorval-cli diagram: no output file given (-o OUT)")
                               << QString();
    QTest::newRow("two files") << QStringList{"diagram", "good.sc", "small.sc", "-o", "two.bmp"}
                               << 2 << QByteArray("quorval-cli diagram: give exactly one file")
                               << "two.bmp";
}

void TestCliDiagram::diagramFailures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, firstError);
    QFETCH(QString, mustNotExist);

    const QString device = path(QStringLiteral("device.bmp"));
    // The device row skips where mknod failed in initTestCase.
    if (arguments.contains(QStringLiteral("device.bmp")) && !QFileInfo::exists(device))
        QSKIP("only the superuser can make a device to write onto");
    const Run result = run(arguments);
    QCOMPARE(result.exitCode, exitCode);
    // Only the first line of the error is compared.
    QCOMPARE(result.err.split('\n').first(), firstError);
    if (!mustNotExist.isEmpty())
        QVERIFY(!QFile::exists(path(mustNotExist)));
    // The device is still a device.
    struct stat status;
    // Checked after every row: the device, where it exists, is still a character device and was
    // not replaced by a file.
    if (::stat(QFile::encodeName(device).constData(), &status) == 0)
        QVERIFY(S_ISCHR(status.st_mode));
}

QTEST_MAIN(TestCliDiagram)
#include "tst_cli_diagram.moc"
