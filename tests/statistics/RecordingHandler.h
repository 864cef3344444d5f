#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "statistics/IStatisticHandler.h"

namespace Testing {

/// A back end that writes each call it gets as one line of text into a shared list, and can be told
/// to fail while reporting. Values are written as 1 (a number) or "1" (a text), so types show.
class RecordingHandler : public Statistics::IStatisticHandler {
public:
    RecordingHandler(Statistics::StatisticType type, std::string name, std::vector<std::string>& calls,
                     bool fails = false)
        : _type(type), _name(std::move(name)), _calls(calls), _fails(fails) {}

    void Initialize() override { Record("Initialize"); }
    void ReportEvent(std::string_view message) override { Record(std::string(message)); }
    void ReportEvent(std::string_view message, const Statistics::EventParameters& parameters) override {
        std::string text = std::string(message) + " {";
        for (const auto& [key, value] : parameters) {
            if (text.back() != '{')
                text += ", ";
            text += key + ": ";
            text += std::holds_alternative<int32_t>(value) ? std::to_string(std::get<int32_t>(value))
                                                           : "\"" + std::get<std::string>(value) + "\"";
        }
        Record(text + "}");
    }
    Statistics::StatisticType GetType() const override { return _type; }

private:
    void Record(const std::string& call) {
        _calls.push_back(_name + " " + call);
        if (_fails && call != "Initialize")
            throw std::runtime_error("service unreachable");
    }

    Statistics::StatisticType _type;
    std::string _name;
    std::vector<std::string>& _calls;
    bool _fails;
};

}  // namespace Testing
