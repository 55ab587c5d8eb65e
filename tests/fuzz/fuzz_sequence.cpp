// libFuzzer target for sequences of an assessor's steps: the fuzzer's bytes
// choose the steps and their values, and every step is checked against the
// reference model (tests/common/ScorecardSequence.h). A failed check stops
// the run with the steps that led to it. The same bytes then drive the
// controller with its recorder; the program ends without its exit question,
// as a crash or a power cut ends it, and a fresh controller recovers the
// state after the last finished step.
#include "RecoveryFile.h"
#include "RecoveryRecorder.h"
#include "ScorecardController.h"
#include "ScorecardSequence.h"
#include "ScriptedPrompter.h"

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace {

class ByteChoices final : public ChoiceSource
{
public:
    ByteChoices(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}

    quint32 pick(quint32 bound) override
    {
        // Two bytes a choice: enough for every bound the sequences use.
        quint32 value = 0;
        for (int i = 0; i < 2; ++i)
            value = value << 8 | (m_position < m_size ? m_data[m_position++] : 0u);
        return value % bound;
    }
    bool exhausted() const override { return m_position >= m_size; }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
};

[[noreturn]] void fail(const QStringList &lines)
{
    std::fprintf(stderr, "%s\n", lines.join(QLatin1Char('\n')).toLocal8Bit().constData());
    __builtin_trap();
}

// Runs the bytes' steps on a controller that records, drops it as a crash
// would, and recovers in a fresh one.
void killAndRecover(const std::uint8_t *data, std::size_t size)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return;
    const QString recovery = dir.filePath(QStringLiteral("recovery"));
    ByteChoices choices(data, size);
    ScorecardReference expected;
    QStringList taken;
    {
        ScriptedPrompter prompter;
        RecoveryRecorder recorder(recovery);
        // The disk's own flush adds nothing to what is checked here.
        recorder.setWriteSteps({.sync = [](int) { return 0; }});
        ScorecardController controller(prompter, &recorder);
        ControllerSequence sequence(choices, controller, prompter, dir.path());
        sequence.start(choices.pick(2) == 1);
        expected = sequence.reference();
        for (int i = 0; i < 40 && !choices.exhausted(); ++i) {
            const ControllerSequence::Step step = sequence.step();
            taken << step.description;
            if (step.finished)
                expected = sequence.reference();
        }
        recorder.waitForIdle();
    }

    std::vector<RecoveryRecorder::Ended> ended = RecoveryRecorder::findEnded(recovery);
    if (ended.size() != 1)
        fail(taken << QStringLiteral("recovery files: %1").arg(ended.size()));
    RecoveryRecord record;
    ScorecardFileError error;
    if (!RecoveryFile::read(ended.front().path(), &record, &error))
        fail(taken << error.message());
    ended.clear();
    ScriptedPrompter prompter;
    ScorecardController recovered(prompter);
    recovered.recover(record);
    const QStringList differences = expected.differences(recovered.document());
    if (!differences.isEmpty())
        fail(taken << differences);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ByteChoices choices(data, size);
    QString failure;
    if (!runScorecardSequence(choices, 200, &failure)) {
        std::fprintf(stderr, "%s\n", failure.toLocal8Bit().constData());
        __builtin_trap();
    }
    killAndRecover(data, size);
    return 0;
}
