#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputQueue.h"
#include "engine/script/DumpWriter.h"
#include "engine/script/FrameDriver.h"

namespace Engine {

class VirtualClock;

/// A script that cannot run: the message starts with "file:line:".
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScriptLine {
    int number;
    std::string command;
    std::vector<std::string> args;
};

/// Drives the game from an input script, one command a line, between frames. Input commands go into
/// the same input queue a backend fills; waits let frames run; observations print one line of JSON
/// on standard output. When the script ends the runner asks the application to quit.
///
/// Layers above the engine add their own commands (such as "wait-window") and dump sections.
class ScriptRunner final : public FrameDriver {
public:
    enum class Step { Done, NeedsFrame };

    struct Context {
        ScriptRunner& runner;
        const ScriptLine& line;
        int frame;  // frames this command has already let run
    };
    /// Returns an error message for bad arguments, or an empty string.
    using Validator = std::function<std::string(const std::vector<std::string>& args)>;
    using Handler = std::function<Step(Context& context)>;

    /// `clock` is the virtual clock "clock +S" moves; nullptr where time is real.
    ScriptRunner(std::string fileName, const std::string& text, InputQueue& input, VirtualClock* clock);
    /// Logs an info line naming the line the script was at if the game quit before it ended.
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;
    static std::unique_ptr<ScriptRunner> FromFile(const std::string& path, InputQueue& input,
                                                  VirtualClock* clock);

    void RegisterCommand(const std::string& name, Validator validator, Handler handler);
    /// Adds a key to every dump: `json` returns that key's value as JSON text.
    void RegisterDumpSection(const std::string& key, std::function<std::string()> json) {
        _dump.RegisterSection(key, std::move(json));
    }

    /// Checks every line against the known commands; throws ScriptError naming the first bad line.
    void Validate() const;
    /// Runs commands until one needs a frame. Returns false once the script has ended.
    bool BeforeFrame() override;

    /// Writes one line to standard output.
    void Print(const std::string& line) const;
    [[noreturn]] void Fail(const ScriptLine& line, const std::string& problem) const;

    InputQueue& Input() { return _input; }
    /// Lines logged before the runner existed (while the game started), for the first dump.
    void AddEarlierLogLines(std::vector<LogLine> lines) { _dump.AddEarlierLogLines(std::move(lines)); }
    /// The dump line as it would be printed now.
    std::string DumpLine() { return _dump.Line(); }
    /// The dump's sections, for code that registers them alike for a script and for a page.
    DumpWriter& Dump() { return _dump; }

private:
    struct Command {
        Validator validator;
        Handler handler;
    };

    void RegisterBuiltins();

    std::string _fileName;
    std::vector<ScriptLine> _lines;
    std::map<std::string, Command> _commands;
    InputQueue& _input;
    VirtualClock* _clock;
    DumpWriter _dump;
    size_t _next = 0;
    int _frame = 0;  // frames the current command has let run
    double _waitUntil = 0;
};

}  // namespace Engine
