#include "config/provider_schema.h"

#include "config/value_forms.h"

namespace keyfold::ProviderSchema {

Need Field::NeedOf(const Provider& provider) const {
    if (required_by.find(provider.name) != std::string_view::npos)
        return Need::Required;
    return optional_for.find(provider.name) != std::string_view::npos ? Need::Optional : Need::Unused;
}

std::optional<std::string_view> Field::FaultOf(std::string_view text) const {
    if (form == Form::HttpsUrl && !ValueForms::IsHttpsUrl(text))
        return "must be an https address";
    if (form == Form::HeaderName && !ValueForms::IsHeaderName(text))
        return "must be the name of an HTTP header";
    if (!ValueForms::IsLine(text))
        return "must be one line of text";
    return std::nullopt;
}

}  // namespace keyfold::ProviderSchema
