#pragma once

#include <concepts>

#include <QXmlStreamReader>

#include "vault/workbook/xlsx/zip_archive.h"

namespace keyfold::Xlsx {

/// Walks the elements of an XML document in UTF-8 that nobody vouches for, in time that is linear in its size
/// and in little memory. Names are compared without their prefix. Every fault is thrown as an `Error`.
class XmlReader {
public:
    /// Stops at the root element.
    explicit XmlReader(ZipReader::Stream stream);
    ~XmlReader();

    /// These two speak of the element that has just been entered.
    [[nodiscard]] bool IsAt(QStringView name) const;
    /// Empty when the attribute is missing.
    [[nodiscard]] QString Attribute(QStringView name) const;

    /// Enters each child of the current element in turn. What `visit` leaves unread is skipped.
    void ForEachChild(std::invocable auto visit) {
        const int parent = depth_;
        while (depth_ >= parent) {
            if (Next() == QXmlStreamReader::StartElement && depth_ == parent + 1)
                visit();
        }
    }

    void ForEachChild(QStringView name, std::invocable auto visit) {
        ForEachChild([&] {
            if (IsAt(name))
                visit();
        });
    }

    /// Reads the rest of the current element and appends its text to `text`, which may grow to what the
    /// longest cell needs.
    void AppendText(QString& text);

private:
    class Input;

    QXmlStreamReader::TokenType Next();
    QXmlStreamReader::TokenType NextToken();

    std::unique_ptr<Input> input_;
    QXmlStreamReader xml_;
    int depth_ = 0;
};

}  // namespace keyfold::Xlsx
