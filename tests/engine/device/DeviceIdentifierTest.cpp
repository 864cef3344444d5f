/*
 * Checks how a device keeps one identifier of 32 lowercase hex digits in a file. LoadOrCreate
 * returns the file's content if it is valid, and otherwise draws a new identifier and tries to
 * write it; when it cannot be kept, the caller still gets a valid one, together with a warning.
 * LogCapture tells the quiet paths from those that warn. Application sits on top and calls for the
 * identifier when it is first asked, using the folder it was given.
 */
#include "engine/device/DeviceIdentifier.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/loop/EngineContext.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class DeviceIdentifierTest : public ::testing::Test {
protected:
    fs::path File() const { return folder / DeviceIdentifier::kFileName; }
    // Binary mode returns the bytes unchanged, so a stray line break would show up in a
    // comparison. A missing file reads as an empty string, the same as an empty one.
    std::string Kept() const {
        std::ifstream in(File(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call reads it. Any earlier content is cut off.
    void Write(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }

    ::Testing::TempFolder temp;
    // Must stay below temp: members are initialized in the order they are declared, and this one
    // calls into temp.
    const fs::path& folder = temp.Path();
};

TEST_F(DeviceIdentifierTest, IsMadeOnceAndReadBackOnLaterRuns) {
    LogCapture log;
    std::string first = DeviceIdentifier::LoadOrCreate(folder);
    EXPECT_TRUE(DeviceIdentifier::IsValid(first)) << first;
    EXPECT_EQ(Kept(), first);
    EXPECT_EQ(DeviceIdentifier::LoadOrCreate(folder), first);
    // Making the first identifier is a normal event and logs nothing, just as reading it back
    // does.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(fs::directory_iterator(folder)->path().filename(), DeviceIdentifier::kFileName)
        << "nothing else is left in the folder";
}

TEST_F(DeviceIdentifierTest, TwoDevicesGetDifferentIdentifiers) {
    std::string first = DeviceIdentifier::LoadOrCreate(folder / "one");
    std::string second = DeviceIdentifier::LoadOrCreate(folder / "two");
    EXPECT_NE(first, second);
    EXPECT_NE(first.substr(0, 16), first.substr(16)) << "both halves drawn, not one repeated";
}

TEST_F(DeviceIdentifierTest, AFileThatHoldsSomethingElseIsReplacedWithAWarningNamingIt) {
    // Each entry breaks the format in one way. The 100000 letters are all valid hex digits, so
    // their length alone is wrong. The last literal is split because "\0" followed by a digit
    // would be read as one longer octal escape, and its explicit length of 32 (16 digits, a zero
    // byte, 15 digits) keeps the text from ending at that zero byte.
    const std::string cases[] = {
        "",
        "0123456789abcdef0123456789abcde",    // one digit short
        "0123456789abcdef0123456789abcdef0",  // one too many
        "0123456789abcdef0123456789abcdeg",   // not hex
        "0123456789ABCDEF0123456789ABCDEF",   // not as written here
        "0123456789abcdef 123456789abcdef",
        std::string(100000, 'a'),
        std::string("0123456789abcdef\0"
                    "123456789abcdef",
                    32),
    };
    for (const std::string& text : cases) {
        Write(text);
        // A new capture for each case makes the count below mean one warning for this text.
        LogCapture log;
        std::string id = DeviceIdentifier::LoadOrCreate(folder);
        EXPECT_TRUE(DeviceIdentifier::IsValid(id)) << text.substr(0, 40);
        EXPECT_EQ(Kept(), id) << text.substr(0, 40);
        // An assertion rather than an expectation, because the next lines index the first entry.
        ASSERT_EQ(log.Lines().size(), 1u) << text.substr(0, 40);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].text.find(File().string()), std::string::npos) << log.Lines()[0].text;
    }
}

TEST_F(DeviceIdentifierTest, AFinalLineBreakIsForgiven) {
    // The file holds 33 bytes, as when an editor adds a line break on saving; the identifier comes
    // back as the 32 digits without it.
    Write("0123456789abcdef0123456789abcdef\n");
    LogCapture log;
    EXPECT_EQ(DeviceIdentifier::LoadOrCreate(folder), "0123456789abcdef0123456789abcdef");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DeviceIdentifierTest, AFolderThatCannotHoldItStillGivesAnIdentifierWithAWarning) {
    // A directory with the file's own name can be neither read as text nor replaced by a file, so
    // both the load and the save fail.
    fs::create_directories(File());  // a folder where the file should be
    LogCapture log;
    std::string id = DeviceIdentifier::LoadOrCreate(folder);
    EXPECT_TRUE(DeviceIdentifier::IsValid(id));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, File().string() +
                                                    " is not a regular file; this run uses a "
                                                    "new device identifier that the next will not know"));
    EXPECT_TRUE(fs::is_directory(File())) << "what was there is left alone";
    // The one entry counted is the directory made above.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "no half-made file is left behind";
}

TEST_F(DeviceIdentifierTest, AFolderThatCannotBeMadeStillGivesAnIdentifierWithAWarning) {
    std::ofstream(folder / "plain") << "a file where the data folder should be";
    LogCapture log;
    // The folder asked for is itself a regular file, so nothing can be created below it.
    EXPECT_TRUE(DeviceIdentifier::IsValid(DeviceIdentifier::LoadOrCreate(folder / "plain")));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cannot keep the device identifier in " +
                                                    (folder / "plain" / "device-id").string() +
                                                    "; this run uses a new one that the next will not know"));
}

TEST_F(DeviceIdentifierTest, TheApplicationMakesItOnlyWhenFirstAskedAndTheNextRunReadsItBack) {
    Application::SetDeviceIdentifierFolder(folder);
    EXPECT_FALSE(fs::exists(File())) << "a run that never asks leaves the folder alone";
    std::string id = Application::DeviceUniqueIdentifier();
    EXPECT_TRUE(DeviceIdentifier::IsValid(id));
    EXPECT_EQ(Kept(), id);
    {
        // Stands for a later start of the application: the folder is given again, and the
        // identifier has to match the one made before.
        EngineContext nextRun;
        Application::SetDeviceIdentifierFolder(folder);
        EXPECT_EQ(Application::DeviceUniqueIdentifier(), id);
    }

    // Changing the folder also drops the identifier already loaded; otherwise the old one would be
    // returned again.
    Application::SetDeviceIdentifierFolder(folder / "other");
    EXPECT_NE(Application::DeviceUniqueIdentifier(), id) << "another folder, another device";
    Application::SetDeviceIdentifierFolder({});
    // Without a folder there is nowhere to keep an identifier, so the answer is empty rather than
    // a new one on each run.
    EXPECT_EQ(Application::DeviceUniqueIdentifier(), "");
}

}  // namespace
}  // namespace Engine
