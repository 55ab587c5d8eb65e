// Everything the program asks or tells the user goes through this interface,
// so every command can run headless with a scripted stand-in. The printer
// set-up dialog is the print job's own question (printing/PrinterSetUp.h).
#pragma once

#include <QString>

class Prompter
{
public:
    enum class Answer
    {
        Yes,
        No,
        Cancel
    };

    virtual ~Prompter() = default;

    // A "Confirm" question with Yes (the default) and No; true for Yes.
    virtual bool confirm(const QString &question) = 0;
    // A question of the program's own, in a box with its caption, with Yes
    // (the default) and No; true for Yes.
    virtual bool askYesNo(const QString &question) { return confirm(question); }
    // A question with Yes, No and Cancel; Return presses `defaultAnswer`.
    // A question whose Yes loses someone's work defaults to a safe answer.
    virtual Answer askYesNoCancel(const QString &question, Answer defaultAnswer = Answer::Yes) = 0;
    // An information box with OK.
    virtual void message(const QString &text) = 0;
    // An error box with OK.
    virtual void error(const QString &text) = 0;
    // File dialogs; an empty result means the user cancelled. `filter` is in the
    // "Description (*.ext)|*.ext" form. The save dialog starts at `suggested`
    // (its folder and name) when one is given.
    virtual QString openFileName(const QString &filter) = 0;
    virtual QString saveFileName(const QString &filter, const QString &suggested = QString()) = 0;
};
