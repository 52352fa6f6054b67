/*
 * Wraps raw XML in the smallest workbook that the tests need. A reader gets from the package's
 * relationships to the book, from there by the id "a" to the sheet, and by a second relationship
 * to the shared strings. The caller's two documents go in unchecked, so they may be malformed.
 */
#include "tests/vault/workbook/raw_workbook.h"

#include "vault/workbook/entry_spreadsheet.h"
#include "vault/workbook/xlsx/zip_archive.h"

namespace keyfold {

std::string HeaderRowXml() {
    std::string row = "<row>";
    // Inline strings leave the shared strings to the caller. Names are inserted without escaping,
    // so they must not contain "<" or "&".
    for (const std::string& name : EntrySpreadsheet::GetHeaderNames())
        row += "<c t='inlineStr'><is><t>" + name + "</t></is></c>";
    return row + "</row>";
}

Bytes PackWorkbook(std::string_view sheet, std::string_view shared_strings) {
    // Targets are resolved from the folder of the book: "../sheet.xml" lies at the root and
    // "strings.xml" in xl.
    const Xlsx::ZipMember members[] = {
        {"_rels/.rels",
         "<Relationships><Relationship Type='/officeDocument' Target='/xl/book.xml'/></Relationships>"},
        {"xl/book.xml", "<workbook><sheets><sheet name='KeyfoldVault' r:id='a'/></sheets></workbook>"},
        {"xl/_rels/book.xml.rels",
         "<Relationships><Relationship Id='a' Target='../sheet.xml'/>"
         "<Relationship Type='/sharedStrings' Target='strings.xml'/></Relationships>"},
        {"sheet.xml", sheet},
        {"xl/strings.xml", shared_strings},
    };
    return Xlsx::WriteZip(members);
}

}  // namespace keyfold
