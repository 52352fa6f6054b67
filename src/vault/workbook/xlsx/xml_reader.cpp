#include "vault/workbook/xlsx/xml_reader.h"

#include <algorithm>

#include <QIODevice>

#include "vault/workbook/xlsx/workbook.h"

namespace keyfold::Xlsx {
namespace {

constexpr int kMaxDepth = 64;
/// Room for the longest cell with every character escaped.
constexpr qsizetype kMaxTokenSize = 512 << 10;

/// Stops what Qt's parser must not see: a document type, whose entities it would expand; an overlong name, on
/// which Qt 6.4 can crash; and thousands of attributes, each of which it compares with all others.
class MarkupGuard {
public:
    bool Accept(char byte) {
        // A wider encoding would hide its markup from these checks.
        if (byte == 0)
            return false;
        if (byte == '<') {
            *this = {};
            place_ = Place::Tag;
            return true;
        }
        switch (place_) {
        case Place::Text:
            return true;
        case Place::Declaration:
            place_ = Place::Text;
            return byte == '-' || byte == '[';
        case Place::Value:
            if (byte == quote_)
                place_ = Place::Tag;
            return true;
        case Place::Tag:
            return AcceptInTag(byte);
        }
    }

private:
    /// `Declaration` is the byte after `<!`, which may only open a comment or a CDATA section.
    enum class Place { Text, Tag, Value, Declaration };

    /// Of one tag, without the values of its attributes.
    static constexpr int kMaxMarkupSize = 1024;

    bool AcceptInTag(char byte) {
        if (byte == '>') {
            place_ = Place::Text;
        } else if (byte == '!' && markup_size_ == 0) {
            place_ = Place::Declaration;
        } else if (byte == '"' || byte == '\'') {
            place_ = Place::Value;
            quote_ = byte;
        }
        return ++markup_size_ <= kMaxMarkupSize;
    }

    Place place_ = Place::Text;
    char quote_ = 0;
    int markup_size_ = 0;
};

bool HasLocalName(QStringView qualified, QStringView name) {
    return qualified.endsWith(name) &&
           (qualified.size() == name.size() || qualified[qualified.size() - name.size() - 1] == u':');
}

}  // namespace

class XmlReader::Input final : public QIODevice {
public:
    explicit Input(ZipReader::Stream stream) : stream_(std::move(stream)) { open(ReadOnly | Unbuffered); }

    void StartToken() { token_size_ = 0; }
    [[nodiscard]] bool HasFailed() const { return failed_; }

private:
    [[nodiscard]] bool isSequential() const override { return true; }
    qint64 writeData(const char*, qint64) override { return -1; }

    qint64 readData(char* data, qint64 capacity) override {
        const std::optional<std::size_t> count = stream_.Read({data, data + capacity});
        token_size_ += count.value_or(0);
        failed_ = failed_ || !count || token_size_ > kMaxTokenSize ||
                  !std::all_of(data, data + *count, [this](char byte) { return guard_.Accept(byte); });
        return failed_ ? -1 : static_cast<qint64>(*count);
    }

    ZipReader::Stream stream_;
    MarkupGuard guard_;
    qsizetype token_size_ = 0;
    bool failed_ = false;
};

XmlReader::XmlReader(ZipReader::Stream stream)
    : input_(std::make_unique<Input>(std::move(stream))), xml_(input_.get()) {
    xml_.setNamespaceProcessing(false);
    while (depth_ == 0)
        Next();
}

XmlReader::~XmlReader() = default;

bool XmlReader::IsAt(QStringView name) const {
    return HasLocalName(xml_.qualifiedName(), name);
}

QString XmlReader::Attribute(QStringView name) const {
    const QXmlStreamAttributes attributes = xml_.attributes();
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (HasLocalName(attribute.qualifiedName(), name) && !attribute.qualifiedName().startsWith(u"xmlns"))
            return attribute.value().toString();
    }
    return {};
}

void XmlReader::AppendText(QString& text) {
    for (const int element = depth_; depth_ >= element;) {
        if (Next() == QXmlStreamReader::Characters)
            text += xml_.text();
        if (text.size() > kMaxTokenSize)
            throw Error("a text is too long");
    }
}

QXmlStreamReader::TokenType XmlReader::Next() {
    const QXmlStreamReader::TokenType token = NextToken();
    if (token == QXmlStreamReader::StartElement && ++depth_ > kMaxDepth)
        throw Error("the XML is nested too deeply");
    if (token == QXmlStreamReader::EndElement && --depth_ == 0) {
        // The member's checksum is verified only at its very end.
        while (NextToken() != QXmlStreamReader::EndDocument) {
        }
    }
    return token;
}

QXmlStreamReader::TokenType XmlReader::NextToken() {
    input_->StartToken();
    const QXmlStreamReader::TokenType token = xml_.readNext();
    if (token == QXmlStreamReader::Invalid || input_->HasFailed())
        throw Error("the XML is damaged or too large");
    return token;
}

}  // namespace keyfold::Xlsx
