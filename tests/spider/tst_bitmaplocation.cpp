// Tests of the save-bitmap dialog: the file-name checks, the written BMP file,
// the error on a folder that cannot take it, and the linked lists.
#include "BitmapLocation.h"
#include "RadarChart.h"
#include "ScriptedPrompter.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

// The dialog as the main window holds it, browsing a fresh folder.
struct DialogFixture
{
    QTemporaryDir folder;
    ScriptedPrompter prompter;
    QWidget owner;
    // The save test reads the written file back, converts it to RGB32 and compares it with this
    // image, and its header check expects 500 by 500 pixels, so the chart rendering is tied to
    // both of those checks.
    QImage picture = renderRadarChart(CategoryScores{2.9, 2.2, 1.0, 1.4},
                                      QStringLiteral("Kleinrivier Water Services"), QLocale::c());
    // Declared after owner, prompter and picture so that those exist when the form is built; the
    // lambda captures the fixture and returns picture each time the form asks for the image to
    // save. Members are destroyed in reverse order, so the form goes before its owner widget.
    TBMPForm form{&owner, prompter, [this] { return picture; }};

    DialogFixture()
    {
        // Browsing the temporary folder before showing keeps every list empty; without this call
        // the form starts in the working directory, as startsWithTheMask checks.
        form.setDirectory(folder.path());
        form.show();
    }

    // The tests reach the form's widgets only through these object names, so renaming a child in
    // the form breaks the lookups here with null pointers.
    QLineEdit *edit() { return form.findChild<QLineEdit *>(QStringLiteral("Edit1")); }
    QListWidget *files() { return form.findChild<QListWidget *>(QStringLiteral("FileListBox1")); }
    QListWidget *directories()
    {
        return form.findChild<QListWidget *>(QStringLiteral("DirectoryListBox1"));
    }
    void typeName(const QString &name)
    {
        // keyClicks types at the cursor, so clearing first removes the "*.bmp" mask or any earlier
        // name from the edit.
        edit()->clear();
        QTest::keyClicks(edit(), name);
    }
    void pressSave()
    {
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("Save")), Qt::LeftButton);
    }
    QStringList itemTexts(QListWidget *list) const
    {
        QStringList texts;
        // Trimmed because folder entries are indented by their depth with leading blanks; the
        // comparisons use the bare names.
        for (int i = 0; i < list->count(); ++i)
            texts.append(list->item(i)->text().trimmed());
        return texts;
    }
    QStringList folderContents() const
    {
        // Hidden entries are listed too, so a stray temporary or partial file left by a failed
        // save would show up in the comparisons; "." and ".." are left out.
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    void doubleClick(QListWidget *list, const QString &text)
    {
        // Matching on the end of the text finds a folder whatever indentation precedes its name.
        const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchEndsWith);
        QVERIFY2(!found.isEmpty(), qPrintable(text));
        // Scrolling first puts the item inside the viewport, so the centre of its visual rect is a
        // point the clicks can land on.
        list->scrollToItem(found.first());
        // A view opens only the item the press of the double click was on.
        const QPoint at = list->visualItemRect(found.first()).center();
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
};

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Returns false when the file cannot be opened or when fewer bytes are written than given.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, so a missing file compares unequal to
    // any non-empty content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestBitmapLocation final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsInTheWorkingDirectoryWithTheMask();
    void sizeIsHeld();
    void maskAsNameIsRefused();
    void savesA24BitBitmap_data();
    void savesA24BitBitmap();
    void failureKeepsTheDialogOpen_data();
    void failureKeepsTheDialogOpen();
    void listsAreLinked();
    void driveReturnsToItsLastFolder();
    void opensCentredOnTheMainWindow();
    void driveBoxHasACaption();
    void foldersAreHeardByTheirNames();
};

void TestBitmapLocation::startsInTheWorkingDirectoryWithTheMask()
{
    ScriptedPrompter prompter;
    QWidget owner;
    TBMPForm form(&owner, prompter, [] { return QImage(); });
    QCOMPARE(form.windowTitle(), QStringLiteral("Save Bitmap"));
    QCOMPARE(form.directory(), QDir::currentPath());
    QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("Edit1"))->text(), QStringLiteral("*.bmp"));
    QCOMPARE(form.isVisible(), false);
    QCOMPARE(form.parentWidget(), &owner);
}

