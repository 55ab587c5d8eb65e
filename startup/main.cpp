// Program entry: the windows are created once and live for the whole run.
#include "ProgramWindows.h"
#include "QuorvalResources.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    initQuorvalResources();
    // From a pixmap: a file name would make QIcon look for icon engine plug-ins.
    app.setWindowIcon(QIcon(QPixmap(QStringLiteral(":/icon.png"))));

    ProgramWindows::installFontSubstitutes();
    ProgramWindows windows;
    windows.show();
    return app.exec();
}
