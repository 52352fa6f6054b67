#pragma once

#include <concepts>
#include <initializer_list>

#include <QXmlStreamWriter>

namespace keyfold::Xlsx {

/// Writes a document so that the code is nested like the elements.
class XmlWriter {
public:
    using Attributes = std::initializer_list<std::pair<QString, QString>>;

    /// A document whose root is in SpreadsheetML's namespace; `content` fills it.
    [[nodiscard]] static QByteArray Document(const QString& root, std::invocable<XmlWriter&> auto content) {
        // Qt writes to a string several times as fast as to bytes.
        QString text = uR"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"_qs;
        XmlWriter writer(text);
        writer.Element(root, {{"xmlns", "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}},
                       [&] { content(writer); });
        return text.toUtf8();
    }

    void Element(const QString& name, Attributes attributes, std::invocable auto content) {
        xml_.writeStartElement(name);
        for (const auto& [attribute, value] : attributes)
            xml_.writeAttribute(attribute, value);
        content();
        xml_.writeEndElement();
    }

    void Element(const QString& name, Attributes attributes = {}) {
        Element(name, attributes, [] {});
    }

    void Text(const QString& text) { xml_.writeCharacters(text); }

private:
    explicit XmlWriter(QString& text) : xml_(&text) {}

    QXmlStreamWriter xml_;
};

}  // namespace keyfold::Xlsx
