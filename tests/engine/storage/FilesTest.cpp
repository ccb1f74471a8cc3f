/*
 * Runs the whole-file helpers against a real folder: write, read, duplicate, move, remove and the
 * splitting of paths. Each test that touches the disk makes its own TempFolder, so counting the
 * folder's entries shows any stray file a call left behind. Failures are expected as returned
 * statuses, which the tests ask for with ok().
 */
#include "engine/storage/Files.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "TempFolder.hpp"

namespace files = eng::files;

namespace {
// A failed read is recorded without stopping the test, since a fatal assertion cannot be used in a
// function that returns a value.
std::string text(const std::string& path) {
    auto bytes = files::readWhole(path);
    EXPECT_TRUE(bytes.ok()) << bytes.message();
    return bytes.ok() ? std::string(bytes.value().begin(), bytes.value().end()) : "";
}
size_t entries(const TempFolder& dir) {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path))
        ++n;
    return n;
}
}  // namespace

TEST(Files, WriteWholeReplacesAndLeavesNoTemporaryFile) {
    TempFolder dir;
    const std::string path = dir.file("0.png");
    ASSERT_TRUE(files::writeWhole(path, "first").ok());
    ASSERT_TRUE(files::writeWhole(path, "second, longer").ok());
    EXPECT_EQ(text(path), "second, longer");
    // One entry after two writes means the second took the first one's place and left nothing
    // beside it.
    EXPECT_EQ(entries(dir), 1u);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(Files, EmptyFileRoundTrips) {
    TempFolder dir;
    ASSERT_TRUE(files::writeWhole(dir.file("e"), "").ok());
    auto bytes = files::readWhole(dir.file("e"));
    ASSERT_TRUE(bytes.ok());
    EXPECT_TRUE(bytes.value().empty());
}

TEST(Files, ReadingMissingTooLargeOrAFolderIsAnError) {
    TempFolder dir;
    EXPECT_FALSE(files::readWhole(dir.file("missing")).ok());
    ASSERT_TRUE(files::writeWhole(dir.file("big"), std::string(100, 'x')).ok());
    // The limit is inclusive: 100 bytes are refused at 99 and read at 100.
    EXPECT_FALSE(files::readWhole(dir.file("big"), 99).ok());
    EXPECT_TRUE(files::readWhole(dir.file("big"), 100).ok());
    EXPECT_FALSE(files::readWhole(dir.path).ok());
}

TEST(Files, WritingIntoAMissingFolderIsAnError) {
    TempFolder dir;
    EXPECT_FALSE(files::writeWhole(dir.file("no/such/file"), "x").ok());
}

TEST(Files, MoveDuplicateAndRemove) {
    TempFolder dir;
    ASSERT_TRUE(files::writeWhole(dir.file("1.png"), "one").ok());
    ASSERT_TRUE(files::writeWhole(dir.file("2.png"), "two").ok());

    ASSERT_TRUE(files::duplicate(dir.file("2.png"), dir.file("1.png")).ok());
    EXPECT_EQ(text(dir.file("1.png")), "two");
    EXPECT_EQ(text(dir.file("2.png")), "two");
    // A later whole write of one name leaves the other alone, though they may share storage.
    ASSERT_TRUE(files::writeWhole(dir.file("2.png"), "new two").ok());
    EXPECT_EQ(text(dir.file("1.png")), "two");

    ASSERT_TRUE(files::move(dir.file("2.png"), dir.file("3.png")).ok());
    EXPECT_FALSE(files::exists(dir.file("2.png")));
    EXPECT_EQ(text(dir.file("3.png")), "new two");
    // 2.png went away with the move above, so neither call has a source.
    EXPECT_FALSE(files::move(dir.file("2.png"), dir.file("4.png")).ok());
    EXPECT_FALSE(files::duplicate(dir.file("2.png"), dir.file("4.png")).ok());

    EXPECT_TRUE(files::remove(dir.file("3.png")).ok());
    EXPECT_FALSE(files::exists(dir.file("3.png")));
    EXPECT_TRUE(files::remove(dir.file("3.png")).ok());
    // What remains is 1.png, so the failed move and duplicate did not create 4.png either.
    EXPECT_EQ(entries(dir), 1u);
}

TEST(Files, FolderOf) {
    EXPECT_EQ(files::folderOf("/a/b/c.png"), "/a/b");
    EXPECT_EQ(files::folderOf("/c.png"), "/");
    EXPECT_EQ(files::folderOf("c.png"), ".");
}
