/*
 * Plays a text script against the running game between frames. The constructor cuts the text into
 * numbered lines and registers the built-in commands; others can be added after it. Validate
 * belongs between the last registration and the first BeforeFrame, because handlers read their
 * arguments without checking them again. A handler works as a small state machine: it is called
 * before each frame with the number of frames it has let run, until it returns Done and the next
 * line starts. Handlers reach the game through the input queue, the clock and the scene, and
 * report on standard output.
 */
#include "engine/script/ScriptRunner.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/LoadError.h"
#include "engine/assets/ReadWholeFile.h"
#include "engine/core/FloatFromChars.h"
#include "engine/core/Time.h"
#include "engine/core/VirtualClock.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/input/KeyName.h"
#include "engine/scene/Scene.h"
#include "engine/script/JsonLine.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {
// Splits at runs of white space, so tabs, repeated spaces and the '\r' of a Windows line ending
// stay out of the words. The cast is needed because std::isspace is undefined for a negative char,
// which a byte of UTF-8 text can be.
std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    for (size_t at = 0; at < text.size();) {
        while (at < text.size() && space(text[at]))
            ++at;
        size_t end = at;
        while (end < text.size() && !space(text[end]))
            ++end;
        if (end > at)
            words.emplace_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

/// The text's lines, split at '\n' and without it; a last line needs none.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (size_t at = 0; at < text.size();) {
        // Without a further '\n' find returns npos, which the minimum turns into the end of the
        // text; end + 1 then stops the loop. An empty line is kept, so "a\n\nb" gives three
        // entries and line numbers stay true.
        size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// Accepts the text only if all of it is one finite number: "1.5x" fails because parsing stops
// before the end. Negative values pass, so a caller that needs a range checks it.
template <class Number>
bool ParseNumber(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    auto [ptr, error] = FloatFromChars(text.data(), end, value);
    return error == std::errc{} && ptr == end && std::isfinite(value);
}

/// The value of an argument its command's validator accepted.
double Seconds(const std::string& text) {
    double value = 0;
    ParseNumber(text, value);
    return value;
}

/// A word from the script as it goes into a message, quoted: a long one is cut (at a character's
/// start, so the message stays UTF-8), so that one bad line cannot flood the log.
std::string Quoted(std::string_view word) {
    constexpr size_t kMaxShown = 80;
    size_t cut = word.size();
    if (cut > kMaxShown) {
        cut = kMaxShown;
        // Bytes of the form 10xxxxxx continue a UTF-8 character. If a three-byte character starts
        // at byte 79, the cut moves from 80 back to 79 and drops it whole.
        while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80)
            --cut;
    }
    std::string quoted = "'";
    quoted.append(word.substr(0, cut));
    if (cut < word.size())
        quoted.append("...");
    quoted.push_back('\'');
    return quoted;
}

// Accepts whole numbers from 0 up. "3.0" fails because parsing stops at the point, and a number
// too large for an int fails with a range error.
bool ParseCount(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && ptr == end && value >= 0;
}

// The lambda keeps the usage pointer, not a copy of the text, so pass a string literal or
// something else that outlives the command.
ScriptRunner::Validator Arguments(size_t count, const char* usage) {
    return [count, usage](const std::vector<std::string>& args) {
        return args.size() == count ? std::string() : std::string("expected: ") + usage;
    };
}

// Registered by the window backend only; elsewhere they get a clearer message than "unknown".
bool IsWindowCommand(const std::string& command) {
    return command == "screenshot" || command == "resize";
}

// A gesture takes this many frames between press and release, so every frame sees one step of it.
constexpr int kGestureMoveFrames = 6;

// Builds a handler that plays a pointer press, six moves and a release, each before its own frame.
// It holds no state: the frame count alone picks the step, so one handler serves every line with
// its command.
ScriptRunner::Handler Gesture(std::function<std::pair<Vector2, Vector2>(const ScriptLine&)> ends) {
    return [ends](ScriptRunner::Context& c) {
        // The ends are worked out again at each step, so they must come out the same throughout
        // for the path to be straight.
        auto [from, to] = ends(c.line);
        if (c.frame == 0) {
            c.runner.Input().Push(InputEvent::Pointer(InputEvent::Type::PointerDown, from));
        } else if (c.frame <= kGestureMoveFrames) {
            // Dividing by 7 keeps the moves strictly between the ends: a drag from x = 0 to x = 70
            // moves through 10, 20 and on to 60, and the release comes at 70.
            float t = static_cast<float>(c.frame) / (kGestureMoveFrames + 1);
            c.runner.Input().Push(InputEvent::Pointer(InputEvent::Type::PointerMove, from + (to - from) * t));
        } else if (c.frame == kGestureMoveFrames + 1) {
            c.runner.Input().Push(InputEvent::Pointer(InputEvent::Type::PointerUp, to));
        } else {
            // Reached at frame 8, after the release has had its frame.
            return ScriptRunner::Step::Done;
        }
        return ScriptRunner::Step::NeedsFrame;
    };
}

