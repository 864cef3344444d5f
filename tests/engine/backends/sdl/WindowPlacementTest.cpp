/*
 * Writes window placements to a file in a temporary folder and reads them back, then puts other
 * things in the file's place and expects no placement. A missing file is passed over silently,
 * while bad content or something that isn't a regular file must leave a warning. The log capture
 * is therefore created before the read it has to observe.
 */
#include "engine/backends/sdl/WindowPlacement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

// Level and text must match on the same line, so an error with the right words, or a warning about
// something else, does not count.
bool WarnedOf(const LogCapture& log, const std::string& part) {
    for (const LogLine& line : log.Lines())
        if (line.level == LogLevel::Warning && line.text.find(part) != std::string::npos)
            return true;
    return false;
}

TEST(WindowPlacementTest, AWrittenPlacementIsReadBackAndNoFileIsNoPlacementWithoutAWord) {
    Testing::TempFolder folder;
    std::filesystem::path file = folder.File("window-placement");
    LogCapture log;
    EXPECT_FALSE(WindowPlacement::Read(file));
    EXPECT_TRUE(log.Lines().empty());

    // The negative x is deliberate: a window may begin left of the origin, so the sign has to
    // survive the round trip.
    WindowPlacement{-40, 120, 540, 960}.Write(file);
    std::optional<WindowPlacement> read = WindowPlacement::Read(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->x, -40);
    EXPECT_EQ(read->y, 120);
    EXPECT_EQ(read->width, 540);
    EXPECT_EQ(read->height, 960);
    // Write must leave no file with this suffix beside the placement once it has finished.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));
}

TEST(WindowPlacementTest, AnythingElseIsIgnoredWithAWarningNamingTheFile) {
    struct Case {
        const char* name;
        std::string text;
        const char* why;
    };
    const Case cases[] = {
        {"words", "left top wide tall\n", "four whole numbers"},
        {"three numbers", "1 2 3\n", "four whole numbers"},
        {"five numbers", "1 2 540 960 5\n", "four whole numbers"},
        {"a fraction", "1 2 540.5 960\n", "four whole numbers"},
        {"a number too large to hold", "1 2 99999999999999999999 960\n", "four whole numbers"},
        {"too narrow", "0 0 100 960\n", "out of range"},
        {"too tall", "0 0 540 20000\n", "out of range"},
        {"far off every screen", "900000 0 540 960\n", "out of range"},
        {"larger than a placement can be", std::string(300, '1'), "larger than 256 bytes"},
    };
    Testing::TempFolder folder;
    std::filesystem::path file = folder.File("window-placement");
    for (const Case& c : cases) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before Read opens the file. Truncating removes what the previous case wrote.
        std::ofstream(file, std::ios::trunc) << c.text;
        // A fresh capture for this case keeps an earlier case's warning from satisfying the checks
        // below.
        LogCapture log;
        EXPECT_FALSE(WindowPlacement::Read(file)) << c.name;
        EXPECT_TRUE(WarnedOf(log, file.string())) << c.name;
        EXPECT_TRUE(WarnedOf(log, c.why)) << c.name;
    }
}

TEST(WindowPlacementTest, AFifoOrAFolderInItsPlaceIsRefusedWithoutWaiting) {
    Testing::TempFolder folder;
    std::filesystem::path fifo = folder.File("fifo");
    // Opening a fifo for reading normally blocks until a writer appears, and none does here, so a
    // Read that waited would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::path directory = folder.File("directory");
    std::filesystem::create_directory(directory);
    for (const std::filesystem::path& file : {fifo, directory}) {
        LogCapture log;
        EXPECT_FALSE(WindowPlacement::Read(file)) << file;
        EXPECT_TRUE(WarnedOf(log, "not a regular file")) << file;
    }
}

}  // namespace
}  // namespace Engine