void TestBitmapLocation::sizeIsHeld()
{
    DialogFixture f;
    // The form holds the size 193 by 345, and the resize that follows must leave it unchanged.
    QCOMPARE(f.form.size(), QSize(193, 345));
    f.form.resize(400, 200);
    QCOMPARE(f.form.size(), QSize(193, 345));
}

void TestBitmapLocation::maskAsNameIsRefused()
{
    DialogFixture f;
    // The edit still holds the "*.bmp" mask, which is answered with a plain message rather than an
    // error, and nothing is written.
    f.pressSave();
    QCOMPARE(f.prompter.messages, QStringList{QStringLiteral("Please enter a file name")});
    QCOMPARE(f.prompter.errors, QStringList());
    QCOMPARE(f.folderContents(), QStringList());
    QCOMPARE(f.form.isVisible(), true);
}

void TestBitmapLocation::savesA24BitBitmap_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("name typed without extension gets .bmp")
        << QStringLiteral("diagram") << false << QStringLiteral("diagram.bmp");
    QTest::newRow("name typed with extension")
        << QStringLiteral("spider chart.bmp") << false << QStringLiteral("spider chart.bmp");
    QTest::newRow("name with another extension keeps it")
        << QStringLiteral("diagram.v2") << false << QStringLiteral("diagram.v2");
    QTest::newRow("existing file chosen in the list is overwritten without a question")
        << QStringLiteral("old.bmp") << true << QStringLiteral("old.bmp");
}

void TestBitmapLocation::savesA24BitBitmap()
{
    QFETCH(QString, name);
    QFETCH(bool, existing);
    QFETCH(QString, fileName);

    DialogFixture f;
    const QString path = f.folder.filePath(fileName);
    if (existing) {
        QVERIFY(writeFile(path, QByteArrayLiteral("an older file, longer than nothing")));
        // Re-reading the folder after writing the file makes the new file appear in the file list.
        f.form.setDirectory(f.folder.path());
        const QList<QListWidgetItem *> item = f.files()->findItems(name, Qt::MatchExactly);
        QCOMPARE(item.size(), 1);
        // Choosing the file in the list copies its name into the edit, which is then what Save
        // uses.
        f.files()->setCurrentItem(item.first());
        QCOMPARE(f.edit()->text(), name);
    } else {
        f.typeName(name);
    }
    f.pressSave();

    QCOMPARE(f.prompter.messages, QStringList());
    QCOMPARE(f.prompter.errors, QStringList());
    // Overwriting the chosen file must not ask a question first.
    QCOMPARE(f.prompter.questions, QStringList());
    QCOMPARE(f.form.isVisible(), false);
    QCOMPARE(f.folderContents(), QStringList{fileName});

    const QByteArray bytes = readFile(path);
    // 54 bytes are the 14-byte file header and the 40-byte info header of a BMP; pixel data must
    // follow them.
    QVERIFY(bytes.size() > 54);
    QCOMPARE(bytes.left(2), QByteArrayLiteral("BM"));
    const auto le32 = [&](int offset) {
        return qFromLittleEndian<qint32>(bytes.constData() + offset);
    };
    const auto le16 = [&](int offset) {
        return qFromLittleEndian<quint16>(bytes.constData() + offset);
    };
    // The size field at offset 2 must equal the whole file length.
    QCOMPARE(le32(2), qint32(bytes.size()));
    QCOMPARE(le32(18), 500); // width
    QCOMPARE(le32(22), 500); // height, positive: rows bottom-up
    // Offset 28 holds the bits per pixel, which must be 24.
    QCOMPARE(le16(28), quint16(24));
    QCOMPARE(le32(30), 0); // no compression

    QImage written;
    QVERIFY(written.load(path, "BMP"));
    // A 24-bit file carries no alpha, so the image is loaded, converted to RGB32 and only then
    // compared pixel for pixel.
    QCOMPARE(written.convertToFormat(QImage::Format_RGB32), f.picture);

    // Opened again, the dialog shows the same folder and the last name.
    f.form.show();
    QCOMPARE(f.form.directory(), QDir(f.folder.path()).absolutePath());
    QCOMPARE(f.edit()->text(), fileName);
}

