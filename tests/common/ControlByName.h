// Reaching a window's controls the way a user names them: by object name,
// not through pointers the window would have to publish for tests.
#pragma once

#include <QObject>
#include <QString>

#include <cstdio>
#include <cstdlib>

// The child of `window` of type T named `name`. A test that names a control
// the window does not have stops with that name, not with a null pointer.
template <typename T> T *control(const QObject &window, const char *name)
{
    T *found = window.findChild<T *>(QLatin1String(name));
    if (!found) {
        std::fprintf(stderr, "%s has no %s named %s\n", qPrintable(window.objectName()),
                     T::staticMetaObject.className(), name);
        std::abort();
    }
    return found;
}
