// Checking the program's command line.
#include "StartArguments.h"

#include "FileName.h"

StartArguments StartArguments::parse(const QStringList &arguments)
{
    StartArguments result;
    if (arguments.isEmpty())
        return result;
    result.valid = false;
    if (arguments.size() > 1) {
        result.error = QStringLiteral("only one scorecard file can be opened at a time");
        return result;
    }
    const QString &argument = arguments.constFirst();
    if (argument.isEmpty()) {
        result.error = QStringLiteral("the file name is empty");
        return result;
    }
    // A file whose name starts with "-" is given as ./-name, as with any
    // other program; "-" alone (standard input) is no scorecard file either.
    if (argument.startsWith(QLatin1Char('-'))) {
        result.error = QStringLiteral("unknown option '%1'").arg(FileName::shown(argument));
        return result;
    }
    result.valid = true;
    result.file = argument;
    return result;
}

StartArguments StartArguments::parse(int argc, const char *const *argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(FileName::fromNative(argv[i]));
    return parse(arguments);
}

QString StartArguments::usage()
{
    return QStringLiteral("Usage: quorval [FILE.sc]");
}
