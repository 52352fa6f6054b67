#include "vault/workbook/xlsx/package.h"

#include <filesystem>

#include "vault/workbook/xlsx/workbook.h"
#include "vault/workbook/xlsx/xml_reader.h"

namespace keyfold::Xlsx {
namespace {

using MemberPath = std::filesystem::path;

/// Where the first relationship of `source` leads whose `attribute` satisfies `matches`.
std::optional<std::string> Follow(ZipReader& archive, const MemberPath& source, QStringView attribute,
                                  std::predicate<QString> auto matches) {
    const MemberPath folder = source.parent_path();
    XmlReader xml(archive.Open(folder / "_rels" / source.filename().concat(".rels")));
    std::optional<std::string> member;
    xml.ForEachChild(u"Relationship", [&] {
        if (!member && matches(xml.Attribute(attribute)))
            member = (folder / xml.Attribute(u"Target").toStdString()).lexically_normal().relative_path();
    });
    return member;
}

std::optional<std::string> FollowType(ZipReader& archive, const MemberPath& source, QStringView ending) {
    return Follow(archive, source, u"Type", [&](const QString& type) { return type.endsWith(ending); });
}

QString FindSheetId(ZipReader& archive, const std::string& workbook, const QString& sheet_name) {
    XmlReader xml(archive.Open(workbook));
    QString id;
    xml.ForEachChild(u"sheets", [&] {
        xml.ForEachChild(u"sheet", [&] {
            if (xml.Attribute(u"name").compare(sheet_name, Qt::CaseInsensitive) == 0)
                id = xml.Attribute(u"id");
        });
    });
    return id;
}

}  // namespace

SheetMembers LocateSheet(ZipReader& archive, std::string_view sheet_name) {
    const std::optional<std::string> workbook = FollowType(archive, "", u"/officeDocument");
    if (!workbook)
        throw Error("the archive holds no workbook");

    const QString sheet_id = FindSheetId(archive, *workbook, QString::fromUtf8(QByteArrayView(sheet_name)));
    const std::optional<std::string> cells =
        Follow(archive, *workbook, u"Id", [&](const QString& id) { return id == sheet_id; });
    if (sheet_id.isEmpty() || !cells)
        throw Error("the workbook lacks the sheet");
    return {.cells = *cells, .shared_strings = FollowType(archive, *workbook, u"/sharedStrings")};
}

}  // namespace keyfold::Xlsx
