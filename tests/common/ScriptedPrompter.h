// A prompter for tests: answers from scripted lists and records every question,
// message and dialog, so a test can check what the user would have seen.
#pragma once

#include "Prompter.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class ScriptedPrompter final : public Prompter
{
public:
    // Answers handed out in order; when a list runs dry the defaults below apply.
    QList<bool> confirmAnswers;
    QList<bool> yesNoAnswers; // then Yes
    QList<Answer> yesNoCancelAnswers;
    QStringList openNames;
    QStringList saveNames;
    bool defaultConfirm = true;
    // Runs as each message or error box closes (a real box hands the
    // keyboard to its own parent window then).
    std::function<void()> boxClosed;

    // What was asked or shown, in order.
    QStringList questions;
    QList<Answer> defaultAnswers; // of each Yes/No/Cancel question
    QStringList messages;
    QStringList errors;
    int openDialogs = 0;
    int saveDialogs = 0;
    QStringList suggestedNames; // where each save dialog started

    bool confirm(const QString &question) override
    {
        questions.append(question);
        return confirmAnswers.isEmpty() ? defaultConfirm : confirmAnswers.takeFirst();
    }
    bool askYesNo(const QString &question) override
    {
        questions.append(question);
        return yesNoAnswers.isEmpty() || yesNoAnswers.takeFirst();
    }
    Answer askYesNoCancel(const QString &question, Answer defaultAnswer = Answer::Yes) override
    {
        questions.append(question);
        defaultAnswers.append(defaultAnswer);
        return yesNoCancelAnswers.isEmpty() ? Answer::Cancel : yesNoCancelAnswers.takeFirst();
    }
    void message(const QString &text) override
    {
        messages.append(text);
        if (boxClosed)
            boxClosed();
    }
    void error(const QString &text) override
    {
        errors.append(text);
        if (boxClosed)
            boxClosed();
    }
    QString openFileName(const QString &) override
    {
        ++openDialogs;
        return openNames.isEmpty() ? QString() : openNames.takeFirst();
    }
    QString saveFileName(const QString &, const QString &suggested = QString()) override
    {
        ++saveDialogs;
        suggestedNames.append(suggested);
        return saveNames.isEmpty() ? QString() : saveNames.takeFirst();
    }
};
