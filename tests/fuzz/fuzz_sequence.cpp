// libFuzzer target for sequences of an assessor's steps: the fuzzer's bytes
// choose the steps and their values, and every step is checked against the
// reference model (tests/common/ScorecardSequence.h). A failed check stops
// the run with the steps that led to it.
#include "ScorecardSequence.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ByteChoices choices(data, size);
    QString failure;
    if (!runScorecardSequence(choices, 200, &failure)) {
        std::fprintf(stderr, "%s\n", failure.toLocal8Bit().constData());
        __builtin_trap();
    }
    return 0;
}
