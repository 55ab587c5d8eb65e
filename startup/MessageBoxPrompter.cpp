// The real prompter: QMessageBox and QFileDialog.
#include "MessageBoxPrompter.h"

#include "FileName.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
#include <QWidget>

#include <sys/stat.h>

namespace {

// The Open dialog lists names as Qt reads them, a byte that is not UTF-8 as
// U+FFFD, and would refuse such a file as not found: it takes the file whose
// name lists that way.
class OpenDialog final : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    QString chosen() const { return m_chosen; }

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (files.size() == 1) {
            const QString file = FileName::fromLossy(files.constFirst());
            struct stat status;
            if (file != files.constFirst() &&
                ::stat(FileName::toNative(file).constData(), &status) == 0 &&
                !S_ISDIR(status.st_mode)) {
                m_chosen = file;
                QDialog::accept();
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    QString m_chosen;
};

} // namespace

MessageBoxPrompter::MessageBoxPrompter(QWidget *parent) : m_parent(parent) {}

bool MessageBoxPrompter::confirm(const QString &question)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), question,
                    QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setDefaultButton(QMessageBox::Yes);
    // Closing the box with Escape or its close box counts as No.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool MessageBoxPrompter::askYesNo(const QString &question)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quorval"), question,
                    QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

Prompter::Answer MessageBoxPrompter::askYesNoCancel(const QString &question, Answer defaultAnswer)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), question,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, m_parent);
    box.setDefaultButton(defaultAnswer == Answer::Yes  ? QMessageBox::Yes
                         : defaultAnswer == Answer::No ? QMessageBox::No
                                                       : QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

void MessageBoxPrompter::message(const QString &text)
{
    // The program's own messages carry the program's name as caption.
    QMessageBox box(QMessageBox::Information, QStringLiteral("Quorval"), text, QMessageBox::Ok,
                    m_parent);
    box.exec();
}

void MessageBoxPrompter::error(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok,
                    m_parent);
    box.exec();
}

QString MessageBoxPrompter::toQtFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        // Patterns are ";"-separated in the pair form and blank-separated for Qt.
        const QString patterns =
            parts.value(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        if (patterns.isEmpty())
            filters.append(description);
        else if (description.contains(QLatin1Char('(')))
            filters.append(description);
        else
            filters.append(description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

QString MessageBoxPrompter::defaultSuffix(const QString &filter)
{
    const QString pattern = filter.section(QLatin1Char('|'), 1, 1).section(QLatin1Char(';'), 0, 0);
    if (!pattern.startsWith(QStringLiteral("*.")))
        return QString();
    const QString suffix = pattern.mid(2);
    // "*.*" accepts any extension, so there is nothing to add.
    if (suffix.contains(QLatin1Char('*')) || suffix.contains(QLatin1Char('?')))
        return QString();
    return suffix;
}

QString MessageBoxPrompter::openFileName(const QString &filter)
{
    OpenDialog dialog(m_parent, QStringLiteral("Open"), QString(), toQtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The dialog refuses a name that does not exist, instead of letting the
    // command fail afterwards.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(defaultSuffix(filter));
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    if (!dialog.chosen().isEmpty())
        return dialog.chosen();
    // A dialog of the desktop returns names as Qt reads them too.
    return dialog.selectedFiles().isEmpty()
               ? QString()
               : FileName::fromLossy(dialog.selectedFiles().constFirst());
}

QString MessageBoxPrompter::saveFileName(const QString &filter, const QString &suggested)
{
    QFileDialog dialog(m_parent, QStringLiteral("Save As"), QString(), toQtFilter(filter));
    if (!suggested.isEmpty())
        dialog.selectFile(suggested);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Asking before an existing file is replaced is the dialog's default;
    // stated here because losing a saved assessment to a slip is the risk.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.setDefaultSuffix(defaultSuffix(filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