void TestBitmapLocation::failureKeepsTheDialogOpen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("existing"); // a file of that name before, if any
    QTest::addColumn<QString>("reasonPart");

    // An empty reason part is contained in any string, so this row checks only the prefix and that
    // some reason follows it.
    QTest::newRow("missing folder")
        << QStringLiteral("missing/diagram.bmp") << QByteArray() << QString();
    QTest::newRow("empty name names the folder itself") << QString() << QByteArray() << QString();
    // Unlike the lowercase mask, which gets a message, the mask in capitals is treated as a file
    // name and fails with an error naming the file.
    QTest::newRow("mask typed in capitals")
        << QStringLiteral("*.BMP") << QByteArray() << QStringLiteral("cannot contain");
    // The second line names a variant: someone's scorecard, whatever its name.
    const QByteArray scorecard("2.3.1.1\r\nBigMunicipality\r\nExampleton\r\n");
    // The file's content marks it as a scorecard, so the save is refused whatever extension the
    // name has, as the next row shows with ".bmp".
    QTest::newRow("a scorecard typed by mistake")
        << QStringLiteral("exampleton.sc") << scorecard
        << QStringLiteral(". It is a scorecard file; an output never replaces one");
    QTest::newRow("a scorecard named as a bitmap")
        << QStringLiteral("old.bmp") << scorecard
        << QStringLiteral(". It is a scorecard file; an output never replaces one");
}

void TestBitmapLocation::failureKeepsTheDialogOpen()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, existing);
    QFETCH(QString, reasonPart);

    DialogFixture f;
    if (!existing.isEmpty()) {
        QVERIFY(writeFile(f.folder.filePath(name), existing));
        f.form.setDirectory(f.folder.path());
    }
    f.typeName(name);
    f.pressSave();

    // The expected path joins the absolute folder path with the name exactly as typed, so
    // "missing/diagram.bmp" keeps its subfolder and the empty name ends in a slash.
    const QString path = QDir(f.folder.path()).absolutePath() + QLatin1Char('/') + name;
    const QString prefix = QStringLiteral("Cannot create file \"%1\". ").arg(path);
    QCOMPARE(f.prompter.errors.size(), 1);
    const QString error = f.prompter.errors.first();
    QVERIFY2(error.startsWith(prefix), qPrintable(error));
    QVERIFY2(error.size() > prefix.size(), "no reason given");
    QVERIFY2(error.contains(reasonPart), qPrintable(error));
    QCOMPARE(f.prompter.messages, QStringList());
    QCOMPARE(f.form.isVisible(), true);
    QCOMPARE(f.edit()->text(), name);
    if (existing.isEmpty()) {
        QCOMPARE(f.folderContents(), QStringList());
    } else {
        // A refused save leaves the existing file in place with its bytes unchanged.
        QCOMPARE(f.folderContents(), QStringList{name});
        QCOMPARE(readFile(f.folder.filePath(name)), existing);
    }
}

void TestBitmapLocation::listsAreLinked()
{
    DialogFixture f;
    const QDir folder(f.folder.path());
    for (const char *file : {"b.bmp", "a.bmp", "C.BMP", "notes.txt", "sub/inner.bmp"}) {
        // For names without a folder, the parent is the temporary folder itself, which already
        // exists; for "sub/inner.bmp" this creates "sub".
        folder.mkpath(QFileInfo(folder.filePath(QLatin1String(file))).path());
        QVERIFY(writeFile(folder.filePath(QLatin1String(file)), "x"));
    }
    // A folder whose name matches the mask must not appear among the files.
    QVERIFY(folder.mkdir(QStringLiteral("folder.bmp")));
    f.form.setDirectory(folder.path());

    // Files only, by the mask, sorted by name.
    QCOMPARE(f.itemTexts(f.files()), (QStringList{QStringLiteral("a.bmp"), QStringLiteral("b.bmp"),
                                                  QStringLiteral("C.BMP")}));
    QCOMPARE(f.edit()->text(), QStringLiteral("*.bmp"));

    f.files()->setCurrentRow(1);
    QCOMPARE(f.edit()->text(), QStringLiteral("b.bmp"));
    // The name is selected in the edit, so typing next replaces it.
    QCOMPARE(f.edit()->selectedText(), QStringLiteral("b.bmp"));

    // Entering a folder re-reads the files and drops the typed name.
    f.typeName(QStringLiteral("typed"));
    // Double-clicking the "sub" entry in the folder list enters that folder; the name typed just
    // before must give way to the mask again.
    f.doubleClick(f.directories(), QStringLiteral("sub"));
    QCOMPARE(f.form.directory(), folder.filePath(QStringLiteral("sub")));
    QCOMPARE(f.itemTexts(f.files()), QStringList{QStringLiteral("inner.bmp")});
    QCOMPARE(f.edit()->text(), QStringLiteral("*.bmp"));
    QVERIFY(f.itemTexts(f.directories()).contains(QStringLiteral("sub")));

    // The folder's own line above leads back up.
    f.doubleClick(f.directories(), folder.dirName());
    QCOMPARE(f.form.directory(), folder.absolutePath());
    QCOMPARE(f.itemTexts(f.files()).size(), 3);
}

