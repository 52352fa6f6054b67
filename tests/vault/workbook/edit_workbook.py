"""Checks an exported workbook as another program sees it, then edits it in place."""

import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
assert book.sheetnames == ["KeyfoldVault"]
sheet = book.active

header, entry = sheet[1], sheet[2]
assert [cell.value for cell in header[:5]] == ["Title", "User name", "URL", "Extra", "Label 1"]
assert [cell.value for cell in entry] == (
    ["銀行 🔑", "  alice", "https://example.com/?a&b", "=1+1", "PIN", "007", "Second", "<x>"]
    + [None] * 6
    + ["one\ntwo", "id-1"]
)


def look(cell):
    assert (cell.number_format, cell.alignment.wrap_text, cell.font.name) == ("@", True, "Calibri")
    fill = cell.fill.fgColor.indexed if cell.fill.patternType == "solid" else None
    return cell.font.bold, cell.font.size, cell.font.color.indexed, fill


assert {look(cell) for cell in header} == {(True, 9, 9, 24)}
assert {look(cell) for cell in entry[:-1]} == {(False, 11, 23, None)}
assert look(entry[-1]) == (False, 4, 23, 22)

assert sheet.sheet_format.defaultColWidth == 20
widths = {letter: column.width for letter, column in sheet.column_dimensions.items()}
assert widths == {"A": 30, "C": 40, **dict.fromkeys("IJKLMN", 12), "O": 60, "P": 15}

sheet["A1"] = "TITLE"
sheet["B2"] = "bob"
sheet["A6"], sheet["B6"], sheet["C6"], sheet["F6"] = "Added", 42, False, "=never(calculated"
book.create_sheet("Notes", 0)
book.save(sys.argv[1])
