/*
 * Builds a request as plain data: a factory fixes the method and address, then SetHeader checks
 * each header before storing it. The address is not checked here.
 */
#include "engine/net/HttpRequest.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Engine {

namespace {
bool IsToken(std::string_view name) {
    static constexpr std::string_view kSymbols = "!#$%&'*+-.^_`|~";
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        // The cast keeps bytes above 127 from reaching isalnum as negative values, which is
        // undefined behaviour.
        return std::isalnum(static_cast<unsigned char>(c)) || kSymbols.find(c) != std::string_view::npos;
    });
}

// Header names are compared ignoring letter case, as HTTP does.
bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}
}  // namespace

HttpRequest HttpRequest::Get(std::string url) {
    return HttpRequest(Method::Get, std::move(url));
}

HttpRequest HttpRequest::PostForm(std::string url, std::vector<FormField> fields) {
    HttpRequest request(Method::Post, std::move(url));
    request._form = std::move(fields);
    return request;
}

void HttpRequest::SetHeader(std::string_view name, std::string value) {
    if (!IsToken(name))
        throw std::invalid_argument("Not a header name: \"" + std::string(name) + "\"");
    // The length 3 is spelled out because the literal would otherwise end at its NUL and that byte
    // would go unchecked.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
        throw std::invalid_argument("The value of header " + std::string(name) + " holds a line break");
    for (Header& header : _headers)
        if (SameName(header.name, name)) {
            // Position and first spelling stay: setting "Accept" and then "accept" leaves one
            // header, still named "Accept", with the second value.
            header.value = std::move(value);
            return;
        }
    _headers.push_back({std::string(name), std::move(value)});
}

}  // namespace Engine
