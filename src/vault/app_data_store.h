#pragma once

#include "vault/app_record.h"
#include "vault/filler.h"

namespace keyfold {

/// The settings half of the vault. Its first and only record is the settings record.
struct AppDataStore {
    Filler leading_filler;
    std::vector<AppRecord> records;
    Filler trailing_filler;

    void AddDefaultRecord() { records.emplace_back(); }

    /// Throws `std::out_of_range` when there is no record.
    [[nodiscard]] AppRecord& Current() { return records.at(0); }
    [[nodiscard]] const AppRecord& Current() const { return records.at(0); }

    void RefreshNoise() {
        leading_filler = DrawFiller();
        trailing_filler = DrawFiller();
    }
};

}  // namespace keyfold
