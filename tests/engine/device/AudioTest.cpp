/*
 * Checks what Audio passes on to the Sound set on it, and how SoundFile finds and limits a sound's
 * file. Audio remembers the loop asked for, the mute state and the recent effects itself, so these
 * outlast a missing or muted Sound; CallsSound records the calls that do get through, in order.
 * SoundFile first judges the name, then reads from the sounds folder of the current context's
 * Resources, and reports a refusal as a LoadError.
 */
#include "engine/device/Audio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/LoadError.h"
#include "engine/assets/Resources.h"
#include "engine/device/Sound.h"
#include "engine/device/SoundFile.h"
#include "engine/loop/EngineContext.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

using Strings = std::vector<std::string>;

/// A sound that writes down every call it receives.
class CallsSound final : public Sound {
public:
    void PlayEffect(const std::string& name) override { calls.push_back("effect " + name); }
    void PlayLoop(const std::string& name) override { calls.push_back("loop " + name); }
    void StopLoop() override { calls.push_back("stop"); }
    std::string_view OutputState() const override { return "running"; }
    int StartedEffects() const override { return 0; }

    Strings calls;
};

class AudioTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the address handed over is that of a
    // finished object.
    AudioTest() { Audio::SetSound(&sound); }

    CallsSound sound;
};

// Muting sends one stop and keeps later loop requests without starting them. Here "lobby" stops at
// the mute, "other" is noted while muted and starts at the unmute, and "stamp" is dropped for
// good.
TEST_F(AudioTest, MutingDropsEffectsAndHoldsTheLoopUntilUnmuted) {
    Audio::PlayLoop("lobby");
    Audio::PlayLoop("lobby");  // asked again every frame: it goes on, not from the start
    Audio::PlayEffect("button");
    Audio::SetMuted(true);
    Audio::PlayEffect("stamp");
    Audio::PlayLoop("other");
    EXPECT_EQ(Audio::PlayingLoop(), "") << "muted, nothing plays";
    Audio::SetMuted(false);
    Audio::StopLoop();
    // With no loop left to stop, the second call must not reach the sound; the list below has a
    // single "stop" after "loop other".
    Audio::StopLoop();

    EXPECT_EQ(sound.calls, (Strings{"loop lobby", "effect button", "stop", "loop other", "stop"}));
    EXPECT_EQ(Audio::TakePlayedEffects(), (Strings{"button"})) << "the muted effect was never played";
    EXPECT_TRUE(Audio::TakePlayedEffects().empty()) << "taken once";
}

TEST_F(AudioTest, ALoopAskedForBeforeTheSoundStartsOnItAndEffectsAreKeptWithoutOne) {
    // With no sound set, a loop request is held and starts once a sound arrives, but an effect is
    // not played late: its moment has passed. The effect is still listed for TakePlayedEffects.
    Audio::SetSound(nullptr);
    Audio::PlayLoop("lobby");
    Audio::PlayEffect("button");
    EXPECT_EQ(Audio::OutputState(), "off");
    Audio::SetSound(&sound);
    EXPECT_EQ(sound.calls, (Strings{"loop lobby"}));
    EXPECT_EQ(Audio::TakePlayedEffects(), (Strings{"button"})) << "the dump still sees what was asked";
}

TEST_F(AudioTest, KeepsOnlyTheLatestEffectsBetweenTwoTakes) {
    // Three effects more than the limit push out the oldest three, e0 to e2, so the list starts at
    // e3 and ends with the last one played.
    for (size_t i = 0; i < Audio::kKeptEffects + 3; ++i)
        Audio::PlayEffect("e" + std::to_string(i));
    Strings kept = Audio::TakePlayedEffects();
    ASSERT_EQ(kept.size(), Audio::kKeptEffects);
    EXPECT_EQ(kept.front(), "e3");
    EXPECT_EQ(kept.back(), "e" + std::to_string(Audio::kKeptEffects + 2));
}

TEST(SoundFileTest, NamesStayInsideTheSoundsFolderAndFilesHaveALimit) {
    for (std::string_view name : {"button", "day-end", "x9"})
        EXPECT_TRUE(SoundFile::IsName(name)) << name;
    // Refusing the slash and the dot is what keeps a name from leading out of the folder or
    // choosing its own extension; capitals and spaces are refused as well.
    for (std::string_view name : {"", "../secret", "Button", "a/b", "a.ogg", "a b"})
        EXPECT_FALSE(SoundFile::IsName(name)) << name;
    // The letter is an allowed one, so the length alone causes the refusal.
    EXPECT_FALSE(SoundFile::IsName(std::string(SoundFile::kMaxNameLength + 1, 'a')));

    ::Testing::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "sounds");
    std::ofstream(folder.Path() / "sounds" / "small.ogg") << "OggS";
    // One byte past the limit, the smallest file that must be refused.
    std::ofstream(folder.Path() / "sounds" / "large.ogg") << std::string(SoundFile::kMaxBytes + 1, 'x');
    Resources resources(folder.Path());
    // Read takes just a name, so the folder has to be reached through the current context.
    Engine::EngineContext::Current().resources = &resources;
    EXPECT_EQ(SoundFile::Read("small"), "OggS");
    // Turns the outcome into text so that a Read that does not throw fails the search below with
    // "no error" shown. An exception of another type is not caught here and fails the test.
    auto messageOf = [](std::string_view name) {
        try {
            SoundFile::Read(name);
        } catch (const LoadError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_NE(messageOf("large").find("larger than"), std::string::npos) << messageOf("large");
    EXPECT_NE(messageOf("missing").find("sounds/missing.ogg"), std::string::npos) << messageOf("missing");
    // The complaint is about the name, not about a file that was not found.
    EXPECT_NE(messageOf("../x").find("not a sound's name"), std::string::npos) << messageOf("../x");
}

}  // namespace
}  // namespace Engine
