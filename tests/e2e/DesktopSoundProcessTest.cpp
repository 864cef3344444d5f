// The desktop's sound through the real binary and SDL2_mixer: silent with one info line where no
// audio output exists, and the samples it writes through SDL's disk driver where one is asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProcessRun.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

namespace Testing {
namespace {

using Strings = std::vector<std::string>;

// Starts the game binary twice for each test and judges its sound from outside the process. The
// first run plays a day headless and leaves a preference file; the second uses that file in an
// offscreen window, follows a short script that clicks the settings button, and dumps its state.
// Run() does both, and the tests differ in the audio variables they pass and in the evidence they
// read: the error stream, the dumped JSON or the raw samples.
constexpr int kRate = 44100;  // SDL2_mixer's default output: 16-bit stereo at 44.1 kHz
constexpr int kChannels = 2;

// A missing or empty file counts as no card, as does a first line containing "no soundcards".
bool MachineHasASoundCard() {
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    return std::getline(cards, first) && first.find("no soundcards") == std::string::npos;
}

class DesktopSoundProcessTest : public testing::Test {
protected:
    /// Opens the lobby (the terms already agreed by a bot's day), taps the settings gear.
    ProcessResult Run(Strings environment) {
        ProcessResult day = RunProcess(CHECKPOINT_BINARY, {"--headless", "--prefs", _prefs, "--autoplay", "1",
                                                           "--days", "1", "--analytics", "off"});
        EXPECT_EQ(day.exitCode, 0) << day.err;
        // The 60 frames before the click give the loop a stretch to itself, which the sample test
        // measures; the 30 after it leave time for the tick to be played.
        WriteTextFile(_folder.Path(), "input.script",
                      "frames 60\nclick WindowsManager/Lobby/TopBar/SettingsButton\nframes 30\ndump\n");
        // Home, data and runtime folders all point into the temporary folder, which keeps the run
        // apart from the user's own files and sound server sockets.
        environment.insert(environment.end(),
                           {"HOME=" + _folder.Path().string(), "XDG_DATA_HOME=" + _folder.File("data"),
                            "XDG_RUNTIME_DIR=" + _folder.Path().string(), "SDL_VIDEODRIVER=offscreen"});
        const Strings env =
            EnvironmentWith(environment, {"SDL_AUDIODRIVER", "PULSE_SERVER", "PIPEWIRE_REMOTE", "DISPLAY"});
        return RunProcess(CHECKPOINT_BINARY,
                          {"--prefs", _prefs, "--script", _folder.File("input.script"), "--analytics", "off"},
                          &env);
    }

    // Must be declared before _prefs, whose initialiser uses it: members are initialised in order
    // of declaration.
    TempFolder _folder;
    std::string _prefs = _folder.File("prefs.sqlite");
};

TEST_F(DesktopSoundProcessTest, WithoutAnAudioOutputTheGameSaysSoInOneInfoLineAndPlaysSilent) {
    if (MachineHasASoundCard())
        GTEST_SKIP() << "this machine has a sound card";
    ProcessResult run = Run({});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Strings lines;
    std::string line;
    for (std::istringstream err(run.err); std::getline(err, line);)
        lines.push_back(line);
    // Comparing the whole list means that one extra line on the error stream fails the test.
    EXPECT_EQ(
        lines,
        (Strings{"[info] Video driver offscreen, renderer software",
                 "[info] No audio output (no sound server or sound card): the game plays without sound"}));
    // The button effect and the lobby loop are still reported with the output off, but nothing
    // counts as started.
    EXPECT_NE(run.out.find(R"("sounds":{"effects":["button"],"loop":"lobby","output":"off","started":0})"),
              std::string::npos)
        << run.out;
}

TEST_F(DesktopSoundProcessTest, TheLobbysLoopAndAButtonsTickReachTheAudioOutput) {
    const std::string output = _folder.File("output.raw");
    // SDL's disk driver writes the mixed samples to the named file in place of a device.
    ProcessResult run = Run({"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + output});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find(R"("output":"running","started":1)"), std::string::npos) << run.out;

    std::ifstream file(output, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The division drops an odd last byte, so the copy below never reads past the end of the
    // bytes.
    std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
    ASSERT_GT(samples.size(), static_cast<size_t>(kRate * kChannels)) << "over a second was played";
    auto peak = [&](size_t from, size_t to) {
        // Widening to int before abs keeps -32768 representable. A peak of 3277 gives about -20
        // dB, and pure silence gives minus infinity, which fails the lower bound on the loop.
        int largest = 0;
        for (size_t i = from; i < to && i < samples.size(); ++i)
            largest = std::max(largest, std::abs(static_cast<int>(samples[i])));
        return 20 * std::log10(largest / 32768.0);
    };
    // The lobby's loop alone first (made to peak at -20 dBFS), then the tick (-11 dBFS) over it.
    const size_t half = kRate * kChannels / 2;
    double loop = peak(0, half);
    EXPECT_GT(loop, -30) << "the loop is heard";
    EXPECT_LT(loop, -16) << "and it is quiet";
    // 6 dB is about twice the amplitude. With the loop near -20 and the tick near -11, the gap is
    // about 9.
    EXPECT_GT(peak(half, samples.size()), loop + 6) << "the button's tick is heard over it";
}

}  // namespace
}  // namespace Testing
