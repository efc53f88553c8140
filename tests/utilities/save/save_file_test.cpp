/*
 * Checks how a save file and its last good copy stand in for each other when the disk or the bytes
 * fail. The fixture points the data folder at a temporary one, collects log lines, and reads and
 * writes through one guarded file, whose memory of what it has read or written decides what may be
 * kept as good. Tests damage the files behind its back, then compare the text read, the files left
 * on disk and the lines logged.
 */
#include "utilities/save/save_file.h"

#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "support/file_faults.h"
#include "support/temp_folder.h"
#include "utilities/save/save_node.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

namespace Tovarin::Utility::GenericUtilities {
namespace {

using Engine::FileSystem::LastGoodCopy;
using testing::ElementsAre;
using testing::HasSubstr;

namespace FileSystem = Engine::FileSystem;
namespace Log = Engine::Log;

constexpr std::string_view PassPhrase = "0123456789abcdefg";

class SaveFileTest : public ::testing::Test {
protected:
    SaveFileTest() {
        Engine::Paths::SetData(folder.Path());
        // Whatever is not an error lands among the warnings, so the exact matches on warnings also
        // fail on an unexpected line of a lower level.
        Log::SetSink([this](Log::Level level, std::string_view line) {
            (level == Log::Level::Error ? errors : warnings).emplace_back(line);
        });
    }
    ~SaveFileTest() override {
        // The sink holds a pointer to this fixture and must be gone before its vectors are.
        Log::SetSink({});
        Engine::Paths::SetData({});
    }

    std::string Read() { return SaveFile::Read(file, PassPhrase); }
    void Write(std::string_view text) { SaveFile::Write(file, text, PassPhrase); }
    static Engine::Path File() { return SaveFile::PathOf("Progress"); }
    static std::optional<std::string> LastGood() {
        const std::optional<std::string> bytes = FileSystem::Read(LastGoodCopy(File()));
        // Skips a length prefix of one byte, which holds for enciphered text under 128 characters.
        // A text of one digit fills one block of 8 bytes, which is 12 Base64 characters after the
        // prefix.
        return bytes ? std::optional(SaveFile::Decipher(bytes->substr(1), PassPhrase)) : std::nullopt;
    }

    Testing::TempFolder folder;
    // The same file as File(), which reaches it through the data folder set in the constructor;
    // the tests use one to go behind the other's back.
    Engine::GuardedFile file{folder.Path() / "Progress.bin"};
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

TEST_F(SaveFileTest, AFileThatCannotBeReadGivesWayToItsLastGoodCopy) {
    // A file of an earlier run, which this one has not read, is not known to be sound and is never kept as good.
    Engine::GuardedFile other(SaveFile::PathOf("Other"));
    SaveFile::Write(other, "1", PassPhrase);
    FileSystem::Replace(File(), FileSystem::Read(SaveFile::PathOf("Other")).value());
    Write("2");
    EXPECT_FALSE(FileSystem::Exists(LastGoodCopy(File())));
    EXPECT_EQ(Read(), "2");
    // By now this guard has written and read "2" itself, so the text may be kept as good when "3"
    // replaces it.
    Write("3");
    EXPECT_EQ(LastGood(), "2");

    // Each row fails differently. The garbage has the 8 bytes its prefix promises, but they are no
    // cipher text; the cut leaves 6 of 13 bytes, so that 5 follow a prefix promising 12.
    const std::vector<std::pair<const char*, std::function<void()>>> damages = {
        {"bytes that do not decipher", [] { FileSystem::Replace(File(), "\x08garbage!"); }},
        {"a cut", [] { FileSystem::Replace(File(), FileSystem::Read(File())->substr(0, 6)); }},
        {"a file larger than any save, refused by its size before it is read",
         [] { std::filesystem::resize_file(File(), Engine::GuardedFile::LargestFile + 1); }},
        {"a pipe",
         [] {
             FileSystem::Remove(File());
             // Opening a pipe that has no writer blocks, so a reader that does not check the kind
             // of file first would hang here.
             ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
         }},
    };
    int number = 0;
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        // This is "2" in the first round and "4" in the later ones, since each round ends by
        // storing "4" and then "5".
        const std::string good = LastGood().value();
        damage();
        EXPECT_EQ(Read(), good);
        EXPECT_THAT(errors, ElementsAre(HasSubstr(fmt::format("kept aside as Progress.bin.corrupt.{}; its last good "
                                                              "copy was loaded in its place",
                                                              ++number))));
        errors.clear();

        // The copy took the damaged file's place, where the save manager looks, and stays the last good one once
        // its reader has found it whole.
        EXPECT_FALSE(FileSystem::Exists(LastGoodCopy(File())));
        EXPECT_EQ(Read(), good);
        // A file restored from its copy counts as sound once its reader says so; the next write
        // then keeps it as the last good one.
        file.MarkWhole();
        Write("4");
        EXPECT_EQ(LastGood(), good);
        Write("5");
        EXPECT_EQ(LastGood(), "4");
    }
    EXPECT_EQ(FileSystem::KeptCopies(File()).size(), damages.size());