// A missing scene is reported like a missing object. Fail does not return, so the dereference is
// reached only with an object.
GameObject& FindPath(const ScriptRunner& runner, const ScriptLine& line) {
    Scene* scene = Scene::Current();
    GameObject* object = scene ? scene->Find(line.args[0]) : nullptr;
    if (!object)
        runner.Fail(line, "no object at path " + Quoted(line.args[0]));
    return *object;
}
}  // namespace

ScriptRunner::ScriptRunner(std::string fileName, const std::string& text, InputQueue& input,
                           VirtualClock* clock)
    : _fileName(std::move(fileName)), _input(input), _clock(clock) {
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::string_view body = text;
    if (body.starts_with(kByteOrderMark))
        body.remove_prefix(kByteOrderMark.size());
    int number = 0;
    for (std::string_view raw : SplitLines(body)) {
        // Counted before blank and comment lines are skipped, so messages give the line number an
        // editor shows.
        ++number;
        // A '#' starts a comment even inside a word, so an argument cannot contain one. Without a
        // '#', find gives npos and substr keeps the whole line.
        std::vector<std::string> words = SplitWords(raw.substr(0, raw.find('#')));
        if (words.empty())
            continue;
        ScriptLine line{number, words.front(), {}};
        line.args.assign(words.begin() + 1, words.end());
        _lines.push_back(std::move(line));
    }
    RegisterBuiltins();
}

ScriptRunner::~ScriptRunner() {
    // The game may quit on its own (the back key on its last window) before the script is done. That
    // is no failure, but the lines left unplayed are worth a word. Not while an error unwinds: that
    // error is the report.
    if (_next < _lines.size() && Application::IsQuitRequested() && std::uncaught_exceptions() == 0)
        Log::Info("The game quit at line " + std::to_string(_lines[_next].number) + " of " + _fileName +
                  ", before the script ended");
}

std::unique_ptr<ScriptRunner> ScriptRunner::FromFile(const std::string& path, InputQueue& input,
                                                     VirtualClock* clock) {
    // Only a regular file: a folder would be an empty script that passes, a named pipe a wait.
    std::string text;
    try {
        // A read error is turned into a ScriptError, so callers meet the same type for an
        // unreadable script as for a bad line.
        text = ReadWholeFile(path);
    } catch (const LoadError&) {
        throw ScriptError(path + ": cannot read the script");
    }
    return std::make_unique<ScriptRunner>(path, std::move(text), input, clock);
}

// Registering a name again replaces the earlier command, built-in ones included.
void ScriptRunner::RegisterCommand(const std::string& name, Validator validator, Handler handler) {
    _commands[name] = Command{std::move(validator), std::move(handler)};
}

// Gives messages such as "a.txt:3: click: no object at path 'Menu/Play'".
void ScriptRunner::Fail(const ScriptLine& line, const std::string& problem) const {
    throw ScriptError(_fileName + ":" + std::to_string(line.number) + ": " + line.command + ": " + problem);
}

// Runs no handler, so a mistake on the last line is found before the first command has touched the
// game.
void ScriptRunner::Validate() const {
    for (const ScriptLine& line : _lines) {
        auto it = _commands.find(line.command);
        // Asked only when the lookup fails, so a backend that has registered these commands
        // passes.
        if (it == _commands.end() && IsWindowCommand(line.command))
            throw ScriptError(_fileName + ":" + std::to_string(line.number) + ": " + line.command +
                              " needs the window backend");
        if (it == _commands.end())
            throw ScriptError(_fileName + ":" + std::to_string(line.number) + ": unknown command " +
                              Quoted(line.command));
        std::string problem = it->second.validator(line.args);
        if (!problem.empty())
            Fail(line, problem);
    }
}

