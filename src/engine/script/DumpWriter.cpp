/*
 * Builds one JSON object per dump by asking the registered sections for their text, then adds the
 * time scale and the log. Sections are parsed before any log line is taken, so a section whose
 * text is not valid JSON throws and leaves the log for the next dump.
 */
#include "engine/script/DumpWriter.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/script/JsonLine.h"

namespace Engine {

void DumpWriter::RegisterSection(const std::string& key, std::function<std::string()> json) {
    _sections.emplace_back(key, std::move(json));
}

void DumpWriter::AddEarlierLogLines(std::vector<LogLine> lines) {
    _earlierLog.insert(_earlierLog.end(), std::make_move_iterator(lines.begin()),
                       std::make_move_iterator(lines.end()));
}

std::string DumpWriter::Line() {
    nlohmann::ordered_json dump = nlohmann::ordered_json::object();
    // A key registered twice keeps its first position and takes the later value.
    for (const auto& [key, json] : _sections)
        dump[key] = nlohmann::ordered_json::parse(json());
    // A whole scale prints as a whole number ("timeScale": 1), as tools reading dumps expect.
    float scale = Time::TimeScale();
    if (scale == std::floor(scale))
        dump["timeScale"] = static_cast<int64_t>(scale);
    else
        dump["timeScale"] = scale;
    nlohmann::ordered_json log = nlohmann::ordered_json::array();
    // Lines from before the capture began go first, and the exchange leaves none for a second
    // dump.
    std::vector<LogLine> lines = std::exchange(_earlierLog, {});
    for (LogLine& line : _log.Take())
        lines.push_back(std::move(line));
    for (const LogLine& line : lines)
        log.push_back({{"level", std::string(LogLevelName(line.level))}, {"text", line.text}});
    dump["log"] = std::move(log);
    return JsonLine(dump);
}

}  // namespace Engine
