"""Edits an exported workbook as its owner would: one entry changed, one row deleted, one added. With
`--empty`, deletes every row but the header instead."""

import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[-1])
sheet = book.active
if "--empty" in sys.argv:
    sheet.delete_rows(2, sheet.max_row)
else:
    columns = {cell.value: cell.column for cell in sheet[1]}
    rows = {cell.value: cell.row for cell in sheet["A"]}

    password = next(cell for cell in sheet[rows["bank"]] if cell.value == "old secret")
    password.value = "新しい secret"
    sheet.delete_rows(rows["shop"])
    sheet.append({columns["Title"]: "library", password.column: 1234})
book.save(sys.argv[-1])