// Commands that return Done follow each other within one call, so several lines can run before the
// same frame. A command that needs a frame stays current and is called again next time with a
// higher count.
bool ScriptRunner::BeforeFrame() {
    while (_next < _lines.size()) {
        const ScriptLine& line = _lines[_next];
        Context context{*this, line, _frame};
        if (_commands.at(line.command).handler(context) == Step::NeedsFrame) {
            ++_frame;
            return true;
        }
        ++_next;
        // Handlers take frame 0 as the sign of a fresh start, so the count must go back to zero
        // between lines.
        _frame = 0;
    }
    Application::Quit();
    return false;
}

// Flushed after each line, so a program reading through a pipe gets it at once and not when the
// buffer fills.
void ScriptRunner::Print(const std::string& line) const {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Each validator guarantees the number and form of the arguments, which is why the handlers index
// args and ignore the parsers' results.
void ScriptRunner::RegisterBuiltins() {
    RegisterCommand(
        "frames",
        [](const std::vector<std::string>& args) {
            int count;
            return args.size() == 1 && ParseCount(args[0], count) ? ""
                                                                  : "expected: frames N (a whole number)";
        },
        [](Context& c) {
            int count = 0;
            ParseCount(c.line.args[0], count);
            // "frames 2" asks for a frame at counts 0 and 1 and is done at 2; "frames 0" lets none
            // run.
            return c.frame < count ? Step::NeedsFrame : Step::Done;
        });

    RegisterCommand(
        "wait",
        [](const std::vector<std::string>& args) {
            double seconds;
            return args.size() == 1 && ParseNumber(args[0], seconds) && seconds >= 0
                       ? ""
                       : "expected: wait SECONDS";
        },
        [](Context& c) {
            // Real (unscaled) time, so a paused game does not stall the script.
            if (c.frame == 0)
                c.runner._waitUntil = Time::UnscaledTimeSinceStart() + Seconds(c.line.args[0]);
            // The small margin keeps rounding in the summed time from costing an extra frame when
            // the clock lands on the deadline.
            return Time::UnscaledTimeSinceStart() + 1e-9 < c.runner._waitUntil ? Step::NeedsFrame
                                                                               : Step::Done;
        });

    RegisterCommand(
        "key",
        [](const std::vector<std::string>& args) {
            return args.size() == 1 && KeyFromName(args[0]) ? std::string()
                                                            : "expected: key " + std::string(KeyNames());
        },
        [](Context& c) {
            // Pressed in one frame, released in the next, as a finger on a key does.
            KeyCode key = *KeyFromName(c.line.args[0]);
            if (c.frame == 0) {
                c.runner._input.Push(InputEvent::Key(InputEvent::Type::KeyDown, key));
                return Step::NeedsFrame;
            }
            // The release asks for no frame of its own, so the next command runs before the same
            // frame.
            c.runner._input.Push(InputEvent::Key(InputEvent::Type::KeyUp, key));
            return Step::Done;
        });

    RegisterCommand(
        "focus",
        [](const std::vector<std::string>& args) {
            return args.size() == 1 && (args[0] == "gained" || args[0] == "lost")
                       ? ""
                       : "expected: focus gained|lost";
        },
        [](Context& c) {
            // The second call only ends the command; the frame between lets the game run with the
            // change queued before the next line.
            if (c.frame > 0)
                return Step::Done;
            c.runner._input.Push(InputEvent::FocusChange(c.line.args[0] == "gained"));
            return Step::NeedsFrame;
        });

    RegisterCommand(
        "clock",
        [](const std::vector<std::string>& args) {
            double seconds;
            // The sign is required and cut off before parsing, so "+-5" parses as -5 and fails the
            // range check.
            return args.size() == 1 && args[0].size() > 1 && args[0][0] == '+' &&
                           ParseNumber(args[0].substr(1), seconds) && seconds >= 0
                       ? ""
                       : "expected: clock +SECONDS";
        },
        [](Context& c) {
            // Known only at run time, since the validator sees the arguments and not the runner.
            if (!c.runner._clock)
                c.runner.Fail(c.line, "the wall clock can only be moved in a headless run");
            c.runner._clock->AdvanceWall(Seconds(c.line.args[0].substr(1)));
            return Step::Done;
        });

    RegisterCommand(
        "swipe",
        [](const std::vector<std::string>& args) {
            bool ok = args.size() == 1 &&
                      (args[0] == "left" || args[0] == "right" || args[0] == "up" || args[0] == "down");
            return ok ? "" : "expected: swipe left|right|up|down";
        },
        Gesture([](const ScriptLine& line) {
            // The path is centred on the screen and as long as 0.3 of its width, also for up and
            // down. On a screen 1000 wide, "left" goes from x = 650 to x = 350.
            Vector2 center{Input::ScreenWidth() * 0.5f, Input::ScreenHeight() * 0.5f};
            float reach = Input::ScreenWidth() * 0.3f;
            const std::string& way = line.args[0];
            Vector2 offset = way == "left"    ? Vector2{-reach, 0}
                             : way == "right" ? Vector2{reach, 0}
                             : way == "up"    ? Vector2{0, reach}
                                              : Vector2{0, -reach};
            return std::pair{center - offset * 0.5f, center + offset * 0.5f};
        }));

    RegisterCommand(
        "drag",
        [](const std::vector<std::string>& args) {
            // Positions are floats: a number that only fits a double is not a position.
            float value;
            bool ok = args.size() == 4;
            for (const std::string& arg : args)
                ok = ok && ParseNumber(arg, value);
            return ok ? "" : "expected: drag X1 Y1 X2 Y2";
        },
        Gesture([](const ScriptLine& line) {
            auto at = [&](size_t i) {
                float value = 0;
                ParseNumber(line.args[i], value);
                return value;
            };
            return std::pair{Vector2{at(0), at(1)}, Vector2{at(2), at(3)}};
        }));

    RegisterCommand("dump", Arguments(0, "dump"), [](Context& c) {
        c.runner.Print(c.runner.DumpLine());
        return Step::Done;
    });

    // The press point and the frame of the press live in the handler itself, which all click lines
    // share; hence the reset at frame 0.
    RegisterCommand("click", Arguments(1, "click PATH"), [centre = Vector2{}, pressed = -1](Context& c) mutable {
        // A press and a release at the button's centre, through the input queue like a finger. The
        // path is looked up before the press only: a click may close the very window it was on. Like a
        // player's next tap, it comes once a closed pop-up no longer holds presses back.
        if (c.frame == 0)
            pressed = -1;
        if (pressed < 0 && Input::ArePointerPressesHeld())
            return Step::NeedsFrame;
        if (pressed < 0) {
            // The press may come late, so the release is timed from here: after three held frames
            // pressed is 3, the release goes out at 4 and the command ends at 5.
            pressed = c.frame;
            GameObject& object = FindPath(c.runner, c.line);
            if (!object.ActiveInHierarchy())
                c.runner.Fail(c.line, Quoted(c.line.args[0]) + " is not active");
            if (!PointerEvents::IsClickable(object))
                c.runner.Fail(c.line, Quoted(c.line.args[0]) + " is not clickable");
            // Kept for the release, which must land on the same point even if the press changes
            // the button's size or place.
            centre = RectLayout::ScreenRectOf(object).Center();
            c.runner.Input().Push(InputEvent::Pointer(InputEvent::Type::PointerDown, centre));
            return Step::NeedsFrame;
        }
        if (c.frame == pressed + 1) {
            c.runner.Input().Push(InputEvent::Pointer(InputEvent::Type::PointerUp, centre));
            return Step::NeedsFrame;
        }
        return Step::Done;
    });

    // Reads the label as it is at this moment and lets no frame run; put a "frames" or "wait" line
    // before it to see the effect of earlier input.
    RegisterCommand("text", Arguments(1, "text PATH"), [](Context& c) {
        GameObject& object = FindPath(c.runner, c.line);
        auto* label = object.GetComponent<Text>();
        if (!label)
            c.runner.Fail(c.line, Quoted(c.line.args[0]) + " has no text label");
        nlohmann::ordered_json line{{"path", c.line.args[0]}, {"text", label->text}};
        c.runner.Print(JsonLine(line));
        return Step::Done;
    });

    // An inactive object answers false, but a path that finds nothing ends the script with an
    // error.
    RegisterCommand("active", Arguments(1, "active PATH"), [](Context& c) {
        GameObject& object = FindPath(c.runner, c.line);
        nlohmann::ordered_json line{{"path", c.line.args[0]}, {"active", object.ActiveInHierarchy()}};
        c.runner.Print(JsonLine(line));
        return Step::Done;
    });
}

}  // namespace Engine
