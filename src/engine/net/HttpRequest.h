#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// What to send: a GET, or a POST of URL-encoded form fields, with headers in the order they were set.
class HttpRequest {
public:
    enum class Method { Get, Post };
    struct Header {
        std::string name;
        std::string value;
    };
    struct FormField {
        std::string name;
        std::string value;
    };

    static HttpRequest Get(std::string url);
    /// The fields are sent in this order.
    static HttpRequest PostForm(std::string url, std::vector<FormField> fields);

    /// Replaces the value of the header with that name, or adds the header last. A name that is not an
    /// HTTP token, or a value with a line break or NUL, is refused (std::invalid_argument): it would let
    /// a value write headers of its own.
    void SetHeader(std::string_view name, std::string value);

    Method GetMethod() const { return _method; }
    const std::string& Url() const { return _url; }
    const std::vector<Header>& Headers() const { return _headers; }
    const std::vector<FormField>& Form() const { return _form; }

private:
    HttpRequest(Method method, std::string url) : _method(method), _url(std::move(url)) {}

    Method _method;
    std::string _url;
    std::vector<Header> _headers;
    std::vector<FormField> _form;
};

}  // namespace Engine
