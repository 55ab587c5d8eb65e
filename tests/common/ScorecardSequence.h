// Sequences of what an assessor does to a scorecard (set up, open a file of
// either variant, choose an option, type a comment, change the basic
// information or the contact lines, save, open what was saved), run on the
// document and checked after every step against a small reference model of
// the rules:
// - every item holds the points and the option the reference says, so a
//   step changes nothing it did not touch;
// - saving and opening again gives back every value the pages show;
// - the changed flag is set exactly when Save would write something other
//   than what the last save or open held.
// The same steps also run through the controller, undo and redo included,
// for the tests that recover a scorecard after the program was killed.
#pragma once

#include "ScorecardBasics.h"

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <memory>

class ScorecardController;
class ScorecardDocument;
class ScriptedPrompter;
struct ScorecardFileContents;

// Where the sequence's choices come from: a seeded generator for the tests,
// the fuzzer's bytes for `make fuzz`.
class ChoiceSource
{
public:
    virtual ~ChoiceSource() = default;
    // A number from 0 to bound - 1.
    virtual quint32 pick(quint32 bound) = 0;
    // True once the source has nothing more to give.
    virtual bool exhausted() const = 0;
};

// Choices from a seeded generator: the same seed, the same sequence.
class SeededChoices final : public ChoiceSource
{
public:
    explicit SeededChoices(quint32 seed) : m_generator(seed) {}
    quint32 pick(quint32 bound) override { return m_generator.bounded(bound); }
    bool exhausted() const override { return false; }

private:
    QRandomGenerator m_generator;
};

// What the reference model keeps of a scorecard: everything Save writes.
struct ScorecardReference
{
    bool hasScorecard = false;
    QString variant, name, details, date;
    QStringList contacts{QString(), QString(), QString(), QString()};
    std::array<int, OptionStateCount> states{};
    std::array<int, ItemPointsCount> points{};
    QStringList comments;

    // Items of the variant.
    int items() const;
    // Whether a save of this state and of `other` would be the same file.
    bool savesAs(const ScorecardReference &other) const;
    // The scorecard a file gives, by the rules of opening.
    static ScorecardReference ofFile(const ScorecardFileContents &contents);
    // Where `document` differs from this state, one line per value; empty
    // when it holds exactly this.
    QStringList differences(const ScorecardDocument &document) const;
};

// A scorecard file such as this program or an older one may have written,
// of `variant`: items answered, stale, with points alone, with points no
// option offers, with odd or doubled states.
QByteArray generatedScorecardFile(ChoiceSource &source, const char *variant);

// An assessor's steps taken through the controller: choosing, undoing and
// redoing, finishing comment edits (with texts a scorecard file cannot hold),
// the basic information and its set-up question, contact lines, opening a
// generated or a saved file and saving, the prompter answering as the
// choices say. Files go to `folder`. Each step is mirrored in the reference
// model, undo history included.
class ControllerSequence
{
public:
    ControllerSequence(ChoiceSource &source, ScorecardController &controller,
                       ScriptedPrompter &prompter, const QString &folder);
    ~ControllerSequence();

    struct Step
    {
        QString description;
        // Whether the step was one that changes or names the scorecard, and
        // so is recorded for recovery.
        bool finished = false;
    };

    // The first step: a generated file of the given variant is opened.
    Step start(bool small);
    Step step();
    const ScorecardReference &reference() const;
    // The file the scorecard belongs to (its name, without the folder);
    // empty when it was never saved.
    QString belongsTo() const;

private:
    class Private;
    std::unique_ptr<Private> d;
};

// Runs up to `maxSteps` steps. Returns false at the first failed check, with
// the steps so far and the difference in `failure`.
bool runScorecardSequence(ChoiceSource &source, int maxSteps, QString *failure);
