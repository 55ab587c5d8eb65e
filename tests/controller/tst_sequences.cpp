// Random sequences of what an assessor does, with fixed seeds, checked after
// every step against the reference model (tests/common/ScorecardSequence.h).
// `make fuzz` runs the same sequences for longer, driven by the fuzzer.
#include "ScorecardSequence.h"

#include <QTest>

class TestSequences final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void randomSequences();
};

void TestSequences::randomSequences()
{
    // Long enough for every kind of step to follow every other several times.
    constexpr quint32 Sequences = 200;
    constexpr int Steps = 40;
    for (quint32 seed = 1; seed <= Sequences; ++seed) {
        SeededChoices choices(seed);
        QString failure;
        QVERIFY2(runScorecardSequence(choices, Steps, &failure),
                 qPrintable(QStringLiteral("seed %1, %2").arg(seed).arg(failure)));
    }
}

QTEST_GUILESS_MAIN(TestSequences)
#include "tst_sequences.moc"
