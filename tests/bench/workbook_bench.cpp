/*
 * Times writing entries to a workbook and reading them back at two sizes, and limits how much
 * longer the larger may take.
 */
#include <stdexcept>

#include "tests/bench/bench.h"
#include "tests/vault/sample_entries.h"
#include "vault/workbook/entry_spreadsheet.h"

namespace keyfold {
namespace {

constexpr int kRuns = 3;

// Throws the outcome's reason when there is no value, so a failed export or import is not timed as
// a fast one.
template <class T>
T ValueOf(EntrySpreadsheet::Outcome<T> outcome) {
    if (!outcome.value)
        throw std::runtime_error(outcome.reason);
    return std::move(*outcome.value);
}

void AddTrials(Bench& bench, const std::string& size, int count) {
    const EntryList entries = SampleEntries(count);
    const Bytes workbook = ValueOf(EntrySpreadsheet::Export(entries));
    // Captures by value, so it can still run after this function has returned.
    const auto import = [workbook, count] {
        if (std::ssize(ValueOf(EntrySpreadsheet::Import(workbook)).entries) != count)
            throw std::runtime_error("the import lost entries");
    };
    bench.Time(
        "export " + size, [entries] { ValueOf(EntrySpreadsheet::Export(entries)); }, kRuns);
    bench.Time("import " + size, import, kRuns);
}

}  // namespace
}  // namespace keyfold

int main(int argc, char** argv) {
    using namespace keyfold;
    Bench bench;
    AddTrials(bench, "small", 10'000);
    AddTrials(bench, "large", 100'000);
    // Linear work would give about 10 here, quadratic work about 100.
    bench.Ratio("export: 100,000 entries / 10,000", "export large", "export small", AtMost(15));
    bench.Ratio("import: 100,000 entries / 10,000", "import large", "import small", AtMost(15));
    return bench.Run(argc, argv);
}