    // Without a readable copy the file stays for the save manager to deal with; the unreadable copy goes aside.
    FileSystem::Replace(File(), "\x08garbage!");
    FileSystem::Replace(LastGoodCopy(File()), "\x08garbage!");
    EXPECT_THROW(Read(), SaveFormatError);
    EXPECT_TRUE(FileSystem::Exists(File()));
    EXPECT_FALSE(FileSystem::Exists(LastGoodCopy(File())));
    EXPECT_THAT(warnings, ElementsAre(HasSubstr("Progress.bin.last-good.corrupt.1")));
    EXPECT_TRUE(errors.empty());
}

TEST_F(SaveFileTest, ADamagedFileWhoseLastGoodCopyTheDiskFailsToGiveIsHeldAndBothStay) {
    Write("1");
    Write("2");
    const std::string copy = FileSystem::Read(LastGoodCopy(File())).value();
    FileSystem::Replace(File(), "\x08garbage!");

    FileSystem::SetDriver(std::make_shared<Testing::UnreadableFiles>(std::vector{LastGoodCopy(File())}));
    EXPECT_THROW(Read(), SaveFormatError);
    // The real disk is back before the checks, which read the very copy that was made to fail.
    FileSystem::SetDriver(nullptr);
    EXPECT_TRUE(file.IsHeld());
    EXPECT_THAT(errors, ElementsAre(HasSubstr("its last good copy could not be read; nothing is stored over them")));
    // Storing now would replace a damaged file whose only sound copy may still be readable later.
    EXPECT_THROW(Write("3"), Engine::FileHeldError);
    EXPECT_EQ(FileSystem::Read(LastGoodCopy(File())), copy);
    EXPECT_EQ(FileSystem::Read(File()), "\x08garbage!");
    EXPECT_TRUE(FileSystem::KeptCopies(File()).empty());
    EXPECT_TRUE(FileSystem::KeptCopies(LastGoodCopy(File())).empty());

    // At the next launch the copy reads, and takes the damaged file's place.
    Engine::GuardedFile next(File());
    // A new guard knows nothing of the hold, as in a new process.
    EXPECT_EQ(SaveFile::Read(next, PassPhrase), "1");
}

TEST_F(SaveFileTest, TheLastGoodCopyStandsInForAMissingFileUntilBothAreRemoved) {
    Write("1");
    Write("2");
    FileSystem::Remove(File());
    EXPECT_EQ(Read(), "1");
    EXPECT_THAT(warnings, ElementsAre(HasSubstr("missing; its last good copy was loaded")));
    EXPECT_TRUE(FileSystem::Exists(File()));
    Write("2");
    EXPECT_EQ(LastGood(), "1");

    Write("3");
    // Both must go: with the copy left behind, the next read would bring the removed save back.
    file.Remove();
    EXPECT_FALSE(FileSystem::Exists(LastGoodCopy(File())));
    EXPECT_EQ(Read(), "");
}

TEST_F(SaveFileTest, AFaultAtAnyFileOperationLeavesTheOldOrTheNewText) {
    Testing::SweepFileFaults({
        .prepare =
            [&] {
                // Every round starts from the same state, "2" in the file and "1" in its copy,
                // whatever the fault before left behind.
                file.Remove();
                Write("1");
                Write("2");
            },
        .act = [&] { Write("3"); },
        .verify =
            [&](bool wasFaulted) {
                // Asked before Read(), which may move the copy into the place of a missing file.
                // Without a fault both alternatives are "2", so the check is exact.
                EXPECT_THAT(LastGood(), testing::AnyOf(wasFaulted ? "1" : "2", "2"));
                // A fault after the last rename, while its folder is synced, leaves the new text.
                if (wasFaulted) {
                    // If the fault falls after the old file has become the copy but before the new
                    // one has its name, the file is missing and "2" comes from the copy.
                    EXPECT_THAT(Read(), testing::AnyOf("2", "3"));
                } else {
                    EXPECT_EQ(Read(), "3");
                }
            },
    });
    // A missing file costs a warning only; an error would mean that a fault had left a damaged
    // one.
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace Tovarin::Utility::GenericUtilities