void TestBitmapLocation::driveReturnsToItsLastFolder()
{
    DialogFixture f;
    auto *drives = f.form.findChild<QComboBox *>(QStringLiteral("DriveComboBox1"));
    // The root "/" is one of the listed drives, and the one selected must be a prefix of the
    // current folder.
    QVERIFY(drives->findData(QStringLiteral("/")) >= 0);
    const QString root = drives->currentData().toString();
    QVERIFY2(f.form.directory().startsWith(root), qPrintable(root));

    const QString sub = QDir(f.folder.path()).filePath(QStringLiteral("sub"));
    QVERIFY(QDir().mkpath(sub));
    f.form.setDirectory(sub);
    // Choosing the current drive again returns to the last folder browsed on it, not to the
    // drive's root.
    Q_EMIT drives->activated(drives->currentIndex());
    QCOMPARE(f.form.directory(), sub);
    QCOMPARE(drives->currentData().toString(), root);
}

void TestBitmapLocation::opensCentredOnTheMainWindow()
{
    ScriptedPrompter prompter;
    QWidget owner;
    owner.setGeometry(300, 200, 800, 600);
    owner.show();
    TBMPForm form(&owner, prompter, [] { return QImage(); });
    // The second opening follows a move to the screen corner, so it checks that every show centres
    // the form again, not just the first.
    for (int opening = 0; opening < 2; ++opening) {
        form.show();
        // Within the width of a window frame, which is not known before the
        // window is first shown.
        const QPoint off = form.frameGeometry().center() - owner.frameGeometry().center();
        // Four pixels of slack allow for the window frame, whose width is known only once the
        // window has been shown.
        QVERIFY2(qAbs(off.x()) <= 4 && qAbs(off.y()) <= 4,
                 qPrintable(QStringLiteral("%1, %2").arg(off.x()).arg(off.y())));
        // Moving away before hiding makes the next show have to centre the form itself.
        form.move(0, 0);
        form.hide();
    }
}

void TestBitmapLocation::driveBoxHasACaption()
{
    DialogFixture f;
    auto *drives = f.form.findChild<QComboBox *>(QStringLiteral("DriveComboBox1"));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(drives);
    QStringList labels;
    for (const auto &relation : iface->relations(QAccessible::Label)) {
        // The label related to the combo box must be visible, and exactly one label, "Drive:", is
        // expected.
        QVERIFY(!relation.first->state().invisible);
        labels << relation.first->text(QAccessible::Name);
    }
    QCOMPARE(labels, QStringList{QStringLiteral("Drive:")});
}

// The folder list indents each folder by its depth; a screen reader hears the
// folder's name alone.
void TestBitmapLocation::foldersAreHeardByTheirNames()
{
    DialogFixture f;
    QVERIFY(QDir(f.folder.path()).mkdir(QStringLiteral("sub")));
    f.form.setDirectory(f.folder.path());
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(f.directories());
    QVERIFY(list);
    QStringList names;
    for (int i = 0; i < list->childCount(); ++i)
        names << list->child(i)->text(QAccessible::Name);
    QVERIFY2(names.contains(QStringLiteral("sub")), qPrintable(names.join(u'|')));
    // The current folder's own entry is heard by its plain name as well, besides the subfolder.
    QVERIFY2(names.contains(QDir(f.folder.path()).dirName()), qPrintable(names.join(u'|')));
    for (const QString &name : std::as_const(names))
        QVERIFY2(!name.startsWith(u' '), qPrintable(name));
}

QTEST_MAIN(TestBitmapLocation)
#include "tst_bitmaplocation.moc"
