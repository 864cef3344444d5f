/*
 * Turns analytics calls into JSON text and appends it to a file, one object per line. Both Event
 * forms and Start build an object that begins with the service name, and Text serialises it for
 * WriteLine, the one place that opens and writes the file. The byte count, the open file and the
 * failure text carry over between calls, so a single failure ends writing for the rest of the
 * object's life.
 */
#include "statistics/AnalyticsJournal.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/loop/EngineContext.h"

namespace Statistics {

namespace {

// The visitor stores whichever type the variant holds, so a whole number stays a JSON number and a
// text becomes a JSON string. Empty parameters give {} rather than null.
nlohmann::ordered_json ToJson(const EventParameters& parameters) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // Not a structured binding: clang 14 (the browser toolchain's) cannot capture one in a lambda.
    for (const auto& parameter : parameters)
        std::visit([&](const auto& v) { object[parameter.first] = v; }, parameter.second);
    return object;
}

nlohmann::ordered_json Line(std::string_view service) {
    nlohmann::ordered_json line;
    line["service"] = service;
    return line;
}

std::string Text(const nlohmann::ordered_json& line) {
    // Names come from game code; a stray byte must not cost the whole line.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

AnalyticsJournal::AnalyticsJournal(std::filesystem::path path, std::uintmax_t maxBytes)
    : _path(std::move(path)), _maxBytes(maxBytes) {}

AnalyticsJournal* AnalyticsJournal::Current() {
    return Engine::EngineContext::Current().Services().Find<AnalyticsJournal>();
}

void AnalyticsJournal::Event(std::string_view service, std::string_view name) {
    nlohmann::ordered_json line = Line(service);
    line["event"] = name;
    WriteLine(Text(line));
}

void AnalyticsJournal::Event(std::string_view service, std::string_view name,
                             const EventParameters& parameters) {
    nlohmann::ordered_json line = Line(service);
    line["event"] = name;
    line["params"] = ToJson(parameters);
    WriteLine(Text(line));
}

void AnalyticsJournal::Start(std::string_view service, const EventParameters& settings) {
    nlohmann::ordered_json line = Line(service);
    line["start"] = ToJson(settings);
    WriteLine(Text(line));
}

void AnalyticsJournal::WriteLine(std::string line) {
    if (_path.empty())
        return;
    if (!_failure.empty())
        throw std::runtime_error(_failure);
    line += '\n';
    // The newline is already counted, and a line landing exactly on the cap still fits: with 90 of
    // 100 bytes used, 10 more pass and 11 fail. Bytes the file held earlier are not counted.
    if (_written + line.size() > _maxBytes)
        Fail(Engine::Format("this run's cap of {0} bytes is reached", _maxBytes));
    if (!_file) {
        _file = std::make_unique<Engine::RegularFile>(
            Engine::RegularFile::Open(_path, Engine::RegularFile::Access::Append));
        if (!_file->IsOpen())
            Fail(_file->Problem());
    }
    // Straight to the file, with no buffer of ours to flush: a crash keeps every line sent.
    if (!_file->Write(line))
        Fail(_file->Problem());
    _written += line.size();
}

// Keeps the reason before throwing, so later calls stop at the top of WriteLine with the same text
// and the warning is logged once.
void AnalyticsJournal::Fail(const std::string& reason) {
    _failure = Engine::Format("Analytics events are not written to {0}: {1}; later events are dropped",
                              _path.string(), reason);
    Engine::Log::Warning(_failure);
    throw std::runtime_error(_failure);
}

}  // namespace Statistics
