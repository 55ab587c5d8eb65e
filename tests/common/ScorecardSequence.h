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
#pragma once

#include <QString>
#include <QtGlobal>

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

// Runs up to `maxSteps` steps. Returns false at the first failed check, with
// the steps so far and the difference in `failure`.
bool runScorecardSequence(ChoiceSource &source, int maxSteps, QString *failure);
