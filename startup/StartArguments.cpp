// Checking the program's command line.
#include "StartArguments.h"

#include "FileName.h"

StartArguments StartArguments::parse(const QStringList &arguments)
{
    StartArguments result;
    // "--" ends the options, as with any other program: what follows is a
    // file name, also one that starts with "-".
    const bool optionsEnded = !arguments.isEmpty() && arguments.constFirst() == QLatin1String("--");
    const QStringList files = optionsEnded ? arguments.mid(1) : arguments;
    if (files.isEmpty())
        return result;
    result.valid = false;
    if (files.size() > 1) {
        result.error = QStringLiteral("only one scorecard file can be opened at a time");
        return result;
    }
    const QString &argument = files.constFirst();
    if (argument.isEmpty()) {
        result.error = QStringLiteral("the file name is empty");
        return result;
    }
    // A file whose name starts with "-" is given as ./-name or after "--";
    // "-" alone (standard input) is no scorecard file either.
    if (!optionsEnded && argument.startsWith(QLatin1Char('-'))) {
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
