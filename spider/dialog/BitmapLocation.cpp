// The save-bitmap dialog: linked file-system, folder and file lists and the
// file-name box; the file itself is written by writeBitmapFile (ImageFiles).
#include "BitmapLocation.h"

#include "ImageFiles.h"
#include "Prompter.h"
#include "ScorecardFile.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>

namespace {

const QString FileMask = QStringLiteral("*.bmp");
constexpr QSize ClientSize(193, 345);
constexpr int DirectoryItemHeight = 16;
constexpr int FileItemHeight = 13;

// Whether `path` is `root` itself or lies below it.
bool isUnder(const QString &path, const QString &root)
{
    if (root == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

// The places worth offering on a system without drive letters: the root file
// system, the home folder and removable media.
QStringList driveRoots()
{
    QStringList roots{QStringLiteral("/"), QDir::homePath()};
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString root = volume.rootPath();
        if (root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/mnt/")) ||
            root.startsWith(QLatin1String("/run/media/")))
            roots.append(root);
    }
    roots.removeDuplicates();
    return roots;
}

QListWidgetItem *addItem(QListWidget *list, const QString &text, int height)
{
    auto *item = new QListWidgetItem(text, list);
    item->setSizeHint(QSize(list->fontMetrics().horizontalAdvance(text) + 2 * height, height));
    return item;
}

// A folder of the folder list, indented by its depth; a screen reader hears
// its name without the indent.
QListWidgetItem *addFolderItem(QListWidget *list, int depth, const QString &name, int height)
{
    QListWidgetItem *item = addItem(list, QString(depth * 2, QLatin1Char(' ')) + name, height);
    item->setData(Qt::AccessibleTextRole, name);
    return item;
}

} // namespace

TBMPForm::TBMPForm(QWidget *owner, Prompter &prompter, ImageSource currentImage)
    : QWidget(owner,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_prompter(prompter), m_currentImage(std::move(currentImage)),
      DriveComboBox1(new QComboBox(this)), DirectoryListBox1(new QListWidget(this)),
      FileListBox1(new QListWidget(this)), Edit1(new QLineEdit(FileMask, this)),
      Save(new QPushButton(QStringLiteral("Save"), this))
{
    setWindowTitle(QStringLiteral("Save Bitmap"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setFixedSize(ClientSize);

    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Save->setObjectName(QStringLiteral("Save"));

    // The drive box has a caption: a screen reader would otherwise read it
    // by its value alone ("/").
    auto *driveCaption = new QLabel(QStringLiteral("&Drive:"), this);
    driveCaption->setObjectName(QStringLiteral("DriveLabel"));
    driveCaption->setBuddy(DriveComboBox1);
    driveCaption->setGeometry(24, 2, 145, 14);
    DriveComboBox1->setGeometry(24, 17, 145, 19);
    DirectoryListBox1->setGeometry(24, 42, 145, 114);
    FileListBox1->setGeometry(24, 162, 145, 80);
    Edit1->setGeometry(24, 248, 145, 21);
    Save->setGeometry(48, 275, 75, 25);
    // Return presses "Save" wherever the folder list does not take it; it is
    // the dialog's default button, also for screen readers.
    Save->setDefault(true);
    DirectoryListBox1->setIconSize(QSize(DirectoryItemHeight - 2, DirectoryItemHeight - 2));
    // The lists and the name box have no captions on screen; these names are
    // what a screen reader says for them.
    DriveComboBox1->setAccessibleName(QStringLiteral("Drive"));
    DirectoryListBox1->setAccessibleName(QStringLiteral("Folder"));
    FileListBox1->setAccessibleName(QStringLiteral("Bitmap files"));
    Edit1->setAccessibleName(QStringLiteral("File name"));

    connect(DriveComboBox1, &QComboBox::activated, this, &TBMPForm::DriveComboBox1Change);
    connect(DirectoryListBox1, &QListWidget::itemActivated, this,
            &TBMPForm::DirectoryListBox1DblClick);
    connect(FileListBox1, &QListWidget::itemSelectionChanged, this, &TBMPForm::FileListBox1Change);
    connect(Save, &QPushButton::clicked, this, &TBMPForm::SaveClick);

    // The lists are read when the dialog is first shown: reading file
    // systems and folders is slow, and most sessions never save a bitmap.
    m_directory = QDir::cleanPath(QDir::currentPath());
}

void TBMPForm::showEvent(QShowEvent *event)
{
    if (!m_listsRead)
        setDirectory(m_directory);
    // Each opening comes up centred on the main window, like the other
    // dialogs (on the screen while the main window is not shown).
    if (!event->spontaneous()) {
        QRect area;
        if (const QWidget *owner = parentWidget(); owner && owner->isVisible())
            area = owner->window()->frameGeometry();
        else if (const QScreen *screen = QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
        if (area.isValid())
            move(area.center() - rect().center());
    }
    QWidget::showEvent(event);
}

void TBMPForm::setDirectory(const QString &path)
{
    if (!m_listsRead) {
        m_listsRead = true;
        fillDrives();
    }
    m_directory = QDir::cleanPath(QDir(path).absolutePath());
    showDriveOf(m_directory);
    readDirectories();
    readFiles();
}

void TBMPForm::SaveClick()
{
    QString name = Edit1->text();
    if (name == FileMask) {
        m_prompter.message(QStringLiteral("Please enter a file name"));
        return;
    }
    // A name typed without an ending gets the bitmap's, as a scorecard's
    // gets ".sc": the file is then listed and opened as a bitmap.
    if (const QFileInfo typed(name); !typed.fileName().isEmpty() && typed.suffix().isEmpty())
        name += QStringLiteral(".bmp");
    // Joined as they are: at the root this gives "//name", which still works.
    const QString path = m_directory + QLatin1Char('/') + name;
    const auto refuse = [&](QString reason) {
        // The system's reasons start with a capital; so do the program's.
        if (!reason.isEmpty())
            reason[0] = reason.at(0).toUpper();
        m_prompter.error(QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason));
    };
    // Wildcards are what is left of an edited mask, never a name the assessor
    // means; other systems refuse them in file names too.
    if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'))) {
        refuse(QStringLiteral("A file name cannot contain * or ?."));
        return;
    }
    // An existing file is replaced without a question, as a file chosen in
    // the list is meant to be, but never a scorecard: a name typed by
    // mistake must not cost someone's work.
    if (const QString refusal = ScorecardFile::outputRefusal(path); !refusal.isEmpty()) {
        refuse(refusal);
        return;
    }
    if (QString reason;
        !writeBitmapFile(m_currentImage ? m_currentImage() : QImage(), path, &reason)) {
        refuse(reason);
        return;
    }

    // Show the new file in the list, keeping the name for the next opening.
    readFiles();
    const QList<QListWidgetItem *> listed = FileListBox1->findItems(name, Qt::MatchExactly);
    if (!listed.isEmpty())
        FileListBox1->setCurrentItem(listed.first());
    Edit1->setText(name);
    hide();
}

void TBMPForm::FormResize()
{
    // A window manager may ignore the fixed size; put the dialog back.
    if (size() != ClientSize)
        resize(ClientSize);
}

void TBMPForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TBMPForm::keyPressEvent(QKeyEvent *event)
{
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    if (event->key() == Qt::Key_Escape && plain) {
        close();
        return;
    }
    // Return presses "Save", except in the folder list, where it opens the
    // folder as a double click does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain &&
        focusWidget() != DirectoryListBox1) {
        Save->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TBMPForm::DriveComboBox1Change(int index)
{
    const QString root = DriveComboBox1->itemData(index).toString();
    setDirectory(m_driveDirectories.value(root, root));
}

void TBMPForm::DirectoryListBox1DblClick(QListWidgetItem *item)
{
    if (item)
        setDirectory(item->data(Qt::UserRole).toString());
}

void TBMPForm::FileListBox1Change()
{
    const QList<QListWidgetItem *> selected = FileListBox1->selectedItems();
    if (selected.isEmpty()) {
        Edit1->setText(FileMask);
        return;
    }
    Edit1->setText(selected.first()->text());
    Edit1->selectAll();
}

void TBMPForm::fillDrives()
{
    for (const QString &root : driveRoots()) {
        DriveComboBox1->addItem(QDir::toNativeSeparators(root), root);
        m_driveDirectories.insert(root, root);
    }
}

void TBMPForm::showDriveOf(const QString &path)
{
    // The file system a folder lies on is the longest root that holds it.
    int best = -1;
    for (int i = 0; i < DriveComboBox1->count(); ++i) {
        const QString root = DriveComboBox1->itemData(i).toString();
        if (isUnder(path, root) &&
            (best < 0 || root.size() > DriveComboBox1->itemData(best).toString().size()))
            best = i;
    }
    if (best < 0)
        return;
    const QSignalBlocker blocker(DriveComboBox1);
    DriveComboBox1->setCurrentIndex(best);
    m_driveDirectories.insert(DriveComboBox1->itemData(best).toString(), path);
}

void TBMPForm::readDirectories()
{
    DirectoryListBox1->clear();
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);

    // The path from the root down to the current folder, one indented line per
    // level, then the current folder's subfolders one level deeper.
    QStringList chain;
    for (QDir dir(m_directory);;) {
        chain.prepend(dir.absolutePath());
        if (!dir.cdUp())
            break;
    }
    int depth = 0;
    QListWidgetItem *current = nullptr;
    for (const QString &folder : std::as_const(chain)) {
        const QString name = depth == 0 ? folder : QFileInfo(folder).fileName();
        current = addFolderItem(DirectoryListBox1, depth, name, DirectoryItemHeight);
        current->setIcon(openIcon);
        current->setData(Qt::UserRole, folder);
        ++depth;
    }
    const QDir dir(m_directory);
    const QStringList subfolders =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : subfolders) {
        QListWidgetItem *item = addFolderItem(DirectoryListBox1, depth, name, DirectoryItemHeight);
        item->setIcon(closedIcon);
        item->setData(Qt::UserRole, dir.absoluteFilePath(name));
    }
    DirectoryListBox1->setCurrentItem(current);
}

void TBMPForm::readFiles()
{
    {
        const QSignalBlocker blocker(FileListBox1);
        FileListBox1->clear();
        const QStringList files =
            QDir(m_directory)
                .entryList(QStringList{FileMask}, QDir::Files, QDir::Name | QDir::IgnoreCase);
        for (const QString &name : files)
            addItem(FileListBox1, name, FileItemHeight);
    }
    // A fresh list has no selection, so the box shows the mask again.
    FileListBox1Change();
}
