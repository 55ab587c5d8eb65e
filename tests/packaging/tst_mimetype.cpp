// The MIME type of scorecard files as a file manager sees it: the installed
// definition, read by Qt's MIME database beside the system's own types, names
// the program's files by their contents as well as by their ending.
#include "Catalogue.h"
#include "ScorecardDocument.h"
#include "ScorecardFile.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString ScorecardType = QStringLiteral("application/x-quorval-scorecard");

QByteArray scorecardBytes(const char *variant, bool lineFeedsOnly)
{
    ScorecardDocument document;
    document.setBasicInformation(QStringLiteral("Amberkloof Local Municipality"),
                                 QStringLiteral("Western District"), QStringLiteral("2010"));
    document.setScorecardVariant(QString::fromLatin1(variant));
    document.FillNewScorecard();
    QByteArray bytes = ScorecardFile::encode(document.fileContents());
    if (lineFeedsOnly)
        bytes.replace("\r\n", "\n");
    return bytes;
}

} // namespace

class TestMimeType final : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase();
    void typeOfFile_data();
    void typeOfFile();
};

void TestMimeType::initTestCase()
{
    // The definition goes where an installation puts it, in a data folder of
    // its own ahead of the system's; the database is read on first use.
    QVERIFY(m_dir.isValid());
    const QString packages = m_dir.filePath(QStringLiteral("share/mime/packages"));
    QVERIFY(QDir().mkpath(packages));
    QVERIFY(
        QFile::copy(QStringLiteral(QUORVAL_MIME_XML), packages + QStringLiteral("/quorval.xml")));
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("home-data"))));
    qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("home-data")).toLocal8Bit());
    qputenv(
        "XDG_DATA_DIRS",
        (m_dir.filePath(QStringLiteral("share")) + QStringLiteral(":/usr/share")).toLocal8Bit());
    QVERIFY(QMimeDatabase().mimeTypeForName(ScorecardType).isValid());
    QVERIFY(QMimeDatabase().mimeTypeForName(ScorecardType).inherits(QStringLiteral("text/plain")));
}

void TestMimeType::typeOfFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("type");

    QTest::newRow("big scorecard, CR LF")
        << "a.sc" << scorecardBytes(BigMunicipality, false) << ScorecardType;
    QTest::newRow("small scorecard, CR LF")
        << "b.sc" << scorecardBytes(SmallMunicipality, false) << ScorecardType;
    QTest::newRow("big scorecard with LF line ends")
        << "c.sc" << scorecardBytes(BigMunicipality, true) << ScorecardType;
    QTest::newRow("scorecard renamed without an ending, known by its contents")
        << "amberkloof" << scorecardBytes(BigMunicipality, false) << ScorecardType;
    QTest::newRow("scorecard with another ending keeps that ending's type")
        << "d.csv" << scorecardBytes(BigMunicipality, false) << "text/csv";
    QTest::newRow("empty .sc file, by its name") << "e.sc" << QByteArray() << ScorecardType;
}

void TestMimeType::typeOfFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, type);

    const QString path = m_dir.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    QCOMPARE(QMimeDatabase().mimeTypeForFile(path).name(), type);
}

QTEST_GUILESS_MAIN(TestMimeType)
#include "tst_mimetype.moc"
