#pragma once

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

/// As much of the XLSX format as one sheet of texts needs. All of it works in memory, on any thread.
namespace keyfold::Xlsx {

/// A workbook that cannot be read or written. The reason never quotes a cell.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::size_t kMaxRows = 1'048'576;
inline constexpr std::size_t kMaxColumns = 16'384;
/// In UTF-16 units.
inline constexpr int kMaxCellLength = 32'767;

/// What a reader takes in before it gives up, so that a small file cannot fill the memory or take hours.
struct ReadLimits {
    /// The most that is inflated, markup and all, however tightly the archive is packed.
    std::size_t inflated;
    /// The most text that is kept, each text counting `kTextOverhead` more.
    std::size_t text;
};

/// What a text costs beyond its bytes.
inline constexpr std::size_t kTextOverhead = sizeof(std::string);
/// The most markup that a written cell adds to its text, its share of its row's included.
inline constexpr std::size_t kMostCellMarkup = 96;

/// Column widths are counted in these parts of a character.
inline constexpr int kWidthUnitsPerCharacter = 256;

/// Colours of the standard indexed palette.
enum class Colour { White = 9, Grey25 = 22, Grey50 = 23, CornflowerBlue = 24, Automatic = 64 };

/// The look of a cell. Every style wraps its text and has the number format for text, so that an edit never
/// turns `007` into a number.
struct Style {
    int font_points = 11;
    bool bold = false;
    Colour font_colour = Colour::Automatic;
    /// `Automatic` leaves the cell unfilled.
    Colour fill = Colour::Automatic;

    bool operator==(const Style&) const = default;
};

struct Cell {
    std::string text;
    /// Not owned; null for the workbook's plain style.
    const Style* style = nullptr;
};

using Row = std::vector<Cell>;

struct Sheet {
    std::string name;
    std::vector<Row> rows;
    int default_width = 8 * kWidthUnitsPerCharacter;
    /// By column, for those that differ from the default.
    std::map<std::size_t, int> widths;
};

}  // namespace keyfold::Xlsx
