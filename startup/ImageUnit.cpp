// The image holder: two copies of the report logo, of which the report uses
// Image2's.
#include "ImageUnit.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>

// The constructor only lays out the labels; they get their pictures on the first show, not here.
TImageForm::TImageForm(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("ImageForm"));
    setWindowTitle(QStringLiteral("ImageForm"));
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(715, 272);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(32, 7, 129, 257);
    Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(320, 8, 129, 256);
    Panel1->setAutoFillBackground(true);
    QPalette palette = Panel1->palette();
    palette.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(palette);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 129, 257);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QImage TImageForm::reportLogo() const
{
    // The first call decodes the logo and keeps it in the mutable member, so later calls, const
    // included, reuse it; if the resource fails to load, the image stays null and each call tries
    // again.
    if (m_reportLogo.isNull())
        m_reportLogo = QImage(QStringLiteral(":/report-logo.jpg"));
    return m_reportLogo;
}

void TImageForm::showEvent(QShowEvent *event)
{
    // Image2 is empty only until the first show, so both labels get the logo once, sharing one
    // pixmap.
    if (Image2->pixmap().isNull()) {
        const QPixmap picture = QPixmap::fromImage(reportLogo());
        Image2->setPixmap(picture);
        Image1->setPixmap(picture);
    }
    QWidget::showEvent(event);
}
